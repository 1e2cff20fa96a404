#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
  target_ = target;
  originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

ActionInterval::ActionInterval(float duration)
    // A zero duration would divide by zero; such an action ends on its second step.
    : FiniteTimeAction(duration > FLT_EPSILON ? duration : FLT_EPSILON) {}

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  firstTick_ = true;
}

void ActionInterval::step(float dt) {
  if (firstTick_) {
    firstTick_ = false;
    elapsed_ = 0;
  } else {
    elapsed_ += dt;
  }
  update(actionProgress(elapsed_, std::max(duration_, FLT_EPSILON)));
}

}  // namespace engine
