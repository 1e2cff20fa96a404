// bsk: the game's launcher.
#include "engine/app/Launcher.h"
#include "engine/platform/HttpClient.h"
#include "game/app/AppDelegate.h"
#include "game/services/AppOpenReport.h"

int main(int argc, char** argv) {
  return engine::runLauncher(argc, argv, [](engine::LaunchContext& context) {
    bsk::AppDelegate::Hooks hooks;
    hooks.startAppOpenReport = [] {
      return bsk::AppOpenReport::fromSettings(engine::makeCurlHttpClient())->startInBackground();
    };
    hooks.developerScreens = context.options.developerScreens;
    return std::make_unique<bsk::AppDelegate>(context.services, std::move(hooks));
  });
}
