#include "game/app/MonkeyPlay.h"

#include <algorithm>
#include <functional>

#include "engine/core/Scene.h"
#include "engine/render/MenuItem.h"
#include "game/app/AppDelegate.h"
#include "game/level/LevelLayer.h"
#include "game/level/MenuItem.h"
#include "game/minigames/BuiltInLevels.h"
#include "game/storage/ResourceManager.h"
#include "game/storage/StorageInterface.h"
#include "game/ui/BaseLayer.h"
#include "game/ui/MultiLayerItem.h"
#include "game/ui/TouchMultiLayerItem.h"

namespace bsk {

namespace {

// Notifications name level-select items; these go this far past both ends of the sequence.
constexpr int kItemsOutside = 2;
// Rank experience a prepared profile lacks for its next rank.
constexpr float kShortOfARank = 0.5f;

// The nearest screen, overlay or mini-game around a node.
const BaseLayer* enclosingLayer(const engine::Node& node) {
  for (const engine::Node* up = node.parent(); up; up = up->parent()) {
    if (const auto* layer = dynamic_cast<const BaseLayer*>(up)) return layer;
  }
  return nullptr;
}

constexpr const char* kLaunchDatePopUp = "PopUpLayer";

bool anyLaunchDateAhead() {
  const auto now = ResourceManager::Clock::now();
  for (const auto& [name, properties] : StorageInterface::levels()) {
    const std::optional<std::string> text = StorageInterface::launchDateForLevel(name);
    if (!text) continue;
    if (const auto date = ResourceManager::dateWithString(*text); date && now <= *date) return true;
  }
  return false;
}

}  // namespace

const std::vector<std::string>& MonkeyPlay::watchedScreens() {
  static const std::vector<std::string> screens = {
      // screens
      "ZandrelSplashScreen", "MainScreen", "SelectLevelScreen", "SettingsScreen", "CreditsScreen",
      "AchievementScreen", "ScoreScreen", "ScoreScreenSumo",
      // overlays
      "MoviePlayerView", "TooltipLayer", "PauseMenu", "WaitLevelScreen", "PopUpLayer", "RateItLayer",
      "WaitingPopUpLayer", "PopUpSprite", "NewRankSprite", "NotificationSprite", "AlertView", "LeaderboardOverlay",
  };
  return screens;
}

std::vector<std::string> MonkeyPlay::reachableScreens() {
  // The level select's plain pop-up tells when a box opens: it shows only while one of the
  // boxes' launch dates is still ahead.
  const bool launchDateAhead = anyLaunchDateAhead();
  std::vector<std::string> screens;
  for (const std::string& name : watchedScreens()) {
    if (name == kLaunchDatePopUp && !launchDateAhead) continue;
    screens.push_back(name);
  }
  return screens;
}

MonkeyPlay::Profile MonkeyPlay::profileForSeed(uint64_t seed) {
  return seed % 4 == 0 ? Profile::FirstLaunch : Profile::EveryBoxOpen;
}

void MonkeyPlay::prepareProfile(Profile profile) {
  if (profile != Profile::EveryBoxOpen) return;
  StorageInterface::setFirstLaunchStatus(false);
  // Every other badge is earned, so that badge cards offer their posts; the others are still
  // to be won in play.
  const engine::plist::Array badges = StorageInterface::badges();
  for (size_t i = 0; i < badges.size(); i += 2) {
    StorageInterface::availabledBadgeWithID(StorageInterface::badgeIDWithBadge(badges[i]));
  }
  for (const auto& [name, properties] : StorageInterface::levels()) {
    const std::vector<int> thresholds = StorageInterface::possibleStarsWithLevelName(name);
    if (thresholds.size() >= 2) StorageInterface::setForLevelName(name, thresholds[1], 2);
    // A point short of the first accumulated badge still to win: a play's first point shows
    // its banner.
    for (const engine::plist::Value& badge : StorageInterface::accumBadgesPropertiesForLevelName(name)) {
      if (StorageInterface::badgeIsAvailableWithID(StorageInterface::badgeIDWithBadgeProperties(badge))) continue;
      StorageInterface::setForLevelName(name, std::max(0, StorageInterface::badgeCountWithBadgeProperties(badge) - 1));
      break;
    }
  }
  // Just short of the second rank: the first star won brings the new-rank pop-up.
  if (StorageInterface::ranksCount() > 1) {
    StorageInterface::setRankStatus(StorageInterface::rankExperienceWithNumber(1) - kShortOfARank);
  }
}

engine::MonkeyHooks MonkeyPlay::hooks(Profile profile) {
  engine::MonkeyHooks hooks;
  hooks.stage = &MonkeyPlay::stage;
  hooks.targetWeight = &MonkeyPlay::targetWeight;
  hooks.screens = reachableScreens();
  for (const BuiltInLevel& level : builtInLevels()) hooks.miniGames.push_back(level.name);
  const int items = static_cast<int>(StorageInterface::levelsSequence().size());
  for (int item = -kItemsOutside; item < items + kItemsOutside; ++item) {
    hooks.notifications.push_back({{{std::string(AppDelegate::kLaunchLevelNumberKey), item}}});
  }
  hooks.notes.push_back(profile == Profile::FirstLaunch ? "profile: fresh (a first launch)"
                                                        : "profile: every box open (two stars on every mini-game)");
  return hooks;
}

engine::MonkeyStage MonkeyPlay::stage(const engine::Scene& scene) {
  engine::MonkeyStage stage;
  const std::vector<std::string>& screens = watchedScreens();
  const std::function<void(const engine::Node&)> walk = [&](const engine::Node& node) {
    if (!node.isVisible()) return;
    if (dynamic_cast<const LevelLayer*>(&node)) {
      stage.miniGames.push_back(node.className());
    } else if (std::string name = node.className(); std::find(screens.begin(), screens.end(), name) != screens.end()) {
      stage.screens.push_back(std::move(name));
    }
    for (const engine::Ptr<engine::Node>& child : node.children()) walk(*child);
  };
  walk(scene);
  return stage;
}

int MonkeyPlay::targetWeight(const engine::Node& node) {
  constexpr int kLevelBox = 60;
  constexpr int kButton = 12;
  constexpr int kMiniGameItem = 6;
  // The way into the mini-games, among the many pictures of the level select.
  if (dynamic_cast<const TouchMultiLayerItem*>(&node)) return kLevelBox;
  if (dynamic_cast<const MultiLayerItem*>(&node)) return kButton;
  if (dynamic_cast<const MenuItem*>(&node)) return kMiniGameItem;
  // A play's pause and help buttons are no more worth than the rest of it: aimed at first, they
  // would end most plays long before their time is up.
  if (dynamic_cast<const engine::MenuItem*>(&node) && dynamic_cast<const LevelLayer*>(enclosingLayer(node))) return 1;
  return engine::Monkey::defaultTargetWeight(node);
}

}  // namespace bsk
