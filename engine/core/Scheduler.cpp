#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Holds a target for the length of its call-back; null if it is already being destroyed.
Ptr<Ref> holdTarget(const Ref* target) {
  if (!target->tryRetain()) return nullptr;
  return Ptr<Ref>::adopt(const_cast<Ref*>(target));
}

bool runsBefore(const auto& a, const auto& b) {
  return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
}
}  // namespace

Scheduler::TargetEntry& Scheduler::entryFor(const Ref* target, bool paused) {
  auto [it, inserted] = targets_.try_emplace(target);
  if (inserted) {
    it->second.target = const_cast<Ref*>(target);
    it->second.serial = nextSerial_++;
    it->second.paused = paused;
    targetOrder_.push_back({target, it->second.serial});
  }
  return it->second;
}

void Scheduler::dropTargetIfEmpty(const Ref* target) {
  auto it = targets_.find(target);
  if (it == targets_.end() || it->second.update || !it->second.timers.empty()) return;
  targets_.erase(it);
  ++staleSlots_;  // its slot in targetOrder_ goes at the next sweep
  sweepIfMostlyStale();
}

void Scheduler::dropUpdate(TargetEntry& entry) {
  entry.update->removed = true;
  entry.update.reset();
  ++removedUpdates_;
  sweepIfMostlyStale();
}

void Scheduler::sweepIfMostlyStale() {
  // Without frames (a worker building and dropping nodes) the marks would pile up; sweeping
  // once half the lists are marks keeps removals constant time on average. Safe during a
  // frame: the frame walks copies.
  constexpr size_t kSlack = 64;
  if (removedUpdates_ > updates_.size() / 2 + kSlack || staleSlots_ > targetOrder_.size() / 2 + kSlack) sweep();
}

void Scheduler::sweep() {
  if (removedUpdates_ > 0) {
    std::erase_if(updates_, [](const auto& u) { return u->removed; });
    removedUpdates_ = 0;
  }
  if (staleSlots_ > 0) {
    std::erase_if(targetOrder_, [this](const TargetSlot& slot) {
      auto it = targets_.find(slot.target);
      return it == targets_.end() || it->second.serial != slot.serial;
    });
    staleSlots_ = 0;
  }
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
  if (!target) return;
  std::lock_guard<std::mutex> guard(mutex_);
  TargetEntry& entry = entryFor(target, paused);
  if (entry.update) {
    if (entry.update->priority == priority) return;
    dropUpdate(entry);
  }
  auto u = std::make_shared<UpdateEntry>(UpdateEntry{target, &entry, priority, nextOrder_++});
  entry.update = u;
  // Removed entries keep their place, so the list stays sorted for this search.
  auto pos = std::upper_bound(updates_.begin(), updates_.end(), u,
                              [](const auto& a, const auto& b) { return runsBefore(a, b); });
  updates_.insert(pos, std::move(u));
}

void Scheduler::unscheduleUpdate(const Ref* target) {
  std::lock_guard<std::mutex> guard(mutex_);
  auto it = targets_.find(target);
  if (it == targets_.end() || !it->second.update) return;
  dropUpdate(it->second);
  dropTargetIfEmpty(target);
}

void Scheduler::schedule(Ref* target, const std::string& key, std::function<void(float)> fn,
                         float interval, unsigned repeat, float delay, bool paused) {
  if (!target || !fn) return;
  std::lock_guard<std::mutex> guard(mutex_);
  TargetEntry& entry = entryFor(target, paused);
  for (const auto& t : entry.timers) {
    if (t->key == key) {
      t->interval = interval;
      return;
    }
  }
  auto timer = std::make_shared<Timer>();
  timer->key = key;
  timer->fn = std::move(fn);
  timer->interval = interval;
  timer->repeat = repeat;
  timer->delay = delay;
  timer->useDelay = delay > 0;
  entry.timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const Ref* target, const std::string& key) {
  std::shared_ptr<Timer> dropped;  // its function may hold references: release after unlocking
  std::lock_guard<std::mutex> guard(mutex_);
  auto it = targets_.find(target);
  if (it == targets_.end()) return;
  auto& timers = it->second.timers;
  auto pos = std::find_if(timers.begin(), timers.end(), [&](const auto& t) { return t->key == key; });
  if (pos == timers.end()) return;
  (*pos)->removed = true;
  dropped = *pos;
  timers.erase(pos);
  dropTargetIfEmpty(target);
}

void Scheduler::removeTimer(const Ref* target, const std::shared_ptr<Timer>& timer) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (timer->removed) return;  // the call-back unscheduled it already
  timer->removed = true;
  auto it = targets_.find(target);
  if (it == targets_.end()) return;
  std::erase(it->second.timers, timer);
  dropTargetIfEmpty(target);
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
  std::vector<std::shared_ptr<Timer>> dropped;
  std::lock_guard<std::mutex> guard(mutex_);
  auto it = targets_.find(target);
  if (it == targets_.end()) return;
  for (auto& t : it->second.timers) t->removed = true;
  dropped = std::move(it->second.timers);
  it->second.timers.clear();
  if (it->second.update) dropUpdate(it->second);
  dropTargetIfEmpty(target);
}

void Scheduler::unscheduleAll() {
  std::vector<std::shared_ptr<Timer>> dropped;
  std::lock_guard<std::mutex> guard(mutex_);
  for (auto& [target, entry] : targets_) {
    for (auto& t : entry.timers) {
      t->removed = true;
      dropped.push_back(t);
    }
    if (entry.update) entry.update->removed = true;
  }
  targets_.clear();
  targetOrder_.clear();
  updates_.clear();
  staleSlots_ = 0;
  removedUpdates_ = 0;
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const {
  std::lock_guard<std::mutex> guard(mutex_);
  auto it = targets_.find(target);
  if (it == targets_.end()) return false;
  return std::any_of(it->second.timers.begin(), it->second.timers.end(),
                     [&](const auto& t) { return t->key == key; });
}

bool Scheduler::isUpdateScheduled(const Ref* target) const {
  std::lock_guard<std::mutex> guard(mutex_);
  auto it = targets_.find(target);
  return it != targets_.end() && it->second.update != nullptr;
}

void Scheduler::pauseTarget(const Ref* target) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (auto it = targets_.find(target); it != targets_.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(const Ref* target) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (auto it = targets_.find(target); it != targets_.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
  std::lock_guard<std::mutex> guard(mutex_);
  auto it = targets_.find(target);
  return it != targets_.end() && it->second.paused;
}

bool Scheduler::advance(Timer& t, float dt, float& fireWith, bool& finished) {
  if (t.elapsed < 0) {
    t.elapsed = 0;
    t.timesRun = 0;
  } else {
    t.elapsed += dt;
  }
  bool fired = false;
  if (t.useDelay) {
    if (t.elapsed >= t.delay) {
      fireWith = t.elapsed;
      t.elapsed -= t.delay;
      t.useDelay = false;
      fired = true;
    }
  } else if (t.elapsed >= t.interval) {
    fireWith = t.elapsed;
    t.elapsed = 0;
    fired = true;
  }
  if (fired) ++t.timesRun;
  finished = fired && t.repeat != kRepeatForever && t.timesRun > t.repeat;
  return fired;
}

void Scheduler::runTimer(const DueTimer& due, float dt) {
  float fireWith = 0;
  bool finished = false;
  Ptr<Ref> keep;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    if (due.timer->removed || due.owner->paused) return;
    if (!advance(*due.timer, dt, fireWith, finished)) return;
    keep = holdTarget(due.target);
    if (!keep) return;
  }
  // The frame's list holds the timer, so its function outlives an unschedule from inside.
  due.timer->fn(fireWith);
  if (finished) removeTimer(due.target, due.timer);
}

void Scheduler::update(float dt) {
  dt *= timeScale_;
  // Both lists are taken before any call-back runs: what is registered during this frame
  // waits for the next one.
  std::vector<std::shared_ptr<UpdateEntry>> updates;
  std::vector<DueTimer> timers;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    sweep();
    updates = updates_;
    for (const TargetSlot& slot : targetOrder_) {
      TargetEntry& entry = targets_.at(slot.target);
      if (entry.paused) continue;
      for (const auto& timer : entry.timers) timers.push_back({slot.target, &entry, timer});
    }
  }
  for (const auto& u : updates) {
    Ptr<Ref> keep;
    {
      std::lock_guard<std::mutex> guard(mutex_);
      if (u->removed || u->owner->paused) continue;
      keep = holdTarget(u->target);
    }
    if (keep) u->target->update(dt);
  }
  for (const DueTimer& due : timers) runTimer(due, dt);
}

}  // namespace engine
