#pragma once
// Catches the failures of a monkey run and says where they happened.
//
// While one exists it handles the fatal signals (a crash, an assertion or abort, an uncaught
// exception ending in abort), the sanitizers' death (a report with halt on error, leaks found at
// exit) and hangs: a watch thread checks the frame under way, and one that has not returned after
// the limit is a hang, reported from the frame's own thread with its call stack. Each writes,
// once, to stderr:
//
//   bsk monkey: FAILURE: <what> at event E (frame F) of seed S
//   bsk monkey: the last events:
//     event ... (frame ...): down 3 at (240.0, 160.0)
//     event ... (frame ...): PauseMenu on stage
//   bsk monkey: to replay: bsk --monkey S --events E <launch options> --data-dir NEW_FOLDER
//
// then lets the process end as it would have (the previous handler, the sanitizer's report, or
// the signal's default action). The signal handlers only write preformatted text.
//
// One at a time. frameBegins, frameEnds, noteEvent and noteLine are for the main thread; the others may
// be called from any thread.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

class MonkeyWatchdog {
 public:
  // `replayOptions` are the launch options that shape the run (the device).
  MonkeyWatchdog(uint64_t seed, std::chrono::milliseconds limit, std::string_view replayOptions);
  // Stops the watch and puts the previous signal handlers back. The sanitizers' death
  // callback stays, so that leaks found at exit are still tied to the run.
  ~MonkeyWatchdog();
  MonkeyWatchdog(const MonkeyWatchdog&) = delete;
  MonkeyWatchdog& operator=(const MonkeyWatchdog&) = delete;

  // The launch and the teardown are watched like frames.
  void launchBegins();
  void teardownBegins();
  void frameBegins(long frame);
  void frameEnds();
  // The index of the event just delivered.
  void noteEvent(long index);
  // A line for the failure text, which shows the last few (events, screens coming on stage).
  void noteLine(std::string_view text);

  // Writes the failure text for a failure found without a signal (the game ended by itself).
  void reportFailure(std::string_view what);

 private:
  void watch();

  std::chrono::milliseconds limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
