#pragma once
// The game's bounce eases over one inner interval action: the curves of
// engine::EaseBounceIn/Out/InOut (engine::easing), in classes of the game's own.
//
// Reverses: In becomes the engine's bounce-out ease over the reversed inner action, Out the
// engine's bounce-in ease; InOut stays an InOut over the reversed inner action. Each answers
// null when the inner action has no reverse (and create() null for a null inner action).

#include "engine/actions/ActionEase.h"
#include "engine/actions/EaseActions.h"

namespace bsk {

class CCEaseBounce2 : public engine::ActionEase {
 public:
  using ActionEase::ActionEase;
  // The bounce-out curve: four falling parabolas reaching exactly 1 at t = 1.
  static float bounceTime(float t) { return engine::easing::bounceTime(t); }

 protected:
  // A new ease of kind `Ease` over `inner`; null for a null inner action.
  template <class Ease>
  static engine::Ptr<Ease> easeOver(engine::Ptr<engine::ActionInterval> inner) {
    if (!inner) return nullptr;
    return engine::make<Ease>(std::move(inner));
  }
};

}  // namespace bsk
