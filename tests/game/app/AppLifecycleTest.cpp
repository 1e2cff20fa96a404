// The running application: the lifecycle calls, local notifications, incoming addresses,
// the push token and the teardown.

#include <gtest/gtest.h>

#include "engine/platform/NotificationCenter.h"
#include "game/app/AppTestSupport.h"
#include "game/services/GameCenterManager.h"
#include "game/level/LevelLayer.h"

namespace bsk {
namespace {

using testing::AppTest;
using testing::SelectLevelStandIn;
using Kind = engine::RecordingAnalytics::Kind;

// Leaves a game that is already up: a stored profile of a returning player with music and sound
// on, the splash over and the main screen showing. Tests that must change hooks, services or game
// data before the launch use AppTest directly.
class AppRunningTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    storeProfile(false, true, true);
    launch();
    pastSplash();
    // Only the analytics record is emptied. The push and cross-promotion doubles keep what the
    // launch did to them, so their expected counts include it.
    analytics_->clear();
  }
  engine::Application& app() { return engine::Application::instance(); }
};

TEST_F(AppRunningTest, ResignAndBecomeActivePauseAndResumeTheDirector) {
  // Locked on purpose, so that the check below proves becoming active releases it.
  MultiLayerItem::setLockMultiTouch(true);
  app().resignActive();
  EXPECT_TRUE(engine::Director::instance().isPaused());
  app().becomeActive();
  EXPECT_FALSE(engine::Director::instance().isPaused());
  EXPECT_FALSE(MultiLayerItem::multiTouchIsLocked());
  EXPECT_EQ(push_->badgeResets, 2);  // at launch, and now
}

// A level on stage opens its pause menu when the player leaves the application.
TEST_F(AppRunningTest, ResigningActiveTellsTheLevelsFirst) {
  int heard = 0;
  // The observer runs inside resignActive(), before the director is paused; a level needs that
  // order to put up its menu while the scene still runs. No frame is stepped before the count is
  // checked, so the delivery is immediate.
  const auto token = engine::NotificationCenter::main().addObserver(kApplicationWillResignActiveNotification,
                                                                    [&](const engine::Notification&) {
                                                   EXPECT_FALSE(engine::Director::instance().isPaused());
                                                   ++heard;
                                                 });
  app().resignActive();
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(engine::Director::instance().isPaused());
  // The centre is shared and the observer holds a reference to a local, so it must go before the
  // test returns.
  engine::NotificationCenter::main().removeObserver(token);
}

TEST_F(AppRunningTest, BackgroundAndForegroundStopDrawingAndTimeTheTray) {
  app().resignActive();
  app().enterBackground();
  EXPECT_FALSE(engine::Director::instance().isAnimating());
  app().enterForeground();
  EXPECT_TRUE(engine::Director::instance().isAnimating());
  // One entry for the whole run, launch included. The text is the token and the secret from the
  // settings SetUp stored, joined by a slash.
  EXPECT_EQ(crossPromotion_->opens, (std::vector<std::string>{"token/secret"}));

  // Exactly one pair: a timed event begun on the way out and ended under the same name on the way
  // back. The name has to match, as it is what ties the end to its start.
  const auto calls = analytics_->calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, Kind::Event);
  EXPECT_EQ(calls[0].name, "Application turned to tray");
  EXPECT_TRUE(calls[0].timed);
  EXPECT_EQ(calls[1].kind, Kind::EndTimedEvent);
  EXPECT_EQ(calls[1].name, "Application turned to tray");
  EXPECT_TRUE(calls[1].parameters.empty());
}

TEST_F(AppRunningTest, MemoryWarningPurgesAndATimeChangeZeroesTheNextStep) {
  int purges = 0;
  engine::Director::instance().addPurgeHandler([&] { ++purges; });
  app().memoryWarning();
  EXPECT_EQ(purges, 1);

  // The first step after the time change adds nothing to the total time and the second adds a
  // normal amount, so a jump of the clock never reaches the game as one huge step.
  const double before = engine::Director::instance().totalTime();
  app().significantTimeChange();
  frames(1);
  EXPECT_DOUBLE_EQ(engine::Director::instance().totalTime(), before);
  frames(1);
  EXPECT_GT(engine::Director::instance().totalTime(), before);
}

// The level-building worker empties the picture caches and fills them with the mini-game's
// frames before any sprite holds them: a purge then would leave the mini-game without its
// pictures (no pause button).
TEST_F(AppTest, AMemoryWarningWhileALevelIsBuiltPurgesNothing) {
  bool building = true;
  // Set before launch(), which hands the hooks to the delegate. The lambda reads the local by
  // reference, so changing it later changes the answer without a new launch.
  hooks_.isBuildingLevel = [&] { return building; };
  storeProfile(false, true, true);
  launch();
  pastSplash();
  int purges = 0;
  engine::Director::instance().addPurgeHandler([&] { ++purges; });
  engine::Application::instance().memoryWarning();
  EXPECT_EQ(purges, 0);
  building = false;
  engine::Application::instance().memoryWarning();
  EXPECT_EQ(purges, 1);
}

// The leaderboard overlay stays up and working across a pause, a trip to the background and
// a memory warning.
TEST_F(AppTest, TheLeaderboardOverlayOutlivesPausesAndAMemoryWarning) {
  // Replaces the game data from SetUp, which has no leaderboards, before the application starts.
  DefaultProperties::beginPropertiesWith(testing::eightItemsTwoBoardsGameData());
  storeProfile(false, true, true);
  launch();
  pastSplash();
  gameCenter_->answerAll();
  GameCenterManager::showLeaderboardViewController();
  // Held by a Ptr so that the overlay can still be questioned after Done has closed it.
  engine::Ptr<engine::LeaderboardOverlay> shown(testing::leaderboardOverlayShown());
  ASSERT_NE(shown, nullptr);
  engine::Application& app = engine::Application::instance();
  app.resignActive();
  app.enterBackground();
  app.memoryWarning();
  frames(3);
  app.enterForeground();
  app.becomeActive();
  app.memoryWarning();
  frames(3);
  EXPECT_TRUE(shown->isPresented());
  // Being presented is not enough: the overlay must still hang in the scene that is running, or it
  // would be neither drawn nor reachable by a tap.
  EXPECT_EQ(shown->parent(), engine::Director::instance().runningScene());
  tapNode(*shown->nextButton());
  // The data has two boards, so a working Next button leads from gc.two to gc.five.
  EXPECT_EQ(shown->leaderboard(), "gc.five");
  tapNode(*shown->doneButton());
  EXPECT_FALSE(shown->isPresented());
  EXPECT_EQ(runningScreen(), "MainScreen");
}

// The launch event was begun before SetUp cleared the record, yet its end is still reported here.
// The tray event is absent because this test never goes to the background.
TEST_F(AppRunningTest, TerminateShutsThePushClientAndEndsTheLaunchEvent) {
  app().terminate();
  EXPECT_EQ(push_->shutDowns, 1);
  EXPECT_EQ(engine::Director::instance().runningScene(), nullptr);
  EXPECT_EQ(analytics_->names(Kind::EndTimedEvent), (std::vector<std::string>{"Application Launched 1.0-test"}));
}

TEST_F(AppRunningTest, TeardownEndsTheDirectorAndTheSingletons) {
  // Keeping the old manager alive makes the comparison sound: a freed one could have its address
  // taken by its successor and look unchanged.
  engine::Ptr<LanguageManager> language = LanguageManager::sharedManager();
  delegate_.reset();
  EXPECT_EQ(engine::Director::instance().runningScene(), nullptr);
  EXPECT_NE(LanguageManager::sharedManager(), language);  // a new one on next use
}

// Each row gives the state of the application, the item in the notification and the screen
// expected. The visible items are 0 to 7, so 8 is the first number out of range; it and -2 still
// open the screen, but at item 0, while a missing key opens nothing.
TEST_F(AppRunningTest, ALocalNotificationOpensTheLevelSelectOnlyWhenNotActive) {
  struct Case {
    const char* name;
    bool resign, background;
    std::optional<int64_t> item;
    bool opens;
    int openedAt;
  };
  const Case cases[] = {
      {"active", false, false, 4, false, 0},
      {"inactive", true, false, 4, true, 4},
      {"in the background", true, true, 4, true, 4},
      {"without the key", true, false, std::nullopt, false, 0},
      {"beyond the visible items: the first item", true, false, 8, true, 0},
      {"negative item: the first item", true, false, -2, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a new application, since a screen opened by one row would spoil the next. The
    // framework has already run SetUp once, so the loop tears down first, and the last row is left
    // for the framework to tear down.
    TearDown();
    SetUp();
    if (c.resign) app().resignActive();
    if (c.background) app().enterBackground();
    engine::LocalNotification notification;
    if (c.item) notification.userInfo["LaunchLevelNumber"] = *c.item;
    app().receiveLocalNotification(notification);
    // The player comes back to the game.
    if (c.background) app().enterForeground();
    if (c.resign) app().becomeActive();
    // At 60 frames a second, 40 frames are about 0.67 s.
    frames(40);  // past the 0.5 s fade
    if (c.opens) {
      auto* screen = runningScreenAs<SelectLevelStandIn>();
      ASSERT_NE(screen, nullptr);
      EXPECT_EQ(screen->itemNumber(), c.openedAt);
      EXPECT_TRUE(screen->unlockAnimation());
    } else {
      EXPECT_EQ(runningScreen(), "MainScreen");
    }
  }
}

TEST_F(AppRunningTest, ALocalNotificationFadesInOverHalfASecond) {
  app().resignActive();
  app().receiveLocalNotification({{{"LaunchLevelNumber", 2}}});
  // Resigning paused the director. Resuming it directly lets the fade advance without going
  // through becomeActive().
  engine::Director::instance().resume();
  frames(25);  // 0.42 s
  EXPECT_TRUE(engine::Director::instance().isInTransition());
  // Now 35 frames in all, about 0.58 s, so the half second is over.
  frames(10);
  EXPECT_FALSE(engine::Director::instance().isInTransition());
  EXPECT_NE(runningScreenAs<SelectLevelStandIn>(), nullptr);
}

TEST_F(AppRunningTest, ALocalNotificationDuringASceneChangeOrALevelBuildIsIgnored) {
  // The application has to be inactive here, because an active one ignores the notification anyway
  // and the test would pass for the wrong reason.
  app().resignActive();
  engine::Director::instance().resume();
  // A scene change under way: the fade must finish on the scene it was started for.
  engine::Ptr<engine::Scene> next = engine::create<engine::Scene>();
  // A plain scene is named by its first child, so this layer is what makes runningScreen() answer
  // "Layer" below.
  next->addChild(engine::create<engine::Layer>());
  engine::Director::instance().replaceScene(next, 0.5f);
  frames(5);
  ASSERT_TRUE(engine::Director::instance().isInTransition());
  app().receiveLocalNotification({{{"LaunchLevelNumber", 2}}});
  // A full second, enough for the first fade to end and for a wrongly started second one to show
  // its screen.
  frames(60);
  EXPECT_EQ(runningScreen(), "Layer");
}

TEST_F(AppTest, ALocalNotificationWhileALevelIsBuiltIsIgnored) {
  bool building = true;
  hooks_.isBuildingLevel = [&] { return building; };
  storeProfile(false, true, true);
  launch();
  pastSplash();
  engine::Application::instance().resignActive();
  engine::Director::instance().resume();
  engine::Application::instance().receiveLocalNotification({{{"LaunchLevelNumber", 2}}});
  frames(40);
  EXPECT_EQ(runningScreen(), "MainScreen");

  // The same notification in the same inactive state now opens the screen, which shows that the
  // build alone held it back.
  building = false;
  engine::Application::instance().receiveLocalNotification({{{"LaunchLevelNumber", 2}}});
  frames(40);
  EXPECT_NE(runningScreenAs<SelectLevelStandIn>(), nullptr);
}

TEST_F(AppTest, ANotificationDuringTheSplashIsNotUndoneByTheSplashEnding) {
  launch();
  // One second into the 1.5 s splash. The notification's fade takes up the remaining half second,
  // so the two endings fall close together.
  frames(60);
  engine::Application::instance().resignActive();
  engine::Application::instance().receiveLocalNotification({{{"LaunchLevelNumber", 5}}});
  engine::Director::instance().resume();
  frames(120);  // the splash's time ends during the fade
  auto* screen = runningScreenAs<SelectLevelStandIn>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->itemNumber(), 5);
  // Counted from the launch on, so the splash's end has not asked for authentication either.
  EXPECT_EQ(authenticateCalls(), 0u);
}

TEST_F(AppRunningTest, OpenedAddressesGoToTheTrackerAndTheSocialClient) {
  // An empty address is refused before it reaches either receiver.
  EXPECT_FALSE(delegate_->openURL(""));
  EXPECT_TRUE(conversion_->urls.empty());
  EXPECT_TRUE(socialUrls_.empty());

  // With the social client answering no, the yes below can only come from openURL() itself.
  socialAnswer_ = false;
  EXPECT_TRUE(delegate_->openURL("fb123://authorize"));  // the old form answers yes
  EXPECT_EQ(conversion_->urls, (std::vector<std::string>{"fb123://authorize"}));
  EXPECT_EQ(socialUrls_, (std::vector<std::string>{"fb123://authorize"}));

  EXPECT_FALSE(delegate_->openURLWithSource("fb123://other"));  // the social client's answer
  // This form skips the tracker: its list stays at one address while the social client's grows to
  // two.
  EXPECT_EQ(conversion_->urls.size(), 1u);
  EXPECT_EQ(socialUrls_.size(), 2u);
}

TEST_F(AppRunningTest, ThePushTokenGoesToThePushClient) {
  delegate_->didRegisterForRemoteNotifications({1, 2, 3});
  EXPECT_EQ(push_->token, (std::vector<uint8_t>{1, 2, 3}));
}

// Every service pointer is null, so each lifecycle call must cope without one. The launch also
// carries a notification for level 2, and getting to the end without a crash is most of the test.
TEST_F(AppTest, NoServicesAtAllStillLaunchAndRun) {
  services_ = {};
  launch(2);
  pastSplash();
  engine::Application& app = engine::Application::instance();
  app.resignActive();
  app.enterBackground();
  app.enterForeground();
  app.becomeActive();
  EXPECT_TRUE(delegate_->openURL("x://y"));
  app.terminate();
}

}  // namespace
}  // namespace bsk
