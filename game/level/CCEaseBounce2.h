#pragma once
// The game's bounce eases over one inner interval action: the same curves as
// engine::EaseBounceIn/Out/InOut, with the bounce-out curve of its own.
//
// Reverses: In becomes the engine's bounce-out ease over the reversed inner action, Out the
// engine's bounce-in ease; InOut stays an InOut over the reversed inner action. Each answers
// null when the inner action has no reverse (and create() null for a null inner action).

#include "engine/actions/ActionEase.h"

namespace bsk {

class CCEaseBounce2 : public engine::ActionEase {
 public:
  using ActionEase::ActionEase;
  // The bounce-out curve: four falling parabolas reaching exactly 1 at t = 1.
  static float bounceTime(float t);
};

class CCEaseBounceIn2 : public CCEaseBounce2 {
 public:
  using CCEaseBounce2::CCEaseBounce2;
  static engine::Ptr<CCEaseBounceIn2> actionWithAction(engine::Ptr<engine::ActionInterval> inner);
  float easedTime(float t) const override { return 1 - bounceTime(1 - t); }
  engine::Ptr<engine::Action> clone() const override;
  engine::Ptr<engine::Action> reverse() const override;
};

class CCEaseBounceOut2 : public CCEaseBounce2 {
 public:
  using CCEaseBounce2::CCEaseBounce2;
  static engine::Ptr<CCEaseBounceOut2> actionWithAction(engine::Ptr<engine::ActionInterval> inner);
  float easedTime(float t) const override { return bounceTime(t); }
  engine::Ptr<engine::Action> clone() const override;
  engine::Ptr<engine::Action> reverse() const override;
};

class CCEaseBounceInOut2 : public CCEaseBounce2 {
 public:
  using CCEaseBounce2::CCEaseBounce2;
  static engine::Ptr<CCEaseBounceInOut2> actionWithAction(engine::Ptr<engine::ActionInterval> inner);
  float easedTime(float t) const override;
  engine::Ptr<engine::Action> clone() const override;
  engine::Ptr<engine::Action> reverse() const override;
};

}  // namespace bsk
