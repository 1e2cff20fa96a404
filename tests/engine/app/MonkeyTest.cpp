#include "engine/app/Monkey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <map>
#include <sstream>
#include <set>
#include <thread>

#include "engine/app/Application.h"
#include "engine/app/FrameDriver.h"
#include "engine/app/MonkeyWatchdog.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/render/MenuItem.h"

namespace engine {
namespace {

// What the monkey did to the application, with the state each lifecycle call found.
class LifecycleLog : public ApplicationDelegate {
 public:
  bool didFinishLaunching(const LaunchInfo&) override { return true; }
  void willResignActive() override { note("resign"); }
  void didBecomeActive() override { note("active"); }
  void didEnterBackground() override { note("background"); }
  void willEnterForeground() override { note("foreground"); }
  void didReceiveMemoryWarning() override { note("memory"); }
  void significantTimeChange() override { note("clock"); }
  void willTerminate() override { note("terminate"); }
  void didReceiveLocalNotification(const LocalNotification& n) override {
    note("notification");
    if (Application::instance().isActive()) ++notificationsWhileActive;
    items.insert(n.userInfo.at("Item"));
  }
  void note(const std::string& what) {
    calls[what]++;
    trace += what + " ";
  }
  std::map<std::string, int> calls;
  std::string trace;
  int notificationsWhileActive = 0;
  std::set<int64_t> items;
};

// Every touch the dispatcher hands on, and what it says about the fingers.
class TouchLog : public Layer {
 public:
  bool init() override {
    Layer::init();
    setTouchEnabled(true);
    return true;
  }
  void touchesBegan(const TouchSet& t) override {
    log("began", t);
    widestCall = std::max(widestCall, t.size());
    for (Touch* touch : t) {
      down.insert(touch->id());
      downPoints.push_back(Director::instance().convertToGL(touch->locationInView()));
      if (!Application::instance().isActive()) ++downsWhileNotActive;
    }
    mostDown = std::max(mostDown, down.size());
    if (onBegan) onBegan();
  }
  void touchesMoved(const TouchSet& t) override { log("moved", t); }
  void touchesEnded(const TouchSet& t) override { lift("ended", t); }
  void touchesCancelled(const TouchSet& t) override { lift("cancelled", t); }
  void lift(const char* phase, const TouchSet& t) {
    log(phase, t);
    for (Touch* touch : t) down.erase(touch->id());
  }
  void log(const char* phase, const TouchSet& t) {
    phases[phase]++;
    trace += phase;
    for (Touch* touch : t) {
      const Vec2 at = touch->locationInView();
      trace += " " + std::to_string(touch->id()) + "@" + std::to_string(int(at.x)) + "," + std::to_string(int(at.y));
    }
    trace += "\n";
  }
  std::map<std::string, int> phases;
  std::string trace;
  std::set<int64_t> down;
  std::vector<Vec2> downPoints;  // scene points
  size_t mostDown = 0;
  size_t widestCall = 0;
  int downsWhileNotActive = 0;
  std::function<void()> onBegan;
};


class MonkeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::instance().reset(DeviceProfile::phone());
    Application::instance().reset();
    Application::instance().setDelegate(&lifecycle);
    scene = create<Scene>();
    touches = create<TouchLog>();
    scene->addChild(touches);
    Director::instance().runWithScene(scene);
    Application::instance().launch({});
  }
  void TearDown() override {
    Director::instance().reset();
    Application::instance().reset();
  }

  static MonkeyHooks notifyingHooks() {
    MonkeyHooks hooks;
    for (int64_t item = 0; item < 5; ++item) hooks.notifications.push_back({{{"Item", item}}});
    return hooks;
  }

  // Runs the monkey through the frame driver until it has had its events.
  static long run(Monkey& monkey) {
    FrameHooks hooks;
    hooks.beforeFrame = [&](long frame) { return monkey.beforeFrame(frame); };
    hooks.afterFrame = [&](long frame) { monkey.afterFrame(frame); };
    FrameDriver driver(LaunchOptions{}, {}, hooks);
    while (driver.tick(kFrameInterval)) {
    }
    return driver.frame();
  }

  // Every touch and lifecycle call of a fresh run of `seed`, and its length in frames.
  std::string traceOf(uint64_t seed) {
    TearDown();
    lifecycle = LifecycleLog();
    SetUp();
    Monkey monkey(seed, 1500, notifyingHooks());
    const long frames = run(monkey);
    return touches->trace + lifecycle.trace + std::to_string(frames);
  }

  LifecycleLog lifecycle;
  Ptr<Scene> scene;
  Ptr<TouchLog> touches;
};

TEST_F(MonkeyTest, PlaysItsEventsOfEveryKindAndLiftsEveryFinger) {
  Monkey monkey(3, 6000, notifyingHooks());
  run(monkey);

  EXPECT_TRUE(monkey.finished());
  EXPECT_EQ(monkey.eventsDelivered(), 6000);
  for (const char* phase : {"began", "moved", "ended", "cancelled"}) EXPECT_GT(touches->phases[phase], 0) << phase;
  EXPECT_EQ(touches->mostDown, 3u);     // up to three fingers at once
  EXPECT_GE(touches->widestCall, 2u);   // and several in one call
  for (const char* call : {"resign", "active", "background", "foreground", "memory", "clock", "notification"}) {
    EXPECT_GT(lifecycle.calls[call], 0) << call;
  }
  EXPECT_EQ(lifecycle.calls["terminate"], 0);
  EXPECT_EQ(lifecycle.notificationsWhileActive, 0);
  EXPECT_GE(lifecycle.items.size(), 3u);
  // Only the last gesture may still be under way when the events run out.
  EXPECT_LE(touches->down.size(), 3u);
}

TEST_F(MonkeyTest, TheSameSeedPlaysTheSameRun) {
  const std::string first = traceOf(11), again = traceOf(11), other = traceOf(12);
  EXPECT_GT(first.size(), 1000u);
  EXPECT_TRUE(first == again);
  EXPECT_FALSE(first == other);
}

TEST_F(MonkeyTest, AGestureOnAnInactiveWindowMakesItActiveFirst) {
  Application::instance().resignActive();
  Monkey monkey(5, 4000, {});
  run(monkey);
  // Only a second or third finger may go down after a resign in the middle of a gesture.
  EXPECT_LT(touches->downsWhileNotActive, touches->phases["began"] / 20);
  EXPECT_GT(lifecycle.calls["active"], 0);
}

TEST_F(MonkeyTest, FingersAimAtButtonsFarMoreThanTheirShareOfTheScreen) {
  Ptr<MenuItem> button = MenuItem::create();
  button->setContentSize({24, 24});
  button->setPosition(400, 40);  // 1/266 of the phone's screen
  scene->addChild(button);
  Monkey monkey(8, 3000, {});
  run(monkey);
  const Rect box = button->boundingBox();
  const Rect aimedAt(box.origin.x - 4, box.origin.y - 4, box.size.width + 8, box.size.height + 8);  // and the jitter
  const auto downs = static_cast<int>(touches->downPoints.size());
  const auto onButton = static_cast<int>(std::count_if(touches->downPoints.begin(), touches->downPoints.end(),
                                                       [&](Vec2 p) { return aimedAt.containsPoint(p); }));
  ASSERT_GT(downs, 200);
  // Half the fingers are aimed; the layer and the scene are too large to aim at, so the
  // aimed ones all go to the button.
  EXPECT_GT(onButton, downs / 3);
  EXPECT_LT(onButton, downs * 2 / 3);
}

TEST_F(MonkeyTest, CountsWhatComesOnStageAndListsWhatNever) {
  MonkeyHooks hooks;
  hooks.screens = {"Menu", "Results", "Credits"};
  hooks.miniGames = {"Game1", "Game2"};
  long frame = 0;
  // Menu throughout; Game1 comes and goes every 10 frames; Results once.
  hooks.stage = [&frame](const Scene&) {
    MonkeyStage stage;
    stage.screens.push_back("Menu");
    if (frame / 10 % 2 == 1) stage.miniGames.push_back("Game1");
    if (frame == 35) stage.screens.push_back("Results");
    return stage;
  };
  Monkey monkey(1, 1'000'000, hooks);
  for (frame = 0; frame < 60; ++frame) {
    monkey.beforeFrame(frame);
    Director::instance().step(kFrameInterval);
    monkey.afterFrame(frame);
  }
  const MonkeyReport report = monkey.report();
  EXPECT_EQ(report.screens, (std::map<std::string, long>{{"Menu", 1}, {"Results", 1}}));
  EXPECT_EQ(report.miniGames, (std::map<std::string, long>{{"Game1", 3}}));
  EXPECT_EQ(report.screensMissed(), std::vector<std::string>{"Credits"});
  EXPECT_EQ(report.miniGamesMissed(), std::vector<std::string>{"Game2"});
  const std::string text = report.text();
  EXPECT_NE(text.find("screens reached (2 of 3): Menu x1, Results x1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("mini-games not reached: Game2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("bsk monkey: no failure\n"), std::string::npos) << text;
}

// ---- failures: each death names the seed and the event, and how to replay it ----

// Runs seed `seed` on a bare phone scene until its touch handler sees its `n`th touch-down,
// does `fault` there and answers the event that brought it (events reach `watchdog`, if any).
long runToNthDown(uint64_t seed, int n, const std::function<void()>& fault, MonkeyWatchdog* watchdog = nullptr) {
  Director::instance().reset(DeviceProfile::phone());
  Application::instance().reset();
  Ptr<Scene> scene = create<Scene>();
  Ptr<TouchLog> log = create<TouchLog>();
  scene->addChild(log);
  Director::instance().runWithScene(scene);
  Application::instance().launch({});
  Monkey monkey(seed, 100'000, {});
  monkey.setWatchdog(watchdog);
  int downs = 0;
  long event = -1;
  log->onBegan = [&] {
    if (++downs != n) return;
    event = monkey.eventsDelivered();
    if (fault) fault();
  };
  for (long frame = 0; event < 0 && monkey.beforeFrame(frame); ++frame) {
    Director::instance().step(kFrameInterval);
    monkey.afterFrame(frame);
  }
  Director::instance().reset();
  Application::instance().reset();
  return event;
}

void runFaulty(uint64_t seed, int n, const std::function<void()>& fault) {
  MonkeyWatchdog watchdog(seed, std::chrono::seconds(1), "--device phone");
  runToNthDown(seed, n, fault, &watchdog);
}

void badAccess() {
  volatile int* volatile nowhere = nullptr;
  *nowhere = 1;
}

TEST(MonkeyWatchdogDeathTest, AFailureNamesTheSeedTheEventAndTheReplay) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* name;
    std::function<void()> fault;
    const char* what;
  };
  const std::vector<Case> cases = {
      {"abort", [] { std::abort(); }, "signal SIGABRT \\(an assertion, an uncaught exception or another abort\\)"},
      // The sanitizer build's undefined-behaviour check sees the store before the signal does.
      {"bad access", badAccess, "(signal SIGSEGV \\(a bad memory access\\)|a sanitizer report \\(above\\))"},
      {"hang", [] { std::this_thread::sleep_for(std::chrono::hours(1)); },
       "a hang \\(a frame has not returned after 1 s\\)"},
  };
  constexpr uint64_t kSeed = 21;
  constexpr int kDown = 40;
  const long event = runToNthDown(kSeed, kDown, {});  // the same run, without the fault
  ASSERT_GT(event, kDown);
  for (const Case& c : cases) {
    const std::string expected = std::string("bsk monkey: FAILURE: ") + c.what + " at event " + std::to_string(event) +
                                 " \\(frame [0-9]+\\) of seed 21\n.*the last events:\n.*: down .*" +
                                 "to replay: bsk --monkey 21 --events " + std::to_string(event) +
                                 " --device phone --data-dir NEW_FOLDER";
    EXPECT_DEATH(runFaulty(kSeed, kDown, c.fault), expected) << c.name;
  }
}

}  // namespace
}  // namespace engine
