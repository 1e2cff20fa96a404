#pragma once
// Moves along one axis only: each step writes the node's coordinate on that axis and keeps
// the other one as it is now, so another action may move the node along the other axis at
// the same time.
//
// CCMoveToX/CCMoveToY go to the x/y of a destination (points, parent space); CCMoveByX/
// CCMoveByY (CCMoveByAxis.h) move by the x/y of a displacement from where the node is at
// start. Only the axis's coordinate of the given point counts for the motion.

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace bsk {

enum class MoveAxis { x, y };

template <MoveAxis A>
class CCMoveToAxis : public engine::ActionInterval {
 public:
  static engine::Ptr<CCMoveToAxis> actionWithDuration(float duration, engine::Vec2 position);
  CCMoveToAxis(float duration, engine::Vec2 position) : ActionInterval(duration) {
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

extern template class CCMoveToAxis<MoveAxis::x>;
extern template class CCMoveToAxis<MoveAxis::y>;
using CCMoveToX = CCMoveToAxis<MoveAxis::x>;
using CCMoveToY = CCMoveToAxis<MoveAxis::y>;

}  // namespace bsk
