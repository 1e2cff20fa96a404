/*
 * Holds one process-wide table of named animations, and every method that touches the table takes
 * the same mutex first.
 */
#include "engine/render/AnimationCache.h"

namespace engine {

AnimationCache& AnimationCache::instance() {
  static AnimationCache cache;
  return cache;
}

void AnimationCache::addAnimation(Ptr<Animation> animation, const std::string& name) {
  // A null animation leaves an entry already under that name in place.
  if (!animation) return;
  std::lock_guard<std::mutex> lock(mutex_);
  animations_[name] = std::move(animation);
}

Ptr<Animation> AnimationCache::animationByName(const std::string& name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = animations_.find(name);
  return it == animations_.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimationByName(const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  animations_.erase(name);
}

size_t AnimationCache::size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return animations_.size();
}

void AnimationCache::removeAll() {
  // Declared before the lock, so it is destroyed after the unlock: the animations' destructors run
  // without the mutex held.
  std::map<std::string, Ptr<Animation>> old;
  std::lock_guard<std::mutex> lock(mutex_);
  old.swap(animations_);
}

}  // namespace engine
