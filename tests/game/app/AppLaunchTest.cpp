// The launch: the order of the outside services, the menu sound, and the first scene on the
// first launch, a later launch and a launch from a local notification.

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/app/AppTestSupport.h"
#include "game/services/GameCenterManager.h"

namespace bsk {
namespace {

using testing::AppTest;
using testing::SelectLevelStandIn;

TEST_F(AppTest, LaunchStartsTheOutsideServicesInOrderBeforeTheFirstScene) {
  // The hooks write to the same log as the fake services, which is what makes the order between
  // them visible.
  hooks_.startAppOpenReport = [this] {
    log_->push_back("appopen.start");
    return AppOpenReport::Background();
  };
  hooks_.makeSocialCreditsTarget = [this] {
    // By now the profile and the language are there.
    log_->push_back("social.create " + std::string(ProfileManager::sharedManager() ? "profile" : "none"));
    return engine::make<engine::Ref>();
  };
  launch(3);

  const std::vector<std::string> expected = {
      "push.start",
      "push.register 7",
      "offerwall.connect wall-id wall-secret",
      "attribution.start 42 1,2,3,4",  // the tablet's four
      "appopen.start",
      "analytics.start",
      "analytics.event Application Launched 1.0-test",
      "social.create profile",
  };
  // Compares the whole log, so an extra, missing or repeated start fails as well as a wrong order.
  EXPECT_EQ(*log_, expected);
  // The level number given to launch() has to arrive in the push service's launch options; at()
  // throws if the key is absent.
  EXPECT_EQ(push_->launchOptions.at(std::string(AppDelegate::kPushLaunchOptionsKey)), "LaunchLevelNumber=3");
  ASSERT_FALSE(analytics_->calls().empty());
  EXPECT_TRUE(analytics_->calls().back().timed);
  EXPECT_EQ(delegate_->launchEventName(), "Application Launched 1.0-test");
  EXPECT_TRUE(delegate_->socialCreditsTarget());
  EXPECT_EQ(LanguageManager::sharedManager()->charactersLanguages(), (std::set<std::string>{"ja", "zh-Hant"}));
  EXPECT_EQ(engine::Application::instance().state(), engine::ApplicationState::Active);
}

TEST_F(AppTest, TheLaunchSeedsRandFromTheTimeOrTheFixedSeed) {
  // Some second between just before and just after the launch seeded it.
  engine::rng::srand(1);
  // The seed is the time in seconds and the launch may cross into the next one, so the readings on
  // either side bound the seeds it can have used.
  const uint32_t before = engine::rng::timeSeed();
  launch();
  const uint32_t after = engine::rng::timeSeed();
  std::vector<uint32_t> drawn;
  // These match a fresh sequence only if the launch draws nothing between seeding and returning.
  for (int i = 0; i < 3; ++i) drawn.push_back(engine::rng::rand());
  // Reseeds the one shared generator, so the launch's own draws must be collected before this is
  // called.
  auto drawsFrom = [](uint32_t seed) {
    engine::rng::srand(seed);
    std::vector<uint32_t> values;
    for (int i = 0; i < 3; ++i) values.push_back(engine::rng::rand());
    return values;
  };
  bool matched = false;
  // Tries each second of the range; once one matches, the short circuit leaves the rest untried. A
  // launch that did not seed would still be on the sequence of seed 1 set above.
  for (uint32_t second = before; second <= after; ++second) matched = matched || drawsFrom(second) == drawn;
  EXPECT_TRUE(matched);

  // Ends the first game and sets up the fixture again by hand, which allows a second launch within
  // one test.
  TearDown();
  SetUp();
  engine::rng::fixSeeds(77);
  launch();
  drawn.clear();
  for (int i = 0; i < 3; ++i) drawn.push_back(engine::rng::rand());
  // Undone before the check, so that the fixed seed does not carry over into later tests.
  engine::rng::unfixSeeds();
  EXPECT_EQ(drawn, drawsFrom(77));
}

TEST_F(AppTest, APhoneGetsThePhoneAttributionValues) {
  // The device must be in place before the launch, which is when the four values are chosen. The
  // default tablet gets 1,2,3,4 in the test above.
  engine::Director::instance().reset(engine::DeviceProfile::phone());
  launch();
  EXPECT_NE(std::find(log_->begin(), log_->end(), "attribution.start 42 5,6,7,8"), log_->end());
}

TEST_F(AppTest, MenuSoundAtLaunchFollowsTheSwitchesAndTheFirstLaunch) {
  struct Case {
    const char* name;
    // The profile stored before the launch; the two fields after it are what must come of it.
    bool firstLaunch, music, sound;
    bool musicPlays;
    float effectsVolume;
  };
  const Case cases[] = {
      {"first launch: the main screen starts the music later", true, true, true, false, 1},
      {"later launch with music", false, true, true, true, 1},
      {"music off", false, false, true, false, 1},
      {"sound off", false, true, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Has to follow SetUp() and precede launch(), which reads these switches.
    storeProfile(c.firstLaunch, c.music, c.sound);
    launch();
    const auto plays = musicPlays();
    // An ASSERT, as plays[0] below needs an entry to exist.
    ASSERT_EQ(plays.size(), c.musicPlays ? 1u : 0u);
    if (c.musicPlays) {
      EXPECT_EQ(plays[0].file, "music1.m4a");
      EXPECT_TRUE(plays[0].params.loop);
      EXPECT_FLOAT_EQ(AudioFacade::sharedEngine()->backgroundMusicVolume(), 1.0f);
    }
    // The sound switch acts on the effects alone: in the "sound off" row their volume is 0 while
    // the music still plays.
    EXPECT_FLOAT_EQ(AudioFacade::sharedEngine()->effectsVolume(), c.effectsVolume);
  }
}

TEST_F(AppTest, AFreshProfileIsAFirstLaunch) {
  // No profile is stored first, so the missing music shows that an absent flag counts as a first
  // launch.
  launch();
  EXPECT_TRUE(musicPlays().empty());
  // Reading the flag stored it.
  EXPECT_TRUE(StorageInterface::firstLaunchStatus());
}

TEST_F(AppTest, TheSplashComesFirstForOneAndAHalfSeconds) {
  launch();
  frames(1);
  EXPECT_EQ(runningScreen(), "ZandrelSplashScreen");
  frames(87);  // 88 frames: 1.47 s
  EXPECT_EQ(runningScreen(), "ZandrelSplashScreen");
  // That makes 92 frames, or 1.53 s. The splash is due to end at frame 90, which leaves two frames
  // of tolerance on either side.
  frames(4);
  EXPECT_EQ(runningScreen(), "MainScreen");
}

TEST_F(AppTest, FirstLaunchWithoutAMoviePlayerShowsTheMainScreenAtOnce) {
  launch();
  // Built behind the splash, once the splash has been drawn.
  frames(1);
  EXPECT_EQ(delegate_->mainScreen(), nullptr);
  // The main screen is built on the second frame, so the splash is already visible while that work
  // is done.
  frames(1);
  MainScreen* held = delegate_->mainScreen();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(runningScreen(), "ZandrelSplashScreen");
  // Holds the banner back while the screen waits unseen behind the splash; the single request is
  // counted once the splash is over.
  EXPECT_FALSE(held->autoRunPromoBanner());
  pastSplash();

  auto* screen = runningScreenAs<MainScreen>();
  // The same object, not merely the same class: the screen built behind the splash is the one that
  // is shown.
  ASSERT_EQ(screen, held);
  EXPECT_TRUE(screen->isVisible());
  EXPECT_EQ(screen->promoBannerRequests(), 1);
  EXPECT_EQ(authenticateCalls(), 1u);
  EXPECT_FALSE(StorageInterface::firstLaunchStatus());
  // The delegate gives up its hold once the screen is running.
  EXPECT_EQ(delegate_->mainScreen(), nullptr);
}

TEST_F(AppTest, FirstLaunchPlaysTheIntroOverTheHiddenMainScreenUntilATap) {
  // Without the movie this launch would go straight to the main screen, so there would be nothing
  // to test.
  ASSERT_TRUE(useBuiltResources()) << "no intro movie built";
  launch();
  pastSplash();

  auto* screen = runningScreenAs<MainScreen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->movieIsPlayed());
  ASSERT_NE(movieInRunningScene(), nullptr) << "the movie shows over the main screen's scene";
  EXPECT_TRUE(movieInRunningScene()->isRunning());
  EXPECT_FALSE(screen->isVisible());
  // The banner and the Game Center login both wait for the movie to end.
  EXPECT_EQ(screen->promoBannerRequests(), 0);
  EXPECT_EQ(authenticateCalls(), 0u);
  // The flag is cleared while the movie still runs, not when it ends.
  EXPECT_FALSE(StorageInterface::firstLaunchStatus());

  frames(30);
  EXPECT_TRUE(screen->movieIsPlayed());
  // The tap is the movie's: nothing under it sees that finger.
  struct Under : engine::Ref, engine::TargetedTouchDelegate {
    // Counts the touch, then claims it: the comma operator yields the true.
    bool touchBegan(engine::Touch&) override { return ++seen, true; }
    int seen = 0;
  };
  engine::Ptr<Under> under = engine::make<Under>();
  // Registered without swallowing and only after the movie is up, so a count of 0 means the
  // movie's own handler kept the touch.
  engine::Director::instance().touchDispatcher().addTargetedDelegate(under.get(), 0, false);
  tap({100, 100});
  EXPECT_EQ(under->seen, 0);
  EXPECT_FALSE(screen->movieIsPlayed());
  EXPECT_EQ(movieInRunningScene(), nullptr);
  EXPECT_TRUE(screen->isVisible());
  EXPECT_EQ(screen->promoBannerRequests(), 1);
  EXPECT_EQ(authenticateCalls(), 1u);
  EXPECT_EQ(delegate_->mainScreen(), nullptr);
  // The cast gives the address of the screen's delegate base, which is the pointer the getter
  // returns.
  EXPECT_EQ(screen->interfaceLayerDelegate(), static_cast<InterfaceLayerDelegate*>(screen));

  // A late end of the same movie changes nothing.
  delegate_->moviePlayFinished(*screen);
  // Counts are compared rather than flags, since a second run of the ending would raise them to 2.
  EXPECT_EQ(screen->promoBannerRequests(), 1);
  EXPECT_EQ(authenticateCalls(), 1u);
}

TEST_F(AppTest, AnIntroRunToItsEndShowsTheMainScreen) {
  ASSERT_TRUE(useBuiltResources()) << "no intro movie built";
  launch();
  pastSplash();
  auto* screen = runningScreenAs<MainScreen>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->movieController());
  // Seconds to frames at 60 a second, rounded down: 10.5 s would be 630 frames.
  const int movieFrames = static_cast<int>(screen->movieController()->duration() * 60);
  // Stops 20 frames short because the movie has already run for a few. The 30 frames that follow
  // then carry it at least 10 past its end.
  frames(movieFrames - 20);  // the splash ended a few frames ago
  EXPECT_FALSE(screen->isVisible());
  frames(30);
  EXPECT_FALSE(screen->movieIsPlayed());
  EXPECT_TRUE(screen->isVisible());
  EXPECT_EQ(screen->promoBannerRequests(), 1);
  EXPECT_EQ(authenticateCalls(), 1u);
}

TEST_F(AppTest, LaterLaunchGoesStraightToTheVisibleMainScreen) {
  // The result is ignored because no movie is expected either way. Where the movie is built, its
  // absence is due to the stored profile.
  useBuiltResources();
  storeProfile(false, true, true);
  launch();
  pastSplash();

  auto* screen = runningScreenAs<MainScreen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->movieIsPlayed());
  EXPECT_EQ(movieInRunningScene(), nullptr);
  EXPECT_TRUE(screen->isVisible());
  EXPECT_EQ(screen->promoBannerRequests(), 1);
  EXPECT_EQ(authenticateCalls(), 1u);
}

TEST_F(AppTest, NotificationLaunchLeadsToTheLevelSelectAndNothingElse) {
  useBuiltResources();
  launch(7);
  // The main screen is not even built when a notification leads elsewhere.
  EXPECT_EQ(delegate_->mainScreen(), nullptr);
  frames(1);
  EXPECT_EQ(runningScreen(), "ZandrelSplashScreen");
  pastSplash();

  auto* screen = runningScreenAs<SelectLevelStandIn>();
  ASSERT_NE(screen, nullptr);
  // Item 7 is the last that opens at its own place; the next test shows 8 falling back to 0.
  EXPECT_EQ(screen->itemNumber(), 7);
  EXPECT_TRUE(screen->unlockAnimation());
  EXPECT_EQ(movieInRunningScene(), nullptr);
  EXPECT_EQ(authenticateCalls(), 0u);
  // Still set, as this launch never reached the main screen: the next ordinary launch counts as
  // the first.
  EXPECT_TRUE(StorageInterface::firstLaunchStatus());
}

TEST_F(AppTest, NotificationLaunchOutsideTheVisibleSequenceOpensTheLevelSelectAtItsFirstItem) {
  // Takes in the number just past the end, a negative one and two too large for 32 bits. The last,
  // 4294967299, would become the valid item 3 if it were narrowed to int before the range check.
  for (int64_t item : {int64_t{8}, int64_t{9}, int64_t{-1}, int64_t{1} << 40, (int64_t{1} << 32) + 3}) {
    SCOPED_TRACE(item);
    TearDown();
    SetUp();
    launch(item);
    pastSplash();
    auto* screen = runningScreenAs<SelectLevelStandIn>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->itemNumber(), 0);
    EXPECT_TRUE(screen->unlockAnimation());
    EXPECT_EQ(authenticateCalls(), 0u);
  }
}

TEST_F(AppTest, TheLevelSelectHookBuildsTheScreen) {
  // Starts with values the launch cannot ask for, so a hook that was never called is noticed.
  std::pair<int, bool> asked{-1, false};
  hooks_.makeSelectLevelScreen = [&](int item, bool unlock) {
    asked = {item, unlock};
    return engine::create<engine::Layer>();
  };
  // Item 0 is a real notification item, distinct from a launch without one, which leads to the
  // main screen.
  launch(0);
  pastSplash();
  EXPECT_EQ(asked, (std::pair<int, bool>{0, true}));
  EXPECT_EQ(runningScreen(), "Layer");
}

TEST_F(AppTest, AStoredLanguageTheTablesLackLeavesMarkersWithoutFailing) {
  ProfileManager::beginProfileManager();
  StorageInterface::setCurrentLanguage("xx");
  launch();
  pastSplash();
  // A key without a text comes back wrapped in markers, so the game keeps running and the gap can
  // be seen on screen.
  EXPECT_EQ(LanguageManager::sharedManager()->localizedStringWithKey("any"), "<*any*>");
  EXPECT_EQ(runningScreen(), "MainScreen");
}

TEST_F(AppTest, TheProgressResetAlsoResetsGameCenterUntilTeardown) {
  storeProfile(false, true, true);
  launch();
  pastSplash();
  gameCenter_->answerAll();  // logged in
  auto resets = [this] {
    // Counts over the whole call log, so the figure is a running total and staying at 1 means no
    // further reset.
    return std::count_if(gameCenter_->calls().begin(), gameCenter_->calls().end(),
                         [](const auto& call) { return call.kind == engine::FakeGameCenter::Kind::ResetAchievements; });
  };
  StorageInterface::availabledBadgeWithID("badge");
  StorageInterface::resetGameProgress();
  EXPECT_EQ(resets(), 1);
  EXPECT_FALSE(StorageInterface::badgeIsAvailableWithID("badge"));

  // Destroying the delegate must also undo its link to the progress reset, or the next call would
  // reach a game that no longer exists.
  delegate_.reset();
  StorageInterface::resetGameProgress();  // the game is gone: nothing left to reset
  EXPECT_EQ(resets(), 1);
}

// The leaderboard button's standard screen: the overlay with the game's boards, from the
// launch until the teardown, which takes a shown one down and leaves nothing to show one.
TEST_F(AppTest, TheLeaderboardScreenIsConnectedFromLaunchUntilTeardown) {
  // Put in place before the launch, as the list of boards comes from the game data.
  DefaultProperties::beginPropertiesWith(testing::eightItemsTwoBoardsGameData());
  storeProfile(false, true, true);
  launch();
  pastSplash();
  gameCenter_->answerAll();  // logged in
  GameCenterManager::showLeaderboardViewController();
  engine::LeaderboardOverlay* shown = testing::leaderboardOverlayShown();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->parent(), engine::Director::instance().runningScene());
  const engine::Ptr<LanguageManager> language = LanguageManager::sharedManager();
  // The boards keep the order of the game data, and their titles come from the language tables.
  EXPECT_EQ(shown->boards(), (std::vector<engine::LeaderboardBoard>{
                                 {"gc.two", language->localizedStringWithKey("LevelTitle02")},
                                 {"gc.five", language->localizedStringWithKey("LevelTitle05")}}));
  tapNode(*shown->doneButton());
  EXPECT_EQ(engine::ModalStack::instance().size(), 0u);

  GameCenterManager::showLeaderboardViewController();
  // Makes sure an overlay is up again, so the empty stack after the reset shows that the teardown
  // took it down.
  ASSERT_NE(testing::leaderboardOverlayShown(), nullptr);
  delegate_.reset();
  EXPECT_EQ(engine::ModalStack::instance().size(), 0u);
  // A manager made after the game is gone has no screen to show.
  GameCenterManager::setGameCenter(gameCenter_);
  // Started here without a delegate, so nothing has connected a leaderboard screen to this
  // manager.
  GameCenterManager::startGameCenter();
  GameCenterManager::showLeaderboardViewController();
  EXPECT_EQ(engine::ModalStack::instance().size(), 0u);
  // Undone by hand, so that neither the manager nor the fake service is left for the next test.
  GameCenterManager::finishGameCenter();
  GameCenterManager::setGameCenter(nullptr);
}

}  // namespace
}  // namespace bsk
