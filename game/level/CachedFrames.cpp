/*
 * Looks up a shared animation by name and copies out its sprite frames, in order, with their
 * common delay.
 */
#include "game/level/CachedFrames.h"

#include "engine/render/AnimationCache.h"

namespace bsk {

CachedFrames cachedAnimationFrames(const std::string& name) {
  CachedFrames result;
  engine::Ptr<engine::Animation> animation = engine::AnimationCache::instance().animationByName(name);
  if (!animation) return result;
  for (const engine::Ptr<engine::DisplayFrame>& frame : animation->frames()) {
    // Frames of another type are skipped, so the result can be shorter than the animation, or
    // empty while the delay is set.
    if (auto* sprite = dynamic_cast<engine::SpriteFrame*>(frame.get())) result.frames.emplace_back(sprite);
  }
  result.delayPerFrame = animation->delayPerFrame();
  return result;
}

}  // namespace bsk
