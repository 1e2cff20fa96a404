#pragma once
// Which thread runs the frames.
//
// The Scheduler and the ActionManager keep what the main thread registers apart from what
// other threads (the level-building worker) register, so that a frame walks the main
// thread's lists without taking a lock. The Director claims the thread that resets it or
// runs its frames; until a thread has claimed, every thread counts as another thread.

namespace engine {

class MainThread {
 public:
  // Makes the calling thread the main thread. Answers whether it was another before.
  static bool claim();
  static bool isCurrent();
};

}  // namespace engine
