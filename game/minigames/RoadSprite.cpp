/*
 * Builds road items and filters their collisions by the hit flag and the grid code.
 */
#include "game/minigames/RoadSprite.h"

namespace bsk {

engine::Ptr<RoadSprite> RoadSprite::spriteWithSpriteFrame(engine::Ptr<engine::SpriteFrame> frame) {
  engine::Ptr<RoadSprite> sprite = engine::make<RoadSprite>();
  if (!sprite->initWithSpriteFrame(std::move(frame))) return nullptr;
  return sprite;
}

bool RoadSprite::initWithSpriteFrame(engine::Ptr<engine::SpriteFrame> frame) {
  if (!CollisionSprite::initWithSpriteFrame(std::move(frame))) return false;
  type_ = 0;
  firstCollision_ = false;
  return true;
}

// The flag is not set here: until the caller marks the hit with setFirstCollision(), an
// overlapping item reports again at the next test.
bool RoadSprite::collisionWithSprite(const CollisionSprite& other) const {
  return !firstCollision_ && CollisionSprite::collisionWithSprite(other);
}

bool RoadSprite::isBarrier(const RoadSprite& item) { return item.type() >= kFirstCone && item.type() <= kLastCone; }

}  // namespace bsk
