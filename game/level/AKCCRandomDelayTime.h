#pragma once
// A delay of a random length in [minDuration, maxDuration) seconds, drawn from
// engine::rng::random() when made and again at every start.

#include "engine/actions/DelayTime.h"

namespace bsk {

class AKCCRandomDelayTime : public engine::DelayTime {
 public:
  static engine::Ptr<AKCCRandomDelayTime> actionWithMinDuration(float minDuration, float maxDuration);
  AKCCRandomDelayTime(float minDuration, float maxDuration);
  void initWithMinDuration(float minDuration, float maxDuration);

  void startWithTarget(engine::Node* target) override;
  engine::Ptr<engine::Action> clone() const override;
  engine::Ptr<engine::Action> reverse() const override { return clone(); }

  float minDuration() const { return minDuration_; }
  float maxDuration() const { return maxDuration_; }

 private:
  void drawDuration();

  float minDuration_ = 0;
  float maxDuration_ = 0;
};

}  // namespace bsk
