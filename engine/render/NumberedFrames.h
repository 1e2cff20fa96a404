#pragma once
// Frame animations from numbered sprite-frame names ("loading-frog%.4i.png").

#include <string>

#include "engine/actions/Animation.h"

namespace engine {

// The frames format % i for i = first, first + 1, ... up to the first one missing from the
// SpriteFrameCache. The format takes exactly one integer conversion (%i or %d with a width or
// precision; "%%" is a percent sign); any other format gives an empty animation. One loop, the
// original frame not restored.
Ptr<Animation> animationFromNumberedFrames(const std::string& format, float delayPerFrame, int first = 1);

}  // namespace engine
