/*
 * Keeps the frog's contact box at a fixed fraction of its picture height while frames of different
 * sizes are shown.
 */
#include "game/minigames/Level22FrogSprite.h"

namespace bsk {

engine::Ptr<Level22FrogSprite> Level22FrogSprite::spriteWithSpriteFrame(engine::Ptr<engine::SpriteFrame> frame) {
  engine::Ptr<Level22FrogSprite> sprite = engine::make<Level22FrogSprite>();
  if (frame ? !sprite->initWithSpriteFrame(std::move(frame)) : !sprite->init()) return nullptr;
  return sprite;
}

engine::Vec2 Level22FrogSprite::collisionBoxCentre() const {
  return {contentSize().width / 2, contentSize().height * kBoxHeightFraction};
}

void Level22FrogSprite::setDisplayFrame(engine::Ptr<engine::DisplayFrame> frame) {
  Level22CollisionSprite::setDisplayFrame(std::move(frame));
  // Must follow the base call, because the box centre is worked out from the current content size.
  recentreCollisionBox();
}

}  // namespace bsk
