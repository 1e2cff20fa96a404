#pragma once
// Base of the eases: wraps one interval action and drives it with a reshaped progress.
//
// A subclass overrides easedTime(t) (or update(t) for more), clone and reverse. The ease
// takes its inner action's duration after starting it and follows it while it runs (a
// sequence inside learns the lengths of its children as it reaches them).
// Eased progress may leave [0, 1] (elastic, back); the inner action gets it unclamped.

#include "engine/actions/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
 public:
  explicit ActionEase(Ptr<ActionInterval> inner);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

  ActionInterval* innerAction() const { return inner_.get(); }
  // The curve: progress t of the ease to progress of the inner action. Identity here.
  virtual float easedTime(float t) const { return t; }

 protected:
  // The inner action's reverse, null when it has none.
  Ptr<ActionInterval> reversedInner() const;
  Ptr<ActionInterval> clonedInner() const;

  Ptr<ActionInterval> inner_;
  bool running_ = false;
};

}  // namespace engine
