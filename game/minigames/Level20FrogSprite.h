#pragma once
// One frog of the colour-sorting mini-game. The node tag is its colour (1..8); it stands on
// `platformSprite`, a link to a ball that the frog does not own.

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace bsk {

class Level20PlatformSprite;

class Level20FrogSprite : public engine::Sprite {
 public:
  // A frog showing `frame` (an empty sprite without one).
  static engine::Ptr<Level20FrogSprite> createWithSpriteFrame(engine::Ptr<engine::SpriteFrame> frame);
  std::string className() const override { return "Level20FrogSprite"; }

  engine::Ptr<Level20PlatformSprite> platformSprite() const;
  void setPlatformSprite(Level20PlatformSprite* ball);

 private:
  engine::Weak<Level20PlatformSprite> platformSprite_;
};

}  // namespace bsk
