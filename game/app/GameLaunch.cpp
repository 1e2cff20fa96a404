#include "game/app/GameLaunch.h"

#include "engine/platform/HttpClient.h"
#include "engine/platform/UrlOpener.h"
#include "game/app/AppDelegate.h"
#include "game/level/LevelLayer.h"
#include "game/level/LevelRegistry.h"
#include "game/level/PauseMenu.h"
#include "game/minigames/BuiltInLevels.h"
#include "game/results/ScoreScreen.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/SelectLevelScreen.h"
#include "game/screens/SettingsScreen.h"
#include "game/services/AppOpenReport.h"
#include "game/services/SocialCreditsActions.h"
#include "game/text/LocalizationTestScene.h"
#include "game/ui/RateItLayer.h"

namespace bsk {

namespace {

// The level-select screen builds its mini-games by class name from the registry, and the
// pause menu goes back to it.
void connectLevelSelectToLevels() {
  registerBuiltInLevels();
  SelectLevelScreen::setLevelFactory({
      [](const std::string& name) { return LevelRegistry::instance().contains(name); },
      [](const std::string& name) -> engine::Ptr<engine::Node> { return LevelRegistry::instance().create(name); },
  });
  PauseMenu::setSelectLevelScreenFactory(
      [](int item) -> engine::Ptr<engine::Node> { return SelectLevelScreen::create(item); });
}

// Every play ends on the results screen, whose way out is the level select.
void connectResults() {
  ScoreScreen::installAsResultsScreen();
  ScoreScreen::setSelectLevelSceneFactory([](int item) { return SelectLevelScreen::scene(item); });
}

// Links leave the game through the desktop's opener (never a shell); the development text
// scene goes back to the settings screen it is opened from.
void connectLinksAndBackWays() {
  const engine::Ptr<engine::UrlOpener> opener = engine::makeSystemUrlOpener();
  CreditsScreen::setUrlOpener(opener);
  RateItLayer::setUrlOpener(opener);
  LocalizationTestScene::setBackSceneFactory([] { return SettingsScreen::scene(); });
}

}  // namespace

std::unique_ptr<engine::ApplicationDelegate> makeGameDelegate(engine::LaunchContext& context) {
  connectLevelSelectToLevels();
  connectResults();
  connectLinksAndBackWays();
  AppDelegate::Hooks hooks;
  const engine::Services services = context.services;
  hooks.makeSocialCreditsTarget = [services]() -> engine::Ptr<engine::Ref> {
    auto sharing = engine::make<SocialCreditsActions>();
    sharing->init(services.social, services.shareSheets, engine::makeSystemUrlOpener());
    return sharing;
  };
  hooks.startAppOpenReport = [] {
    return AppOpenReport::fromSettings(engine::makeCurlHttpClient())->startInBackground();
  };
  hooks.makeSelectLevelScreen = [](int item, bool unlockAnimation) -> engine::Ptr<engine::Node> {
    return SelectLevelScreen::create(item, unlockAnimation);
  };
  hooks.isBuildingLevel = [] { return SelectLevelScreen::isBuildingLevel(); };
  hooks.developerScreens = context.options.developerScreens;
  return std::make_unique<AppDelegate>(context.services, std::move(hooks));
}

}  // namespace bsk
