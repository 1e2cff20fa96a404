/*
 * Makes the destination move relative by treating delta_ as given input that survives each start,
 * so one action can be started again from a new place.
 */
#pragma once
// A relative move along one axis; see CCMoveToX.h.

#include "game/level/CCMoveToX.h"

namespace bsk {

class CCMoveByX : public CCMoveToX {
 public:
  static engine::Ptr<CCMoveByX> actionWithDuration(float duration, engine::Vec2 delta);
  // The base constructor puts the displacement in endPosition_; initWithDuration then sets delta_,
  // which the motion, clone and reverse read.
  CCMoveByX(float duration, engine::Vec2 delta) : CCMoveToX(duration, delta) { initWithDuration(duration, delta); }
  void initWithDuration(float duration, engine::Vec2 delta);

  void startWithTarget(engine::Node* target) override;
  engine::Ptr<engine::Action> clone() const override;
  engine::Ptr<engine::Action> reverse() const override;

  engine::Vec2 delta() const { return delta_; }
};

}  // namespace bsk
