#include "game/level/CCMoveToY.h"

#include "engine/core/Node.h"

namespace bsk {

engine::Ptr<CCMoveToY> CCMoveToY::actionWithDuration(float duration, engine::Vec2 position) {
  return engine::make<CCMoveToY>(duration, position);
}

void CCMoveToY::initWithDuration(float duration, engine::Vec2 position) {
  setDuration(duration);
  endPosition_ = position;
}

void CCMoveToY::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  startPosition_ = target->position();
  delta_ = endPosition_ - startPosition_;
}

void CCMoveToY::update(float t) {
  if (!target_) return;
  target_->setPosition({target_->position().x, startPosition_.y + t * delta_.y});
}

engine::Ptr<engine::Action> CCMoveToY::clone() const { return actionWithDuration(duration(), endPosition_); }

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
  delta_ = delta;
}

engine::Ptr<engine::Action> CCMoveByY::clone() const { return actionWithDuration(duration(), delta_); }

engine::Ptr<engine::Action> CCMoveByY::reverse() const {
  return actionWithDuration(duration(), {-delta_.x, -delta_.y});
}

}  // namespace bsk
