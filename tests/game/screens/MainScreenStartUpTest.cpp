/*
 * Follows the main screen through the app's start, its menus and its teardown. Each test puts its
 * hooks in place, launches, passes the splash and then looks at the running screen. The badge
 * tests count what the developer option earns; the others check that the sharing object made by a
 * hook reaches the first main screen and the one built on the way back, and that teardown cuts
 * both links.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../app/AppTestSupport.h"
#include "game/services/SocialCreditsActions.h"
#include "game/ui/InterfaceLayer.h"

namespace bsk::testing {
namespace {

// The start-up's game data with a small badge catalogue.
engine::plist::Value gameDataWithBadges() {
  engine::plist::Dictionary data = eightItemGameData().asDictionary();
  engine::plist::Array badges;
  for (const char* id : {"level01_trick", "level02_total"}) {
    badges.push_back(engine::plist::Dictionary{{"ID", id}, {"GameCenterID", std::string("gc.") + id}});
  }
  data.set("Badges", engine::plist::Value(badges));
  return engine::plist::Value(data);
}

class MainScreenStartUpTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    DefaultProperties::beginPropertiesWith(gameDataWithBadges());
    storeProfile(false, false, false);
  }
  static int earnedBadges() {
    return StorageInterface::badgeIsAvailableWithID("level01_trick") +
           StorageInterface::badgeIsAvailableWithID("level02_total");
  }
};

TEST_F(MainScreenStartUpTest, BadgeTestRunsOnlyWithItsOptionOnceTheMainScreenEnters) {
  launch();
  pastSplash();
  ASSERT_EQ(runningScreen(), "MainScreen");
  EXPECT_EQ(earnedBadges(), 0);
}

TEST_F(MainScreenStartUpTest, TheOptionEarnsEveryBadgeWhenTheMainScreenShows) {
  hooks_.developerScreens = {MainScreen::kBadgeTestDeveloperScreen};
  launch();
  EXPECT_EQ(earnedBadges(), 0);  // not behind the splash
  pastSplash();
  ASSERT_EQ(runningScreen(), "MainScreen");
  EXPECT_EQ(earnedBadges(), 2);
}

TEST_F(MainScreenStartUpTest, ANotificationLaunchHasNoMainScreenToRunIt) {
  hooks_.developerScreens = {MainScreen::kBadgeTestDeveloperScreen};
  launch(3);
  pastSplash();
  EXPECT_NE(runningScreen(), "MainScreen");
  EXPECT_EQ(earnedBadges(), 0);
}

TEST_F(MainScreenStartUpTest, MenuScreensGoBackToANewMainScreenWithTheRunsSharingObject) {
  // One object is handed out at each request, so comparing targets shows that both main screens
  // got it from the hook.
  engine::Ptr<engine::Ref> sharing = engine::make<SocialCreditsActions>();
  hooks_.makeSocialCreditsTarget = [sharing] { return sharing; };
  launch();
  pastSplash();
  auto* first = runningScreenAs<MainScreen>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->facebookButton()->target(), sharing);
  // A weak reference doesn't keep the screen alive. Once the settings screen has replaced it, the
  // plain pointer above must not be used any more.
  engine::Weak<MainScreen> firstScreen(first);

  first->settingsScreen();
  frames(40);
  auto* settings = runningScreenAs<InterfaceLayer>();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->className(), "SettingsScreen");
  settings->selectorBackMenu();
  frames(40);
  auto* again = runningScreenAs<MainScreen>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(firstScreen.lock(), nullptr);  // a new screen, not the launch's
  EXPECT_EQ(again->twitterButton()->target(), sharing);
}

TEST_F(MainScreenStartUpTest, TheTeardownUnplugsTheMenuScreens) {
  launch();
  // The screen is built after the app object is gone, so going back must neither start a scene
  // change nor find a sharing object.
  delegate_.reset();
  engine::Ptr<MainScreen> screen = engine::create<MainScreen>();
  screen->selectorBackMenu();  // no main screen to go back to any more
  EXPECT_FALSE(engine::Director::instance().isSceneChangePending());
  EXPECT_EQ(screen->socialCreditsTarget(), nullptr);
}

}  // namespace
}  // namespace bsk::testing
