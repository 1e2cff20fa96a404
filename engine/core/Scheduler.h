#pragma once
// Per-frame updates and timed call-backs. Owned by the Director.
//
// Order within one Scheduler::update(dt):
//   1. per-frame updates with priority < 0, then 0, then > 0; equal priorities in the
//      order they were scheduled;
//   2. timed call-backs, targets in the order they first scheduled one, each target's
//      timers in the order they were added.
// Registrations made during the update (per-frame updates and timers alike) take effect
// from the next frame; removals take effect at once (a call-back may unschedule itself or
// others). A target's call-back holds the target alive until it returns, so a node may
// remove itself from the tree inside it.
//
// Cost: a frame is linear in the number of registrations; scheduling and unscheduling are
// constant time (new per-frame updates are merged into their order at the next frame,
// removals leave a mark that the next frame sweeps away).
//
// A timer's first frame starts its clock at 0 (that frame's dt is not counted); an
// interval-0 timer therefore runs that same frame with 0 and then every frame with dt.
// Targets are not kept alive by the scheduler; a Node unschedules itself when destroyed.
//
// Threads: as in the ActionManager. The main thread's registrations are its own and the
// frame walks them without a lock. A target that first schedules on another thread (a node
// the level-building worker builds) is registered behind a mutex, and that thread may go
// on scheduling, unscheduling and asking about it. The first time the main thread touches
// the target, its registrations join the main thread's (in the order they were made) and
// from then on only the main thread touches them. Until then they do not run.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/ForeignEntries.h"
#include "engine/core/Node.h"

namespace engine {

namespace detail {
struct ScheduleEntry;
// One per-frame update registration.
struct UpdateEntry {
  Node* target;
  ScheduleEntry* owner;  // valid while not removed
  int priority;
  uint64_t order;
  bool removed = false;
};
struct TimerEntry {
  std::string key;
  std::function<void(float)> fn;
  float interval;
  unsigned repeat;  // further runs after the first; kRepeatForever for no end
  float delay;
  // Seconds, summed in double: float sums of 1/60 s fall short of whole seconds and a
  // timer would fire a frame late. -1: not yet seen by a frame.
  double elapsed = -1;
  unsigned timesRun = 0;
  bool useDelay;
  bool removed = false;
};
// One target's registrations (see Scheduler).
struct ScheduleEntry {
  Ref* target;
  uint64_t order;  // when the target first scheduled something
  uint64_t builder = 0;  // the thread that made the entry (MainThread::currentThread)
  bool paused = false;
  bool dropped = false;  // nothing left scheduled: swept from the main thread's list
  bool foreign = false;  // made off the main thread and not taken over yet
  std::vector<std::shared_ptr<TimerEntry>> timers;
  std::shared_ptr<UpdateEntry> update;
};
}  // namespace detail

class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Idempotent: a second call for the same target only updates the priority.
  void scheduleUpdate(Node* target, int priority, bool paused);
  void unscheduleUpdate(const Ref* target);
  // Idempotent per (target, key): a second call only changes the interval.
  // `paused` applies only when the target has nothing scheduled yet.
  void schedule(Ref* target, const std::string& key, std::function<void(float)> fn, float interval,
                unsigned repeat, float delay, bool paused);
  void unschedule(const Ref* target, const std::string& key);
  void unscheduleAllForTarget(const Ref* target);
  // On the main thread, every target's; on another, those of the targets it registered.
  void unscheduleAll();
  bool isScheduled(const Ref* target, const std::string& key) const;
  bool isUpdateScheduled(const Ref* target) const;

  void pauseTarget(const Ref* target);
  void resumeTarget(const Ref* target);
  bool isTargetPaused(const Ref* target) const;

  // Scales the dt handed to every call-back (1 = real time).
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s; }

  // Main thread.
  void update(float dt);
  // Main thread, when it has just become the main thread: takes over the registrations it
  // made before (the first scene is built before the first frame).
  void adoptEntriesOfThisThread();

 private:
  using TargetEntry = detail::ScheduleEntry;
  using UpdateEntry = detail::UpdateEntry;
  using Timer = detail::TimerEntry;
  using TimerPtr = std::shared_ptr<Timer>;
  using Garbage = std::vector<TimerPtr>;  // timers whose functions may hold references
  struct DueTimer {
    const Ref* target;
    TargetEntry* owner;  // valid while the timer is not removed
    TimerPtr timer;
  };

  // The main thread's registrations. Walked every frame; only the main thread touches them.
  struct MainEntries {
    std::vector<std::unique_ptr<TargetEntry>> targets;  // by order; dropped ones swept
    // By (priority, order) up to `sortedUpdates`, then newer ones that the next frame
    // merges in; removed ones swept.
    std::vector<std::shared_ptr<UpdateEntry>> updates;
    size_t sortedUpdates = 0;
    bool targetsSorted = true;  // false once an adopted target went to the back out of order
    size_t droppedTargets = 0;
    size_t removedUpdates = 0;
    int walking = 0;
  };

  // The entry a target's own pointer leads to. Read by the main thread without a lock for
  // the targets it may touch, and by other threads under the foreign mutex.
  static TargetEntry* entryOf(const Ref* target) { return target ? target->scheduleEntry_ : nullptr; }
  static void setEntry(const Ref* target, TargetEntry* e) { target->scheduleEntry_ = e; }

  // Entry-level changes, the same on either side.
  std::unique_ptr<TargetEntry> makeEntry(Ref* target, bool paused);
  static bool rescheduleTimer(TargetEntry& entry, const std::string& key, float interval);
  static void addTimer(TargetEntry& entry, const std::string& key, std::function<void(float)> fn, float interval,
                       unsigned repeat, float delay);
  static TimerPtr takeTimer(TargetEntry& entry, const std::string& key);
  static void takeAllTimers(TargetEntry& entry, Garbage& garbage);
  static bool isEmpty(const TargetEntry& entry) { return !entry.update && entry.timers.empty(); }

  // The main thread's registrations.
  TargetEntry* mainEntry(const Ref* target);  // takes the target over from another thread
  TargetEntry& makeMainEntry(Ref* target, bool paused);
  void adopt(std::unique_ptr<TargetEntry> entry);
  void addMainUpdate(TargetEntry& entry, Node* target, int priority);
  void dropMainUpdate(TargetEntry& entry);
  void dropMainTargetIfEmpty(TargetEntry& entry);
  void sweepIfMostlyStale();
  void sweep();
  void removeTimer(const Ref* target, const TimerPtr& timer);
  // Advances one timer; answers whether it fired and whether it is finished.
  static bool advance(Timer& t, float dt, float& fireWith, bool& finished);
  void runTimer(const DueTimer& due, float dt);

  // Other threads' registrations; these run under the foreign mutex.
  TargetEntry* foreignEntryOf(const Ref* target) const;
  TargetEntry& foreignEntry(Ref* target, bool paused);
  void dropForeignTargetIfEmpty(TargetEntry& entry);

  // Answers read(entry of `target` or null) from whichever side holds it, without taking
  // anything over.
  template <class F>
  auto query(const Ref* target, F&& read) const;

  MainEntries main_;
  std::vector<DueTimer> dueTimers_;  // the frame's timers; kept for its capacity
  ForeignEntries<Ref, TargetEntry> foreign_;
  std::atomic<uint64_t> nextOrder_{0};
  float timeScale_ = 1;
};

}  // namespace engine
