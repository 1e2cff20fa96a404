/*
 * Declares a move by a displacement as a variant of the move to a destination, sharing its delta_
 * and replacing how it starts, copies and reverses.
 */
#pragma once
// A relative move along one axis; see CCMoveToAxis.h. The reverse negates the whole point.

#include "game/level/CCMoveToAxis.h"

namespace bsk {

template <MoveAxis A>
class CCMoveByAxis : public CCMoveToAxis<A> {
 public:
  static engine::Ptr<CCMoveByAxis> actionWithDuration(float duration, engine::Vec2 delta);
  CCMoveByAxis(float duration, engine::Vec2 delta) : CCMoveToAxis<A>(duration, delta) {
    initWithDuration(duration, delta);
  }
  void initWithDuration(float duration, engine::Vec2 delta);

  void startWithTarget(engine::Node* target) override;
  engine::Ptr<engine::Action> clone() const override;
  engine::Ptr<engine::Action> reverse() const override;

  engine::Vec2 delta() const { return this->delta_; }
};

// Keeps including files from instantiating the class themselves; this list must match the
// instantiations in CCMoveByAxis.cpp.
extern template class CCMoveByAxis<MoveAxis::x>;
extern template class CCMoveByAxis<MoveAxis::y>;
using CCMoveByX = CCMoveByAxis<MoveAxis::x>;
using CCMoveByY = CCMoveByAxis<MoveAxis::y>;

}  // namespace bsk
