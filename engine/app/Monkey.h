#pragma once
// A development player that looks for faults (`bsk --monkey SEED`). From start-up it plays the
// game headless with a seeded stream of random input: gestures of one to three fingers (taps,
// drags, holds, each lifted or cancelled; fingers of one gesture may go down or up in one call)
// and lifecycle events (resign and become active, background and foreground, memory warnings,
// clock jumps, local notifications while not active). Half the fingers go down on what the
// scene shows, buttons first (MonkeyHooks::targetWeight), the others anywhere on the screen.
// After every frame it notes which screens and mini-games are on stage.
//
// The stream depends on the seed and on what the run shows, so the same seed on the same
// device and build gives the same run as long as the game's own generators are seeded from it
// too (the launcher does that). Events are counted from 1; a run of N events stops just before
// it would deliver event N + 1, so `--events N` replays a run up to and through event N's
// frames. A touch on a window that is not active first makes it active, as a click on a
// desktop window does; a move to the background waits until no finger is down. The monkey
// never ends the application.
//
// Main thread. Point arguments are view points (origin top-left).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/ApplicationDelegate.h"
#include "engine/core/Geometry.h"

namespace engine {

class MonkeyWatchdog;
class Node;
class Scene;

// What the running scene shows, by class name.
struct MonkeyStage {
  std::vector<std::string> screens;    // screens and overlays
  std::vector<std::string> miniGames;
};

// What the game tells the monkey; every member may be left empty.
struct MonkeyHooks {
  std::function<MonkeyStage(const Scene& running)> stage;
  // How much a finger aimed at `node` is worth, 0 for nothing; empty: defaultTargetWeight.
  std::function<int(const Node& node)> targetWeight;
  // Everything a player can reach, for the lists of what a run did not.
  std::vector<std::string> screens;
  std::vector<std::string> miniGames;
  // What a local notification may carry (items inside and outside the game's range).
  std::vector<LocalNotification> notifications;
  // Lines on the run's set-up for the report (the profile it starts from).
  std::vector<std::string> notes;
};

struct MonkeyReport {
  uint64_t seed = 0;
  long events = 0;
  long frames = 0;
  // How many times each came on stage, by class name.
  std::map<std::string, long> screens;
  std::map<std::string, long> miniGames;
  // Everything a player can reach (MonkeyHooks).
  std::vector<std::string> expectedScreens;
  std::vector<std::string> expectedMiniGames;
  std::vector<std::string> notes;
  // Of every event (with its frame and points) and of what came on stage when: equal digests,
  // equal runs.
  uint64_t digest = 0;
  std::string failure;  // empty: none

  // The expected names that never came on stage.
  std::vector<std::string> screensMissed() const;
  std::vector<std::string> miniGamesMissed() const;
  // The lines the launcher prints, each starting "bsk monkey: ".
  std::string text() const;
};

enum class MonkeyAction {
  Down, Move, Up, Cancel,
  ResignActive, BecomeActive, Background, Foreground, MemoryWarning, TimeChange, Notification,
};

class Monkey {
 public:
  Monkey(uint64_t seed, long events, MonkeyHooks hooks);

  // Whether the run launches as from a local notification, and which: drawn first from the
  // stream, before the launch. A quarter of the runs do.
  std::optional<LocalNotification> launchNotification();
  // A line on the run's set-up for the report.
  void addNote(std::string note) { hooks_.notes.push_back(std::move(note)); }

  // Frame times and every delivered event go to the watchdog (may be null).
  void setWatchdog(MonkeyWatchdog* watchdog) { watchdog_ = watchdog; }

  // The frame driver's hooks: delivers the events due at `frame` (planning more as needed);
  // answers false, delivering nothing, once the run has had its events.
  bool beforeFrame(long frame);
  // Notes what is on stage after the frame.
  void afterFrame(long frame);

  // True once the run has delivered all its events.
  bool finished() const { return finished_; }
  long eventsDelivered() const { return events_; }
  // Records a failure the caller found (the game ended by itself).
  void fail(std::string what) { failure_ = std::move(what); }
  MonkeyReport report() const;

  // Weights of the engine's own buttons (menu items, overlay buttons: 12), 1 for other nodes.
  static int defaultTargetWeight(const Node& node);

 private:
  struct Planned {
    MonkeyAction action = MonkeyAction::Down;
    std::vector<std::pair<int64_t, Vec2>> touches;
    size_t notification = 0;
    bool groups = false;  // later touches of the same frame and action may join this call
  };
  struct Target {
    Vec2 point;  // view points
    int weight;
  };

  // ---- the random stream ----
  long between(long low, long high);  // inclusive
  double unit();
  bool chance(double p) { return unit() < p; }

  // ---- planning: each adds timed events from `start` and sets nextPlanFrame_ ----
  void plan(long start);
  void planGesture(long start);
  long planFinger(long begin, bool groups);
  void planLifecycle(long start);
  void planInterleavedLifecycle(long at);
  void makeActive(long at);
  void maybeNotify(long at);
  void add(long frame, MonkeyAction action, std::vector<std::pair<int64_t, Vec2>> touches = {}, bool groups = false);
  Vec2 startPoint();
  Vec2 randomPoint();
  Vec2 clampToScreen(Vec2 p) const;
  std::vector<Target> targets() const;

  // ---- running ----
  void deliver(const Planned& event, long frame);
  std::string describe(const Planned& event, long frame) const;
  void observe(long frame);
  void noteEntries(const std::vector<std::string>& now, std::vector<std::string>& before,
                   std::map<std::string, long>& counts, long frame);
  void mix(std::string_view bytes);

  uint64_t seed_;
  long limit_;
  MonkeyHooks hooks_;
  MonkeyWatchdog* watchdog_ = nullptr;
  std::mt19937_64 random_;
  std::multimap<long, Planned> pending_;  // by frame; equal frames in planning order
  long nextPlanFrame_ = 0;
  int64_t nextTouchId_ = 1;
  long events_ = 0;
  long frames_ = 0;
  bool finished_ = false;
  std::string failure_;
  std::vector<std::string> screensOnStage_;
  std::vector<std::string> miniGamesOnStage_;
  std::map<std::string, long> screens_;
  std::map<std::string, long> miniGames_;
  uint64_t digest_ = 14695981039346656037ull;  // FNV-1a offset basis
};

}  // namespace engine
