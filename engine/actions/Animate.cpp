#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/DisplayFrame.h"
#include "engine/core/Node.h"

namespace engine {

namespace {
// Frame boundaries that the summed frame times miss by rounding still switch frames
// (in frames: far below anything visible).
constexpr float kFrameSlack = 1e-4f;
}  // namespace

Animate::Animate(Ptr<Animation> animation, bool restoreOriginalFrame)
    : ActionInterval(animation ? animation->duration() : 0), animation_(std::move(animation)),
      restoreOriginalFrame_(restoreOriginalFrame) {}

Ptr<Animate> Animate::create(Ptr<Animation> animation) {
  if (!animation) return nullptr;
  const bool restore = animation->restoreOriginalFrame();
  return make<Animate>(std::move(animation), restore);
}

Ptr<Animate> Animate::create(Ptr<Animation> animation, bool restoreOriginalFrame) {
  if (!animation) return nullptr;
  return make<Animate>(std::move(animation), restoreOriginalFrame);
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  frameTarget_ = dynamic_cast<FrameDisplayTarget*>(target);
  originalFrame_ = nullptr;
  shownAny_ = false;
  if (frameTarget_ && restoreOriginalFrame_) originalFrame_ = frameTarget_->displayedFrame();
}

size_t Animate::frameIndexAt(float t) const {
  const size_t count = animation_->frames().size();
  if (count == 0) return 0;
  if (t >= 1) return count - 1;
  const size_t shownInAll = count * std::max(animation_->loops(), 1u);
  const float framesSoFar = std::max(t, 0.0f) * static_cast<float>(shownInAll);
  const auto index = static_cast<size_t>(std::floor(framesSoFar + kFrameSlack));
  // A time that rounding leaves just short of the end has reached the last frame's slot: it
  // shows the last frame, not the first of a loop that is not there.
  if (index >= shownInAll) return count - 1;
  return index % count;
}

void Animate::update(float t) {
  if (!frameTarget_ || animation_->frames().empty()) return;
  const size_t index = frameIndexAt(t);
  if (shownAny_ && index == shownIndex_) return;
  shownAny_ = true;
  shownIndex_ = index;
  frameTarget_->setDisplayFrame(animation_->frames()[index]);
}

void Animate::stop() {
  if (frameTarget_ && restoreOriginalFrame_ && originalFrame_) {
    frameTarget_->setDisplayFrame(originalFrame_);
  }
  frameTarget_ = nullptr;
  originalFrame_ = nullptr;
  ActionInterval::stop();
}

Ptr<Action> Animate::clone() const { return create(animation_, restoreOriginalFrame_); }

Ptr<Action> Animate::reverse() const { return create(animation_->reversed(), restoreOriginalFrame_); }

}  // namespace engine
