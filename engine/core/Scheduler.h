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
// constant time apart from the sorted insert of a per-frame update (removals leave a mark
// that the next frame sweeps away).
//
// A timer's first frame starts its clock at 0 (that frame's dt is not counted); an
// interval-0 timer therefore runs that same frame with 0 and then every frame with dt.
// Targets are not kept alive by the scheduler; a Node unschedules itself when destroyed.
// Thread-safe: nodes built on the worker thread register here (paused).

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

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
  void unscheduleAll();
  bool isScheduled(const Ref* target, const std::string& key) const;
  bool isUpdateScheduled(const Ref* target) const;

  void pauseTarget(const Ref* target);
  void resumeTarget(const Ref* target);
  bool isTargetPaused(const Ref* target) const;

  // Scales the dt handed to every call-back (1 = real time).
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s; }

  void update(float dt);

 private:
  struct TargetEntry;
  struct UpdateEntry {
    Node* target;
    TargetEntry* owner;  // valid while not removed (map entries do not move)
    int priority;
    uint64_t order;
    bool removed = false;
  };
  struct Timer {
    std::string key;
    std::function<void(float)> fn;
    float interval;
    unsigned repeat;  // further runs after the first; kRepeatForever for no end
    float delay;
    float elapsed = -1;  // -1: not yet seen by a frame
    unsigned timesRun = 0;
    bool useDelay;
    bool removed = false;
  };
  struct TargetEntry {
    Ref* target;
    uint64_t serial;  // tells this entry from an earlier one of the same target in targetOrder_
    bool paused = false;
    std::vector<std::shared_ptr<Timer>> timers;
    std::shared_ptr<UpdateEntry> update;
  };
  struct TargetSlot {
    const Ref* target;
    uint64_t serial;
  };
  struct DueTimer {
    const Ref* target;
    TargetEntry* owner;  // valid while the timer is not removed
    std::shared_ptr<Timer> timer;
  };

  // These run under mutex_.
  TargetEntry& entryFor(const Ref* target, bool paused);
  void dropTargetIfEmpty(const Ref* target);
  void dropUpdate(TargetEntry& entry);
  void sweep();
  void sweepIfMostlyStale();
  // Advances one timer; answers whether it fired and whether it is finished.
  static bool advance(Timer& t, float dt, float& fireWith, bool& finished);
  void runTimer(const DueTimer& due, float dt);
  void removeTimer(const Ref* target, const std::shared_ptr<Timer>& timer);

  mutable std::mutex mutex_;
  std::unordered_map<const Ref*, TargetEntry> targets_;
  std::vector<TargetSlot> targetOrder_;                // order of first schedule; stale slots swept
  std::vector<std::shared_ptr<UpdateEntry>> updates_;  // sorted by (priority, order); removed ones swept
  size_t staleSlots_ = 0;
  size_t removedUpdates_ = 0;
  uint64_t nextOrder_ = 0;
  uint64_t nextSerial_ = 0;
  float timeScale_ = 1;
};

}  // namespace engine
