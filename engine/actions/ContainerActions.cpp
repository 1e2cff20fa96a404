#include "engine/actions/ContainerActions.h"

#include <algorithm>
#include <cfloat>

#include "engine/actions/ActionCopy.h"

namespace engine {

namespace {

// How often a child whose duration changed while it ran is looked at again in one frame
// before the container gives up for that frame (a nested sequence learns one length per
// child it starts, so a few passes settle any real tree).
constexpr int kMaxSettlePasses = 64;
// Runs of a RepeatForever in one frame, so that a tiny inner action and a huge dt cannot
// hang the frame.
constexpr int kMaxRunsPerStep = 10000;

std::vector<Ptr<FiniteTimeAction>> withoutNulls(std::vector<Ptr<FiniteTimeAction>> actions) {
  std::erase_if(actions, [](const Ptr<FiniteTimeAction>& a) { return !a; });
  return actions;
}

// The same step as ActionInterval's but without clamping: containers work in seconds and
// find their end themselves, which may move while they run.
void countTime(bool& firstTick, double& elapsed, float dt) {
  if (firstTick) {
    firstTick = false;
    elapsed = 0;
  } else {
    elapsed += dt;
  }
}

}  // namespace

// ---- Sequence ------------------------------------------------------------------------------

Sequence::Sequence(std::vector<Ptr<FiniteTimeAction>> actions) : ActionInterval(0) {
  for (Ptr<FiniteTimeAction>& a : withoutNulls(std::move(actions))) children_.push_back(Child{std::move(a)});
  refreshDuration();
}

Ptr<Sequence> Sequence::create(std::vector<Ptr<FiniteTimeAction>> actions) {
  return make<Sequence>(std::move(actions));
}

void Sequence::refreshDuration() {
  // Finished children keep the length they had; they sit back to back, so the sum is the end.
  double total = 0;
  for (const Child& c : children_) total += c.action->duration();
  duration_ = std::max(static_cast<float>(total), FLT_EPSILON);
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  for (Child& c : children_) c.started = c.stopped = c.fired = false;
  current_ = 0;
  // The first child starts with the sequence, so its length is known from the start.
  if (!children_.empty()) startChild(0, 0);
  refreshDuration();
}

void Sequence::startChild(size_t index, double at) {
  Child& c = children_[index];
  c.start = at;
  c.started = true;
  c.action->startWithTarget(target_);
}

void Sequence::finishChild(Child& child) {
  if (child.started && !child.stopped) {
    child.stopped = true;
    child.action->stop();
  }
}

void Sequence::step(float dt) {
  countTime(firstTick_, elapsed_, dt);
  // The last frame's time runs past the end: the children stop at their ends, not beyond.
  advance(std::min(elapsed_, static_cast<double>(duration_)));
}

void Sequence::update(float t) { advance(static_cast<double>(t) * duration_); }

void Sequence::advance(double time) {
  if (children_.empty() || !target_) return;
  int settle = 0;
  while (true) {
    Child& c = children_[current_];
    const bool last = current_ + 1 == children_.size();
    const float d = c.action->duration();
    const double end = c.start + d;
    if (d <= 0) {
      if (!actionTimeReached(time, c.start)) return;  // an ease below 0 has not reached it yet
      if (!c.fired) {
        c.fired = true;
        c.action->update(1);
      }
      if (last) return;
    } else {
      // Past its end only under an ease that overshoots (the last child) or a frame that
      // jumps past it (any other, held at its end).
      float local = actionTimeReached(time, end) && time <= end ? 1.0f : static_cast<float>((time - c.start) / d);
      if (current_ > 0) local = std::max(local, 0.0f);  // finished children are not re-entered
      if (!last) local = std::min(local, 1.0f);
      c.action->update(local);
      if (c.action->duration() != d) {
        // The child learnt its length while running (a nested sequence started a child).
        refreshDuration();
        if (++settle < kMaxSettlePasses) continue;
        return;
      }
      if (last || !actionTimeReached(time, end)) return;
    }
    finishChild(c);
    ++current_;
    startChild(current_, end);
    refreshDuration();
    settle = 0;
  }
}

void Sequence::stop() {
  if (!children_.empty()) finishChild(children_[current_]);
  ActionInterval::stop();
}

Ptr<Action> Sequence::clone() const {
  std::vector<Ptr<FiniteTimeAction>> copies;
  for (const Child& c : children_) copies.push_back(cloneAs(*c.action));
  return create(std::move(copies));
}

Ptr<Action> Sequence::reverse() const {
  std::vector<Ptr<FiniteTimeAction>> reversed;
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    Ptr<FiniteTimeAction> r = reverseAs(*it->action);
    if (!r) return nullptr;
    reversed.push_back(std::move(r));
  }
  return create(std::move(reversed));
}

// ---- Spawn ---------------------------------------------------------------------------------

Spawn::Spawn(std::vector<Ptr<FiniteTimeAction>> actions) : ActionInterval(0) {
  for (Ptr<FiniteTimeAction>& a : withoutNulls(std::move(actions))) children_.push_back(Child{std::move(a)});
  refreshDuration();
}

Ptr<Spawn> Spawn::create(std::vector<Ptr<FiniteTimeAction>> actions) { return make<Spawn>(std::move(actions)); }

void Spawn::refreshDuration() {
  float longest = 0;
  for (const Child& c : children_) longest = std::max(longest, c.action->duration());
  duration_ = std::max(longest, FLT_EPSILON);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  running_ = true;
  for (Child& c : children_) {
    c.fired = false;
    c.action->startWithTarget(target);
  }
  refreshDuration();
}

void Spawn::step(float dt) {
  countTime(firstTick_, elapsed_, dt);
  advance(std::min(elapsed_, static_cast<double>(duration_)));
}

void Spawn::update(float t) { advance(static_cast<double>(t) * duration_); }

void Spawn::advance(double time) {
  if (!running_) return;
  for (Child& c : children_) {
    for (int settle = 0; settle < kMaxSettlePasses; ++settle) {
      const float d = c.action->duration();
      if (d <= 0) {
        if (time >= 0 && !c.fired) {
          c.fired = true;
          c.action->update(1);
        }
        break;
      }
      float local = actionTimeReached(time, d) && time <= d ? 1.0f : static_cast<float>(time / d);
      if (d < duration_) local = std::min(local, 1.0f);  // the padding after a shorter child
      c.action->update(local);
      if (c.action->duration() == d) break;
      refreshDuration();
    }
  }
  refreshDuration();
}

void Spawn::stop() {
  if (running_) {
    running_ = false;
    for (Child& c : children_) c.action->stop();
  }
  ActionInterval::stop();
}

Ptr<Action> Spawn::clone() const {
  std::vector<Ptr<FiniteTimeAction>> copies;
  for (const Child& c : children_) copies.push_back(cloneAs(*c.action));
  return create(std::move(copies));
}

Ptr<Action> Spawn::reverse() const {
  std::vector<Ptr<FiniteTimeAction>> reversed;
  for (const Child& c : children_) {
    Ptr<FiniteTimeAction> r = reverseAs(*c.action);
    if (!r) return nullptr;
    reversed.push_back(std::move(r));
  }
  return create(std::move(reversed));
}

// ---- Repeat --------------------------------------------------------------------------------

Repeat::Repeat(Ptr<FiniteTimeAction> action, unsigned times)
    : ActionInterval(0), inner_(std::move(action)), times_(times) {
  refreshDuration();
}

Ptr<Repeat> Repeat::create(Ptr<FiniteTimeAction> action, unsigned times) {
  if (!action) return nullptr;
  return make<Repeat>(std::move(action), times);
}

void Repeat::refreshDuration() {
  if (!inner_ || times_ == 0) {
    duration_ = FLT_EPSILON;
    return;
  }
  duration_ = std::max(static_cast<float>(runStart_ + double(inner_->duration()) * (times_ - run_)), FLT_EPSILON);
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  run_ = 0;
  runStart_ = 0;
  lastFired_ = false;
  running_ = false;
  if (inner_ && times_ > 0) {
    inner_->startWithTarget(target);
    running_ = true;
  }
  refreshDuration();
}

void Repeat::step(float dt) {
  countTime(firstTick_, elapsed_, dt);
  advance(elapsed_);
}

void Repeat::update(float t) { advance(static_cast<double>(t) * duration_); }

void Repeat::advance(double time) {
  if (!running_ || !target_) return;
  int settle = 0;
  while (true) {
    const bool last = run_ + 1 >= times_;
    const float d = inner_->duration();
    const double end = runStart_ + d;
    if (d <= 0) {
      if (!actionTimeReached(time, runStart_)) return;
      if (last) {
        if (!lastFired_) {
          lastFired_ = true;
          inner_->update(1);
        }
        return;
      }
      inner_->update(1);
    } else {
      float local = actionTimeReached(time, end) && time <= end ? 1.0f : static_cast<float>((time - runStart_) / d);
      if (run_ > 0) local = std::max(local, 0.0f);
      if (!last) local = std::min(local, 1.0f);
      inner_->update(local);
      if (inner_->duration() != d) {
        refreshDuration();
        if (++settle < kMaxSettlePasses) continue;
        return;
      }
      if (last || !actionTimeReached(time, end)) return;
    }
    // This run is over: the next one starts where it ended.
    inner_->stop();
    ++run_;
    runStart_ = end;
    inner_->startWithTarget(target_);
    refreshDuration();
    settle = 0;
  }
}

void Repeat::stop() {
  if (running_) {
    running_ = false;
    inner_->stop();
  }
  ActionInterval::stop();
}

Ptr<Action> Repeat::clone() const { return create(cloneAs(*inner_), times_); }

Ptr<Action> Repeat::reverse() const {
  Ptr<FiniteTimeAction> r = reverseAs(*inner_);
  return r ? create(std::move(r), times_) : nullptr;
}

// ---- RepeatForever ------------------------------------------------------------------------

RepeatForever::RepeatForever(Ptr<FiniteTimeAction> action) : inner_(std::move(action)) {}

Ptr<RepeatForever> RepeatForever::create(Ptr<FiniteTimeAction> action) {
  if (!action) return nullptr;
  return make<RepeatForever>(std::move(action));
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  runTime_ = 0;
  firstTick_ = true;
  running_ = false;
  if (inner_) {
    inner_->startWithTarget(target);
    running_ = true;
  }
}

void RepeatForever::restartInner() {
  inner_->stop();
  inner_->startWithTarget(target_);
}

void RepeatForever::step(float dt) {
  if (!running_ || !target_) return;
  countTime(firstTick_, runTime_, dt);
  for (int runs = 0; runs < kMaxRunsPerStep; ++runs) {
    const float d = inner_->duration();
    if (d <= FLT_EPSILON) {
      // An instant (or as good as one) runs once a frame.
      inner_->update(1);
      restartInner();
      runTime_ = 0;
      return;
    }
    if (!actionTimeReached(runTime_, d)) {
      inner_->update(static_cast<float>(runTime_ / d));
      if (inner_->duration() == d) return;
      continue;  // it learnt its length: look again
    }
    inner_->update(1);
    if (inner_->duration() != d) continue;
    runTime_ = std::max(0.0, runTime_ - d);  // reached within the tolerance: not below 0
    restartInner();
  }
  runTime_ = 0;  // gave up on a frame far longer than the action: start afresh
}

void RepeatForever::stop() {
  if (running_) {
    running_ = false;
    inner_->stop();
  }
  Action::stop();
}

Ptr<Action> RepeatForever::clone() const { return create(cloneAs(*inner_)); }

Ptr<Action> RepeatForever::reverse() const {
  Ptr<FiniteTimeAction> r = reverseAs(*inner_);
  return r ? create(std::move(r)) : nullptr;
}

}  // namespace engine
