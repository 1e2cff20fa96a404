#pragma once
// Plays an Animation on a target that implements FrameDisplayTarget (sprites); on other
// nodes it only takes its time.
//
// The frame shown is picked from the elapsed time: frame i of a loop from i x delay to
// (i + 1) x delay seconds into that loop; at the end the last frame stays, unless the
// action restores the original frame (the animation's setting unless the action is made
// with its own), which then comes back when the action stops.

#include "engine/actions/Action.h"
#include "engine/actions/Animation.h"

namespace engine {

class FrameDisplayTarget;

class Animate : public ActionInterval {
 public:
  Animate(Ptr<Animation> animation, bool restoreOriginalFrame);
  // Restores the original frame when the animation says so. Null for a null animation.
  static Ptr<Animate> create(Ptr<Animation> animation);
  // Restores it or not whatever the (shared) animation says.
  static Ptr<Animate> create(Ptr<Animation> animation, bool restoreOriginalFrame);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Ptr<Action> clone() const override;
  // The frames backwards.
  Ptr<Action> reverse() const override;

  Animation* animation() const { return animation_.get(); }
  bool restoresOriginalFrame() const { return restoreOriginalFrame_; }
  // Index of the frame progress t shows (0 when there are no frames).
  size_t frameIndexAt(float t) const;

 protected:
  Ptr<Animation> animation_;
  bool restoreOriginalFrame_;
  FrameDisplayTarget* frameTarget_ = nullptr;  // the target, seen as one; valid until stop
  Ptr<DisplayFrame> originalFrame_;
  size_t shownIndex_ = 0;
  bool shownAny_ = false;
};

}  // namespace engine
