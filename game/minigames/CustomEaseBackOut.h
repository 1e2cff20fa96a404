#pragma once
// A back-out ease with a small overshoot, for the toy factory's belts and rows of boxes: the
// inner action is driven at t' = (t - 1)^2 ((overshoot + 1)(t - 1) + overshoot) + 1 for the
// elapsed fraction t, so with the default 0.2 the move passes its end by only about 0.08 %
// of its length (the engine's back-out, at 1.70158, passes it by about 10 %).

#include "engine/actions/ActionEase.h"
#include "engine/actions/EaseActions.h"

namespace bsk {

class CustomEaseBackOut : public engine::ActionEase {
 public:
  static constexpr float kDefaultOvershoot = 0.2f;

  explicit CustomEaseBackOut(engine::Ptr<engine::ActionInterval> inner) : ActionEase(std::move(inner)) {}
  // Null without an inner action.
  static engine::Ptr<CustomEaseBackOut> actionWithAction(engine::Ptr<engine::ActionInterval> inner);

  float overshoot() const { return overshoot_; }
  void setOvershoot(float overshoot) { overshoot_ = overshoot; }

  // The curve on its own (tests read it): the engine's back-out curve.
  static float backOut(float t, float overshoot) { return engine::easing::backOut(t, overshoot); }
  float easedTime(float t) const override { return backOut(t, overshoot_); }
  engine::Ptr<engine::Action> clone() const override;
  // The same ease around the reversed inner action (null when that has no reverse).
  engine::Ptr<engine::Action> reverse() const override;

 private:
  float overshoot_ = kDefaultOvershoot;
};

}  // namespace bsk
