#pragma once
// What the mini-game tests share: the level-piece fixture with a fresh memory profile, game
// data the test chooses, the level under test held until tear-down, and the run loop and
// randomness put back afterwards.

#include <gtest/gtest.h>

#include <string>

#include "../level/LevelTestSupport.h"
#include "engine/core/Random.h"
#include "engine/core/RunLoop.h"
#include "engine/platform/UserDefaults.h"
#include "engine/plist/Value.h"
#include "game/storage/DefaultProperties.h"
#include "game/storage/ProfileManager.h"
#include "game/text/LanguageManager.h"

namespace minigametest {

// Game data with only the trick badge `badge` of `level`, earned at `count`.
inline engine::plist::Value trickGameData(const std::string& level, const std::string& badge, int count) {
  using engine::plist::Array;
  using engine::plist::Dictionary;
  const Dictionary trick{{"BadgeID", badge}, {"Count", count}};
  const Dictionary entry{{"ID", badge}, {"GameCenterID", "gc." + badge}, {"Title", "trick"}};
  return Dictionary{{"Levels", Dictionary{{level, Dictionary{{"TrickBadge", trick}}}}}, {"Badges", Array{entry}}};
}

template <class Game>
class MiniGameTest : public leveltest::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    engine::RunLoop::main().reset();
    engine::UserDefaults::setStandard(engine::make<engine::MemoryUserDefaults>());
    bsk::ProfileManager::beginProfileManager();
    bsk::DefaultProperties::beginPropertiesWith(gameData());
  }
  void TearDown() override {
    level.reset();
    LevelTest::TearDown();
    engine::RunLoop::main().reset();
    engine::rng::setArc4Source({});
    bsk::LanguageManager::endLanguageManager();
    bsk::ProfileManager::endProfileManager();
    bsk::DefaultProperties::endProperties();
    engine::UserDefaults::setStandard(nullptr);
  }

  // The game data the level reads at set-up: none unless a test says.
  virtual engine::plist::Value gameData() const { return engine::plist::Value(); }

  // How many times `file` has been played.
  int count(const std::string& file) const {
    int n = 0;
    for (const std::string& f : played()) n += f == file ? 1 : 0;
    return n;
  }

  engine::Ptr<Game> level;
};

}  // namespace minigametest
