/*
 * Creates the frog from a named frame, returning null if the base class refuses it.
 */
#include "game/level/SumoFrogSprite.h"

namespace bsk {

engine::Ptr<SumoFrogSprite> SumoFrogSprite::spriteWithSpriteFrameName(const std::string& name) {
  engine::Ptr<SumoFrogSprite> frog = engine::make<SumoFrogSprite>();
  if (!frog->initWithSpriteFrameName(name)) return nullptr;
  return frog;
}

bool SumoFrogSprite::initWithSpriteFrameName(const std::string& name) {
  if (!CollisionSprite::initWithSpriteFrameName(name)) return false;
  locked_ = false;
  // Scales the radius present after the base init: 50 would become 20.
  setCollisionRadius(kRadiusFactor * collisionRadius());
  return true;
}

}  // namespace bsk
