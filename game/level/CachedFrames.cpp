#include "game/level/CachedFrames.h"

#include "engine/render/AnimationCache.h"

namespace bsk {

CachedFrames cachedAnimationFrames(const std::string& name) {
  CachedFrames result;
  engine::Ptr<engine::Animation> animation = engine::AnimationCache::instance().animationByName(name);
  if (!animation) return result;
  result.frames = animation->frames();
  result.delayPerFrame = animation->delayPerFrame();
  return result;
}

}  // namespace bsk
