#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/MainThread.h"

namespace engine {

// Each target points at its entry. An entry made off the main thread is owned by foreign_
// and marked foreign; the main thread takes it over (moves it into its own lists) the first
// time it touches the target. Another thread touches only entries it made, under the lock.
//
// The frame walks the main thread's lists in place. Nothing is swept, sorted or freed while
// it runs: removals leave marks, new per-frame updates go to the back of the list and carry
// an order past the frame's start, so the walk passes them by. The timers of the frame are
// listed (with a reference each) before any call-back runs, so a timer's function outlives
// an unschedule from inside it.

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

// ---- Entry-level changes ------------------------------------------------------------------

std::unique_ptr<Scheduler::TargetEntry> Scheduler::makeEntry(Ref* target, bool paused) {
  auto entry = std::make_unique<TargetEntry>();
  entry->target = target;
  entry->order = nextOrder_.fetch_add(1, std::memory_order_relaxed);
  entry->builder = MainThread::currentThread();
  entry->paused = paused;
  return entry;
}

bool Scheduler::rescheduleTimer(TargetEntry& entry, const std::string& key, float interval) {
  for (const TimerPtr& t : entry.timers) {
    if (t->key == key) {
      t->interval = interval;
      return true;
    }
  }
  return false;
}

void Scheduler::addTimer(TargetEntry& entry, const std::string& key, std::function<void(float)> fn, float interval,
                         unsigned repeat, float delay) {
  auto timer = std::make_shared<Timer>();
  timer->key = key;
  timer->fn = std::move(fn);
  timer->interval = interval;
  timer->repeat = repeat;
  timer->delay = delay;
  timer->useDelay = delay > 0;
  entry.timers.push_back(std::move(timer));
}

Scheduler::TimerPtr Scheduler::takeTimer(TargetEntry& entry, const std::string& key) {
  auto pos = std::find_if(entry.timers.begin(), entry.timers.end(), [&](const TimerPtr& t) { return t->key == key; });
  if (pos == entry.timers.end()) return nullptr;
  TimerPtr taken = std::move(*pos);
  taken->removed = true;
  entry.timers.erase(pos);
  return taken;
}

void Scheduler::takeAllTimers(TargetEntry& entry, Garbage& garbage) {
  for (TimerPtr& t : entry.timers) {
    t->removed = true;
    garbage.push_back(std::move(t));
  }
  entry.timers.clear();
}

// ---- The main thread's registrations --------------------------------------------------------

Scheduler::TargetEntry* Scheduler::mainEntry(const Ref* target) {
  TargetEntry* entry = entryOf(target);
  if (!entry || !entry->foreign) return entry;
  std::unique_ptr<TargetEntry> taken;
  {
    std::lock_guard<std::mutex> guard(foreign_.mutex());
    taken = foreign_.take(target);
  }
  assert(taken.get() == entry);
  taken->foreign = false;
  adopt(std::move(taken));
  return entry;
}

void Scheduler::adopt(std::unique_ptr<TargetEntry> entry) {
  std::vector<std::unique_ptr<TargetEntry>>& targets = main_.targets;
  if (!targets.empty() && targets.back()->order > entry->order) main_.targetsSorted = false;
  if (entry->update) main_.updates.push_back(entry->update);  // merged into its place next frame
  targets.push_back(std::move(entry));
}

Scheduler::TargetEntry& Scheduler::makeMainEntry(Ref* target, bool paused) {
  std::unique_ptr<TargetEntry> entry = makeEntry(target, paused);
  TargetEntry& made = *entry;
  setEntry(target, entry.get());
  main_.targets.push_back(std::move(entry));
  return made;
}

void Scheduler::addMainUpdate(TargetEntry& entry, Node* target, int priority) {
  entry.update = std::make_shared<UpdateEntry>(
      UpdateEntry{target, &entry, priority, nextOrder_.fetch_add(1, std::memory_order_relaxed)});
  std::vector<std::shared_ptr<UpdateEntry>>& updates = main_.updates;
  if (main_.walking > 0 || main_.sortedUpdates < updates.size()) {
    updates.push_back(entry.update);  // merged into its place next frame
    return;
  }
  // Removed entries keep their place, so the list stays sorted for this search; a new
  // entry mostly goes to the back.
  auto pos = std::upper_bound(updates.begin(), updates.end(), entry.update,
                              [](const auto& a, const auto& b) { return runsBefore(a, b); });
  updates.insert(pos, entry.update);
  main_.sortedUpdates = updates.size();
}

void Scheduler::dropMainUpdate(TargetEntry& entry) {
  entry.update->removed = true;
  entry.update.reset();
  ++main_.removedUpdates;
  sweepIfMostlyStale();
}

void Scheduler::dropMainTargetIfEmpty(TargetEntry& entry) {
  if (!isEmpty(entry)) return;
  entry.dropped = true;
  setEntry(entry.target, nullptr);
  ++main_.droppedTargets;
  sweepIfMostlyStale();
}

void Scheduler::sweepIfMostlyStale() {
  // Without frames (a screen building and dropping nodes) the marks would pile up; sweeping
  // once half the lists are marks keeps removals constant time on average.
  constexpr size_t kSlack = 64;
  if (main_.walking > 0) return;
  if (main_.removedUpdates > main_.updates.size() / 2 + kSlack ||
      main_.droppedTargets > main_.targets.size() / 2 + kSlack) {
    sweep();
  }
}

void Scheduler::sweep() {
  std::vector<std::shared_ptr<UpdateEntry>>& updates = main_.updates;
  if (main_.sortedUpdates < updates.size()) {
    const auto newer = updates.begin() + static_cast<std::ptrdiff_t>(main_.sortedUpdates);
    auto order = [](const auto& a, const auto& b) { return runsBefore(a, b); };
    if (!std::is_sorted(newer, updates.end(), order)) std::sort(newer, updates.end(), order);
    std::inplace_merge(updates.begin(), newer, updates.end(), order);
  }
  if (main_.removedUpdates > 0) {
    std::erase_if(updates, [](const auto& u) { return u->removed; });
    main_.removedUpdates = 0;
  }
  main_.sortedUpdates = updates.size();
  if (main_.droppedTargets > 0) {
    std::erase_if(main_.targets, [](const auto& t) { return t->dropped; });
    main_.droppedTargets = 0;
  }
  if (!main_.targetsSorted) {
    std::sort(main_.targets.begin(), main_.targets.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
    main_.targetsSorted = true;
  }
}

void Scheduler::removeTimer(const Ref* target, const TimerPtr& timer) {
  if (timer->removed) return;  // the call-back unscheduled it already
  timer->removed = true;
  TargetEntry* entry = entryOf(target);
  if (!entry) return;
  std::erase(entry->timers, timer);
  dropMainTargetIfEmpty(*entry);
}

// ---- Other threads' registrations -------------------------------------------------------------

Scheduler::TargetEntry* Scheduler::foreignEntryOf(const Ref* target) const {
  TargetEntry* entry = entryOf(target);
  // An entry of the main thread's means the target is the main thread's: not this thread's
  // to touch.
  assert((!entry || entry->foreign) && "an object the main thread owns, touched from another thread");
  return entry && entry->foreign ? entry : nullptr;
}

Scheduler::TargetEntry& Scheduler::foreignEntry(Ref* target, bool paused) {
  if (TargetEntry* entry = foreignEntryOf(target)) return *entry;
  std::unique_ptr<TargetEntry> entry = makeEntry(target, paused);
  entry->foreign = true;
  setEntry(target, entry.get());
  return foreign_.add(target, std::move(entry));
}

void Scheduler::dropForeignTargetIfEmpty(TargetEntry& entry) {
  if (!isEmpty(entry)) return;
  const Ref* target = entry.target;
  setEntry(target, nullptr);
  foreign_.erase(target);  // `entry` is gone from here on
}

template <class F>
auto Scheduler::query(const Ref* target, F&& read) const {
  if (MainThread::isCurrent()) {
    const TargetEntry* entry = entryOf(target);
    if (!entry || !entry->foreign) return read(entry);
  }
  std::lock_guard<std::mutex> guard(foreign_.mutex());
  return read(foreignEntryOf(target));
}

void Scheduler::adoptEntriesOfThisThread() {
  std::vector<std::unique_ptr<TargetEntry>> taken;
  {
    std::lock_guard<std::mutex> guard(foreign_.mutex());
    taken = foreign_.takeThisThreads();
  }
  for (std::unique_ptr<TargetEntry>& entry : taken) {
    entry->foreign = false;
    adopt(std::move(entry));
  }
}

// ---- The interface -----------------------------------------------------------------------------

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
  if (!target) return;
  if (MainThread::isCurrent()) {
    TargetEntry* entry = mainEntry(target);
    if (!entry) entry = &makeMainEntry(target, paused);
    if (entry->update) {
      if (entry->update->priority == priority) return;
      dropMainUpdate(*entry);
    }
    addMainUpdate(*entry, target, priority);
    return;
  }
  std::lock_guard<std::mutex> guard(foreign_.mutex());
  TargetEntry& entry = foreignEntry(target, paused);
  if (entry.update && entry.update->priority == priority) return;
  entry.update = std::make_shared<UpdateEntry>(
      UpdateEntry{target, &entry, priority, nextOrder_.fetch_add(1, std::memory_order_relaxed)});
}

void Scheduler::unscheduleUpdate(const Ref* target) {
  if (MainThread::isCurrent()) {
    TargetEntry* entry = mainEntry(target);
    if (!entry || !entry->update) return;
    dropMainUpdate(*entry);
    dropMainTargetIfEmpty(*entry);
    return;
  }
  std::lock_guard<std::mutex> guard(foreign_.mutex());
  TargetEntry* entry = foreignEntryOf(target);
  if (!entry || !entry->update) return;
  entry->update.reset();
  dropForeignTargetIfEmpty(*entry);
}

void Scheduler::schedule(Ref* target, const std::string& key, std::function<void(float)> fn, float interval,
                         unsigned repeat, float delay, bool paused) {
  if (!target || !fn) return;
  if (MainThread::isCurrent()) {
    TargetEntry* entry = mainEntry(target);
    if (!entry) entry = &makeMainEntry(target, paused);
    if (!rescheduleTimer(*entry, key, interval)) addTimer(*entry, key, std::move(fn), interval, repeat, delay);
    return;
  }
  std::lock_guard<std::mutex> guard(foreign_.mutex());
  TargetEntry& entry = foreignEntry(target, paused);
  if (!rescheduleTimer(entry, key, interval)) addTimer(entry, key, std::move(fn), interval, repeat, delay);
}

void Scheduler::unschedule(const Ref* target, const std::string& key) {
  TimerPtr dropped;  // its function may hold references: released last
  if (MainThread::isCurrent()) {
    TargetEntry* entry = mainEntry(target);
    if (!entry) return;
    dropped = takeTimer(*entry, key);
    if (dropped) dropMainTargetIfEmpty(*entry);
    return;
  }
  std::lock_guard<std::mutex> guard(foreign_.mutex());
  TargetEntry* entry = foreignEntryOf(target);
  if (!entry) return;
  dropped = takeTimer(*entry, key);
  if (dropped) dropForeignTargetIfEmpty(*entry);
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
  Garbage dropped;
  if (MainThread::isCurrent()) {
    TargetEntry* entry = mainEntry(target);
    if (!entry) return;
    takeAllTimers(*entry, dropped);
    if (entry->update) dropMainUpdate(*entry);
    dropMainTargetIfEmpty(*entry);
    return;
  }
  std::lock_guard<std::mutex> guard(foreign_.mutex());
  TargetEntry* entry = foreignEntryOf(target);
  if (!entry) return;
  takeAllTimers(*entry, dropped);
  entry->update.reset();
  dropForeignTargetIfEmpty(*entry);
}

void Scheduler::unscheduleAll() {
  Garbage dropped;
  auto takeAll = [&dropped](TargetEntry& entry) {
    takeAllTimers(entry, dropped);
    if (entry.update) entry.update->removed = true;
    entry.update.reset();
    setEntry(entry.target, nullptr);
  };
  const bool onMain = MainThread::isCurrent();
  std::vector<std::unique_ptr<TargetEntry>> taken;
  {
    std::lock_guard<std::mutex> guard(foreign_.mutex());
    if (onMain) {
      foreign_.forEach(takeAll);
      foreign_.clear();
    } else {
      taken = foreign_.takeThisThreads();
      for (const std::unique_ptr<TargetEntry>& entry : taken) takeAll(*entry);
    }
  }
  if (!onMain) return;
  for (const std::unique_ptr<TargetEntry>& entry : main_.targets) {
    if (entry->dropped) continue;
    takeAll(*entry);
    entry->dropped = true;
  }
  if (main_.walking > 0) {
    // The walk still reads the lists; the next frame sweeps them.
    main_.droppedTargets = main_.targets.size();
    main_.removedUpdates = main_.updates.size();
    return;
  }
  main_.targets.clear();
  main_.updates.clear();
  main_.sortedUpdates = 0;
  main_.droppedTargets = 0;
  main_.removedUpdates = 0;
  main_.targetsSorted = true;
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const {
  return query(target, [&key](const TargetEntry* entry) {
    return entry && std::any_of(entry->timers.begin(), entry->timers.end(), [&](const TimerPtr& t) { return t->key == key; });
  });
}

bool Scheduler::isUpdateScheduled(const Ref* target) const {
  return query(target, [](const TargetEntry* entry) { return entry && entry->update != nullptr; });
}

void Scheduler::pauseTarget(const Ref* target) {
  if (MainThread::isCurrent()) {
    if (TargetEntry* entry = mainEntry(target)) entry->paused = true;
    return;
  }
  std::lock_guard<std::mutex> guard(foreign_.mutex());
  if (TargetEntry* entry = foreignEntryOf(target)) entry->paused = true;
}

void Scheduler::resumeTarget(const Ref* target) {
  if (MainThread::isCurrent()) {
    if (TargetEntry* entry = mainEntry(target)) entry->paused = false;
    return;
  }
  std::lock_guard<std::mutex> guard(foreign_.mutex());
  if (TargetEntry* entry = foreignEntryOf(target)) entry->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
  return query(target, [](const TargetEntry* entry) { return entry && entry->paused; });
}

// ---- The frame ---------------------------------------------------------------------------------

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
      fireWith = static_cast<float>(t.elapsed);
      t.elapsed -= t.delay;
      t.useDelay = false;
      fired = true;
    }
  } else if (t.elapsed >= t.interval) {
    fireWith = static_cast<float>(t.elapsed);
    t.elapsed = 0;
    fired = true;
  }
  if (fired) ++t.timesRun;
  finished = fired && t.repeat != kRepeatForever && t.timesRun > t.repeat;
  return fired;
}

void Scheduler::runTimer(const DueTimer& due, float dt) {
  if (due.timer->removed || due.owner->paused) return;
  float fireWith = 0;
  bool finished = false;
  if (!advance(*due.timer, dt, fireWith, finished)) return;
  Ptr<Ref> keep = holdTarget(due.target);
  if (!keep) return;
  due.timer->fn(fireWith);
  if (finished) removeTimer(due.target, due.timer);
}

void Scheduler::update(float dt) {
  dt *= timeScale_;
  if (main_.walking == 0) sweep();
  // Both lists are fixed before any call-back runs: what is registered during this frame
  // waits for the next one.
  const uint64_t bornBefore = nextOrder_.load(std::memory_order_relaxed);
  std::vector<DueTimer> timers;
  timers.swap(dueTimers_);
  for (const std::unique_ptr<TargetEntry>& entry : main_.targets) {
    if (entry->dropped || entry->paused) continue;
    for (const TimerPtr& timer : entry->timers) timers.push_back({entry->target, entry.get(), timer});
  }
  ++main_.walking;
  for (size_t i = 0; i < main_.updates.size(); ++i) {
    const UpdateEntry& u = *main_.updates[i];
    if (u.removed || u.order >= bornBefore || u.owner->paused) continue;
    if (Ptr<Ref> keep = holdTarget(u.target)) u.target->update(dt);
  }
  for (const DueTimer& due : timers) runTimer(due, dt);
  --main_.walking;
  timers.clear();  // the timers' references go now, outside the walk
  dueTimers_.swap(timers);
}

}  // namespace engine
