#pragma once
// The main run loop: work posted from any thread, and delayed calls.
//
// Delayed calls run on the main thread whether or not the director or any node is paused;
// their clock is the run loop's own, advanced by the main loop each frame. A delayed call
// either holds its target (kept alive until it has run or been cancelled) or watches it
// weakly (skipped if the target is gone); cancelDelayedCalls(target) drops them.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class RunLoop {
 public:
  static RunLoop& main();

  // Thread-safe. Runs on the main thread at the next advance(), in posting order.
  void post(std::function<void()> fn);

  // Main thread. Runs `fn` after `delay` seconds, keeping `target` alive until then.
  uint64_t performAfterDelay(float delay, Ptr<Ref> target, std::function<void()> fn);
  // Main thread. Runs `fn` after `delay` seconds unless `target` is gone by then.
  uint64_t performAfterDelayWeak(float delay, Weak<Ref> target, std::function<void()> fn);
  void cancel(uint64_t id);
  void cancelDelayedCalls(const Ref* target);
  size_t pendingDelayedCalls() const;
  // Thread-safe: work posted and not yet run.
  size_t pendingPosts() const;

  // Main thread: runs the posted work, then the delayed calls that are due.
  void advance(float dt);
  double now() const { return now_; }
  // Drops everything (tests, shutdown).
  void reset();

 private:
  struct Delayed {
    uint64_t id;
    double due;
    Ptr<Ref> strong;
    Weak<Ref> weak;
    bool isWeak;
    std::function<void()> fn;
    bool cancelled = false;
  };
  uint64_t add(float delay, Ptr<Ref> strong, Weak<Ref> weak, bool isWeak, std::function<void()> fn);

  mutable std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;
  // Whether posted_ may hold work, so that a frame with none takes no lock. Written under
  // the mutex; a post the frame misses runs at the next one.
  std::atomic<bool> hasPosted_{false};
  std::vector<Delayed> delayed_;
  std::vector<Delayed>* runningBatch_ = nullptr;  // the due calls advance() is running
  double now_ = 0;
  uint64_t nextId_ = 1;
};

}  // namespace engine
