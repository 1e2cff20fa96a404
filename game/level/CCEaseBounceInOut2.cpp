#include "game/level/CCEaseBounceInOut2.h"

namespace bsk {

engine::Ptr<CCEaseBounceInOut2> CCEaseBounceInOut2::actionWithAction(engine::Ptr<engine::ActionInterval> inner) {
  return easeOver<CCEaseBounceInOut2>(std::move(inner));
}

float CCEaseBounceInOut2::easedTime(float t) const {
  if (t < 0.5f) return (1 - bounceTime(1 - t * 2)) * 0.5f;
  return bounceTime(t * 2 - 1) * 0.5f + 0.5f;
}

engine::Ptr<engine::Action> CCEaseBounceInOut2::clone() const { return actionWithAction(clonedInner()); }

engine::Ptr<engine::Action> CCEaseBounceInOut2::reverse() const { return actionWithAction(reversedInner()); }

}  // namespace bsk
