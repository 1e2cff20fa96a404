#pragma once
// The frog of the two-player mini-games: a collision sprite with a smaller circle (0.4 of the
// default), a locked flag (the frog ignores its player's input) and a colour number.

#include <string>

#include "game/level/CollisionSprite.h"

namespace bsk {

class SumoFrogSprite : public CollisionSprite {
 public:
  static constexpr float kRadiusFactor = 0.4f;

  // A frog of the frame `name`; a missing frame gives an empty frog of radius 0.
  static engine::Ptr<SumoFrogSprite> spriteWithSpriteFrameName(const std::string& name);
  bool initWithSpriteFrameName(const std::string& name);

  std::string className() const override { return "SumoFrogSprite"; }

  bool isLocked() const { return locked_; }
  void setLocked(bool locked) { locked_ = locked; }
  int colorType() const { return colorType_; }
  void setColorType(int type) { colorType_ = type; }

 private:
  bool locked_ = false;
  int colorType_ = 0;
};

}  // namespace bsk
