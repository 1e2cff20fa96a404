// bsk: the game's launcher.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/FrameDriver.h"
#include "engine/app/InputScript.h"
#include "engine/app/LaunchOptions.h"
#include "engine/core/Director.h"

namespace {

// Stands in for the game's delegate until the game's start-up lands: an empty scene.
class PlaceholderDelegate : public engine::ApplicationDelegate {
 public:
  bool didFinishLaunching(const engine::LaunchInfo&) override {
    engine::Director::instance().runWithScene(engine::create<engine::Scene>());
    return true;
  }
};

bool readScript(const engine::LaunchOptions& options, std::vector<engine::ScriptEvent>& out) {
  if (options.script.empty()) return true;
  std::ifstream in(options.script);
  if (!in) {
    std::fprintf(stderr, "bsk: cannot read the script %s\n", options.script.c_str());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  engine::InputScriptResult parsed = engine::parseInputScript(text.str());
  if (!parsed.events) {
    std::fprintf(stderr, "bsk: %s: %s\n", options.script.c_str(), parsed.error.c_str());
    return false;
  }
  out = std::move(*parsed.events);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const engine::LaunchOptionsResult parsed = engine::parseLaunchOptions({argv + 1, argv + argc});
  if (!parsed.options) {
    std::fprintf(stderr, "bsk: %s\n", parsed.error.c_str());
    return 2;
  }
  const engine::LaunchOptions& options = *parsed.options;
  if (options.help) {
    std::cout << engine::launchOptionsUsage();
    return 0;
  }
  std::vector<engine::ScriptEvent> script;
  if (!readScript(options, script)) return 2;

  engine::Director& director = engine::Director::instance();
  director.setDevice(options.effectiveDevice());
  PlaceholderDelegate delegate;
  engine::Application& app = engine::Application::instance();
  app.setDelegate(&delegate);
  engine::LaunchInfo info;
  if (options.launchLevel) info.notification = engine::LocalNotification{{{"LaunchLevelNumber", *options.launchLevel}}};
  app.launch(info);

  engine::FrameDriver driver(options, std::move(script), {});
  const long defaultFrames = 60;
  while (driver.tick(engine::kFrameInterval)) {
    if (!options.frames && driver.frame() >= defaultFrames) break;
  }
  app.terminate();
  director.end();
  return driver.errors().empty() ? 0 : 1;
}
