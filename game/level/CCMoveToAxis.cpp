/*
 * Moves a node along the axis chosen at compile time. The start measures the distance to the
 * destination once, and each update computes the coordinate afresh from that start, so rounding
 * does not add up over steps.
 */
#include "game/level/CCMoveToAxis.h"

#include "engine/core/Node.h"

namespace bsk {

template <MoveAxis A>
engine::Ptr<CCMoveToAxis<A>> CCMoveToAxis<A>::actionWithDuration(float duration, engine::Vec2 position) {
  return engine::make<CCMoveToAxis>(duration, position);
}

template <MoveAxis A>
void CCMoveToAxis<A>::initWithDuration(float duration, engine::Vec2 position) {
  setDuration(duration);
  endPosition_ = position;
}

template <MoveAxis A>
void CCMoveToAxis<A>::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  startPosition_ = target->position();
  delta_ = endPosition_ - startPosition_;
}

template <MoveAxis A>
void CCMoveToAxis<A>::update(float t) {
  if (!target_) return;
  engine::Vec2 position = target_->position();
  // Settled per instantiation, so no axis test runs at each step. From 100 to 160, t = 0.25 gives
  // 100 + 0.25 * 60 = 115.
  if constexpr (A == MoveAxis::x) {
    position.x = startPosition_.x + t * delta_.x;
  } else {
    position.y = startPosition_.y + t * delta_.y;
  }
  target_->setPosition(position);
}

template <MoveAxis A>
engine::Ptr<engine::Action> CCMoveToAxis<A>::clone() const {
  return actionWithDuration(duration(), endPosition_);
}

// The member bodies are in this source file, so users of the header's extern templates link
// against these two instantiations.
template class CCMoveToAxis<MoveAxis::x>;
template class CCMoveToAxis<MoveAxis::y>;

}  // namespace bsk
