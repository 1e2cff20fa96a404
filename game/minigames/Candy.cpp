/*
 * Creates candies from a frame or its name, both through one fallback.
 */
#include "game/minigames/Candy.h"

#include "engine/render/SpriteFrameCache.h"

namespace bsk {

engine::Ptr<Candy> Candy::spriteWithSpriteFrame(engine::Ptr<engine::SpriteFrame> frame) {
  engine::Ptr<Candy> candy = engine::make<Candy>();
  // A null frame skips the frame init; either failure ends in the plain init.
  if (!frame || !candy->initWithSpriteFrame(std::move(frame))) candy->init();
  return candy;
}

engine::Ptr<Candy> Candy::spriteWithSpriteFrameName(const std::string& name) {
  return spriteWithSpriteFrame(engine::SpriteFrameCache::instance().spriteFrameByName(name));
}

}  // namespace bsk
