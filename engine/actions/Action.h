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

// Action clocks add the frames' float steps up in double, and a time within a millionth of a
// mark (a duration, a child's start) counts as having reached it: the float step 1/60 s and
// float durations differ in their last bits, and 78 steps must reach 1.3 s on the 78th.
inline constexpr double kActionTimeTolerance = 1e-6;  // of the mark
inline bool actionTimeReached(double time, double mark) { return time >= mark - mark * kActionTimeTolerance; }
// `time` as a fraction of `duration` (1 once reached, never above), for update(t).
inline float actionProgress(double time, double duration) {
  if (actionTimeReached(time, duration)) return 1.0f;
  return time <= 0 ? 0.0f : static_cast<float>(time / duration);
}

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
  bool isDone() const override { return actionTimeReached(elapsed_, duration_); }
  float elapsed() const { return static_cast<float>(elapsed_); }

 protected:
  double elapsed_ = 0;  // seconds, summed in double (see actionTimeReached)
  bool firstTick_ = true;
};

}  // namespace engine
