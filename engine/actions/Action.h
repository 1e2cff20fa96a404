#pragma once
// Base classes of timed actions. Subclasses override startWithTarget (calling the base),
// update(t) with t in [0, 1] (eases may overshoot), stop, clone and reverse.
//
// An action is started by the ActionManager, which keeps its target alive while it runs.
// The target pointer is valid from startWithTarget until stop.

#include <cfloat>

#include "engine/core/Ref.h"

namespace engine {

class Node;

inline constexpr int kActionTagInvalid = -1;

class Action : public Ref {
 public:
  // A fresh, unstarted action of the same kind and parameters.
  virtual Ptr<Action> clone() const = 0;
  // The action that undoes this one; null where there is none.
  virtual Ptr<Action> reverse() const { return nullptr; }

  virtual void startWithTarget(Node* target);
  // Called when the action is done; the target is cleared.
  virtual void stop();
  // Advances by dt seconds.
  virtual void step(float dt) = 0;
  // Applies progress t (0 = start, 1 = end).
  virtual void update(float /*t*/) {}
  virtual bool isDone() const { return true; }

  Node* target() const { return target_; }
  Node* originalTarget() const { return originalTarget_; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;
  int tag_ = kActionTagInvalid;
};

// An action with a duration (seconds). The duration may change in startWithTarget
// (a sound effect lasts as long as its sound); containers read it after starting a child.
class FiniteTimeAction : public Action {
 public:
  float duration() const { return duration_; }
  void setDuration(float d) { duration_ = d; }

 protected:
  explicit FiniteTimeAction(float duration = 0) : duration_(duration) {}
  float duration_;
};

// An action that happens at once.
class ActionInstant : public FiniteTimeAction {
 public:
  bool isDone() const override { return true; }
  void step(float /*dt*/) override { update(1); }
};

// An action spread over its duration. The first step after starting applies t = 0
// (that frame's time is not counted), later steps add their dt to the elapsed time.
class ActionInterval : public FiniteTimeAction {
 public:
  explicit ActionInterval(float duration);
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return elapsed_ >= duration_; }
  float elapsed() const { return elapsed_; }

 protected:
  float elapsed_ = 0;
  bool firstTick_ = true;
};

}  // namespace engine
