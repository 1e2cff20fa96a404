/*
 * Moves a node's x to a destination in two stages: the start fixes the origin and distance, then
 * update interpolates between them.
 */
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
  // The y is read from the node at this moment; using startPosition_.y would undo a y move running
  // alongside.
  target_->setPosition({startPosition_.x + t * delta_.x, target_->position().y});
}

// Passes on the destination only, so the copy measures its own start.
engine::Ptr<engine::Action> CCMoveToX::clone() const { return actionWithDuration(duration(), endPosition_); }

}  // namespace bsk
