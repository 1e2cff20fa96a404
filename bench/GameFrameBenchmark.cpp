// Frames of the game's screens and mini-games, run by the real launcher: headless (update
// only) and offscreen on Mesa (update and draw, each frame's GL work finished). The launcher
// times every frame itself and writes the times (`--frame-times`); a case reads the frames after
// its screen has settled and reports their median (the row's time) and maximum (the "max_us"
// counter; "median_us" repeats the median in microseconds).
//
// A case reaches its screen as a player's run does (the splash first, then the main screen,
// then a button found by its frame), or through the launcher's options for a level select at
// an item, a mini-game or the results harness.
//
// A second benchmark, in process, times what the level select's worker does between the
// release of a level box and the level's first frame, without the waits on the frame clock
// (1.0 s of overlay and the 0.5 s fade): empty the frame and texture caches and build the
// mini-game from the registry, on a thread of its own.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/LauncherRuns.h"

#include "engine/core/Director.h"
#include "engine/platform/Folders.h"
#include "engine/platform/UserDefaults.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/FileResolver.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "game/level/LevelLayer.h"
#include "game/level/LevelRegistry.h"
#include "game/minigames/BuiltInLevels.h"
#include "game/storage/DefaultProperties.h"
#include "game/storage/ProfileManager.h"
#include "game/text/LanguageManager.h"

namespace {

namespace fs = std::filesystem;
using bench::scratchFolder;

constexpr int kExtraFrames = 600;

struct ScreenCase {
  const char* name;
  int settleFrames;                // frames until the screen is up and running
  std::vector<std::string> args;   // launcher options that reach it
  std::string script;              // input by frame (frames counted from the start)
};

// The help of a first entry opens with the mini-game; a tap on frame 4 closes it.
constexpr const char* kCloseHelp = "4 down 2 20 20\n5 up 2 20 20\n";

// Taps on the tablet's 2 x 2 and 3 x 2 grid slots (points from the top-left), one every 4
// frames from frame 12 to the end of the long run: frogs pop, grids clear, new ones grow.
std::string tappingScript() {
  constexpr float kWidth = 1024, kHeight = 768, kStepX = 122.88f, kStepY = 138.24f;
  std::vector<std::pair<float, float>> slots;
  for (const auto& [columns, rows] : {std::pair{2, 2}, std::pair{3, 2}}) {
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        const float up = kHeight / 2 - kStepY * float(rows - 1) / 2 + kStepY * float(r);  // from the bottom
        slots.emplace_back(kWidth / 2 - kStepX * float(columns - 1) / 2 + kStepX * float(c), kHeight - up);
      }
    }
  }
  std::ostringstream script;
  script << kCloseHelp;
  size_t next = 0;
  for (int frame = 12; frame < 40 + kExtraFrames; frame += 4, ++next) {
    const auto [x, y] = slots[next % slots.size()];
    script << frame << " down 1 " << x << ' ' << y << '\n' << frame + 1 << " up 1 " << x << ' ' << y << '\n';
  }
  return script.str();
}

const std::vector<ScreenCase>& screenCases() {
  static const std::vector<ScreenCase> cases = {
      {"Splash", 30, {}, ""},
      {"MainScreen", 120, {}, ""},
      {"SelectLevelScreen", 120, {"--launch-level", "1"}, ""},
      // The clock runs 20 s from the closed help: the long run ends before the time-up.
      {"Level01Idle", 40, {"--dev", "play:Level01"}, kCloseHelp},
      {"Level01Tapping", 40, {"--dev", "play:Level01"}, tappingScript()},
      // The count-up, the stars and the new-rank pop-up are over by frame 200.
      {"ScoreScreen", 220, {"--dev", "test-layer"}, ""},
      {"AchievementScreen", 220, {}, "120 tap-frame achievements.png\n"},
      {"SettingsScreen", 180, {}, "120 tap-frame settings.png\n"},
  };
  return cases;
}

std::vector<std::string> launchArgs(const ScreenCase& screen, const std::string& mode, const fs::path& times) {
  const fs::path data = scratchFolder() / (std::string(screen.name) + "-" + mode);
  // Past the first launch, whose intro would cover the main screen.
  if (!fs::exists(data)) bench::writeProfile(data, "<key>FirstLaunch</key><false/>");
  std::vector<std::string> args = {"--" + mode, "--device", "tablet", "--data-dir", data.string(),
                                   "--resources", BSK_RESOURCES, "--frames",
                                   std::to_string(screen.settleFrames + kExtraFrames), "--frame-times",
                                   times.string()};
  if (!screen.script.empty()) {
    const fs::path script = scratchFolder() / (std::string(screen.name) + ".script");
    std::ofstream(script) << screen.script;
    args.insert(args.end(), {"--script", script.string()});
  }
  args.insert(args.end(), screen.args.begin(), screen.args.end());
  return args;
}

void runScreen(benchmark::State& state, const ScreenCase& screen, const std::string& mode) {
  const fs::path times = scratchFolder() / (std::string(screen.name) + "-" + mode + ".frames");
  // A first run makes the profile, so every timed run starts from the same stored state.
  bool ok = bench::runLauncher(BSK_EXECUTABLE, launchArgs(screen, mode, times)).ok;
  double medianSum = 0, maximum = 0;
  for (auto _ : state) {
    ok = bench::runLauncher(BSK_EXECUTABLE, launchArgs(screen, mode, times)).ok && ok;
    std::vector<double> micros;
    for (const bench::LoggedFrame& f : bench::readFrameTimes(times)) {
      if (f.frame >= screen.settleFrames) micros.push_back(f.micros);
    }
    ok = ok && micros.size() == size_t{kExtraFrames};
    const double median = bench::median(micros);
    medianSum += median;
    maximum = std::max(maximum, micros.empty() ? 0.0 : *std::max_element(micros.begin(), micros.end()));
    state.SetIterationTime(median * 1e-6);
  }
  state.counters["median_us"] = benchmark::Counter(medianSum, benchmark::Counter::kAvgIterations);
  state.counters["max_us"] = maximum;
  if (!ok) state.SkipWithError("the launcher failed (offscreen needs Mesa)");
}

// The game's start-up as far as a mini-game's build needs it: the tablet's director (with the
// null renderer), the built resource folder with its "-hd" art, a profile in memory, the game
// data, the languages and the registry of mini-games.
class InProcessGame {
 public:
  InProcessGame() {
    engine::Director::instance().reset(engine::DeviceProfile::tablet());
    engine::Folders& folders = engine::Folders::shared();
    folders.setDataFolder(scratchFolder() / "in-process");
    folders.setResourceFolder(BSK_RESOURCES);
    folders.setContentScale(2.0f);
    engine::FileResolver::setHdPixelsPerPoint(1.0f);
    engine::FileResolver::set([](const std::string& name) {
      const std::optional<fs::path> path = engine::Folders::shared().resourcePath(name);
      return path ? path->string() : std::string();
    });
    engine::FontLibrary::instance().setFontFolders({BSK_RESOURCES});
    engine::UserDefaults::setStandard(engine::make<engine::MemoryUserDefaults>());
    bsk::ProfileManager::beginProfileManager();
    bsk::DefaultProperties::beginProperties();
    bsk::LanguageManager::beginLanguageManager();
    bsk::registerBuiltInLevels();
  }
  ~InProcessGame() {
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::AnimationCache::instance().removeAll();
    engine::TextureCache::instance().removeAllTextures();
    bsk::LanguageManager::endLanguageManager();
    bsk::DefaultProperties::endProperties();
    bsk::ProfileManager::endProfileManager();
    engine::UserDefaults::setStandard(nullptr);
    engine::FileResolver::set({});
    engine::Director::instance().reset();
  }
  InProcessGame(const InProcessGame&) = delete;
  InProcessGame& operator=(const InProcessGame&) = delete;
};

// One build as the level select's worker makes it, timed from the thread's start to its join.
void levelBuild(benchmark::State& state, const std::string& levelName) {
  const InProcessGame game;
  bool built = true;
  for (auto _ : state) {
    engine::Ptr<bsk::LevelLayer> level;
    const auto start = std::chrono::steady_clock::now();
    std::thread worker([&level, &levelName] {
      engine::SpriteFrameCache::instance().removeSpriteFrames();
      engine::TextureCache::instance().removeAllTextures();
      level = bsk::LevelRegistry::instance().create(levelName);
    });
    worker.join();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    built = built && level;
    level.reset();  // the level goes on the main thread, outside the timing
  }
  if (!built) state.SkipWithError(("the registry did not build " + levelName).c_str());
}

void registerAll() {
  benchmark::RegisterBenchmark("LevelBuild/Level01", [](benchmark::State& state) { levelBuild(state, "Level01"); })
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(10);
  for (const ScreenCase& screen : screenCases()) {
    for (const char* mode : {"headless", "offscreen"}) {
      benchmark::RegisterBenchmark((std::string("Frame/") + screen.name + "/" + mode).c_str(),
                                   [&screen, mode](benchmark::State& state) { runScreen(state, screen, mode); })
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond)
          ->Iterations(3);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerAll();
  return bench::runRegisteredBenchmarks(argc, argv);
}
