/*
 * Makes frog sprites and keeps each one's weak link to its ball.
 */
#include "game/minigames/Level20FrogSprite.h"

#include "game/minigames/Level20PlatformSprite.h"

namespace bsk {

engine::Ptr<Level20FrogSprite> Level20FrogSprite::createWithSpriteFrame(engine::Ptr<engine::SpriteFrame> frame) {
  engine::Ptr<Level20FrogSprite> frog = engine::make<Level20FrogSprite>();
  // Without a usable frame the sprite is still initialised, only empty, so placeCell can go on
  // using it.
  if (!frame || !frog->initWithSpriteFrame(std::move(frame))) frog->init();
  return frog;
}

engine::Ptr<Level20PlatformSprite> Level20FrogSprite::platformSprite() const { return platformSprite_.lock(); }

void Level20FrogSprite::setPlatformSprite(Level20PlatformSprite* ball) {
  platformSprite_ = engine::Weak<Level20PlatformSprite>(ball);
}

}  // namespace bsk
