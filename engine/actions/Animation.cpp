/*
 * Keeps the frame list free of nulls and works out the play time and the reversed and plain
 * copies. Copies get their own list but share the frame objects.
 */
#include "engine/actions/Animation.h"

#include <algorithm>

namespace engine {

Animation::Animation(std::vector<Ptr<DisplayFrame>> frames, float delayPerFrame, unsigned loops,
                     bool restoreOriginalFrame)
    : frames_(std::move(frames)), delayPerFrame_(delayPerFrame), loops_(loops),
      restoreOriginalFrame_(restoreOriginalFrame) {
  // Animate hands frames()[index] straight to its target, so a null must not stay in the list;
  // addFrame keeps the same rule.
  std::erase_if(frames_, [](const Ptr<DisplayFrame>& f) { return !f; });
}

Ptr<Animation> Animation::create(std::vector<Ptr<DisplayFrame>> frames, float delayPerFrame, unsigned loops,
                                 bool restoreOriginalFrame) {
  return make<Animation>(std::move(frames), delayPerFrame, loops, restoreOriginalFrame);
}

void Animation::addFrame(Ptr<DisplayFrame> frame) {
  if (frame) frames_.push_back(std::move(frame));
}

float Animation::duration() const {
  // 4 frames of 0.1 s in 2 loops give 0.8 s; a negative delay counts as 0.
  return static_cast<float>(frames_.size()) * std::max(delayPerFrame_, 0.0f) * static_cast<float>(loops_);
}

Ptr<Animation> Animation::reversed() const {
  std::vector<Ptr<DisplayFrame>> frames(frames_.rbegin(), frames_.rend());
  return create(std::move(frames), delayPerFrame_, loops_, restoreOriginalFrame_);
}

Ptr<Animation> Animation::clone() const { return create(frames_, delayPerFrame_, loops_, restoreOriginalFrame_); }

}  // namespace engine
