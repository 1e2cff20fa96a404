/*
 * Builds a course cell from a cached frame by name.
 */
#include "game/minigames/PatternItem.h"

#include "engine/render/SpriteFrameCache.h"

namespace bsk {

engine::Ptr<PatternItem> PatternItem::spriteWithSpriteFrameName(const std::string& name) {
  engine::Ptr<PatternItem> item = engine::make<PatternItem>();
  engine::Ptr<engine::SpriteFrame> frame = engine::SpriteFrameCache::instance().spriteFrameByName(name);
  // A missing frame takes the plain init(), so nullptr means the chosen init failed.
  if (!(frame ? item->initWithSpriteFrame(std::move(frame)) : item->init())) return nullptr;
  return item;
}

}  // namespace bsk
