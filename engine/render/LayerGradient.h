#pragma once
// A colour layer whose colour runs from a start colour and opacity to an end colour and
// opacity along a direction (default (0, -1): start at the top, end at the bottom).
// With compressed interpolation (the default) the corners reach the full start and end
// colours whatever the direction; without it a diagonal direction stops short of them.

#include <string>

#include "engine/render/LayerColor.h"

namespace engine {

class LayerGradient : public LayerColor {
 public:
  static Ptr<LayerGradient> create(Color4B start, Color4B end, Vec2 direction = {0, -1});

  bool initWithColor(Color4B start, Color4B end, Vec2 direction);
  std::string className() const override { return "LayerGradient"; }

  Color3B startColor() const { return color(); }
  void setStartColor(Color3B c) { setColor(c); }
  Color3B endColor() const { return endColor_; }
  void setEndColor(Color3B c) { endColor_ = c; }
  uint8_t startOpacity() const { return startOpacity_; }
  void setStartOpacity(uint8_t o) { startOpacity_ = o; }
  uint8_t endOpacity() const { return endOpacity_; }
  void setEndOpacity(uint8_t o) { endOpacity_ = o; }
  Vec2 vector() const { return direction_; }
  void setVector(Vec2 direction) { direction_ = direction; }
  bool isCompressedInterpolation() const { return compressed_; }
  void setCompressedInterpolation(bool on) { compressed_ = on; }

 protected:
  std::array<Color4B, 4> cornerColors() const override;

 private:
  Color3B endColor_ = colors::black;
  uint8_t startOpacity_ = 255, endOpacity_ = 255;
  Vec2 direction_{0, -1};
  bool compressed_ = true;
};

}  // namespace engine
