#pragma once
// One ball of the colour-sorting mini-game. The node tag is the ball's colour index (0..8,
// 0 matches no frog); `frogPosition` is where a frog standing on it is placed (the level's
// space, points), and `restPosition` where the ball itself floats when nothing dips it.

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace bsk {

class Level20FrogSprite;

class Level20PlatformSprite : public engine::Sprite {
 public:
  // A ball showing `frame` (an empty sprite without one).
  static engine::Ptr<Level20PlatformSprite> createWithSpriteFrame(engine::Ptr<engine::SpriteFrame> frame);
  std::string className() const override { return "Level20PlatformSprite"; }

  // The frog standing on this ball; a link, not owned (null when free or gone).
  engine::Ptr<Level20FrogSprite> frogSprite() const;
  void setFrogSprite(Level20FrogSprite* frog);

  engine::Vec2 frogPosition() const { return frogPosition_; }
  void setFrogPosition(engine::Vec2 point) { frogPosition_ = point; }
  engine::Vec2 restPosition() const { return restPosition_; }
  void setRestPosition(engine::Vec2 point) { restPosition_ = point; }

 private:
  engine::Weak<Level20FrogSprite> frogSprite_;
  engine::Vec2 frogPosition_;
  engine::Vec2 restPosition_;
};

}  // namespace bsk
