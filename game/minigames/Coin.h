#pragma once
// A coin of the rail-cart mini-game (Level15): a sprite with its catch box and colour. Type 1
// is a green coin, caught by the green frog; type 2 a red one, caught by the orange frog.

#include <string>

#include "engine/render/Sprite.h"

namespace bsk {

class Coin : public engine::Sprite {
 public:
  static constexpr int kGreen = 1;
  static constexpr int kRed = 2;
  static constexpr engine::Color3B kGreenTint{0, 255, 0};
  static constexpr engine::Color3B kRedTint{255, 0, 0};

  // A coin on the named frame (an empty sprite when it is missing), green and catchable.
  static engine::Ptr<Coin> coinWithSpriteFrameName(const std::string& frameName);
  std::string className() const override { return "Coin"; }

  bool enable() const { return enable_; }
  void setEnable(bool enable) { enable_ = enable; }
  // The catch box, points.
  int width() const { return width_; }
  void setWidth(int width) { width_ = width; }
  int height() const { return height_; }
  void setHeight(int height) { height_ = height; }
  int type() const { return type_; }
  void setType(int type) { type_ = type; }
  // The type and the tint that goes with it.
  void setTypeAndTint(int type);

 private:
  bool enable_ = true;
  int width_ = 20;
  int height_ = 20;
  int type_ = kGreen;
};

}  // namespace bsk
