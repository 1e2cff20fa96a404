#include "game/level/CCEaseBounce2.h"

#include "engine/actions/EaseActions.h"

namespace bsk {

float CCEaseBounce2::bounceTime(float t) {
  // Thresholds compared in double, arithmetic in float.
  if (static_cast<double>(t) < 1 / 2.75) return 7.5625f * t * t;
  if (static_cast<double>(t) < 2 / 2.75) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (static_cast<double>(t) < 2.5 / 2.75) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

namespace {
template <class Ease>
engine::Ptr<Ease> easeOver(engine::Ptr<engine::ActionInterval> inner) {
  if (!inner) return nullptr;
  return engine::make<Ease>(std::move(inner));
}
}  // namespace

engine::Ptr<CCEaseBounceIn2> CCEaseBounceIn2::actionWithAction(engine::Ptr<engine::ActionInterval> inner) {
  return easeOver<CCEaseBounceIn2>(std::move(inner));
}
engine::Ptr<engine::Action> CCEaseBounceIn2::clone() const { return actionWithAction(clonedInner()); }
engine::Ptr<engine::Action> CCEaseBounceIn2::reverse() const { return engine::EaseBounceOut::create(reversedInner()); }

engine::Ptr<CCEaseBounceOut2> CCEaseBounceOut2::actionWithAction(engine::Ptr<engine::ActionInterval> inner) {
  return easeOver<CCEaseBounceOut2>(std::move(inner));
}
engine::Ptr<engine::Action> CCEaseBounceOut2::clone() const { return actionWithAction(clonedInner()); }
engine::Ptr<engine::Action> CCEaseBounceOut2::reverse() const { return engine::EaseBounceIn::create(reversedInner()); }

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
