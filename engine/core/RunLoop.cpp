/*
 * Keeps two queues that advance() drains in turn: functions posted under a mutex, and delayed
 * calls timed against now_, which take no lock. Due calls leave delayed_ for a local batch before
 * running, so a callback can schedule or cancel without disturbing the walk.
 */
#include "engine/core/RunLoop.h"

#include <algorithm>

namespace engine {

RunLoop& RunLoop::main() {
  static RunLoop loop;
  return loop;
}

void RunLoop::post(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard<std::mutex> guard(postedMutex_);
  posted_.push_back(std::move(fn));
  hasPosted_.store(true, std::memory_order_release);
}

uint64_t RunLoop::add(float delay, Ptr<Ref> strong, Weak<Ref> weak, bool isWeak,
                      std::function<void()> fn) {
  const uint64_t id = nextId_++;
  // A negative delay counts as zero, so the call is due at the next collection.
  delayed_.push_back({id, now_ + std::max(0.0f, delay), std::move(strong), std::move(weak), isWeak,
                      std::move(fn)});
  return id;
}

uint64_t RunLoop::performAfterDelay(float delay, Ptr<Ref> target, std::function<void()> fn) {
  return add(delay, std::move(target), nullptr, false, std::move(fn));
}

uint64_t RunLoop::performAfterDelayWeak(float delay, Weak<Ref> target, std::function<void()> fn) {
  return add(delay, nullptr, std::move(target), true, std::move(fn));
}

void RunLoop::cancel(uint64_t id) {
  if (runningBatch_) {
    // A call in the running batch has already left delayed_, so it is only marked and the loop
    // skips it.
    for (Delayed& d : *runningBatch_) d.cancelled = d.cancelled || d.id == id;
  }
  std::vector<Delayed> dropped;
  for (auto it = delayed_.begin(); it != delayed_.end(); ++it) {
    if (it->id == id) {
      dropped.push_back(std::move(*it));
      delayed_.erase(it);
      return;
    }
  }
}

namespace {
bool targets(const auto& d, const Ref* target) {
  return d.isWeak ? d.weak.refersTo(target) : d.strong.get() == target;
}
}  // namespace

void RunLoop::cancelDelayedCalls(const Ref* target) {
  if (runningBatch_) {
    for (Delayed& d : *runningBatch_) d.cancelled = d.cancelled || targets(d, target);
  }
  std::vector<Delayed> dropped;  // released after the list is consistent again
  auto keep = delayed_.begin();
  for (auto it = delayed_.begin(); it != delayed_.end(); ++it) {
    if (targets(*it, target)) {
      dropped.push_back(std::move(*it));
    } else {
      // The check avoids moving an entry onto itself, which could empty its function.
      if (keep != it) *keep = std::move(*it);
      ++keep;
    }
  }
  delayed_.erase(keep, delayed_.end());
}

size_t RunLoop::pendingDelayedCalls() const { return delayed_.size(); }

void RunLoop::advance(float dt) {
  std::vector<std::function<void()>> posted;
  if (hasPosted_.load(std::memory_order_acquire)) {
    std::lock_guard<std::mutex> guard(postedMutex_);
    // Swapping lets the functions run unlocked; whatever they post waits for the next advance().
    posted.swap(posted_);
    hasPosted_.store(false, std::memory_order_relaxed);
  }
  for (auto& fn : posted) fn();

  // The clock moves after posted work: at now_ 10, a posted function scheduling a 0.5 delay is due
  // at 10.5, so dt 0.5 runs it in this same call.
  now_ += dt;
  // Due calls in order of due time, then of scheduling; calls added while running wait.
  std::vector<Delayed> due;
  auto keep = delayed_.begin();
  for (auto it = delayed_.begin(); it != delayed_.end(); ++it) {
    if (it->due <= now_) {
      due.push_back(std::move(*it));
    } else {
      if (keep != it) *keep = std::move(*it);
      ++keep;
    }
  }
  delayed_.erase(keep, delayed_.end());
  std::stable_sort(due.begin(), due.end(), [](const Delayed& a, const Delayed& b) { return a.due < b.due; });
  runningBatch_ = &due;
  for (Delayed& d : due) {
    if (d.cancelled) continue;
    if (d.isWeak) {
      // The strong reference keeps the target alive throughout its call.
      Ptr<Ref> alive = d.weak.lock();
      if (alive) d.fn();
    } else {
      d.fn();
    }
  }
  runningBatch_ = nullptr;
}

size_t RunLoop::pendingPosts() const {
  std::lock_guard<std::mutex> guard(postedMutex_);
  return posted_.size();
}

void RunLoop::reset() {
  std::vector<Delayed> dropped;
  // Declared before the guard, the dropped calls are destroyed after the mutex is released.
  // nextId_ keeps counting, so old ids cannot match new calls.
  dropped.swap(delayed_);
  std::lock_guard<std::mutex> guard(postedMutex_);
  posted_.clear();
  hasPosted_.store(false, std::memory_order_relaxed);
  now_ = 0;
}

}  // namespace engine
