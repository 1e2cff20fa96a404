#include "engine/render/Animation.h"

#include <cstdio>

#include "engine/render/SpriteFrameCache.h"

namespace engine {

Animation::Animation(std::vector<Ptr<SpriteFrame>> frames, float delayPerFrame)
    : frames_(std::move(frames)), delay_(delayPerFrame) {}

Ptr<Animation> Animation::fromNumberedFrames(const std::string& format, float delayPerFrame, int first) {
  // Bounded so that a format without a number cannot loop for ever on one name.
  constexpr int kMaxFrames = 10000;
  std::vector<Ptr<SpriteFrame>> frames;
  std::string previous;
  for (int i = first; i < first + kMaxFrames; ++i) {
    char name[512];
    // The format is the game's own constant with one integer conversion.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(name, sizeof name, format.c_str(), i);
#pragma GCC diagnostic pop
    if (name == previous) break;
    Ptr<SpriteFrame> frame = SpriteFrameCache::instance().spriteFrameByName(name);
    if (!frame) break;
    frames.push_back(std::move(frame));
    previous = name;
  }
  return make<Animation>(std::move(frames), delayPerFrame);
}

void Animation::addFrame(Ptr<SpriteFrame> frame) {
  if (frame) frames_.push_back(std::move(frame));
}

}  // namespace engine
