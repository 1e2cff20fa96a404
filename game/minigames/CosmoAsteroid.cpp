/*
 * Turns a cached frame name into a ready sprite; a name without a frame still gives a sprite, and
 * null comes back when the sprite's own init fails.
 */
#include "game/minigames/CosmoAsteroid.h"

#include "engine/render/SpriteFrameCache.h"

namespace bsk {

engine::Ptr<CosmoAsteroid> CosmoAsteroid::spriteWithSpriteFrameName(const std::string& name) {
  engine::Ptr<CosmoAsteroid> debris = engine::make<CosmoAsteroid>();
  engine::Ptr<engine::SpriteFrame> frame = engine::SpriteFrameCache::instance().spriteFrameByName(name);
  if (!(frame ? debris->initWithSpriteFrame(std::move(frame)) : debris->init())) return nullptr;
  return debris;
}

}  // namespace bsk
