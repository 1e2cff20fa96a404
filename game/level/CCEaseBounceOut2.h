#pragma once
// One of the game's bounce eases; see CCEaseBounce2.h.

#include "game/level/CCEaseBounce2.h"

namespace bsk {

class CCEaseBounceOut2 : public CCEaseBounce2 {
 public:
  using CCEaseBounce2::CCEaseBounce2;
  static engine::Ptr<CCEaseBounceOut2> actionWithAction(engine::Ptr<engine::ActionInterval> inner);
  float easedTime(float t) const override { return engine::easing::bounceOut(t); }
  engine::Ptr<engine::Action> clone() const override;
  engine::Ptr<engine::Action> reverse() const override;
};

}  // namespace bsk
