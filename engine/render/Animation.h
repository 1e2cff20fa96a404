#pragma once
// A named run of sprite frames with the time each is shown (seconds). Frame animations
// play it on a Sprite.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
 public:
  Animation(std::vector<Ptr<SpriteFrame>> frames, float delayPerFrame);
  // The frames "format" % i for i = first, first + 1, ... up to the first one missing from
  // the SpriteFrameCache ("loading-frog%.4i.png" from 1). The format takes one integer
  // (%i or %d with a width or precision); any other format gives an empty animation.
  static Ptr<Animation> fromNumberedFrames(const std::string& format, float delayPerFrame, int first = 1);

  const std::vector<Ptr<SpriteFrame>>& frames() const { return frames_; }
  void addFrame(Ptr<SpriteFrame> frame);
  float delayPerFrame() const { return delay_; }
  void setDelayPerFrame(float seconds) { delay_ = seconds; }
  float duration() const { return delay_ * static_cast<float>(frames_.size()); }

 private:
  std::vector<Ptr<SpriteFrame>> frames_;
  float delay_;
};

}  // namespace engine
