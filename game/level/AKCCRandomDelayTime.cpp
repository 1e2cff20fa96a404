/*
 * A delay whose duration is drawn at random between two bounds. Construction and each start both
 * go through drawDuration, so a length is set from the beginning and changes from run to run. A
 * clone is given the bounds, not the drawn length.
 */
#include "game/level/AKCCRandomDelayTime.h"

#include "engine/core/Random.h"

namespace bsk {

namespace {
constexpr double kRandomRange = 2147483648.0;  // 2^31: random() / 2^31 is in [0, 1)
}  // namespace

engine::Ptr<AKCCRandomDelayTime> AKCCRandomDelayTime::actionWithMinDuration(float minDuration, float maxDuration) {
  return engine::make<AKCCRandomDelayTime>(minDuration, maxDuration);
}

AKCCRandomDelayTime::AKCCRandomDelayTime(float minDuration, float maxDuration) : DelayTime(0) {
  initWithMinDuration(minDuration, maxDuration);
}

void AKCCRandomDelayTime::initWithMinDuration(float minDuration, float maxDuration) {
  minDuration_ = minDuration;
  maxDuration_ = maxDuration;
  drawDuration();
}

void AKCCRandomDelayTime::drawDuration() {
  const float r = static_cast<float>(static_cast<double>(engine::rng::random()) / kRandomRange);
  // Bounds 2 and 6 with r = 0.25 give 3 seconds; equal bounds give a fixed delay.
  setDuration(minDuration_ + r * (maxDuration_ - minDuration_));
}

void AKCCRandomDelayTime::startWithTarget(engine::Node* target) {
  // Drawn before the base starts, so that the base starts with this run's length.
  drawDuration();
  DelayTime::startWithTarget(target);
}

engine::Ptr<engine::Action> AKCCRandomDelayTime::clone() const {
  return actionWithMinDuration(minDuration_, maxDuration_);
}

}  // namespace bsk
