#pragma once
// A layer filled with one colour and opacity, blended (SRC_ALPHA, ONE_MINUS_SRC_ALPHA)
// unless told otherwise. Size in points; by default the window's.

#include <string>

#include "engine/core/Layer.h"
#include "engine/core/RGBAProtocol.h"
#include "engine/core/Renderer.h"

namespace engine {

class LayerColor : public Layer, public RGBAProtocol {
 public:
  static Ptr<LayerColor> create(Color4B color);
  static Ptr<LayerColor> create(Color4B color, float width, float height);

  bool init() override;
  bool initWithColor(Color4B color, float width, float height);
  std::string className() const override { return "LayerColor"; }

  Color3B color() const override { return color_; }
  void setColor(Color3B color) override { color_ = color; }
  uint8_t opacity() const override { return opacity_; }
  void setOpacity(uint8_t opacity) override { opacity_ = opacity; }
  BlendFunc blendFunc() const { return blend_; }
  void setBlendFunc(BlendFunc blend) { blend_ = blend; }

  void changeWidth(float width);
  void changeHeight(float height);
  void changeWidthAndHeight(float width, float height);

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  // Corner colours bottom-left, bottom-right, top-left, top-right (straight alpha).
  virtual std::array<Color4B, 4> cornerColors() const;

 private:
  Color3B color_ = colors::black;
  uint8_t opacity_ = 0;
  BlendFunc blend_ = BlendFunc::straight();
};

}  // namespace engine
