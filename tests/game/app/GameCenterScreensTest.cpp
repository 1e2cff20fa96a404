// The leaderboard button's standard screen: the overlay with a board for each offered
// mini-game that has a leaderboard, in the level select's order and titled in the player's
// language, over an achievements screen that takes no touch while it is up; the arrows show
// each board's scores as the local game service kept them, and "Done" goes back to the screen.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "../screens/AchievementScreenTestSupport.h"
#include "engine/services/local/LocalGameCenter.h"
#include "engine/ui/ModalStack.h"
#include "game/app/GameCenterScreens.h"
#include "game/ui/ScrollPickerLayer.h"

namespace engine {
void PrintTo(const LeaderboardBoard& board, std::ostream* os) { *os << board.identifier << " \"" << board.title << '"'; }
}  // namespace engine

namespace bsk {
namespace {

using achievementtest::Dictionary;
using achievementtest::Value;
using engine::LeaderboardBoard;
using engine::LeaderboardOverlay;
using engine::Ptr;
using engine::Vec2;

// The achievements screen's game data, with mini-games 1 to 6 offered in the order 6, 1, 5,
// 2, 3, 4 and a sharing item: 1, 4 and 6 have leaderboards, 5 is a duel without one, 2 is
// hidden and 3 ended long ago.
Value offeredGameData() {
  Value data = achievementtest::gameData(3);
  Dictionary& levels = data.makeDictionary().find("Levels")->makeDictionary();
  for (int number : {1, 2, 3, 4, 5, 6}) {
    const std::string name = levelName(number);
    Value* level = levels.find(name);
    if (!level) {
      levels.set(name, Dictionary{});
      level = levels.find(name);
    }
    level->makeDictionary().set("Title", "LevelTitle0" + std::to_string(number));
    if (number != 5) level->makeDictionary().set("GameCenterID", "gc.level0" + std::to_string(number));
  }
  engine::plist::Array sequence;
  for (int tag : {6, 1, 5, 2, 3, 4}) {
    sequence.push_back(Dictionary{{"Tag", tag}, {"Type", tag == 5 ? "mplevel" : "level"}});
  }
  sequence.push_back(Dictionary{{"Type", "facebook"}});
  data.makeDictionary().set("SelectScreenItemsSequence", sequence);
  return data;
}

class GameCenterScreensTest : public achievementtest::AchievementTest {
 protected:
  void SetUp() override {
    AchievementTest::SetUp();
    LanguageManager::sharedManager()->selectLanguage(
        "en", Dictionary{{"en", Dictionary{{"achievements unlocked", "Badges earned"},
                                           {"LevelTitle01", "Frog Pop"},
                                           {"LevelTitle04", "Moon Dash"},
                                           {"LevelTitle06", "Sky Hop"}}}});
    char pattern[] = "/tmp/bsk-boards-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    // The game service played on this machine, behind the manager, logged in.
    GameCenterManager::finishGameCenter();
    local = engine::make<engine::LocalGameCenter>(folder);
    GameCenterManager::setGameCenter(local);
    screens = engine::make<GameCenterScreens>(local);
    GameCenterManager::setScreenHooks(screens->hooks());
    GameCenterManager::startGameCenter();
    GameCenterManager::authenticateLocalUser();
    frames(1);
    ASSERT_TRUE(GameCenterManager::isAuthenticatedLocalUser());
  }
  void TearDown() override {
    engine::ModalStack::instance().reset();
    screens.reset();
    AchievementTest::TearDown();
    local.reset();
    std::filesystem::remove_all(folder);
  }
  void beginGameData() override { useGameData(offeredGameData()); }

  // The achievements screen, its leaderboard button tapped.
  Ptr<AchievementScreen> openLeaderboards() {
    Ptr<AchievementScreen> screen = enterScreen();
    EXPECT_EQ(screen->buttonLeaderboards()->parent(), screen.get());
    frames(1);
    tap(screen->buttonLeaderboards()->position());
    return screen;
  }
  LeaderboardOverlay* overlay() const { return screens->shownLeaderboards(); }
  void tapButton(const engine::Node* button) {
    ASSERT_NE(button, nullptr);
    tap(onScreen(*button));
  }

  std::filesystem::path folder;
  Ptr<engine::LocalGameCenter> local;
  Ptr<GameCenterScreens> screens;
};

TEST_F(GameCenterScreensTest, TheButtonPutsUpEveryOfferedBoardInTheLevelSelectsOrderWithItsName) {
  Ptr<AchievementScreen> screen = openLeaderboards();
  ASSERT_NE(overlay(), nullptr);
  EXPECT_TRUE(overlay()->isPresented());
  EXPECT_EQ(overlay()->parent(), scene.get());
  EXPECT_EQ(engine::ModalStack::instance().top(), overlay());
  EXPECT_EQ(overlay()->boards(), (std::vector<LeaderboardBoard>{
                                     {"gc.level06", "Sky Hop"}, {"gc.level01", "Frog Pop"}, {"gc.level04", "Moon Dash"}}));
  EXPECT_EQ(overlay()->title(), "Sky Hop");
}

TEST_F(GameCenterScreensTest, TheScreenUnderTheOverlayTakesNoTouch) {
  Ptr<AchievementScreen> screen = openLeaderboards();
  ASSERT_NE(overlay(), nullptr);
  analytics->clear();

  // A badge tapped, the leaderboard button tapped again, a drag across the picker.
  tap(onScreen(*screen->badgeSprites()[1]));
  EXPECT_EQ(screen->selectedBadgeSprite(), nullptr);
  EXPECT_EQ(screen->popUp(), nullptr);
  tap(screen->buttonLeaderboards()->position());
  EXPECT_TRUE(analytics->names(engine::RecordingAnalytics::Kind::Event).empty());
  const Vec2 offset = screen->scrollPicker()->scrollView()->contentOffset();
  const Vec2 from = onScreen(*screen->badgeSprites()[0]);
  down(from);
  for (int i = 1; i <= 5; ++i) {
    move(from + Vec2{-40.0f * i, 0});
    frames(1);
  }
  up(from + Vec2{-200, 0});
  frames(30);
  EXPECT_EQ(screen->scrollPicker()->scrollView()->contentOffset(), offset);
  EXPECT_EQ(screen->popUp(), nullptr);

  // Once it is down, the screen has its touches back.
  tapButton(overlay()->doneButton());
  EXPECT_EQ(overlay(), nullptr);
  tap(onScreen(*screen->badgeSprites()[1]));
  EXPECT_NE(screen->popUp(), nullptr);
}

TEST_F(GameCenterScreensTest, EachBoardShowsTheScoresTheServiceKeptAndDoneGoesBack) {
  // Best scores reported as the results screen reports them.
  GameCenterManager::ifAvailableSubmiteScore(4200, "gc.level01");
  GameCenterManager::ifAvailableSubmiteScore(900, "gc.level01");
  GameCenterManager::ifAvailableSubmiteScore(77, "gc.level04");
  frames(1);

  Ptr<AchievementScreen> screen = openLeaderboards();
  ASSERT_NE(overlay(), nullptr);
  EXPECT_TRUE(overlay()->rows().empty());  // Sky Hop: nothing yet
  tapButton(overlay()->nextButton());
  EXPECT_EQ(overlay()->title(), "Frog Pop");
  ASSERT_EQ(overlay()->rows().size(), 2u);
  EXPECT_EQ(overlay()->rowTexts(0), (std::vector<std::string>{"1", "Player", "4200"}));
  EXPECT_EQ(overlay()->rowTexts(1), (std::vector<std::string>{"2", "Player", "900"}));
  tapButton(overlay()->nextButton());
  EXPECT_EQ(overlay()->title(), "Moon Dash");
  EXPECT_EQ(overlay()->rowTexts(0), (std::vector<std::string>{"1", "Player", "77"}));
  tapButton(overlay()->previousButton());
  EXPECT_EQ(overlay()->rows().size(), 2u);

  Ptr<LeaderboardOverlay> shown(overlay());
  tapButton(shown->doneButton());
  EXPECT_FALSE(shown->isPresented());
  EXPECT_EQ(shown->parent(), nullptr);
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(engine::ModalStack::instance().size(), 0u);

  // The button opens it afresh, at the first board again.
  frames(1);
  tap(screen->buttonLeaderboards()->position());
  ASSERT_NE(overlay(), nullptr);
  EXPECT_NE(overlay(), shown.get());
  EXPECT_EQ(overlay()->boardIndex(), 0u);
}

TEST_F(GameCenterScreensTest, TheManagersDismissTakesTheShownOneDownAndAnAchievementsScreenShowsNothing) {
  openLeaderboards();
  Ptr<LeaderboardOverlay> shown(overlay());
  ASSERT_NE(shown, nullptr);
  GameCenterManager::showLeaderboardViewController();  // asked again: no second overlay
  EXPECT_EQ(overlay(), shown.get());
  EXPECT_EQ(engine::ModalStack::instance().size(), 1u);

  GameCenterManager::sharedManager()->leaderboardViewControllerDidFinish();
  EXPECT_FALSE(shown->isPresented());
  EXPECT_EQ(overlay(), nullptr);

  GameCenterManager::showAchievementViewController();
  EXPECT_EQ(engine::ModalStack::instance().size(), 0u);
}

}  // namespace
}  // namespace bsk
