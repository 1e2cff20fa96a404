/*
 * Shifts a node's x by a given displacement on top of the destination move: the start records
 * where the node is, and the inherited update adds t times delta_.x to that.
 */
#include "game/level/CCMoveByX.h"

namespace bsk {

engine::Ptr<CCMoveByX> CCMoveByX::actionWithDuration(float duration, engine::Vec2 delta) {
  return engine::make<CCMoveByX>(duration, delta);
}

void CCMoveByX::initWithDuration(float duration, engine::Vec2 delta) {
  setDuration(duration);
  delta_ = delta;
}

void CCMoveByX::startWithTarget(engine::Node* target) {
  // The displacement is given, not worked out from a destination.
  const engine::Vec2 delta = delta_;
  // The base start overwrites delta_ with endPosition_ - startPosition_; with a displacement of 30
  // and a start at 100 that would be -70.
  CCMoveToX::startWithTarget(target);
  delta_ = delta;
}

engine::Ptr<engine::Action> CCMoveByX::clone() const { return actionWithDuration(duration(), delta_); }

engine::Ptr<engine::Action> CCMoveByX::reverse() const {
  return actionWithDuration(duration(), {-delta_.x, -delta_.y});
}

}  // namespace bsk
