/*
 * Interpolates a node's rotation linearly from the value read in startWithTarget. Both classes set
 * the start plus a share of the turn outright, so a rotation changed elsewhere during the run is
 * overwritten by the next update. They differ in the turn: one derives it at start, the other is
 * given it and may go past a full circle.
 */
#include "engine/actions/RotateActions.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

RotateTo::RotateTo(float duration, float angle) : ActionInterval(duration), angle_(angle) {}

Ptr<RotateTo> RotateTo::create(float duration, float angle) { return make<RotateTo>(duration, angle); }

float RotateTo::shortestTurn(float from, float to) {
  float turn = std::fmod(to - from, 360.0f);  // in (-360, 360)
  // From 10 to 300 the remainder is 290, which becomes -70. A remainder of exactly -180 becomes
  // 180, so a half turn goes the positive way.
  if (turn > 180) turn -= 360;
  if (turn <= -180) turn += 360;
  return turn;
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target ? target->rotation() : 0;
  turn_ = shortestTurn(start_, angle_);
}

void RotateTo::update(float t) {
  if (target_) target_->setRotation(start_ + turn_ * t);
}

Ptr<Action> RotateTo::clone() const { return create(duration_, angle_); }

RotateBy::RotateBy(float duration, float angle) : ActionInterval(duration), angle_(angle) {}

Ptr<RotateBy> RotateBy::create(float duration, float angle) { return make<RotateBy>(duration, angle); }

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target ? target->rotation() : 0;
}

void RotateBy::update(float t) {
  if (target_) target_->setRotation(start_ + angle_ * t);
}

Ptr<Action> RotateBy::clone() const { return create(duration_, angle_); }

Ptr<Action> RotateBy::reverse() const { return create(duration_, -angle_); }

}  // namespace engine
