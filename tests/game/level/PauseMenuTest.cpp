// The pause menu: its layout, what opens it and when, pausing and resuming the level, and
// the three ways out (restart, level select, main menu), each started once.

#include <gtest/gtest.h>

#include "engine/services/fake/RecordingAnalytics.h"
#include "engine/render/LayerColor.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/level/TestMiniGame.h"
#include "game/services/AnalyticsHelper.h"
#include "game/text/LocalizedLabel.h"
#include "game/ui/WaitLevelScreen.h"

namespace leveltest {
namespace {

using bsk::PauseMenu;
using bsk::StorageInterface;
using engine::Ptr;
using Log = std::vector<std::string>;

// Adds a recording analytics client to the shared level fixture. The client is set on the helper
// class and not on a level, so it must be taken away again after each test.
class PauseMenuTest : public LevelContractTest {
 protected:
  void SetUp() override {
    LevelContractTest::SetUp();
    bsk::AnalyticsHelper::setClient(analytics);
  }
  void TearDown() override {
    bsk::AnalyticsHelper::setClient(nullptr);
    LevelContractTest::TearDown();
  }
  // Taps the centre of a node (scene points).
  void tap(const engine::Node& node) {
    // A node's position is given in its parent's space, so the parent does the conversion; the
    // node's own would apply its transform a second time.
    const engine::Vec2 p = node.parent()->convertToWorldSpace(node.position());
    down(p);
    up(p);
  }
  Ptr<engine::RecordingAnalytics> analytics = engine::make<engine::RecordingAnalytics>();
};

TEST_F(PauseMenuTest, FourButtonsOverAHalfDarkLayerBuiltHidden) {
  Ptr<TestMiniGame> level = enter();
  PauseMenu* menu = level->pauseMenu();
  const engine::Size w = director.winSize();
  ASSERT_EQ(menu->buttons().size(), 4u);
  // The order of the rows fixes the indices the other tests tap: 0 resumes, 1 restarts, 2 goes to
  // level select and 3 to the main menu. The heights are shares of the window, 0.17 apart.
  const std::vector<std::pair<std::string, float>> rows = {
      {"Resume", 0.75f}, {"Restart", 0.58f}, {"Levels", 0.41f}, {"Main menu", 0.24f}};
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].first);
    const bsk::MultiLayerButton& button = *menu->buttons()[i];
    EXPECT_EQ(button.position(), (engine::Vec2{0.5f * w.width, rows[i].second * w.height}));
    // A hidden menu must not react to a press meant for the level beneath it, so the buttons stay
    // disabled until it is shown.
    EXPECT_FALSE(button.enable());
    EXPECT_FALSE(button.shineTaped());
    ASSERT_EQ(button.tapedNodes().size(), 1u);
    auto* label = dynamic_cast<bsk::LocalizedLabel*>(button.tapedNodes()[0]);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->string(), rows[i].first);
  }
  // The shade is looked for as the first child, ahead of the buttons that lie over it.
  auto* shade = dynamic_cast<engine::LayerColor*>(menu->children().front().get());
  ASSERT_TRUE(shade);
  EXPECT_EQ(shade->opacity(), 120);
  EXPECT_EQ(shade->contentSize(), w);
  EXPECT_FALSE(menu->isVisible());
  EXPECT_EQ(menu->parentLevel(), level);
  EXPECT_EQ(menu->pauseMenuDelegate(), static_cast<bsk::PauseMenuDelegate*>(level.get()));
}

TEST_F(PauseMenuTest, ShowPausesTheLevelAndHideResumesIt) {
  Ptr<TestMiniGame> level = enter();
  startPlay(*level);
  tap(*level->currentMenu()->children()[0]);  // the pause button
  PauseMenu* menu = level->pauseMenu();
  ASSERT_TRUE(menu->isVisible());
  EXPECT_TRUE(menu->buttons()[0]->enable());
  EXPECT_EQ(level->log, Log{"paused PauseMenu"});
  EXPECT_EQ(played(bsk::LevelLayer::kTapSound), 1);
  const double timer = level->timer();
  const int steps = level->steps;
  // One second of frames: neither the clock nor the mini-game's own step may advance.
  frames(60);
  EXPECT_EQ(level->timer(), timer);
  EXPECT_EQ(level->steps, steps);
  down({10, 10});  // the level's own handler is off while paused
  up({10, 10});
  EXPECT_EQ(level->touches, 0);

  tap(*menu->buttons()[0]);  // resume
  EXPECT_FALSE(menu->isVisible());
  EXPECT_FALSE(menu->buttons()[0]->enable());
  EXPECT_EQ(level->log, (Log{"paused PauseMenu", "resumed PauseMenu"}));
  // A single frame is enough to show that the clock runs on from where it stopped.
  frames(1);
  EXPECT_LT(level->timer(), timer);
  down({10, 10});
  EXPECT_EQ(level->touches, 1);
}

// Each case brings a fresh level into one state and then posts the resign-active notification,
// which opens the menu without a tap. The log is compared as well as the visibility, because a
// refused opening must not have paused the level either.
TEST_F(PauseMenuTest, WhenThePauseMenuOpens) {
  struct Gate {
    const char* name;
    void (*before)(TestMiniGame&);
    bool opens;
    Log log;
  };
  const std::vector<Gate> gates = {
      {"before the first action", [](TestMiniGame&) {}, true, {"paused PauseMenu"}},
      {"menu already open: pauses again",
       [](TestMiniGame& l) { l.onMenu(); },
       true,
       {"paused PauseMenu", "paused PauseMenu"}},
      {"after time-up",
       [](TestMiniGame& l) {
         // A frame takes about 16.7 ms, so 10 ms run out in the first one.
         l.setTimerTime(10);
         l.onStart();
         while (!l.timedOut()) engine::Director::instance().step(1.0f / 60);
         // Time-up writes its own entries; clearing them leaves only what the notification causes.
         l.log.clear();
       },
       false,
       {}},
      {"after an early hand-over", [](TestMiniGame& l) { l.showScoreScreen(); }, false,
       {"showScoreScreen"}},
      {"help open", [](TestMiniGame& l) { l.log.clear(); }, false, {}},
  };
  for (const Gate& gate : gates) {
    SCOPED_TRACE(gate.name);
    // Starting over gives each case its own director and scene, so no state passes from one case
    // to the next.
    start(engine::DeviceProfile::tablet());
    const bool help = std::string(gate.name) == "help open";
    // The help picture goes into the frame cache before the level is built; the check on the tool
    // tip below makes sure that the case really has help open.
    if (help) addFrameForHelp(TestMiniGame::kNumber);
    Ptr<TestMiniGame> level = enter(help);
    if (help) {
      ASSERT_TRUE(level->toolTip());
    }
    gate.before(*level);
    engine::NotificationCenter::main().post(bsk::kApplicationWillResignActiveNotification);
    EXPECT_EQ(level->pauseMenu()->isVisible(), gate.opens);
    EXPECT_EQ(level->log, gate.log);
  }
}

TEST_F(PauseMenuTest, RestartBuildsTheSameMiniGameOnceAndReportsPlayAgain) {
  Ptr<TestMiniGame> level = enter();
  startPlay(*level);
  level->setScore(4);
  level->onMenu();
  // The counter is shared by all instances, so only its growth says how many levels the taps
  // built.
  const int created = TestMiniGame::created;
  tap(*level->pauseMenu()->buttons()[1]);
  tap(*level->pauseMenu()->buttons()[1]);
  // A different way out after the restart must be ignored too: one new level, one event, and no
  // level select screen at the end.
  level->pauseMenu()->selectorLevelSelect();
  EXPECT_EQ(TestMiniGame::created, created + 1);
  EXPECT_EQ(analytics->names(engine::RecordingAnalytics::Kind::Event).size(), 1u);
  frames(40);
  TestMiniGame* again = running();
  ASSERT_TRUE(again);
  EXPECT_NE(again, level.get());
  EXPECT_EQ(again->tag(), TestMiniGame::kNumber);
  EXPECT_FALSE(again->startFlag());
  EXPECT_EQ(again->timer(), 20000);
  EXPECT_FALSE(again->pauseMenu()->isVisible());
  EXPECT_TRUE(selectLevelItems.empty());
  EXPECT_EQ(level->log, Log{"paused PauseMenu"});  // never resumed
}

TEST_F(PauseMenuTest, LevelSelectLeavesAfterTheWaitScreenWithNoTouchInBetween) {
  // This number has to arrive at the level select screen, which is built with it further down.
  StorageInterface::setSelectedLevelNumber(3);
  Ptr<TestMiniGame> level = enter();
  startPlay(*level);
  level->setScore(9);
  level->onMenu();
  PauseMenu* menu = level->pauseMenu();
  tap(*menu->buttons()[2]);
  // The buttons leave the dispatcher at the tap itself, not when the scene changes, so no press
  // can get through during the wait.
  EXPECT_FALSE(director.touchDispatcher().hasDelegate(menu->buttons()[0].get()));
  bsk::WaitLevelScreen* wait = nullptr;
  for (const Ptr<engine::Node>& child : menu->children())
    if (auto* screen = dynamic_cast<bsk::WaitLevelScreen*>(child.get())) wait = screen;
  ASSERT_TRUE(wait);
  EXPECT_EQ(wait->zOrder(), 100);
  tap(*menu->buttons()[0]);  // resume does nothing now
  tap(*menu->buttons()[3]);
  menu->selectorMainMenu();  // nor does a second way out
  EXPECT_TRUE(menu->isVisible());
  frames(11);  // 0.18 s
  EXPECT_TRUE(selectLevelItems.empty());
  // Eleven frames are 0.18 s and thirteen are 0.22 s, so the screen is built about 0.2 s after the
  // tap, once the wait screen has had frames in which to appear.
  frames(2);
  EXPECT_EQ(selectLevelItems, std::vector<int>{3});
  EXPECT_EQ(mainScreens, 0);
  // The taps and the call made during the wait must not end the timed event a second time.
  EXPECT_EQ(analytics->names(engine::RecordingAnalytics::Kind::EndTimedEvent).size(), 1u);
  frames(40);
  EXPECT_EQ(running(), nullptr);
  // The counter started from nothing, so the 9 points of this play are the whole total.
  EXPECT_EQ(storedCounter(), 9);
  // The level's pictures are out of the frame cache once it has been left.
  EXPECT_EQ(engine::SpriteFrameCache::instance().spriteFrameByName(bsk::LevelLayer::kPauseFrame), nullptr);
}

TEST_F(PauseMenuTest, WithoutALevelSelectScreenTheMainScreenStandsIn) {
  // An empty factory stands for a game with no such screen; leaving must still lead somewhere.
  PauseMenu::setSelectLevelScreenFactory({});
  Ptr<TestMiniGame> level = enter();
  level->onMenu();
  level->pauseMenu()->selectorLevelSelect();
  // The same wait of about 0.2 s applies when the main screen stands in, so thirteen frames are
  // enough to see it built.
  frames(13);
  EXPECT_EQ(mainScreens, 1);
  frames(40);
  EXPECT_EQ(running(), nullptr);
}

TEST_F(PauseMenuTest, MainMenuLeavesForTheMainScreen) {
  Ptr<TestMiniGame> level = enter();
  level->onMenu();
  tap(*level->pauseMenu()->buttons()[3]);
  frames(13);
  // Exactly one main screen is built, and the level select factory is not asked at all.
  EXPECT_EQ(mainScreens, 1);
  EXPECT_TRUE(selectLevelItems.empty());
}

}  // namespace
}  // namespace leveltest
