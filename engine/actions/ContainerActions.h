#pragma once
// Actions made of actions: Sequence, Spawn, Repeat and RepeatForever.
//
// Timing: a child's duration is read after it starts (a sound action learns its length
// then, a random delay draws it), and a container's own duration follows. Children run on
// the container's clock in seconds: a Sequence starts each child where the previous one
// ended, also when one long frame carries it past several children; an instant child
// fires exactly once. Stepped by the ActionManager, containers count exact seconds (no
// clamping at an estimated end); driven through update(t), by an ease or another
// container, they map t onto their current duration.
//
// Eases whose t leaves [0, 1] (elastic, back): the first child of a Sequence may run
// below 0 and its last child beyond 1; a Sequence never goes back into a child it has
// finished, so call-backs are not repeated when t swings back.

#include <cstddef>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

// Children one after the other.
class Sequence : public ActionInterval {
 public:
  explicit Sequence(std::vector<Ptr<FiniteTimeAction>> actions);
  // Null entries are dropped; an empty sequence does nothing for an instant.
  static Ptr<Sequence> create(std::vector<Ptr<FiniteTimeAction>> actions);
  template <class... A>
    requires(sizeof...(A) >= 1)
  static Ptr<Sequence> create(Ptr<A>... actions) {
    return create(std::vector<Ptr<FiniteTimeAction>>{Ptr<FiniteTimeAction>(std::move(actions))...});
  }

  void startWithTarget(Node* target) override;
  void step(float dt) override;
  void update(float t) override;
  void stop() override;
  Ptr<Action> clone() const override;
  // The reversed children in reverse order; null when a child has no reverse.
  Ptr<Action> reverse() const override;

  size_t actionCount() const { return children_.size(); }

 protected:
  struct Child {
    Ptr<FiniteTimeAction> action;
    double start = 0;  // seconds on the sequence's clock, valid once started
    bool started = false;
    bool stopped = false;
    bool fired = false;  // an instant child has run
  };
  // Brings the children to `time` seconds since the sequence started.
  void advance(double time);
  void startChild(size_t index, double at);
  void finishChild(Child& child);
  void refreshDuration();

  std::vector<Child> children_;
  size_t current_ = 0;
};

// Children side by side. A shorter child holds its end until the longest is done, as if
// padded with a delay.
class Spawn : public ActionInterval {
 public:
  explicit Spawn(std::vector<Ptr<FiniteTimeAction>> actions);
  static Ptr<Spawn> create(std::vector<Ptr<FiniteTimeAction>> actions);
  template <class... A>
    requires(sizeof...(A) >= 1)
  static Ptr<Spawn> create(Ptr<A>... actions) {
    return create(std::vector<Ptr<FiniteTimeAction>>{Ptr<FiniteTimeAction>(std::move(actions))...});
  }

  void startWithTarget(Node* target) override;
  void step(float dt) override;
  void update(float t) override;
  void stop() override;
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;

  size_t actionCount() const { return children_.size(); }

 protected:
  struct Child {
    Ptr<FiniteTimeAction> action;
    bool fired = false;
  };
  void advance(double time);
  void refreshDuration();

  std::vector<Child> children_;
  bool running_ = false;
};

// Runs its action `times` times, restarting it each time (a restarted child may change
// its duration; the remaining runs are assumed to last as long as the current one).
class Repeat : public ActionInterval {
 public:
  Repeat(Ptr<FiniteTimeAction> action, unsigned times);
  static Ptr<Repeat> create(Ptr<FiniteTimeAction> action, unsigned times);

  void startWithTarget(Node* target) override;
  void step(float dt) override;
  void update(float t) override;
  void stop() override;
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;

  FiniteTimeAction* innerAction() const { return inner_.get(); }
  unsigned times() const { return times_; }

 protected:
  void advance(double time);
  void refreshDuration();

  Ptr<FiniteTimeAction> inner_;
  unsigned times_;
  unsigned run_ = 0;      // index of the current run
  double runStart_ = 0;   // seconds on the repeat's clock
  bool running_ = false;  // the inner action is started and not stopped
  bool lastFired_ = false;
};

// Restarts its action for ever; never done. Stop it by removing it.
class RepeatForever : public Action {
 public:
  explicit RepeatForever(Ptr<FiniteTimeAction> action);
  static Ptr<RepeatForever> create(Ptr<FiniteTimeAction> action);

  void startWithTarget(Node* target) override;
  void step(float dt) override;
  void stop() override;
  bool isDone() const override { return false; }
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;

  FiniteTimeAction* innerAction() const { return inner_.get(); }

 protected:
  void restartInner();

  Ptr<FiniteTimeAction> inner_;
  double runTime_ = 0;  // seconds into the current run
  bool firstTick_ = true;
  bool running_ = false;
};

}  // namespace engine
