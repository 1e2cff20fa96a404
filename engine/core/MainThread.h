#pragma once
// Which thread runs the frames.
//
// The Scheduler and the ActionManager keep what the main thread registers apart from what
// other threads (the level-building worker) register, so that a frame walks the main
// thread's lists without taking a lock. The Director claims the thread that resets it or
// runs its frames; until a thread has claimed, every thread counts as another thread.

#include <cstdint>

namespace engine {

class MainThread {
 public:
  // Makes the calling thread the main thread. Answers whether it was another before.
  static bool claim();
  static bool isCurrent();
  // Names the calling thread. Unlike a std::thread::id, the name is never given to another
  // thread, also once this one has ended (a worker that built something and finished is
  // not mistaken for the next one).
  static uint64_t currentThread();
};

}  // namespace engine
