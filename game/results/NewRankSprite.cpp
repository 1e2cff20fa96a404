/*
 * Builds the new-rank box sprite.
 */
#include "game/results/NewRankSprite.h"

#include "engine/render/SpriteFrameCache.h"

namespace bsk {

engine::Ptr<NewRankSprite> NewRankSprite::spriteWithSpriteFrameName(const std::string& frameName) {
  engine::Ptr<NewRankSprite> sprite = engine::create<NewRankSprite>();
  if (!sprite) return nullptr;
  // The sprite is created empty first and set up again only when the cache has the frame, so a
  // missing one still gives a usable box.
  if (engine::Ptr<engine::SpriteFrame> frame = engine::SpriteFrameCache::instance().spriteFrameByName(frameName)) {
    sprite->initWithSpriteFrame(frame);
  }
  return sprite;
}

}  // namespace bsk
