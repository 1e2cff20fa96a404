#pragma once
// The launcher: builds the platform (folders, user defaults, settings, the window and renderer
// or none, the outside services), hands the game's delegate to the application and runs the
// frames until the window closes, the script quits or the frame limit is reached.

#include <functional>
#include <memory>
#include <string>

#include "engine/app/ApplicationDelegate.h"
#include "engine/app/LaunchOptions.h"
#include "engine/app/Monkey.h"
#include "engine/platform/UrlOpener.h"
#include "engine/services/Services.h"

namespace engine {

class GLRenderer;

// What the game's delegate is built with, and what the game hands back for a monkey run.
struct LaunchContext {
  const LaunchOptions& options;
  Services& services;
  GLRenderer* renderer;  // null when headless
  // Where addresses go: the desktop's opener, or in a monkey run one that only records them.
  Ptr<UrlOpener> urlOpener;
  // Set by the delegate factory when options.monkeySeed is: the game's side of the monkey.
  MonkeyHooks monkey;
};

using DelegateFactory = std::function<std::unique_ptr<ApplicationDelegate>(LaunchContext&)>;
// "" when the game has the development screen `--dev` names, else why not.
using DeveloperScreenCheck = std::function<std::string(const std::string& screen)>;

// Runs the whole program; answers the process exit code (2 for bad options, scripts or
// development screens; 1 when no window can be opened or the run went wrong). Without a
// `checkDeveloperScreen`, every `--dev` screen is passed on to the delegate unchecked.
int runLauncher(int argc, char** argv, const DelegateFactory& makeDelegate,
                const DeveloperScreenCheck& checkDeveloperScreen = {});

// How many frames a headless or offscreen run without --frames lasts.
inline constexpr long kDefaultUnattendedFrames = 600;

}  // namespace engine
