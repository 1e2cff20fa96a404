#pragma once
// The frames of a named animation of the shared animation cache.
//
// The cache's animation type (engine/render/Animation.h) and the frame-animation action's
// (engine/actions/Animation.h) are both engine::Animation: no source file can see both, and a
// program that makes objects of both types destroys one of them wrongly. The game therefore
// reads the cache only here and plays the frames with plain actions.

#include <string>
#include <vector>

#include "engine/render/SpriteFrame.h"

namespace bsk {

struct CachedFrames {
  std::vector<engine::Ptr<engine::SpriteFrame>> frames;
  float delayPerFrame = 0;
};

// Empty frames when the cache has no animation of that name.
CachedFrames cachedAnimationFrames(const std::string& name);

}  // namespace bsk
