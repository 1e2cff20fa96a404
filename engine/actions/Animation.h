#pragma once
// A frame animation: frames shown one after the other, `delayPerFrame` seconds each,
// played `loops` times. With restoreOriginalFrame the target shows again, when the
// animation stops, the frame it showed before it started.
//
// Animations are shared (the named-animation cache hands out the same one to many
// Animate actions); change one only before it runs.

#include <vector>

#include "engine/actions/DisplayFrame.h"
#include "engine/core/Ref.h"

namespace engine {

class Animation : public Ref {
 public:
  Animation(std::vector<Ptr<DisplayFrame>> frames, float delayPerFrame, unsigned loops, bool restoreOriginalFrame);
  // Null frames are dropped.
  static Ptr<Animation> create(std::vector<Ptr<DisplayFrame>> frames, float delayPerFrame, unsigned loops = 1,
                               bool restoreOriginalFrame = false);

  const std::vector<Ptr<DisplayFrame>>& frames() const { return frames_; }
  void addFrame(Ptr<DisplayFrame> frame);
  float delayPerFrame() const { return delayPerFrame_; }
  void setDelayPerFrame(float seconds) { delayPerFrame_ = seconds; }
  unsigned loops() const { return loops_; }
  void setLoops(unsigned loops) { loops_ = loops; }
  bool restoreOriginalFrame() const { return restoreOriginalFrame_; }
  void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }

  // Seconds for all frames of all loops.
  float duration() const;
  // The same frames in the opposite order.
  Ptr<Animation> reversed() const;
  Ptr<Animation> clone() const;

 private:
  std::vector<Ptr<DisplayFrame>> frames_;
  float delayPerFrame_;
  unsigned loops_;
  bool restoreOriginalFrame_;
};

}  // namespace engine
