// bsk: the game's launcher.
#include "engine/app/Launcher.h"
#include "engine/platform/HttpClient.h"
#include "game/app/AppDelegate.h"
#include "game/level/LevelLayer.h"
#include "game/level/LevelRegistry.h"
#include "game/level/PauseMenu.h"
#include "game/minigames/BuiltInLevels.h"
#include "game/screens/SelectLevelScreen.h"
#include "game/services/AppOpenReport.h"

namespace {

// The level-select screen builds its mini-games by class name from the registry, and the
// pause menu goes back to it.
void connectLevelSelectToLevels() {
  bsk::registerBuiltInLevels();
  bsk::SelectLevelScreen::setLevelFactory({
      [](const std::string& name) { return bsk::LevelRegistry::instance().contains(name); },
      [](const std::string& name) -> engine::Ptr<engine::Node> { return bsk::LevelRegistry::instance().create(name); },
  });
  bsk::PauseMenu::setSelectLevelScreenFactory(
      [](int item) -> engine::Ptr<engine::Node> { return bsk::SelectLevelScreen::create(item); });
}

}  // namespace

int main(int argc, char** argv) {
  return engine::runLauncher(argc, argv, [](engine::LaunchContext& context) {
    connectLevelSelectToLevels();
    bsk::AppDelegate::Hooks hooks;
    hooks.startAppOpenReport = [] {
      return bsk::AppOpenReport::fromSettings(engine::makeCurlHttpClient())->startInBackground();
    };
    hooks.makeSelectLevelScreen = [](int item, bool unlockAnimation) -> engine::Ptr<engine::Node> {
      return bsk::SelectLevelScreen::create(item, unlockAnimation);
    };
    hooks.isBuildingLevel = [] { return bsk::SelectLevelScreen::isBuildingLevel(); };
    hooks.developerScreens = context.options.developerScreens;
    return std::make_unique<bsk::AppDelegate>(context.services, std::move(hooks));
  });
}
