// Launch: from the moment the launcher's process is made to the end of the splash's first frame,
// offscreen on the tablet (the frame's GL work finished, its end read from the frame-times log on
// the monotonic clock the benchmark reads too), next to a whole `--headless --frames 1` run, which
// loads and steps the same frame without GL.
//
// Each row runs its launch ten times per launcher (launchers side by side and taking turns:
// bench/LauncherRuns.h) and reports the median in seconds ("median_s"); "max_s" is the slowest
// run, and "cpu_s" the median of the whole process's user and system time, which a busy machine
// stretches less than the wall clock. The profile is past its first launch, so no intro is
// involved.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/LauncherRuns.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 10;

enum class LaunchKind { FirstSplashFrame, HeadlessOneFrame };

struct LaunchFigures {
  double seconds = -1;  // from the spawn to the measured point; negative when the run failed
  double cpuSeconds = 0;
};

LaunchFigures launchOnce(const bench::Launcher& launcher, LaunchKind kind) {
  const fs::path folder = bench::scratchFolder() / ("launch-" + launcher.label);
  fs::remove_all(folder);
  bench::writeProfile(folder / "data", "<key>FirstLaunch</key><false/>");
  const fs::path times = folder / "frames.tsv";
  std::vector<std::string> args = {kind == LaunchKind::FirstSplashFrame ? "--offscreen" : "--headless",
                                   "--device", "tablet", "--data-dir", (folder / "data").string(),
                                   "--resources", launcher.resources, "--frames", "1"};
  if (kind == LaunchKind::FirstSplashFrame) args.insert(args.end(), {"--frame-times", times.string()});
  const bench::LauncherRun run = bench::runLauncher(launcher.executable, args);
  if (!run.ok) return {};
  if (kind == LaunchKind::HeadlessOneFrame) return {run.seconds, run.cpuSeconds};
  const std::vector<bench::LoggedFrame> frames = bench::readFrameTimes(times);
  if (frames.empty() || frames.front().frame != 0) return {};
  return {bench::secondsAfter(frames.front(), run.spawned), run.cpuSeconds};
}

void runLaunch(benchmark::State& state, LaunchKind kind) {
  const std::vector<bench::Launcher> launchers = bench::launchers(BSK_EXECUTABLE, BSK_RESOURCES);
  std::map<std::string, std::vector<double>> seconds, cpuSeconds;
  bool ok = true;
  double total = 0;
  for (auto _ : state) {
    for (int run = 0; run < kRuns; ++run) {
      for (const bench::Launcher& launcher : launchers) {
        const LaunchFigures f = launchOnce(launcher, kind);
        ok = ok && f.seconds >= 0;
        if (f.seconds < 0) continue;
        seconds[launcher.label].push_back(f.seconds);
        cpuSeconds[launcher.label].push_back(f.cpuSeconds);
        total += f.seconds;
      }
    }
    state.SetIterationTime(total / double(kRuns * launchers.size()));
  }
  for (const bench::Launcher& launcher : launchers) {
    const std::vector<double>& runs = seconds[launcher.label];
    state.counters[bench::counterName(launchers, launcher, "median_s")] = bench::median(runs);
    state.counters[bench::counterName(launchers, launcher, "max_s")] =
        runs.empty() ? 0 : *std::max_element(runs.begin(), runs.end());
    state.counters[bench::counterName(launchers, launcher, "cpu_s")] = bench::median(cpuSeconds[launcher.label]);
  }
  if (!ok) state.SkipWithError("a launch failed or wrote no first frame (offscreen needs Mesa)");
}

}  // namespace

int main(int argc, char** argv) {
  for (const auto& [name, kind] : {std::pair{"Launch/FirstSplashFrame/offscreen", LaunchKind::FirstSplashFrame},
                                   std::pair{"Launch/OneFrame/headless", LaunchKind::HeadlessOneFrame}}) {
    benchmark::RegisterBenchmark(name, [kind](benchmark::State& state) { runLaunch(state, kind); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  return bench::runRegisteredBenchmarks(argc, argv);
}
