#pragma once
// The frames of a named animation of the shared animation cache, as sprite frames, for the
// frogs that show them one by one with plain actions.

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
