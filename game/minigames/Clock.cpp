/*
 * Creates clocks from a frame or its name, the name version delegating to the other.
 */
#include "game/minigames/Clock.h"

#include "engine/render/SpriteFrameCache.h"

namespace bsk {

engine::Ptr<Clock> Clock::spriteWithSpriteFrame(engine::Ptr<engine::SpriteFrame> frame) {
  engine::Ptr<Clock> clock = engine::make<Clock>();
  // The null test comes first, so initWithSpriteFrame never receives a null frame.
  if (!frame || !clock->initWithSpriteFrame(std::move(frame))) clock->init();
  return clock;
}

engine::Ptr<Clock> Clock::spriteWithSpriteFrameName(const std::string& name) {
  return spriteWithSpriteFrame(engine::SpriteFrameCache::instance().spriteFrameByName(name));
}

}  // namespace bsk
