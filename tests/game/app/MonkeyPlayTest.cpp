// The game's side of a monkey run: the profile it starts from opens every box of the shipped
// level select, the stage names what is visible, and fingers aim at buttons, not at a play's
// pause and help.

#include "game/app/MonkeyPlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "engine/render/MenuItem.h"
#include "game/level/PauseMenu.h"
#include "game/level/TestMiniGame.h"
#include "game/storage/DefaultProperties.h"
#include "game/storage/ResourceManager.h"
#include "game/storage/StorageInterface.h"
#include "game/ui/ScreenTestSupport.h"

namespace bsk {
namespace {

class MonkeyProfileTest : public uitest::ScreenTest {
 protected:
  void beginGameData() override { DefaultProperties::beginProperties(); }
};

TEST_F(MonkeyProfileTest, EveryBoxOfTheShippedLevelSelectOpensWithThingsLeftToWin) {
  MonkeyPlay::prepareProfile(MonkeyPlay::Profile::EveryBoxOpen);

  const engine::plist::Array sequence = StorageInterface::levelsSequence();
  ASSERT_GT(sequence.size(), 20u);
  for (const engine::plist::Value& item : sequence) {
    EXPECT_LE(StorageInterface::unlockStarsCountWithLevelsSequenceItem(item), StorageInterface::totalStarsCount());
  }
  EXPECT_FALSE(StorageInterface::firstLaunchStatus());
  EXPECT_EQ(StorageInterface::starsWithLevel("Level01"), 2);  // the third still to win
  const engine::plist::Array badges = StorageInterface::badges();
  const auto earned = std::count_if(badges.begin(), badges.end(), [](const engine::plist::Value& badge) {
    return StorageInterface::badgeIsAvailableWithID(StorageInterface::badgeIDWithBadge(badge));
  });
  EXPECT_EQ(static_cast<size_t>(earned), (badges.size() + 1) / 2);
  EXPECT_EQ(StorageInterface::currentRankNumber(), 0);
  EXPECT_GT(StorageInterface::rankStatus() + 1, StorageInterface::rankExperienceWithNumber(1));
}

TEST_F(MonkeyProfileTest, AFreshProfileForAQuarterOfTheSeeds) {
  int fresh = 0;
  for (uint64_t seed = 0; seed < 100; ++seed) fresh += MonkeyPlay::profileForSeed(seed) == MonkeyPlay::Profile::FirstLaunch;
  EXPECT_EQ(fresh, 25);
  MonkeyPlay::prepareProfile(MonkeyPlay::Profile::FirstLaunch);
  EXPECT_EQ(StorageInterface::totalStarsCount(), 0);
  EXPECT_TRUE(StorageInterface::firstLaunchStatus());
}

// A screen the game cannot show is not counted as missed: the launch-date pop-up unless a
// box's date is still ahead. The leaderboard overlay (the achievements screen's leaderboard
// button) is always expected.
TEST_F(MonkeyProfileTest, ExpectsOnlyTheScreensThisBuildAndDateCanShow) {
  auto expects = [](const std::string& name) {
    const std::vector<std::string> screens = MonkeyPlay::reachableScreens();
    return std::find(screens.begin(), screens.end(), name) != screens.end();
  };
  const struct {
    std::chrono::hours fromNow;
    bool popUpExpected;
  } cases[] = {{std::chrono::hours(24), true}, {-std::chrono::hours(24), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fromNow.count());
    DefaultProperties::endProperties();
    const std::string date = ResourceManager::dateString(ResourceManager::Clock::now() + c.fromNow);
    DefaultProperties::beginPropertiesWith(engine::plist::Dictionary{
        {"Levels", engine::plist::Dictionary{{"Level01", engine::plist::Dictionary{{"LaunchDate", date}}},
                                             {"Level02", engine::plist::Dictionary{{"LaunchDate", ""}}}}}});
    EXPECT_EQ(expects("PopUpLayer"), c.popUpExpected);
    EXPECT_TRUE(expects("LeaderboardOverlay"));  // the achievements screen's leaderboard button
    EXPECT_TRUE(expects("SelectLevelScreen"));
  }
  const std::vector<std::string>& watched = MonkeyPlay::watchedScreens();
  EXPECT_NE(std::find(watched.begin(), watched.end(), "LeaderboardOverlay"), watched.end());
}

class MonkeyStageTest : public leveltest::LevelContractTest {};

// The first node of the level's tree that `is` accepts.
const engine::Node* find(const engine::Node& root, const std::function<bool(const engine::Node&)>& is) {
  if (is(root)) return &root;
  for (const engine::Ptr<engine::Node>& child : root.children()) {
    if (const engine::Node* found = find(*child, is)) return found;
  }
  return nullptr;
}

TEST_F(MonkeyStageTest, NamesWhatIsVisibleAndAimsAtTheMenusButtons) {
  engine::Ptr<leveltest::TestMiniGame> level = enter();
  auto has = [](const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  engine::MonkeyStage stage = MonkeyPlay::stage(*director.runningScene());
  EXPECT_EQ(stage.miniGames, std::vector<std::string>{"TestMiniGame"});
  EXPECT_FALSE(has(stage.screens, "PauseMenu"));  // built hidden

  level->onMenu();
  director.step();
  stage = MonkeyPlay::stage(*director.runningScene());
  EXPECT_TRUE(has(stage.screens, "PauseMenu"));

  const engine::Node* hudButton =
      find(*level, [](const engine::Node& n) { return dynamic_cast<const engine::MenuItem*>(&n) != nullptr; });
  ASSERT_TRUE(hudButton);
  EXPECT_EQ(MonkeyPlay::targetWeight(*hudButton), 1);
  ASSERT_FALSE(level->pauseMenu()->buttons().empty());
  EXPECT_EQ(MonkeyPlay::targetWeight(*level->pauseMenu()->buttons().front()), 12);
}

}  // namespace
}  // namespace bsk
