// The level base layer: the shared construction, the clock with its flashes and beeps, the
// start gate, the time-up sequence, the one hand-over, and the accumulated score stored on
// every way out.

#include <gtest/gtest.h>

#include <limits>
#include <thread>

#include "engine/core/Scheduler.h"
#include "engine/render/LayerColor.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/level/LevelResultDictionary.h"
#include "game/text/LocalizedLabel.h"
#include "game/level/TestMiniGame.h"

namespace leveltest {
namespace {

using bsk::LevelLayer;
using bsk::StorageInterface;
using engine::Ptr;

class LevelLayerTest : public LevelContractTest {};

TEST(LevelLayerNames, LevelNameAndClockText) {
  EXPECT_EQ(LevelLayer::levelName(7), "Level07");
  EXPECT_EQ(LevelLayer::levelName(24), "Level24");
  const std::vector<std::pair<double, std::string>> clock = {
      {20000, "20.00"}, {12345.6, "12.35"}, {5500, "05.50"}, {0, "00.00"}, {100000, "100.00"}, {994, "00.99"}};
  for (const auto& [ms, text] : clock) EXPECT_EQ(LevelLayer::clockText(ms), text) << ms;
}

TEST(LevelLayerNames, ResultDictionaryReadsMissingValuesAsEmpty) {
  const engine::plist::Dictionary made = bsk::LevelResultDictionary::make(42, {"a", "b"});
  EXPECT_EQ(bsk::LevelResultDictionary::score(made), 42);
  EXPECT_EQ(bsk::LevelResultDictionary::unlockedBadgesID(made), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(made.size(), 2u);
  EXPECT_EQ(bsk::LevelResultDictionary::score({}), 0);
  EXPECT_TRUE(bsk::LevelResultDictionary::unlockedBadgesID({}).empty());
}

TEST_F(LevelLayerTest, BuildsTheHeadsUpDisplayOnAPhone) {
  start(engine::DeviceProfile::phone());
  Ptr<TestMiniGame> level = enter();
  ASSERT_TRUE(level);
  EXPECT_EQ(level->tag(), TestMiniGame::kNumber);
  EXPECT_EQ(level->tagAtInit, engine::kNodeTagInvalid);
  EXPECT_EQ(level->size(), (engine::Size{480, 320}));
  // 120/k, H - 50/k with k = 2.
  EXPECT_EQ(level->timerBox()->position(), (engine::Vec2{60, 295}));
  EXPECT_EQ(level->timerBox()->zOrder(), 100);
  EXPECT_EQ(level->timerLabelBase()->position(), level->timerBox()->position());
  EXPECT_EQ(level->timerLabelBase()->contentSize(), level->timerBox()->contentSize());
  ASSERT_EQ(level->currentMenu()->childrenCount(), 2u);
  EXPECT_EQ(level->currentMenu()->children()[0]->position(), (engine::Vec2{480 - 35, 295}));
  EXPECT_EQ(level->currentMenu()->children()[1]->position(), (engine::Vec2{480 - 90, 295}));
  EXPECT_EQ(level->pauseMenu()->zOrder(), 200);
  EXPECT_FALSE(level->pauseMenu()->isVisible());
  EXPECT_EQ(level->timer(), 20000);
  EXPECT_EQ(level->timerLabel()->string(), "20.00");
  EXPECT_TRUE(level->achievementFlag());
  EXPECT_FALSE(level->achievementTimerEnable());
}

TEST_F(LevelLayerTest, NothingMovesBeforeTheFirstAction) {
  Ptr<TestMiniGame> level = enter();
  level->setAchievementTimer(5000);
  level->setAchievementTimerEnable(true);
  level->setTimer(15000);  // a plain set: the label follows only once the clock runs
  level->setScore(600);    // past every threshold
  frames(120);
  EXPECT_EQ(level->timer(), 15000);
  EXPECT_EQ(level->timerLabel()->string(), "20.00");
  EXPECT_EQ(level->achievementTimer(), 5000);
  EXPECT_TRUE(level->unlockedBadgedID().empty());
  EXPECT_GE(level->steps, 120);  // the mini-game's own step runs all the same
  level->onStart();
  frames(1);
  EXPECT_NEAR(level->timer(), 15000 - 1000.0 / 60, 1e-3);
  // Both accumulative ones and the high score at once; the trick waits for its window.
  EXPECT_EQ(level->unlockedBadgedID(), (std::vector<std::string>{"acc-a", "acc-b", "high"}));
}

TEST_F(LevelLayerTest, ExactlyFiveBeepsEachStoppingTheOneBefore) {
  Ptr<TestMiniGame> level = enter();
  level->setTimerTime(6000);
  level->onStart();
  // Whole seconds left at each beep (the label rounds: it reads 05.00 at 4999.99 ms).
  std::vector<int> secondsAtBeep;
  int beeps = 0;
  for (int i = 0; i < 400 && !level->timedOut(); ++i) {
    frames(1);
    if (played(LevelLayer::kTimerOutSound) > beeps) {
      beeps = played(LevelLayer::kTimerOutSound);
      secondsAtBeep.push_back(static_cast<int>(level->timer() / 1000));
    }
  }
  EXPECT_EQ(secondsAtBeep, (std::vector<int>{4, 3, 2, 1, 0}));
  const auto stops = audio->calls(engine::AudioCallKind::StopEffect);
  const auto beepsPlayed = audio->calls(engine::AudioCallKind::PlayEffect);
  std::vector<engine::SoundId> beepIds;
  for (const auto& call : beepsPlayed)
    if (call.file == LevelLayer::kTimerOutSound) beepIds.push_back(call.id);
  std::vector<engine::SoundId> stoppedIds;
  for (const auto& call : stops) stoppedIds.push_back(call.id);
  EXPECT_EQ(stoppedIds, std::vector<engine::SoundId>(beepIds.begin(), beepIds.end() - 1));
}

// A bonus while the clock shows 01.50 (downTime 0 after the beep at 01).
struct BonusCase {
  double bonusMs;
  std::vector<bool> beepsInTheNextFrames;  // from the frame after the one that re-arms
  int nextBeepSeconds;  // whole seconds left at the beep after those
};

TEST_F(LevelLayerTest, ATimeBonusRearmsTheCountdown) {
  const std::vector<BonusCase> cases = {
      {3000, {true, false}, 3},             // s = 4: beeps at 4 and goes on from there
      {1000, {true, true, true, false}, 1},  // s = 2: 4, 3, 2 all >= 2, then at 1
  };
  for (const BonusCase& c : cases) {
    SCOPED_TRACE(c.bonusMs);
    start(engine::DeviceProfile::tablet());
    Ptr<TestMiniGame> level = enter();
    level->setTimerTime(5000);
    level->onStart();
    while (level->timer() > 1500) frames(1);
    ASSERT_EQ(level->downTime(), 0);
    level->setTimer(level->timer() + c.bonusMs);
    const int beepsBefore = played(LevelLayer::kTimerOutSound);
    frames(1);  // sees the rise: green, re-armed to 4, no beep
    EXPECT_EQ(level->timerLabel()->color(), (engine::Color3B{0, 255, 0}));
    EXPECT_EQ(level->downTime(), 4);
    EXPECT_EQ(played(LevelLayer::kTimerOutSound), beepsBefore);
    for (bool beep : c.beepsInTheNextFrames) {
      const int before = played(LevelLayer::kTimerOutSound);
      frames(1);
      EXPECT_EQ(played(LevelLayer::kTimerOutSound) - before, beep ? 1 : 0);
    }
    const int before = played(LevelLayer::kTimerOutSound);
    while (played(LevelLayer::kTimerOutSound) == before && !level->timedOut()) frames(1);
    EXPECT_EQ(static_cast<int>(level->timer() / 1000), c.nextBeepSeconds);
  }
}

TEST_F(LevelLayerTest, TheFirstRunningFrameNeverFlashesGreen) {
  Ptr<TestMiniGame> level = enter();
  level->setTimer(25000);  // added before the start
  startPlay(*level);
  EXPECT_NE(level->timerLabel()->color(), (engine::Color3B{0, 255, 0}));
  frames(1);
  EXPECT_NE(level->timerLabel()->color(), (engine::Color3B{0, 255, 0}));
}

TEST_F(LevelLayerTest, AFrameFromSixteenToMinusOneTimesOutWithoutABeep) {
  Ptr<TestMiniGame> level = enter();
  level->setTimerTime(16);
  level->onStart();
  const int beeps = played(LevelLayer::kTimerOutSound);
  frames(1, 0.017f);
  EXPECT_TRUE(level->timedOut());
  EXPECT_EQ(played(LevelLayer::kTimerOutSound), beeps);
  EXPECT_EQ(level->timer(), 0);
  EXPECT_EQ(level->timerLabel()->string(), "00.00");
  EXPECT_EQ(level->log.front(), "stop");
  EXPECT_EQ(level->log.back(), "update: timed out");
}

TEST_F(LevelLayerTest, TimeUpStopsEverythingThenHandsOverOnce1_3sLater) {
  Ptr<TestMiniGame> level = enter();
  level->setTimerTime(100);
  level->setScore(3);
  down({500, 300});  // the first touch starts the clock
  up({500, 300});
  ASSERT_EQ(level->touches, 1);
  auto banner = engine::create<engine::Node>();
  level->addChild(banner);
  banner->runAction(engine::DelayTime::create(30));  // a banner growing at time-up
  while (!level->timedOut()) frames(1);

  EXPECT_EQ(level->log, (std::vector<std::string>{"stop", "update: timed out"}));
  EXPECT_EQ(banner->numberOfRunningActions(), 0u);
  EXPECT_EQ(level->numberOfRunningActions(), 0u);  // the one the stop hook started, too
  EXPECT_FALSE(director.touchDispatcher().hasDelegate(level.get()));
  EXPECT_FALSE(director.touchDispatcher().hasDelegate(level->currentMenu()));
  EXPECT_FALSE(director.scheduler().isUpdateScheduled(level.get()));
  EXPECT_EQ(played(LevelLayer::kTimerStopSound), 1);
  engine::LayerColor* shade = nullptr;
  for (const Ptr<engine::Node>& child : level->children()) {
    if (auto* layer = dynamic_cast<engine::LayerColor*>(child.get())) shade = layer;
  }
  ASSERT_TRUE(shade);
  EXPECT_EQ(shade->zOrder(), 100);
  EXPECT_EQ(shade->opacity(), 128);
  ASSERT_EQ(shade->childrenCount(), 1u);
  auto* text = dynamic_cast<bsk::LocalizedLabel*>(shade->children().front().get());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->string(), "Time's up!");

  down({500, 300});
  up({500, 300});
  level->onMenu();
  EXPECT_EQ(level->touches, 1);
  EXPECT_FALSE(level->pauseMenu()->isVisible());

  frames(77);  // 1.3 s is 78 frames, counted from the frame after the time-up
  EXPECT_TRUE(handOvers.empty());
  frames(4);
  ASSERT_EQ(handOvers.size(), 1u);
  EXPECT_EQ(handOvers[0].tag, TestMiniGame::kNumber);
  EXPECT_EQ(bsk::LevelResultDictionary::score(handOvers[0].result), 3);
  level->showScoreScreen();  // a mini-game ending late changes nothing
  frames(60);
  EXPECT_EQ(handOvers.size(), 1u);
  EXPECT_EQ(running(), nullptr);  // the results scene runs
  EXPECT_EQ(storedCounter(), 3);
}

TEST_F(LevelLayerTest, TheResultsFollowTimeUpByExactly1_3sOfFrames) {
  Ptr<TestMiniGame> level = enter();
  level->setTimerTime(100);
  startPlay(*level);
  while (!level->timedOut()) frames(1);
  // Counted from the time-up frame: the pulse's first step (at t = 0) comes in the next
  // frame, 1.3 s is 78 frames after that, and the fade to the results starts at the frame
  // after the hand-over asks for it.
  int handOverAt = 0, fadeAt = 0;
  for (int frame = 1; frame <= 100 && fadeAt == 0; ++frame) {
    frames(1);
    if (handOverAt == 0 && !handOvers.empty()) handOverAt = frame;
    if (director.isInTransition()) fadeAt = frame;
  }
  EXPECT_EQ(handOverAt, 1 + 78);
  EXPECT_EQ(fadeAt, 1 + 78 + 1);
}

TEST_F(LevelLayerTest, AnEarlyEndHandsOverOnceAndStopsTheClock) {
  Ptr<TestMiniGame> level = enter();
  level->setTimerTime(300);
  startPlay(*level);
  level->setScore(8);
  level->showScoreScreen();
  const double stoppedAt = level->timer();
  frames(20);  // the clock would run out during the fade
  EXPECT_EQ(level->timer(), stoppedAt);
  EXPECT_FALSE(level->timedOut());
  EXPECT_EQ(handOvers.size(), 1u);
  level->onMenu();
  EXPECT_FALSE(level->pauseMenu()->isVisible());
  frames(30);
  EXPECT_EQ(storedCounter(), 8);
}

TEST_F(LevelLayerTest, WithoutAResultsScreenTheHandOverOnlyLogs) {
  LevelLayer::setScoreScreenFactory({});
  Ptr<TestMiniGame> level = enter();
  level->showScoreScreen();
  frames(40);
  EXPECT_EQ(running(), level.get());
}

TEST_F(LevelLayerTest, TheResignActiveObserverLivesWhileOnStage) {
  auto& center = engine::NotificationCenter::main();
  Ptr<TestMiniGame> level = engine::make<TestMiniGame>();
  ASSERT_TRUE(level->init());
  EXPECT_EQ(center.observerCount(), 0u);  // init may run on the worker: nothing observed there
  level.reset();
  level = enter();
  EXPECT_EQ(center.observerCount(), 1u);
  center.post(bsk::kApplicationWillResignActiveNotification);
  EXPECT_TRUE(level->pauseMenu()->isVisible());
  EXPECT_EQ(level->log, std::vector<std::string>{"paused PauseMenu"});
  director.replaceScene(engine::create<engine::Scene>());
  director.step(0);
  EXPECT_EQ(center.observerCount(), 0u);
  center.post(bsk::kApplicationWillResignActiveNotification);
  EXPECT_EQ(level->log.size(), 1u);
}

TEST_F(LevelLayerTest, AnInitialiserOnAWorkerThreadIsSafe) {
  Ptr<bsk::LevelLayer> built;
  std::thread worker([&] { built = bsk::LevelRegistry::instance().createLevel(TestMiniGame::kNumber); });
  worker.join();
  ASSERT_TRUE(built);
  EXPECT_EQ(built->tag(), TestMiniGame::kNumber);
  Ptr<engine::Scene> scene = engine::create<engine::Scene>();
  scene->addChild(built);
  director.replaceScene(scene, 0.5f);
  frames(40);
  EXPECT_EQ(engine::NotificationCenter::main().observerCount(), 1u);
  built->onStart();
  frames(1);
  EXPECT_LT(built->timer(), 20000);
}

// ---- the accumulated score on every way out -------------------------------------------------

TEST_F(LevelLayerTest, ThePlaysPointsAreStoredOnEveryWayOut) {
  struct WayOut {
    const char* name;
    void (*leave)(TestMiniGame&);
  };
  const std::vector<WayOut> ways = {
      {"time-up", [](TestMiniGame& l) { l.setTimer(1); }},
      {"early end", [](TestMiniGame& l) { l.showScoreScreen(); }},
      {"level select", [](TestMiniGame& l) { l.pauseMenu()->selectorLevelSelect(); }},
      {"main menu", [](TestMiniGame& l) { l.pauseMenu()->selectorMainMenu(); }},
      {"restart", [](TestMiniGame& l) { l.pauseMenu()->selectorReset(); }},
  };
  for (const WayOut& way : ways) {
    SCOPED_TRACE(way.name);
    start(engine::DeviceProfile::tablet());
    StorageInterface::setForLevelName(TestMiniGame::kName, 40);
    Ptr<TestMiniGame> level = enter();
    EXPECT_EQ(level->scoreCounter(), 40);
    startPlay(*level);
    level->setScore(7);
    frames(1);
    if (std::string(way.name) != "time-up" && std::string(way.name) != "early end") level->onMenu();
    way.leave(*level);
    frames(150);
    EXPECT_NE(running(), level.get());
    EXPECT_EQ(storedCounter(), 47);
  }
}

TEST_F(LevelLayerTest, ARestartKeepsBothPlaysPoints) {
  StorageInterface::setForLevelName(TestMiniGame::kName, 100);
  Ptr<TestMiniGame> first = enter();
  startPlay(*first);
  first->setScore(7);
  first->onMenu();
  const int createdBefore = TestMiniGame::created;
  first->pauseMenu()->selectorReset();
  first->pauseMenu()->selectorReset();  // a double tap starts one change
  first->pauseMenu()->selectorMainMenu();
  EXPECT_EQ(TestMiniGame::created, createdBefore + 1);
  frames(1);  // the fade starts: the new level enters while the old one is still there
  TestMiniGame* second = running();
  ASSERT_TRUE(second);
  ASSERT_NE(second, first.get());
  EXPECT_EQ(second->tag(), TestMiniGame::kNumber);
  EXPECT_EQ(second->scoreCounter(), 107);
  EXPECT_EQ(second->timer(), 20000);
  EXPECT_EQ(second->score(), 0);
  frames(40);  // the fade ends: the old one exits
  EXPECT_EQ(storedCounter(), 107);
  startPlay(*second);
  second->setScore(5);
  second->showScoreScreen();
  frames(40);
  EXPECT_EQ(storedCounter(), 112);
  EXPECT_EQ(mainScreens, 0);
}

// A counter near its maximum used to wrap to a negative number (and overflow a signed int).
TEST_F(LevelLayerTest, TheAccumulatedScoreSaturatesAtItsMaximum) {
  constexpr int kMax = std::numeric_limits<int>::max();
  StorageInterface::setForLevelName(TestMiniGame::kName, kMax - 3);
  Ptr<TestMiniGame> level = enter();
  startPlay(*level);
  level->setScore(10);
  level->showScoreScreen();
  frames(40);
  EXPECT_EQ(storedCounter(), kMax);
}

}  // namespace
}  // namespace leveltest
