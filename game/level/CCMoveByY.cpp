/*
 * Shifts a node's y by a fixed amount: startWithTarget notes the starting place through the base
 * class, and the inherited update then works from delta_.y.
 */
#include "game/level/CCMoveByY.h"

namespace bsk {

engine::Ptr<CCMoveByY> CCMoveByY::actionWithDuration(float duration, engine::Vec2 delta) {
  return engine::make<CCMoveByY>(duration, delta);
}

void CCMoveByY::initWithDuration(float duration, engine::Vec2 delta) {
  setDuration(duration);
  delta_ = delta;
}

void CCMoveByY::startWithTarget(engine::Node* target) {
  // The displacement is given, not worked out from a destination.
  const engine::Vec2 delta = delta_;
  CCMoveToY::startWithTarget(target);
  // Restored because the base start has replaced it: from y = 200 with displacement 50 the base
  // leaves -150, while the move must end at 250.
  delta_ = delta;
}

engine::Ptr<engine::Action> CCMoveByY::clone() const { return actionWithDuration(duration(), delta_); }

engine::Ptr<engine::Action> CCMoveByY::reverse() const {
  return actionWithDuration(duration(), {-delta_.x, -delta_.y});
}

}  // namespace bsk
