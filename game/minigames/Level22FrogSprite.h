#pragma once
// The swimming frog of the underwater ascent: its contact box sits a little above the
// middle of its picture (0.55 of the height), where the body is, and goes back there every
// time the swim animation shows another frame.

#include <string>

#include "game/minigames/Level22CollisionSprite.h"

namespace bsk {

class Level22FrogSprite : public Level22CollisionSprite {
 public:
  static constexpr float kBoxHeightFraction = 0.55f;

  static engine::Ptr<Level22FrogSprite> spriteWithSpriteFrame(engine::Ptr<engine::SpriteFrame> frame);

  std::string className() const override { return "Level22FrogSprite"; }
  void setDisplayFrame(engine::Ptr<engine::DisplayFrame> frame) override;

 protected:
  engine::Vec2 collisionBoxCentre() const override;
};

}  // namespace bsk
