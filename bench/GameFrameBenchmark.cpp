// Frames of the game's screens and mini-games, run by the real launcher: headless (update
// only) and offscreen on Mesa (update and draw). Each case runs the launcher twice, for a short
// and a long run of the same start, and reports the difference divided by the extra frames, so
// the start-up and the asset loading fall out and the figure is the cost of one frame.
//
// A case reaches its screen as a player's run does (the splash first, then the main screen),
// or through the launcher's options for a level select at an item or a mini-game.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kExtraFrames = 600;

struct ScreenCase {
  const char* name;
  int settleFrames;                // frames until the screen is up and running
  std::vector<std::string> args;   // launcher options that reach it
  std::string script;              // input by frame (frames counted from the start)
};

const std::vector<ScreenCase>& screenCases() {
  static const std::vector<ScreenCase> cases = {
      {"Splash", 30, {}, ""},
      {"MainScreen", 120, {}, ""},
      {"SelectLevelScreen", 120, {"--launch-level", "1"}, ""},
  };
  return cases;
}

fs::path scratchFolder() {
  static const fs::path folder = [] {
    fs::path path = fs::temp_directory_path() / ("bsk-bench-" + std::to_string(::getpid()));
    fs::create_directories(path);
    return path;
  }();
  return folder;
}

// Runs the launcher without a shell; answers whether it exited 0.
bool runLauncher(std::vector<std::string> args) {
  args.insert(args.begin(), BSK_EXECUTABLE);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> launchArgs(const ScreenCase& screen, const std::string& mode, int frames) {
  const fs::path data = scratchFolder() / (std::string(screen.name) + "-" + mode);
  std::vector<std::string> args = {"--" + mode, "--device", "tablet", "--data-dir", data.string(),
                                   "--resources", BSK_RESOURCES, "--frames", std::to_string(frames)};
  if (!screen.script.empty()) {
    const fs::path script = scratchFolder() / (std::string(screen.name) + ".script");
    std::ofstream(script) << screen.script;
    args.insert(args.end(), {"--script", script.string()});
  }
  args.insert(args.end(), screen.args.begin(), screen.args.end());
  return args;
}

double secondsOf(const std::vector<std::string>& args, bool& ok) {
  const auto start = std::chrono::steady_clock::now();
  ok = runLauncher(args) && ok;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void runScreen(benchmark::State& state, const ScreenCase& screen, const std::string& mode) {
  // A first run makes the profile, so every timed run starts from the same stored state.
  bool ok = true;
  secondsOf(launchArgs(screen, mode, screen.settleFrames), ok);
  for (auto _ : state) {
    const double shortRun = secondsOf(launchArgs(screen, mode, screen.settleFrames), ok);
    const double longRun = secondsOf(launchArgs(screen, mode, screen.settleFrames + kExtraFrames), ok);
    state.SetIterationTime(std::max(0.0, longRun - shortRun) / kExtraFrames);
  }
  if (!ok) state.SkipWithError("the launcher failed (offscreen needs Mesa)");
}

void registerAll() {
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
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(scratchFolder(), ignored);
  return 0;
}
