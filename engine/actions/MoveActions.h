#pragma once
// Moves, jumps and bezier paths of a node's position (points, parent space).
//
// The By versions are additive: each update adds only its own change since its last
// update to wherever the node is now. Several of them on one node add up, and a position
// set by hand (or by another action) in the meantime is kept and moved on from.
// The To versions work out their change at start and then set the position outright
// (start + change so far), so they end exactly at their destination.

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

class MoveBy : public ActionInterval {
 public:
  MoveBy(float duration, Vec2 delta);
  static Ptr<MoveBy> create(float duration, Vec2 delta);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;  // the opposite change

  Vec2 delta() const { return delta_; }

 protected:
  Vec2 delta_;
  Vec2 startPosition_;
  Vec2 previousPosition_;
};

class MoveTo : public MoveBy {
 public:
  MoveTo(float duration, Vec2 position);
  static Ptr<MoveTo> create(float duration, Vec2 position);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override { return nullptr; }

 protected:
  Vec2 endPosition_;
};

// `jumps` hops of `height` points while travelling `delta`.
class JumpBy : public ActionInterval {
 public:
  JumpBy(float duration, Vec2 delta, float height, unsigned jumps);
  static Ptr<JumpBy> create(float duration, Vec2 delta, float height, unsigned jumps);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;

 protected:
  // Offset from the start after progress t.
  Vec2 offsetAt(float t) const;

  Vec2 delta_;
  float height_;
  unsigned jumps_;
  Vec2 startPosition_;
  Vec2 previousPosition_;
};

class JumpTo : public JumpBy {
 public:
  JumpTo(float duration, Vec2 position, float height, unsigned jumps);
  static Ptr<JumpTo> create(float duration, Vec2 position, float height, unsigned jumps);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override { return nullptr; }

 protected:
  Vec2 endPosition_;
};

// A cubic bezier: from the start through two control points to the end.
struct BezierConfig {
  Vec2 controlPoint1;
  Vec2 controlPoint2;
  Vec2 endPosition;
};

// Control points and end relative to the start position.
class BezierBy : public ActionInterval {
 public:
  BezierBy(float duration, const BezierConfig& config);
  static Ptr<BezierBy> create(float duration, const BezierConfig& config);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  Ptr<Action> clone() const override;
  // The same curve walked backwards from its end.
  Ptr<Action> reverse() const override;

 protected:
  Vec2 offsetAt(float t) const;

  BezierConfig config_;  // relative to the start
  Vec2 startPosition_;
  Vec2 previousPosition_;
};

// Control points and end in the parent's space.
class BezierTo : public BezierBy {
 public:
  BezierTo(float duration, const BezierConfig& config);
  static Ptr<BezierTo> create(float duration, const BezierConfig& config);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override { return nullptr; }

 protected:
  BezierConfig toConfig_;  // as given
};

}  // namespace engine
