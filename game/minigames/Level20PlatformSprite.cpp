/*
 * Makes ball sprites and keeps each one's weak link to its frog.
 */
#include "game/minigames/Level20PlatformSprite.h"

#include "game/minigames/Level20FrogSprite.h"

namespace bsk {

engine::Ptr<Level20PlatformSprite> Level20PlatformSprite::createWithSpriteFrame(
    engine::Ptr<engine::SpriteFrame> frame) {
  engine::Ptr<Level20PlatformSprite> ball = engine::make<Level20PlatformSprite>();
  if (!frame || !ball->initWithSpriteFrame(std::move(frame))) ball->init();
  return ball;
}

// Gives null once the frog is gone, so such a ball counts as free in firstFreePlatform.
engine::Ptr<Level20FrogSprite> Level20PlatformSprite::frogSprite() const { return frogSprite_.lock(); }

void Level20PlatformSprite::setFrogSprite(Level20FrogSprite* frog) { frogSprite_ = engine::Weak<Level20FrogSprite>(frog); }

}  // namespace bsk
