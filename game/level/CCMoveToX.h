#pragma once
// Moves along the x axis only: each step writes the node's x and keeps its current y, so
// another action may move the node along y at the same time.
//
// CCMoveToX goes to the x of a destination (points, parent space); CCMoveByX moves by the
// x of a displacement from where the node is at start. Only the x of the given point counts
// for the motion; a By move's reverse negates the whole point.

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace bsk {

class CCMoveToX : public engine::ActionInterval {
 public:
  static engine::Ptr<CCMoveToX> actionWithDuration(float duration, engine::Vec2 position);
  CCMoveToX(float duration, engine::Vec2 position) : ActionInterval(duration) {
    initWithDuration(duration, position);
  }
  void initWithDuration(float duration, engine::Vec2 position);

  void startWithTarget(engine::Node* target) override;
  void update(float t) override;
  engine::Ptr<engine::Action> clone() const override;

 protected:
  engine::Vec2 endPosition_;
  engine::Vec2 startPosition_;
  engine::Vec2 delta_;
};

}  // namespace bsk
