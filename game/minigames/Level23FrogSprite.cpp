/*
 * Builds a gallery figure, and still returns a sprite, only a plain one, when the frame is null or
 * refused.
 */
#include "game/minigames/Level23FrogSprite.h"

namespace bsk {

engine::Ptr<Level23FrogSprite> Level23FrogSprite::createWithSpriteFrame(engine::Ptr<engine::SpriteFrame> frame) {
  engine::Ptr<Level23FrogSprite> figure = engine::make<Level23FrogSprite>();
  if (!frame || !figure->initWithSpriteFrame(std::move(frame))) figure->init();
  return figure;
}

}  // namespace bsk
