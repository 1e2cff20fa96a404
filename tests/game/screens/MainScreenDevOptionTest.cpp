/*
 * Starts the app with and without the badge test's developer option and counts the badges earned.
 * The option must be in the hooks before launch. It does nothing behind the splash and takes
 * effect once the main screen shows; a launch from a notification leads to another screen, so no
 * badge is earned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../app/AppTestSupport.h"

namespace bsk::testing {
namespace {

// The start-up's game data with a small badge catalogue.
engine::plist::Value gameDataWithBadges() {
  engine::plist::Dictionary data = eightItemGameData().asDictionary();
  engine::plist::Array badges;
  for (const char* id : {"level01_trick", "level02_total"}) {
    // The prefix is made a string first, as two character pointers can't be joined with a plus
    // sign.
    badges.push_back(engine::plist::Dictionary{{"ID", id}, {"GameCenterID", std::string("gc.") + id}});
  }
  data.set("Badges", engine::plist::Value(badges));
  return engine::plist::Value(data);
}

class MainScreenDevOptionTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    DefaultProperties::beginPropertiesWith(gameDataWithBadges());
    storeProfile(false, false, false);
  }
  // Each answer counts as 0 or 1, so 2 means that the whole catalogue is earned.
  static int earnedBadges() {
    return StorageInterface::badgeIsAvailableWithID("level01_trick") +
           StorageInterface::badgeIsAvailableWithID("level02_total");
  }
};

TEST_F(MainScreenDevOptionTest, BadgeTestRunsOnlyWithItsOptionOnceTheMainScreenEnters) {
  launch();
  pastSplash();
  ASSERT_EQ(runningScreen(), "MainScreen");
  EXPECT_EQ(earnedBadges(), 0);
}

TEST_F(MainScreenDevOptionTest, TheOptionEarnsEveryBadgeWhenTheMainScreenShows) {
  hooks_.developerScreens = {MainScreen::kBadgeTestDeveloperScreen};
  launch();
  EXPECT_EQ(earnedBadges(), 0);  // not behind the splash
  pastSplash();
  ASSERT_EQ(runningScreen(), "MainScreen");
  EXPECT_EQ(earnedBadges(), 2);
}

TEST_F(MainScreenDevOptionTest, ANotificationLaunchHasNoMainScreenToRunIt) {
  hooks_.developerScreens = {MainScreen::kBadgeTestDeveloperScreen};
  launch(3);
  pastSplash();
  EXPECT_NE(runningScreen(), "MainScreen");
  EXPECT_EQ(earnedBadges(), 0);
}

}  // namespace
}  // namespace bsk::testing
