/*
 * Runs a relative move on top of CCMoveToAxis, with delta_ as the given input that starting,
 * cloning and reversing all rely on.
 */
#include "game/level/CCMoveByAxis.h"

namespace bsk {

template <MoveAxis A>
engine::Ptr<CCMoveByAxis<A>> CCMoveByAxis<A>::actionWithDuration(float duration, engine::Vec2 delta) {
  return engine::make<CCMoveByAxis>(duration, delta);
}

template <MoveAxis A>
void CCMoveByAxis<A>::initWithDuration(float duration, engine::Vec2 delta) {
  this->setDuration(duration);
  this->delta_ = delta;
}

template <MoveAxis A>
void CCMoveByAxis<A>::startWithTarget(engine::Node* target) {
  // The displacement is given, not worked out from a destination.
  const engine::Vec2 delta = this->delta_;
  // The base start may replace delta_, so the saved copy goes back afterwards; otherwise a
  // restart, clone or reverse would use the wrong displacement.
  CCMoveToAxis<A>::startWithTarget(target);
  this->delta_ = delta;
}

template <MoveAxis A>
engine::Ptr<engine::Action> CCMoveByAxis<A>::clone() const {
  return actionWithDuration(this->duration(), this->delta_);
}

template <MoveAxis A>
engine::Ptr<engine::Action> CCMoveByAxis<A>::reverse() const {
  return actionWithDuration(this->duration(), {-this->delta_.x, -this->delta_.y});
}

// The template bodies are in this file, so another axis value needs its own line here to link.
template class CCMoveByAxis<MoveAxis::x>;
template class CCMoveByAxis<MoveAxis::y>;

}  // namespace bsk
