#include "game/level/CCMoveToX.h"

#include "engine/core/Node.h"

namespace bsk {

engine::Ptr<CCMoveToX> CCMoveToX::actionWithDuration(float duration, engine::Vec2 position) {
  return engine::make<CCMoveToX>(duration, position);
}

void CCMoveToX::initWithDuration(float duration, engine::Vec2 position) {
  setDuration(duration);
  endPosition_ = position;
}

void CCMoveToX::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  startPosition_ = target->position();
  delta_ = endPosition_ - startPosition_;
}

void CCMoveToX::update(float t) {
  if (!target_) return;
  target_->setPosition({startPosition_.x + t * delta_.x, target_->position().y});
}

engine::Ptr<engine::Action> CCMoveToX::clone() const { return actionWithDuration(duration(), endPosition_); }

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
  CCMoveToX::startWithTarget(target);
  delta_ = delta;
}

engine::Ptr<engine::Action> CCMoveByX::clone() const { return actionWithDuration(duration(), delta_); }

engine::Ptr<engine::Action> CCMoveByX::reverse() const {
  return actionWithDuration(duration(), {-delta_.x, -delta_.y});
}

}  // namespace bsk
