/*
 * Relative counterpart of the y destination move: only the start, copying and reversal differ,
 * while the stepping is inherited.
 */
#pragma once
// A relative move along one axis; see CCMoveToY.h.

#include "game/level/CCMoveToY.h"

namespace bsk {

class CCMoveByY : public CCMoveToY {
 public:
  static engine::Ptr<CCMoveByY> actionWithDuration(float duration, engine::Vec2 delta);
  // Both setups are needed: the base one fills endPosition_ with the displacement, the second
  // fills delta_, the value clone and reverse pass on.
  CCMoveByY(float duration, engine::Vec2 delta) : CCMoveToY(duration, delta) { initWithDuration(duration, delta); }
  void initWithDuration(float duration, engine::Vec2 delta);

  void startWithTarget(engine::Node* target) override;
  engine::Ptr<engine::Action> clone() const override;
  engine::Ptr<engine::Action> reverse() const override;

  engine::Vec2 delta() const { return delta_; }
};

}  // namespace bsk
