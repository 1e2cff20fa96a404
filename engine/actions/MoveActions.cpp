/*
 * Turns a progress value t into node positions along a straight line, a row of hops or a cubic
 * curve. Each family works in two stages: startWithTarget records where the node stands, then
 * update works out an offset for t and adds it to that start. The relative classes pass the offset
 * through applyAdditive, which shifts startPosition_ whenever something else has moved the node.
 * The absolute classes inherit the offset maths, fill in the relative data once the start is
 * known, and bypass applyAdditive.
 */
#include "engine/actions/MoveActions.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

namespace {

// Shared by the additive moves: shift the start by what moved the node since our last
// update, then put the node at start + offset.
void applyAdditive(Node* target, Vec2& start, Vec2& previous, Vec2 offset) {
  if (!target) return;
  // Say the last update put the node at 50 and something then moved it to 70: start grows by 20,
  // and an offset of 60 now gives 80 instead of 60.
  start += target->position() - previous;
  const Vec2 next = start + offset;
  target->setPosition(next);
  previous = next;
}

// Weights the four values by the cubic Bernstein polynomials, which sum to 1, so t = 0 gives a and
// t = 1 gives d. For 0, 40, 80, 100 at t = 0.5 the result is 15 + 30 + 12.5 = 57.5.
float bezierAt(float a, float b, float c, float d, float t) {
  const float u = 1 - t;
  return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

}  // namespace

// ---- MoveBy / MoveTo ------------------------------------------------------------------------

MoveBy::MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}

Ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) { return make<MoveBy>(duration, delta); }

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Both begin equal, so the first update counts only movement made after this point.
  startPosition_ = previousPosition_ = target ? target->position() : Vec2{};
}

void MoveBy::update(float t) { applyAdditive(target_, startPosition_, previousPosition_, delta_ * t); }

Ptr<Action> MoveBy::clone() const { return create(duration_, delta_); }

Ptr<Action> MoveBy::reverse() const { return create(duration_, -delta_); }

MoveTo::MoveTo(float duration, Vec2 position) : MoveBy(duration, {}), endPosition_(position) {}

Ptr<MoveTo> MoveTo::create(float duration, Vec2 position) { return make<MoveTo>(duration, position); }

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // Needs the startPosition_ that the base call has just recorded: from (10, 0) to (110, 50) the
  // change is (100, 50).
  delta_ = endPosition_ - startPosition_;
}

void MoveTo::update(float t) {
  if (target_) target_->setPosition(startPosition_ + delta_ * t);
}

// Copies the destination rather than delta_, which depends on where this action was started.
Ptr<Action> MoveTo::clone() const { return create(duration_, endPosition_); }

// ---- JumpBy / JumpTo ------------------------------------------------------------------------

JumpBy::JumpBy(float duration, Vec2 delta, float height, unsigned jumps)
    : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps) {}

Ptr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, unsigned jumps) {
  return make<JumpBy>(duration, delta, height, jumps);
}

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startPosition_ = previousPosition_ = target ? target->position() : Vec2{};
}

Vec2 JumpBy::offsetAt(float t) const {
  // Each hop is a parabola over one 1/jumps share of the time, peaking at `height`.
  const float hops = t * static_cast<float>(jumps_);
  const float frac = hops - std::floor(hops);
  // The factor 4 * frac * (1 - frac) climbs from 0 to 1 at mid-hop and falls back. With 2 jumps of
  // height 50, t = 0.125 gives frac 0.25 and an arc of 37.5. From t = 1 on the arc is 0, so a t
  // beyond 1 begins no extra hop.
  const float arc = (t >= 1 || jumps_ == 0) ? 0 : height_ * 4 * frac * (1 - frac);
  return {delta_.x * t, delta_.y * t + arc};
}

void JumpBy::update(float t) { applyAdditive(target_, startPosition_, previousPosition_, offsetAt(t)); }

Ptr<Action> JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }

// Only the travel is negated; height_ keeps its sign, so the hops bend the same way as before.
Ptr<Action> JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

JumpTo::JumpTo(float duration, Vec2 position, float height, unsigned jumps)
    : JumpBy(duration, {}, height, jumps), endPosition_(position) {}

Ptr<JumpTo> JumpTo::create(float duration, Vec2 position, float height, unsigned jumps) {
  return make<JumpTo>(duration, position, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  delta_ = endPosition_ - startPosition_;
}

void JumpTo::update(float t) {
  if (target_) target_->setPosition(startPosition_ + offsetAt(t));
}

Ptr<Action> JumpTo::clone() const { return create(duration_, endPosition_, height_, jumps_); }

// ---- BezierBy / BezierTo --------------------------------------------------------------------

BezierBy::BezierBy(float duration, const BezierConfig& config) : ActionInterval(duration), config_(config) {}

Ptr<BezierBy> BezierBy::create(float duration, const BezierConfig& config) {
  return make<BezierBy>(duration, config);
}

void BezierBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startPosition_ = previousPosition_ = target ? target->position() : Vec2{};
}

Vec2 BezierBy::offsetAt(float t) const {
  // The curve's first point is 0 because the offset is measured from the start position.
  return {bezierAt(0, config_.controlPoint1.x, config_.controlPoint2.x, config_.endPosition.x, t),
          bezierAt(0, config_.controlPoint1.y, config_.controlPoint2.y, config_.endPosition.y, t)};
}

void BezierBy::update(float t) { applyAdditive(target_, startPosition_, previousPosition_, offsetAt(t)); }

Ptr<Action> BezierBy::clone() const { return create(duration_, config_); }

Ptr<Action> BezierBy::reverse() const {
  // Seen from the end, the control points swap and everything is relative to the end.
  const Vec2 end = config_.endPosition;
  // Control points (10, 0) and (50, 40) with end (60, 0) become (-10, 40), (-50, 0) and end (-60,
  // 0).
  return create(duration_, {config_.controlPoint2 - end, config_.controlPoint1 - end, -end});
}

BezierTo::BezierTo(float duration, const BezierConfig& config) : BezierBy(duration, config), toConfig_(config) {}

Ptr<BezierTo> BezierTo::create(float duration, const BezierConfig& config) {
  return make<BezierTo>(duration, config);
}

void BezierTo::startWithTarget(Node* target) {
  BezierBy::startWithTarget(target);
  // Computed from toConfig_, not from config_ itself, so that starting the action again does not
  // subtract a start position twice.
  config_ = {toConfig_.controlPoint1 - startPosition_, toConfig_.controlPoint2 - startPosition_,
             toConfig_.endPosition - startPosition_};
}

void BezierTo::update(float t) {
  if (target_) target_->setPosition(startPosition_ + offsetAt(t));
}

Ptr<Action> BezierTo::clone() const { return create(duration_, toConfig_); }

}  // namespace engine
