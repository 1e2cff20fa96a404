/*
 * Makes a window sprite for the gallery; a null or refused frame yields a plain sprite instead of
 * null.
 */
#include "game/minigames/Level23WindowSprite.h"

namespace bsk {

engine::Ptr<Level23WindowSprite> Level23WindowSprite::createWithSpriteFrame(engine::Ptr<engine::SpriteFrame> frame) {
  engine::Ptr<Level23WindowSprite> window = engine::make<Level23WindowSprite>();
  if (!frame || !window->initWithSpriteFrame(std::move(frame))) window->init();
  return window;
}

}  // namespace bsk
