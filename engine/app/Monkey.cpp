/*
 * Turns one seeded random stream into timed touches and application events, delivers them frame by
 * frame and writes up the run. beforeFrame() drives it: once pending_ is empty and nextPlanFrame_
 * is reached, plan() queues a gesture, a lifecycle sequence or a rest, and events that are due go
 * through deliver() to the touch dispatcher or the application. afterFrame() records what came on
 * stage, which in turn influences the next plan. The choices all draw from random_, so adding,
 * dropping or reordering a draw changes the rest of the run for a given seed.
 */
#include "engine/app/Monkey.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "engine/app/Application.h"
#include "engine/app/MonkeyWatchdog.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/MenuItem.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/OverlayButton.h"

namespace engine {

namespace {

// How a run spends its plans. Gestures make up the rest. Plays are interrupted less, so that
// they run to their time-up and the results; outside them a lifecycle event often brings a
// notification, the quickest way to a level box.
constexpr double kLifecycleShareInPlay = 0.015;
constexpr double kLifecycleShare = 0.05;
constexpr double kIdleShare = 0.05;
// Of the gestures: how many fingers (the rest take one).
constexpr double kThreeFingers = 0.05;
constexpr double kTwoFingers = 0.15;
// Of the fingers: how each one moves (the rest tap), and how many are cancelled, not lifted.
constexpr double kHoldShare = 0.12;
constexpr double kDragShare = 0.35;
constexpr double kCancelShare = 0.08;
// A finger aimed at something the scene shows rather than anywhere.
constexpr double kAimedShare = 0.5;
// A lifecycle event in the middle of a gesture.
constexpr double kInterleavedShare = 0.01;
// A notification while the application is not active.
constexpr double kNotificationShare = 0.5;

// Frames: how long things last.
constexpr long kTapLongest = 8;
constexpr long kHoldShortest = 20, kHoldLongest = 420;  // the settings' reset takes a 3 s hold
// Each step takes 0 to 2 frames, so the longest drag lasts 80 frames.
constexpr long kDragStepsMost = 40;
// Nine gestures in ten are followed by 0 to kGapLongest frames of rest, the tenth by kGapLongest
// to kPauseLongest.
constexpr long kGapLongest = 30, kPauseLongest = 240;
constexpr long kIdleLongest = 900;
constexpr long kAwayLongest = 300;

// Targets: boxes too small to aim at or so large that they are the background.
constexpr float kSmallestTargetArea = 4;
constexpr float kLargestTargetShare = 0.9f;

constexpr const char* kPrefix = "bsk monkey: ";

// The names go into the event lines that mix() hashes, so rewording one changes the digest of
// every run that delivers that action.
const char* actionName(MonkeyAction action) {
  switch (action) {
    case MonkeyAction::Down: return "down";
    case MonkeyAction::Move: return "move";
    case MonkeyAction::Up: return "up";
    case MonkeyAction::Cancel: return "cancel";
    case MonkeyAction::ResignActive: return "resign active";
    case MonkeyAction::BecomeActive: return "become active";
    case MonkeyAction::Background: return "background";
    case MonkeyAction::Foreground: return "foreground";
    case MonkeyAction::MemoryWarning: return "memory warning";
    case MonkeyAction::TimeChange: return "clock jump";
    case MonkeyAction::Notification: return "notification";
  }
  return "?";
}

// Tells add() which events may share a call. The others carry no points, so there is nothing to
// merge.
bool isTouch(MonkeyAction action) {
  return action == MonkeyAction::Down || action == MonkeyAction::Move || action == MonkeyAction::Up ||
         action == MonkeyAction::Cancel;
}

// The map keeps names sorted, so equal counts give equal text, such as "A x2, B x1".
std::string countsText(const std::map<std::string, long>& counts) {
  std::string text;
  for (const auto& [name, count] : counts) {
    if (!text.empty()) text += ", ";
    text += name + " x" + std::to_string(count);
  }
  return text.empty() ? "none" : text;
}

std::string namesText(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// Keeps the order of `expected`, so the report lists missed names as the game gave them.
std::vector<std::string> missed(const std::vector<std::string>& expected, const std::map<std::string, long>& reached) {
  std::vector<std::string> out;
  for (const std::string& name : expected) {
    if (!reached.count(name)) out.push_back(name);
  }
  return out;
}

// Counts expected names only: a reached name that the game did not list shows up in countsText()
// but not in this figure.
long reachedOf(const std::vector<std::string>& expected, const std::map<std::string, long>& reached) {
  return static_cast<long>(std::count_if(expected.begin(), expected.end(),
                                         [&](const std::string& name) { return reached.count(name) > 0; }));
}

// With A and B expected and A seen twice and C once, this gives "reached (1 of 2): A x2, C x1" and
// a second line naming B. Without expected names both the fraction and the second line drop out.
std::string reachedLines(const char* what, const std::vector<std::string>& expected,
                         const std::map<std::string, long>& reached) {
  std::string line = std::string(kPrefix) + what + " reached";
  if (!expected.empty()) {
    line += " (" + std::to_string(reachedOf(expected, reached)) + " of " + std::to_string(expected.size()) + ")";
  }
  line += ": " + countsText(reached) + "\n";
  if (const std::vector<std::string> notReached = missed(expected, reached); !notReached.empty()) {
    line += std::string(kPrefix) + what + " not reached: " + namesText(notReached) + "\n";
  }
  return line;
}

}  // namespace

std::vector<std::string> MonkeyReport::screensMissed() const { return missed(expectedScreens, screens); }
std::vector<std::string> MonkeyReport::miniGamesMissed() const { return missed(expectedMiniGames, miniGames); }

std::string MonkeyReport::text() const {
  std::string out = std::string(kPrefix) + "seed " + std::to_string(seed) + ": " + std::to_string(events) +
                    " events in " + std::to_string(frames) + " frames\n";
  for (const std::string& note : notes) out += kPrefix + note + "\n";
  out += reachedLines("screens", expectedScreens, screens);
  out += reachedLines("mini-games", expectedMiniGames, miniGames);
  char digestText[32];
  // Padded to 16 hex digits, so digests have one width and compare as text; with the closing null
  // that takes 17 of the 32 bytes.
  std::snprintf(digestText, sizeof digestText, "%016" PRIx64, digest);
  out += std::string(kPrefix) + "digest " + digestText + "\n";
  out += std::string(kPrefix) + (failure.empty() ? "no failure" : "FAILURE: " + failure) + "\n";
  return out;
}

Monkey::Monkey(uint64_t seed, long events, MonkeyHooks hooks)
    : seed_(seed), limit_(events), hooks_(std::move(hooks)), random_(seed) {}

std::optional<LocalNotification> Monkey::launchNotification() {
  constexpr double kNotifiedLaunches = 0.25;
  // An empty list ends the test before chance(), so such a run draws nothing here and its stream
  // starts with the first plan.
  if (hooks_.notifications.empty() || !chance(kNotifiedLaunches)) return std::nullopt;
  // The reference stays valid through addNote(), which grows hooks_.notes and not this vector.
  const LocalNotification& chosen =
      hooks_.notifications[static_cast<size_t>(between(0, static_cast<long>(hooks_.notifications.size()) - 1))];
  std::string note = "launched as from a notification:";
  for (const auto& [key, value] : chosen.userInfo) note += " " + key + "=" + std::to_string(value);
  addNote(std::move(note));
  return chosen;
}

// ---- the random stream ----------------------------------------------------------------------

long Monkey::between(long low, long high) {
  // A range of one value returns without drawing, so whether a list has one entry or two also
  // shifts the stream. Otherwise both ends are included: between(-3, 3) has a span of 7, and
  // remainders 0 to 6 become -3 to 3.
  if (high <= low) return low;
  return low + static_cast<long>(random_() % static_cast<uint64_t>(high - low + 1));
}

// The top 53 bits, as many as a double holds exactly, scaled by 2^-53. The result is at least 0
// and below 1, so chance(0) never holds and chance(1) always does.
double Monkey::unit() { return static_cast<double>(random_() >> 11) * 0x1.0p-53; }

// ---- running --------------------------------------------------------------------------------

bool Monkey::beforeFrame(long frame) {
  if (finished_) return false;
  if (watchdog_) watchdog_->frameBegins(frame);
  for (;;) {
    // New input is planned only when everything queued has been delivered, so plans never overlap,
    // and the application state and the stage that a plan reads already reflect the previous one.
    if (pending_.empty()) {
      if (frame < nextPlanFrame_) break;
      plan(frame);
      continue;
    }
    auto next = pending_.begin();
    // pending_ is sorted by frame, so the first event that lies ahead means nothing more is due.
    if (next->first > frame) break;
    // Tested only when another event is due, so the frames between the last allowed event and the
    // next one are still played.
    if (events_ >= limit_) {
      finished_ = true;
      // Pairs with the frameBegins() above, as this frame stops here.
      if (watchdog_) watchdog_->frameEnds();
      return false;
    }
    // Moved out first, because erase() destroys the map's entry and deliver() still needs the
    // event.
    const Planned event = std::move(next->second);
    pending_.erase(next);
    deliver(event, frame);
  }
  return true;
}

void Monkey::afterFrame(long frame) {
  // Frames are numbered from 0, so the count is one more than the last number.
  frames_ = frame + 1;
  observe(frame);
  if (watchdog_) watchdog_->frameEnds();
}

void Monkey::deliver(const Planned& event, long frame) {
  // Raised before describe(), which prints it; this makes the first event number 1. noteEntries()
  // later prints the same number, so a stage entry names the last event delivered before it.
  ++events_;
  const std::string text = describe(event, frame);
  // Hashed and passed to the watchdog before the dispatch below, so an event that never returns
  // from its handler has already been noted.
  mix(text);
  if (watchdog_) {
    watchdog_->noteEvent(events_);
    watchdog_->noteLine(text);
  }
  TouchDispatcher& touches = Director::instance().touchDispatcher();
  Application& app = Application::instance();
  switch (event.action) {
    case MonkeyAction::Down: touches.touchesBegan(event.touches); break;
    case MonkeyAction::Move: touches.touchesMoved(event.touches); break;
    case MonkeyAction::Up: touches.touchesEnded(event.touches); break;
    case MonkeyAction::Cancel: touches.touchesCancelled(event.touches); break;
    case MonkeyAction::ResignActive: app.resignActive(); break;
    case MonkeyAction::BecomeActive: app.becomeActive(); break;
    case MonkeyAction::Background: app.enterBackground(); break;
    case MonkeyAction::Foreground: app.enterForeground(); break;
    case MonkeyAction::MemoryWarning: app.memoryWarning(); break;
    case MonkeyAction::TimeChange: app.significantTimeChange(); break;
    case MonkeyAction::Notification:
      if (event.notification < hooks_.notifications.size()) {
        app.receiveLocalNotification(hooks_.notifications[event.notification]);
      }
      break;
  }
}

std::string Monkey::describe(const Planned& event, long frame) const {
  std::string text = "event " + std::to_string(events_) + " (frame " + std::to_string(frame) + "): " +
                     actionName(event.action);
  for (const auto& [id, at] : event.touches) {
    char finger[64];
    // mix() hashes this text, so the digest sees points to a tenth only: two runs whose points
    // differ by less can still agree.
    std::snprintf(finger, sizeof finger, " %lld at (%.1f, %.1f)", static_cast<long long>(id), at.x, at.y);
    text += finger;
  }
  if (event.action == MonkeyAction::Notification && event.notification < hooks_.notifications.size()) {
    for (const auto& [key, value] : hooks_.notifications[event.notification].userInfo) {
      text += " " + key + "=" + std::to_string(value);
    }
  }
  return text;
}

void Monkey::observe(long frame) {
  const Scene* scene = Director::instance().runningScene();
  // Leaves the on-stage lists as they were. Without a stage hook miniGamesOnStage_ stays empty,
  // and plan() uses the share for outside a play throughout.
  if (!scene || !hooks_.stage) return;
  const MonkeyStage stage = hooks_.stage(*scene);
  noteEntries(stage.screens, screensOnStage_, screens_, frame);
  noteEntries(stage.miniGames, miniGamesOnStage_, miniGames_, frame);
}

// A name counts once each time it comes on stage.
void Monkey::noteEntries(const std::vector<std::string>& now, std::vector<std::string>& before,
                         std::map<std::string, long>& counts, long frame) {
  // `before` and `now` are compared as sorted lists without duplicates. With A on stage before and
  // B, A, A now, only B is counted. A name that leaves and comes back counts again.
  std::vector<std::string> sorted = now;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  for (const std::string& name : sorted) {
    if (std::binary_search(before.begin(), before.end(), name)) continue;
    ++counts[name];
    const std::string line =
        "event " + std::to_string(events_) + " (frame " + std::to_string(frame) + "): " + name + " on stage";
    mix(line);
    if (watchdog_) watchdog_->noteLine(line);
  }
  // Stored sorted, as the binary search in the next call requires.
  before = std::move(sorted);
}

void Monkey::mix(std::string_view bytes) {
  for (const char c : bytes) {
    // The cast matters where char is signed: a byte above 127 would otherwise be sign-extended and
    // flip the upper bits of the digest.
    digest_ ^= static_cast<unsigned char>(c);
    digest_ *= 1099511628211ull;  // FNV-1a prime
  }
}

MonkeyReport Monkey::report() const {
  MonkeyReport r;
  r.seed = seed_;
  r.events = events_;
  r.frames = frames_;
  r.screens = screens_;
  r.miniGames = miniGames_;
  r.expectedScreens = hooks_.screens;
  r.expectedMiniGames = hooks_.miniGames;
  r.notes = hooks_.notes;
  // Mixing in the frame count tells apart runs with the same events but different lengths.
  r.digest = digest_ ^ static_cast<uint64_t>(frames_);
  r.failure = failure_;
  return r;
}

// ---- planning -------------------------------------------------------------------------------

void Monkey::plan(long start) {
  // One draw is split into bands. Outside a play, below 0.05 is lifecycle and below 0.10 idle; in
  // a play the bounds are 0.015 and 0.065. So 0.03 means a lifecycle plan outside a play and a
  // rest inside one.
  const double r = unit();
  const double lifecycle = miniGamesOnStage_.empty() ? kLifecycleShare : kLifecycleShareInPlay;
  if (r < lifecycle) {
    planLifecycle(start);
  } else if (r < lifecycle + kIdleShare) {
    // At least one frame: this plan queues nothing, and the loop in beforeFrame() ends only
    // because the next plan now lies ahead.
    nextPlanFrame_ = start + between(1, kIdleLongest);
  } else {
    planGesture(start);
  }
}

void Monkey::add(long frame, MonkeyAction action, std::vector<std::pair<int64_t, Vec2>> touches, bool groups) {
  // A call holds each finger once: a second move of a finger in the frame is a call of its own.
  const auto holdsFinger = [&touches](const Planned& call) {
    return std::any_of(call.touches.begin(), call.touches.end(), [&touches](const auto& held) {
      return std::any_of(touches.begin(), touches.end(), [&held](const auto& t) { return t.first == held.first; });
    });
  };
  // Both sides must allow grouping, and frame and action must match. Two fingers going down at
  // frame 10 become one call with two touches.
  if (groups && isTouch(action)) {
    auto [first, last] = pending_.equal_range(frame);
    for (auto it = first; it != last; ++it) {
      if (it->second.groups && it->second.action == action && !holdsFinger(it->second)) {
        it->second.touches.insert(it->second.touches.end(), touches.begin(), touches.end());
        return;
      }
    }
  }
  Planned event;
  event.action = action;
  event.touches = std::move(touches);
  event.groups = groups;
  // A multimap inserts behind entries with an equal key, so calls of one frame are delivered in
  // the order they were added.
  pending_.emplace(frame, std::move(event));
}

// Reads the state at planning time, which is current because nothing else is queued then. It also
// brings back an application that planLifecycle() or an interleaved event left inactive or in the
// background.
void Monkey::makeActive(long at) {
  switch (Application::instance().state()) {
    case ApplicationState::Inactive: add(at, MonkeyAction::BecomeActive); break;
    case ApplicationState::Background: add(at, MonkeyAction::Foreground); break;
    case ApplicationState::Active:
    case ApplicationState::Terminated: break;
  }
}

void Monkey::planGesture(long start) {
  // Has to come before the fingers: the first one goes down in this same frame, and the order of
  // adding is the order of delivery.
  makeActive(start);
  const double r = unit();
  // Below 0.05 gives three fingers, below 0.20 two, the rest one.
  const int fingers = r < kThreeFingers ? 3 : r < kThreeFingers + kTwoFingers ? 2 : 1;
  const bool groups = chance(0.5);
  long end = start;
  for (int f = 0; f < fingers; ++f) {
    // The first finger starts at once and draws nothing for it; of the others four in ten start
    // with it, the rest 1 to 20 frames later.
    const long begin = f == 0 || chance(0.4) ? start : start + between(1, 20);
    end = std::max(end, planFinger(begin, groups));
  }
  if (chance(kInterleavedShare)) planInterleavedLifecycle(between(start, end));
  nextPlanFrame_ = end + (chance(0.1) ? between(kGapLongest, kPauseLongest) : between(0, kGapLongest));
}

// One finger from touch-down to lift or cancel; answers the frame of its last event.
long Monkey::planFinger(long begin, bool groups) {
  const int64_t id = nextTouchId_++;
  // Chosen from the scene as it is while planning. A later finger goes down up to 20 frames on,
  // when the scene may show something else.
  Vec2 at = startPoint();
  add(begin, MonkeyAction::Down, {{id, at}}, groups);
  long t = begin;
  const double kind = unit();
  // Below 0.12 the finger holds, below 0.47 it drags, and the remaining 53 in 100 tap.
  if (kind < kHoldShare) {
    const long until = t + between(kHoldShortest, kHoldLongest);
    const bool trembles = chance(0.3);
    while (trembles && t < until) {
      t += between(5, 30);
      // Each tremble starts from the last point, so a long hold may wander well away from where it
      // began. Braces evaluate left to right, so x is always drawn before y.
      at = clampToScreen({at.x + static_cast<float>(between(-3, 3)), at.y + static_cast<float>(between(-3, 3))});
      // The last step may overshoot: with `until` at 50, a step from 45 to 65 is queued at 50,
      // ahead of the lift.
      add(std::min(t, until), MonkeyAction::Move, {{id, at}}, groups);
    }
    t = until;
  } else if (kind < kHoldShare + kDragShare) {
    const Size screen = Director::instance().winSize();
    Vec2 to = randomPoint();
    if (chance(0.5)) to.y = at.y + static_cast<float>(between(-10, 10));  // a swipe across a picker
    const long steps = between(2, kDragStepsMost);
    const Vec2 from = at;
    for (long i = 1; i <= steps; ++i) {
      // A step of 0 frames puts several moves of this finger into one frame, which add() keeps as
      // separate calls.
      t += between(0, 2);
      const float f = static_cast<float>(i) / static_cast<float>(steps);
      const float wobble = screen.height * 0.01f;
      // Measured from `from` and not from the last point, so the wobble does not build up and the
      // drag ends within one wobble of `to`. On a screen 320 high a wobble is 3.2 points.
      at = clampToScreen({from.x + (to.x - from.x) * f + static_cast<float>(between(-1, 1)) * wobble,
                          from.y + (to.y - from.y) * f + static_cast<float>(between(-1, 1)) * wobble});
      add(t, MonkeyAction::Move, {{id, at}}, groups);
    }
  } else {
    // With 0 frames the touch-down and the lift fall in the same frame, as two calls.
    t += between(0, kTapLongest);
  }
  add(t, chance(kCancelShare) ? MonkeyAction::Cancel : MonkeyAction::Up, {{id, at}}, groups);
  return t;
}

void Monkey::planLifecycle(long start) {
  long t = start;
  // Three in ten are a memory warning, one in ten a clock jump, three in ten a spell inactive and
  // three in ten a spell in the background.
  const double r = unit();
  if (r < 0.3) {
    add(t, MonkeyAction::MemoryWarning);
  } else if (r < 0.4) {
    add(t, MonkeyAction::TimeChange);
  } else if (r < 0.7) {
    add(t, MonkeyAction::ResignActive);
    t += between(1, 120);
    // The return is queued at least one frame later, so the notification comes before it.
    maybeNotify(t);
    // Now and then the window stays inactive until the next touch brings it back.
    if (chance(0.9)) add(t += between(1, 60), MonkeyAction::BecomeActive);
  } else {
    add(t, MonkeyAction::Background);
    t += between(1, kAwayLongest);
    if (chance(0.3)) add(t, MonkeyAction::MemoryWarning);
    maybeNotify(t);
    if (chance(0.9)) add(t += between(1, 60), MonkeyAction::Foreground);
  }
  nextPlanFrame_ = t + between(0, kGapLongest);
}

// Never a move to the background: fingers are down.
void Monkey::planInterleavedLifecycle(long at) {
  static constexpr MonkeyAction kChoices[] = {MonkeyAction::ResignActive, MonkeyAction::BecomeActive,
                                              MonkeyAction::MemoryWarning, MonkeyAction::TimeChange};
  add(at, kChoices[between(0, std::size(kChoices) - 1)]);
}

void Monkey::maybeNotify(long at) {
  if (hooks_.notifications.empty() || !chance(kNotificationShare)) return;
  Planned event;
  event.action = MonkeyAction::Notification;
  // An index and not a copy; deliver() and describe() look the entry up in hooks_.notifications,
  // which therefore must not shrink during a run.
  event.notification = static_cast<size_t>(between(0, static_cast<long>(hooks_.notifications.size()) - 1));
  // Queued directly, since add() has no parameter for the notification.
  pending_.emplace(at, std::move(event));
}

Vec2 Monkey::startPoint() {
  if (chance(kAimedShare)) {
    const std::vector<Target> found = targets();
    long total = 0;
    for (const Target& t : found) total += t.weight;
    // With no targets on the scene the finger falls back to a random point.
    if (total > 0) {
      long pick = between(0, total - 1);
      for (const Target& t : found) {
        // A weighted pick: with weights 12, 1 and 1 the draw is 0 to 13; 0 to 11 choose the first,
        // 12 the second and 13 the third.
        if ((pick -= t.weight) < 0) {
          // The jitter could push a target at the border off the screen, hence the clamp.
          return clampToScreen({t.point.x + static_cast<float>(between(-3, 3)),
                                t.point.y + static_cast<float>(between(-3, 3))});
        }
      }
    }
  }
  return randomPoint();
}

Vec2 Monkey::randomPoint() {
  const Size screen = Director::instance().winSize();
  Vec2 p{static_cast<float>(unit()) * screen.width, static_cast<float>(unit()) * screen.height};
  // Now and then right on an edge, where rounding and hit tests disagree most.
  if (chance(0.05)) p.x = chance(0.5) ? 0 : screen.width;
  if (chance(0.05)) p.y = chance(0.5) ? 0 : screen.height;
  return p;
}

Vec2 Monkey::clampToScreen(Vec2 p) const {
  const Size screen = Director::instance().winSize();
  return {std::clamp(p.x, 0.0f, screen.width), std::clamp(p.y, 0.0f, screen.height)};
}

// The visible nodes a finger may aim at, in drawing order, with their centres in view points.
std::vector<Monkey::Target> Monkey::targets() const {
  std::vector<Target> out;
  const Scene* scene = Director::instance().runningScene();
  if (!scene) return out;
  const Director& director = Director::instance();
  const Size screen = director.winSize();
  const Rect screenRect{0, 0, screen.width, screen.height};
  const float largest = screen.width * screen.height * kLargestTargetShare;
  const auto weightOf = [this](const Node& node) {
    return hooks_.targetWeight ? hooks_.targetWeight(node) : defaultTargetWeight(node);
  };
  const std::function<void(const Node&, const AffineTransform&)> walk = [&](const Node& node,
                                                                            const AffineTransform& parentToWorld) {
    // Hiding a node hides its subtree, so the children are not walked either.
    if (!node.isVisible()) return;
    const AffineTransform world = node.nodeToParentTransform().concat(parentToWorld);
    const Size size = node.contentSize();
    const Rect box = world.applyToRect({0, 0, size.width, size.height});
    const float area = box.size.width * box.size.height;
    // These limits rule out the node alone. Its children are still walked, so a full-screen layer
    // is no target while the buttons on it are.
    if (area >= kSmallestTargetArea && area <= largest && screenRect.containsPoint(box.center())) {
      // The walk works in world coordinates, while touches need view points. Dropping weights of 0
      // or less here keeps the weighted pick in startPoint() valid.
      if (const int weight = weightOf(node); weight > 0) out.push_back({director.convertToUI(box.center()), weight});
    }
    for (const Ptr<Node>& child : node.children()) walk(*child, world);
  };
  walk(*scene, AffineTransform::identity());
  return out;
}

int Monkey::defaultTargetWeight(const Node& node) {
  constexpr int kButton = 12;
  // The casts match subclasses too. One button among twelve plain nodes gets 12 of 24 shares, half
  // of the aimed fingers.
  if (dynamic_cast<const MenuItem*>(&node) || dynamic_cast<const OverlayButton*>(&node)) return kButton;
  return 1;
}

}  // namespace engine
