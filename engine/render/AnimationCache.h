#pragma once
// Animations by name; adding under a name already taken replaces the old one. A missing
// name answers null. Thread-safe.

#include <map>
#include <mutex>
#include <string>

#include "engine/actions/Animation.h"

namespace engine {

class AnimationCache {
 public:
  static AnimationCache& instance();

  void addAnimation(Ptr<Animation> animation, const std::string& name);
  Ptr<Animation> animationByName(const std::string& name) const;
  void removeAnimationByName(const std::string& name);
  void removeAll();
  size_t size() const;

 private:
  AnimationCache() = default;
  mutable std::mutex mutex_;
  std::map<std::string, Ptr<Animation>> animations_;
};

}  // namespace engine
