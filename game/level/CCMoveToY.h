#pragma once
// Moves along the y axis only: each step writes the node's y and keeps its current x, so
// another action may move the node along x at the same time.
//
// CCMoveToY goes to the y of a destination (points, parent space); CCMoveByY moves by the
// y of a displacement from where the node is at start. Only the y of the given point counts
// for the motion; a By move's reverse negates the whole point.

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace bsk {

class CCMoveToY : public engine::ActionInterval {
 public:
  static engine::Ptr<CCMoveToY> actionWithDuration(float duration, engine::Vec2 position);
  CCMoveToY(float duration, engine::Vec2 position) : ActionInterval(duration) {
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
