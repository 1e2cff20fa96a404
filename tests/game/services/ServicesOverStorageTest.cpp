// The services' default wiring to the game data and the profile.

#include <gtest/gtest.h>

#include "engine/services/fake/FakeGameCenter.h"
#include "engine/services/fake/RecordingAnalytics.h"
#include "game/services/AnalyticsHelper.h"
#include "game/services/GameCenterManager.h"
#include "game/storage/StorageFixture.h"

namespace bsk {
namespace {

using engine::plist::Array;
using engine::plist::Dictionary;
using engine::plist::Value;

class ServicesOverStorageTest : public testing::StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    // Ended first, so that the services read the small dictionary below and not properties begun
    // earlier.
    DefaultProperties::endProperties();
    DefaultProperties::beginPropertiesWith(Value(Dictionary{
        {"Levels", Dictionary{{"Level03", Dictionary{{"Description", "Colour swap"},
                                                     {"StarsScores", Array{500, 400}}}}}},
        {"Badges", Array{Dictionary{{"ID", "badge_frog"}, {"GameCenterID", "gc.frog"}},
                         Dictionary{{"ID", "badge_local"}, {"GameCenterID", ""}}}},
    }));
  }
};

TEST_F(ServicesOverStorageTest, LevelEventsReadTheDescriptionAndThresholdsFromTheGameData) {
  auto client = engine::make<engine::RecordingAnalytics>();
  AnalyticsHelper::setClient(client);
  AnalyticsHelper::logStartLevel("Level03");
  // The thresholds run from high to low and counting ends at the first one missed, so 450 earns
  // nothing although it is above 400.
  AnalyticsHelper::logFinishCurrentLevelWithScore(450, "Level03");  // stops at 500: 0 stars
  // The client is set through a static function and would otherwise stay in place for later tests.
  AnalyticsHelper::setClient(nullptr);

  const auto calls = client->calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].name, "Launch Level: Colour swap");
  // The finish event carries the same name as the launch; only its parameter tells the two apart.
  EXPECT_EQ(calls[1].name, "Launch Level: Colour swap");
  EXPECT_EQ(calls[1].parameters, (engine::ServiceParameters{{"score of finish", "0 stars"}}));
}

TEST_F(ServicesOverStorageTest, CompleteAchievementMarksItsBadgeInTheProfile) {
  auto service = engine::make<engine::FakeGameCenter>();
  // No badge hooks are passed, so the default ones must find the badge in the game data and mark
  // it in the profile.
  auto manager = engine::make<GameCenterManager>(service, store_);
  // The empty identifier equals the empty GameCenterID of badge_local, yet it must not count as a
  // match.
  service->achievementsToLoad = {{"", 100}, {"gc.frog", 100}};
  manager->getAchievements();
  service->answerAll();
  EXPECT_TRUE(StorageInterface::badgeIsAvailableWithID("badge_frog"));
  EXPECT_FALSE(StorageInterface::badgeIsAvailableWithID("badge_local"));
}

}  // namespace
}  // namespace bsk
