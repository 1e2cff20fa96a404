#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Holds a target for the length of its call-back; null if it is already being destroyed.
Ptr<Ref> holdTarget(const Ref* target) {
  if (!target->tryRetain()) return nullptr;
  return Ptr<Ref>::adopt(const_cast<Ref*>(target));
}
}  // namespace

Scheduler::TargetEntry& Scheduler::entryFor(const Ref* target, bool paused) {
  auto [it, inserted] = targets_.try_emplace(target);
  if (inserted) {
    it->second.target = const_cast<Ref*>(target);
    it->second.paused = paused;
    targetOrder_.push_back(target);
  }
  return it->second;
}

void Scheduler::dropTargetIfEmpty(const Ref* target) {
  auto it = targets_.find(target);
  if (it == targets_.end() || it->second.update || !it->second.timers.empty()) return;
  targets_.erase(it);
  std::erase(targetOrder_, target);
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
  if (!target) return;
  std::lock_guard<std::mutex> guard(mutex_);
  TargetEntry& entry = entryFor(target, paused);
  if (entry.update) {
    if (entry.update->priority == priority) return;
    entry.update->removed = true;
    std::erase(updates_, entry.update);
  }
  auto u = std::make_shared<UpdateEntry>(UpdateEntry{target, priority, nextOrder_++});
  entry.update = u;
  auto pos = std::upper_bound(updates_.begin(), updates_.end(), u, [](const auto& a, const auto& b) {
    return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
  });
  updates_.insert(pos, u);
}

void Scheduler::unscheduleUpdate(const Ref* target) {
  std::lock_guard<std::mutex> guard(mutex_);
  auto it = targets_.find(target);
  if (it == targets_.end() || !it->second.update) return;
  it->second.update->removed = true;
  std::erase(updates_, it->second.update);
  it->second.update.reset();
  dropTargetIfEmpty(target);
}

void Scheduler::schedule(Ref* target, const std::string& key, std::function<void(float)> fn,
                         float interval, unsigned repeat, float delay, bool paused) {
  if (!target || !fn) return;
  std::lock_guard<std::mutex> guard(mutex_);
  TargetEntry& entry = entryFor(target, paused);
  for (const auto& t : entry.timers) {
    if (t->key == key && !t->removed) {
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

void Scheduler::unscheduleAllForTarget(const Ref* target) {
  std::vector<std::shared_ptr<Timer>> dropped;
  std::lock_guard<std::mutex> guard(mutex_);
  auto it = targets_.find(target);
  if (it == targets_.end()) return;
  for (auto& t : it->second.timers) t->removed = true;
  dropped = std::move(it->second.timers);
  it->second.timers.clear();
  if (it->second.update) {
    it->second.update->removed = true;
    std::erase(updates_, it->second.update);
    it->second.update.reset();
  }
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

void Scheduler::runTimer(const std::shared_ptr<Timer>& timer, const Ref* target, float dt) {
  float fireWith = 0;
  bool finished = false;
  Ptr<Ref> keep;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    if (timer->removed) return;
    auto it = targets_.find(target);
    if (it == targets_.end() || it->second.paused) return;
    if (!advance(*timer, dt, fireWith, finished)) return;
    keep = holdTarget(target);
    if (!keep) return;
  }
  const std::function<void(float)> fn = timer->fn;  // the timer may be dropped inside
  fn(fireWith);
  if (finished && !timer->removed) unschedule(target, timer->key);
}

void Scheduler::update(float dt) {
  dt *= timeScale_;
  std::vector<std::shared_ptr<UpdateEntry>> updates;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    updates = updates_;
  }
  for (const auto& u : updates) {
    Ptr<Ref> keep;
    {
      std::lock_guard<std::mutex> guard(mutex_);
      if (u->removed) continue;
      auto it = targets_.find(u->target);
      if (it == targets_.end() || it->second.paused) continue;
      keep = holdTarget(u->target);
    }
    if (keep) u->target->update(dt);
  }

  std::vector<std::pair<const Ref*, std::vector<std::shared_ptr<Timer>>>> timers;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    timers.reserve(targetOrder_.size());
    for (const Ref* target : targetOrder_) {
      const TargetEntry& entry = targets_.at(target);
      if (!entry.timers.empty() && !entry.paused) timers.emplace_back(target, entry.timers);
    }
  }
  for (const auto& [target, list] : timers) {
    for (const auto& timer : list) runTimer(timer, target, dt);
  }
}

}  // namespace engine
