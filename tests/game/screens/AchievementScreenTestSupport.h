#pragma once
// What the achievements screen's tests share: the built resource folder, a fresh profile,
// game data made in code with a chosen number of visible badges (plus badges of a hidden
// mini-game and of one outside its limited interval), English texts of our own, recording
// analytics, and the fake game service behind the Game Center manager.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../ui/ScreenTestSupport.h"
#include "engine/platform/Folders.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/UserDefaults.h"
#include "engine/render/FileResolver.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/services/fake/FakeGameCenter.h"
#include "engine/services/fake/RecordingAnalytics.h"
#include "game/screens/AchievementScreen.h"
#include "game/services/AnalyticsHelper.h"
#include "game/services/GameCenterManager.h"
#include "game/storage/DefaultProperties.h"
#include "game/storage/ProfileManager.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LanguageManager.h"
#include "game/ui/InterfaceLayer.h"
#include "game/ui/SnowManager.h"

namespace achievementtest {

using engine::Ptr;
using engine::plist::Array;
using engine::plist::Dictionary;
using engine::plist::Value;

// A badge picture that the built resources have, in its own one-frame sheet.
inline constexpr const char* kBadgePicture = "badge_level01_trick.png";
// Points each accumulative badge asks for.
inline constexpr int kBadgeCount = 100;

inline std::string badgeId(int i) {
  char id[16];
  std::snprintf(id, sizeof id, "b%02d", i);
  return id;
}

inline Dictionary badgeEntry(const std::string& id, const std::string& picture = kBadgePicture) {
  return Dictionary{{"ID", id},
                    {"GameCenterID", "gc." + id},
                    {"Title", "Title_" + id},
                    {"Description", "Description_" + id},
                    {"FileName", picture},
                    {"BadgeImageURL", "https://brisklet.invalid/pictures/" + id + ".png"}};
}

// `visible` badges: b00 is Level01's trick badge, the rest its accumulative badges. Level02
// is hidden and Level03 ended long ago (one badge each, listed between the visible ones);
// Level04 is limited to an interval around now (its badge "now" counts when `withCurrent`).
inline Value gameData(int visible, bool withCurrent = false) {
  Array accumulative;
  Array catalogue;
  for (int i = 0; i < visible; ++i) {
    const std::string id = badgeId(i);
    if (i > 0) accumulative.push_back(Value(Dictionary{{"BadgeID", id}, {"Count", kBadgeCount}}));
    catalogue.push_back(Value(badgeEntry(id)));
    if (i == 0) {
      catalogue.push_back(Value(badgeEntry("hidden")));
      catalogue.push_back(Value(badgeEntry("old")));
    }
  }
  if (withCurrent) catalogue.push_back(Value(badgeEntry("now")));
  Dictionary levels{
      {"Level01", Dictionary{{"TrickBadge", Dictionary{{"BadgeID", badgeId(0)}, {"Count", 20}}},
                             {"AccumCountBadges", accumulative}}},
      {"Level02", Dictionary{{"HiddenItem", true},
                             {"TrickBadge", Dictionary{{"BadgeID", "hidden"}, {"Count", 20}}}}},
      {"Level03", Dictionary{{"Limited", Dictionary{{"begin", "01.01.2000, 00:00:00"}, {"end", "02.01.2000, 00:00:00"}}},
                             {"TrickBadge", Dictionary{{"BadgeID", "old"}, {"Count", 20}}}}},
      {"Level04", Dictionary{{"Limited", Dictionary{{"begin", "01.01.2000, 00:00:00"}, {"end", "01.01.2200, 00:00:00"}}},
                             {"TrickBadge", Dictionary{{"BadgeID", "now"}, {"Count", 20}}}}},
  };
  return Value(Dictionary{{"Levels", levels}, {"Badges", catalogue}});
}

class AchievementTest : public uitest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    const Dictionary strings{{"achievements unlocked", "Badges earned"}, {"count left", "points to go"},
                             {"share", "Share"}, {"loading", "Loading"},
                             {"Title_b00", "Quick Frog"}, {"Description_b00", "Pop 20 frogs\nin 5 seconds"},
                             {"Title_b01", "Pond Master"}, {"Description_b01", "Pop 100 frogs in all"},
                             {"badge facebook", "Won %@"}, {"badge twitter", "Got %@"},
                             {"new achievement fb", "New badge"}, {"get the game", "Get the game"}};
    bsk::LanguageManager::sharedManager()->selectLanguage("en", Dictionary{{"en", strings}});
    analytics = engine::make<engine::RecordingAnalytics>();
    bsk::AnalyticsHelper::setClient(analytics);
    gameCenter = engine::make<engine::FakeGameCenter>();
    bsk::GameCenterManager::setScreenHooks({[this](bsk::GameCenterManager::Screen s) { screensShown.push_back(s); },
                                            {}});
    bsk::GameCenterManager::setGameCenter(gameCenter);
    bsk::GameCenterManager::startGameCenter();
  }
  void TearDown() override {
    director.reset();
    bsk::GameCenterManager::finishGameCenter();
    bsk::GameCenterManager::setGameCenter(nullptr);
    bsk::GameCenterManager::setScreenHooks({});
    bsk::AnalyticsHelper::setClient(nullptr);
    bsk::LanguageManager::endLanguageManager();
    bsk::InterfaceLayer::setSocialCreditsSource({});
    ScreenTest::TearDown();
  }
  void beginGameData() override { useGameData(gameData(3)); }

  void useGameData(const Value& data) {
    bsk::DefaultProperties::endProperties();
    bsk::DefaultProperties::beginPropertiesWith(data);
  }
  void signIn() {
    gameCenter->authenticated = true;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) director.step();
  }
  Ptr<bsk::AchievementScreen> enterScreen() {
    Ptr<bsk::AchievementScreen> screen = engine::create<bsk::AchievementScreen>();
    scene->addChild(screen);
    director.step();
    return screen;
  }
  // Where a node's centre is on the screen (scene points).
  static engine::Vec2 onScreen(const engine::Node& node) {
    const engine::Size size = node.contentSize();
    return node.convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
  }
  void tap(engine::Vec2 p, int64_t id = 1) {
    down(p, id);
    up(p, id);
  }

  Ptr<engine::RecordingAnalytics> analytics;
  Ptr<engine::FakeGameCenter> gameCenter;
  std::vector<bsk::GameCenterManager::Screen> screensShown;
};

}  // namespace achievementtest
