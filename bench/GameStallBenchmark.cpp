// Frames that stall: the longest frame of a screen's first frames against that screen's median
// frame, read from real offscreen runs of the launcher (tablet) paced at 60 frames a second as a
// window paces them (`--real-time`), so that the level builder and the texture uploads get the
// real time a player's wait gives them.
//
// Each case runs five times per launcher (BSK_BENCH_RUNS sets another count) (launchers side by side: bench/LauncherRuns.h), the
// launchers taking turns. A frame's time is its fastest over the runs: the frames of a run are
// the same frames in every run (the game steps a fixed 1/60 s), so a frame that the busy machine
// made long once falls out, and one that always works long (an upload, a build) stays.
// Counters per launcher: "max_ms" and "median_ms" (the screen's median), "ratio" (max over
// median; the target is 2 at most), "worst_at" (the longest frame's place among the frames looked
// at, 0 the first), "uploads" and "upload_mb", the textures and bytes uploaded during the frames
// looked at (the target is none).
//
// Cases:
//   MainScreen            every frame of the main screen after the splash;
//   LevelStart/LevelNN    each level chosen on the level select: its fade and first second,
//                         against its own frames' median;
//   BadgeBanner           Level01 from the level select, its first pop earning the accumulated
//                         badge: the banner's whole show.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/LauncherRuns.h"

namespace {

namespace fs = std::filesystem;

int runCount() {
  const char* set = std::getenv("BSK_BENCH_RUNS");
  const int runs = set ? std::atoi(set) : 0;
  return runs > 0 ? runs : 5;
}
constexpr int kTapFrame = 150;         // the level select is up and idle
constexpr int kLevelWindowFrames = 90;  // the 0.5 s fade and the first second
constexpr int kBannerFrames = 420;     // grow, shine, 4.5 s, shrink, with room

struct StallCase {
  std::string name;
  std::vector<std::string> args;
  std::string script;
  int frames;
  std::string screen;  // the scene label of the screen whose frames count
  int windowFrom;      // the first frame looked at; -1: the screen's first frame
  int windowFrames;    // how many; 0: every frame of the screen from there
};

// Three stars on thirteen levels (39 stars: every level of the level select is open), the first launch
// done, Level01 one point short of its accumulated badge, the level select at `item`. A played
// level's record holds its score counter, as the game writes it on the first entry; the other
// levels have no record, so their entries are first plays (help shown, record written).
std::string profileKeys(int item) {
  std::string keys = "<key>FirstLaunch</key><false/><key>SelectedLevelNumber</key><integer>" +
                     std::to_string(item) + "</integer><key>Levels</key><dict>";
  for (const char* level : {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "13", "14"}) {
    keys += std::string("<key>Level") + level + "</key><dict><key>Stars</key><integer>3</integer>"
            "<key>BestScore</key><integer>100</integer>" +
            "<key>ScoreCounter</key><integer>" + (std::string(level) == "01" ? "2499" : "0") +
            "</integer></dict>";
  }
  return keys + "</dict>";
}

std::string tapBox() {
  return std::to_string(kTapFrame) + " down 1 512 384\n" + std::to_string(kTapFrame + 4) + " up 1 512 384\n";
}

// Taps on the tablet's 2 x 2 and 3 x 2 grid slots of Level01 (points from the top-left), one
// every 4 frames from `from`.
std::string gridTaps(int from, int until) {
  constexpr float kWidth = 1024, kHeight = 768, kStepX = 122.88f, kStepY = 138.24f;
  std::vector<std::pair<float, float>> slots;
  for (const auto& [columns, rows] : {std::pair{2, 2}, std::pair{3, 2}}) {
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        const float up = kHeight / 2 - kStepY * float(rows - 1) / 2 + kStepY * float(r);
        slots.emplace_back(kWidth / 2 - kStepX * float(columns - 1) / 2 + kStepX * float(c), kHeight - up);
      }
    }
  }
  std::ostringstream script;
  size_t next = 0;
  for (int frame = from; frame < until; frame += 4, ++next) {
    const auto [x, y] = slots[next % slots.size()];
    script << frame << " down 1 " << x << ' ' << y << '\n' << frame + 1 << " up 1 " << x << ' ' << y << '\n';
  }
  return script.str();
}

// Each level and its item on the level select.
std::vector<std::pair<std::string, int>> levelItems() {
  static constexpr int kItemOfLevel[24] = {0, 2, 4, 10, 8, 1, 5, 6, 11, 3, 16, 7, 13, 17, 15, 20, 12, 14, 18, 19, 23, 24, 21, 25};
  std::vector<std::pair<std::string, int>> out;
  for (int level = 1; level <= 24; ++level)
    out.emplace_back((level < 10 ? "Level0" : "Level") + std::to_string(level), kItemOfLevel[level - 1]);
  return out;
}

std::vector<StallCase> stallCases() {
  std::vector<StallCase> cases;
  cases.push_back({"MainScreen", {}, "", 90 + 240, "MainScreen", -1, 0});
  // The hand-over comes 1.0 s after the release, and the fade lasts 0.5 s.
  const int levelStart = kTapFrame + 4 + 60;
  for (const auto& [level, item] : levelItems()) {
    cases.push_back({std::string("LevelStart/") + level, {"--launch-level", std::to_string(item)}, tapBox(),
                     levelStart + kLevelWindowFrames + 180, level, -1, kLevelWindowFrames});
  }
  const int playFrom = levelStart + 35;
  cases.push_back({"BadgeBanner", {"--launch-level", "0"}, tapBox() + gridTaps(playFrom, playFrom + kBannerFrames),
                   playFrom + kBannerFrames + 60, "Level01", playFrom, kBannerFrames});
  return cases;
}

struct Figures {
  double maxMicros = 0, medianMicros = 0;
  long worstAt = 0;  // frames after the first one looked at
  uint64_t uploads = 0, uploadBytes = 0;
  bool ok = false;
};

// The frames of one launcher's runs, each frame its fastest.
Figures figuresOf(const StallCase& c, const std::vector<std::vector<bench::LoggedFrame>>& runs) {
  Figures out;
  if (runs.empty() || runs.front().size() < size_t(c.frames)) return out;
  std::vector<bench::LoggedFrame> frames = runs.front();
  for (const auto& run : runs) {
    if (run.size() != frames.size()) return out;
    for (size_t i = 0; i < run.size(); ++i) frames[i].micros = std::min(frames[i].micros, run[i].micros);
  }
  auto ofScreen = [&](const bench::LoggedFrame& f) { return f.scene == c.screen || f.scene == c.screen + "+fade"; };
  std::vector<double> screen;
  for (const auto& f : frames)
    if (f.scene == c.screen) screen.push_back(f.micros);
  long first = c.windowFrom;
  for (const auto& f : frames) {
    if (first >= 0) break;
    if (ofScreen(f)) first = f.frame;
  }
  if (first < 0 || screen.empty()) return out;
  for (const auto& f : frames) {
    if (!ofScreen(f) || f.frame < first || (c.windowFrames > 0 && f.frame >= first + c.windowFrames)) continue;
    if (f.micros > out.maxMicros) {
      out.maxMicros = f.micros;
      out.worstAt = f.frame - first;
    }
    out.uploads += f.uploads;
    out.uploadBytes += f.uploadBytes;
  }
  out.medianMicros = bench::median(screen);
  out.ok = true;
  return out;
}

void runCase(benchmark::State& state, const StallCase& c) {
  const std::vector<bench::Launcher> launchers = bench::launchers(BSK_EXECUTABLE, BSK_RESOURCES);
  std::map<std::string, std::vector<std::vector<bench::LoggedFrame>>> runs;
  bool ok = true;
  double seconds = 0;
  for (auto _ : state) {
    for (int run = 0; run < runCount(); ++run) {
      for (const bench::Launcher& launcher : launchers) {
        const fs::path folder = bench::scratchFolder() / (c.name + "-" + launcher.label);
        fs::remove_all(folder);
        bench::writeProfile(folder / "data", profileKeys(0));
        const fs::path times = folder / "frames.tsv";
        std::vector<std::string> args = {"--offscreen", "--real-time", "--device", "tablet", "--data-dir",
                                         (folder / "data").string(), "--resources", launcher.resources,
                                         "--frames", std::to_string(c.frames), "--frame-times", times.string()};
        if (!c.script.empty()) {
          std::ofstream(folder / "input.script") << c.script;
          args.insert(args.end(), {"--script", (folder / "input.script").string()});
        }
        args.insert(args.end(), c.args.begin(), c.args.end());
        const bench::LauncherRun done = bench::runLauncher(launcher.executable, args);
        ok = done.ok && ok;
        seconds += done.seconds;
        runs[launcher.label].push_back(bench::readFrameTimes(times));
      }
    }
    state.SetIterationTime(seconds);
  }
  for (const bench::Launcher& launcher : launchers) {
    const Figures f = figuresOf(c, runs[launcher.label]);
    ok = ok && f.ok;
    state.counters[bench::counterName(launchers, launcher, "max_ms")] = f.maxMicros / 1000;
    state.counters[bench::counterName(launchers, launcher, "median_ms")] = f.medianMicros / 1000;
    state.counters[bench::counterName(launchers, launcher, "ratio")] =
        f.medianMicros > 0 ? f.maxMicros / f.medianMicros : 0;
    state.counters[bench::counterName(launchers, launcher, "worst_at")] = double(f.worstAt);
    state.counters[bench::counterName(launchers, launcher, "uploads")] = double(f.uploads);
    state.counters[bench::counterName(launchers, launcher, "upload_mb")] = double(f.uploadBytes) / 1e6;
  }
  if (!ok) state.SkipWithError("a launcher failed or its frames were missing (offscreen needs Mesa)");
}

}  // namespace

int main(int argc, char** argv) {
  for (const StallCase& c : stallCases()) {
    benchmark::RegisterBenchmark(("Stall/" + c.name).c_str(), [c](benchmark::State& state) { runCase(state, c); })
        ->UseManualTime()
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
  }
  return bench::runRegisteredBenchmarks(argc, argv);
}
