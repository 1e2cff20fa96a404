/*
 * Brings a node's y to a destination: the distance is measured when the action starts, not when it
 * is created, and update interpolates from there.
 */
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
  // From y = 50 to 250, t = 0.5 writes 50 + 0.5 * 200 = 150. The x must come from the node now,
  // not from startPosition_.
  target_->setPosition({target_->position().x, startPosition_.y + t * delta_.y});
}

engine::Ptr<engine::Action> CCMoveToY::clone() const { return actionWithDuration(duration(), endPosition_); }

}  // namespace bsk
