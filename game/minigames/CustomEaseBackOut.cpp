/*
 * Wraps an inner action in a back-out ease; cloning and reversing build a new wrapper through the
 * same null-checked factory.
 */
#include "game/minigames/CustomEaseBackOut.h"

namespace bsk {

engine::Ptr<CustomEaseBackOut> CustomEaseBackOut::actionWithAction(engine::Ptr<engine::ActionInterval> inner) {
  if (!inner) return nullptr;
  return engine::make<CustomEaseBackOut>(std::move(inner));
}

engine::Ptr<engine::Action> CustomEaseBackOut::clone() const {
  engine::Ptr<CustomEaseBackOut> copy = actionWithAction(clonedInner());
  // The factory starts from the default overshoot, so a changed value has to be carried over here.
  if (copy) copy->setOvershoot(overshoot_);
  return copy;
}

engine::Ptr<engine::Action> CustomEaseBackOut::reverse() const {
  engine::Ptr<CustomEaseBackOut> back = actionWithAction(reversedInner());
  if (back) back->setOvershoot(overshoot_);
  return back;
}

}  // namespace bsk
