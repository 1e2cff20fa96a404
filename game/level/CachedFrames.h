#pragma once
// The frames of a named animation of the shared animation cache, for building a frame
// action. Kept in a file of its own because the cache's animation type and the frame action's
// animation type share a name and cannot be seen from one source file.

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
