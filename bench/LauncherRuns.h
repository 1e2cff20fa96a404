#pragma once
// What the game benchmarks share: runs of the real launcher (no shell, output dropped) in a
// scratch folder of the benchmark's own, and the frame-times log those runs write
// (`--frame-times`, one line per frame: engine/app/FrameTimes.h).
//
// Side by side: BSK_BENCH_LAUNCHERS="label=executable=resources,..." names the launchers to
// compare (e.g. a build from before a change and one after); benchmarks that take it run them
// alternately and report each one's figures under its label. Unset, the launcher built beside
// the benchmark runs alone, labelled "this".

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

namespace fs = std::filesystem;

// Made on first use, removed by removeScratchFolder().
inline fs::path scratchFolder() {
  static const fs::path folder = [] {
    fs::path path = fs::temp_directory_path() / ("bsk-bench-" + std::to_string(::getpid()));
    fs::create_directories(path);
    return path;
  }();
  return folder;
}

inline void removeScratchFolder() {
  std::error_code ignored;
  fs::remove_all(scratchFolder(), ignored);
}

struct Launcher {
  std::string label;
  std::string executable;
  std::string resources;
};

inline std::vector<Launcher> launchers(const std::string& executable, const std::string& resources) {
  const char* listed = std::getenv("BSK_BENCH_LAUNCHERS");
  if (!listed || !*listed) return {{"this", executable, resources}};
  std::vector<Launcher> out;
  std::istringstream entries(listed);
  for (std::string entry; std::getline(entries, entry, ',');) {
    std::istringstream parts(entry);
    Launcher l;
    if (std::getline(parts, l.label, '=') && std::getline(parts, l.executable, '=') && std::getline(parts, l.resources))
      out.push_back(l);
  }
  return out;
}

// A counter's name for one launcher's figure: "ratio" alone, or "base_ratio" side by side.
inline std::string counterName(const std::vector<Launcher>& all, const Launcher& one, const std::string& what) {
  return all.size() == 1 ? what : one.label + "_" + what;
}

struct LauncherRun {
  bool ok = false;                                // exited 0
  std::chrono::steady_clock::time_point spawned;  // just before the process was made
  double seconds = 0;                             // from then to its exit
  double cpuSeconds = 0;                          // user and system time of the process and its threads
};

// Runs `executable` with `args`; stdout and stderr go to /dev/null.
inline LauncherRun runLauncher(const std::string& executable, std::vector<std::string> args) {
  args.insert(args.begin(), executable);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  LauncherRun run;
  run.spawned = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  rusage usage{};
  const bool waited = wait4(pid, &status, 0, &usage) == pid;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - run.spawned).count();
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  run.ok = waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// A stored profile to start from: `keys` is property-list XML of the "Default" profile's keys.
inline void writeProfile(const fs::path& dataFolder, const std::string& keys) {
  fs::create_directories(dataFolder);
  std::ofstream(dataFolder / "UserDefaults.plist")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>ManagerProfile</key>"
         "<dict><key>Default</key><dict>"
      << keys << "</dict></dict></dict></plist>\n";
}

struct LoggedFrame {
  long frame = 0;
  int64_t beginMicros = 0;  // monotonic clock
  double micros = 0;
  uint64_t uploads = 0;
  uint64_t uploadBytes = 0;
  std::string scene;
};

inline std::vector<LoggedFrame> readFrameTimes(const fs::path& file) {
  std::vector<LoggedFrame> frames;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    LoggedFrame f;
    if (fields >> f.frame >> f.beginMicros >> f.micros >> f.uploads >> f.uploadBytes >> f.scene) frames.push_back(f);
  }
  return frames;
}

// When the frame ended, in seconds after `since`.
inline double secondsAfter(const LoggedFrame& frame, std::chrono::steady_clock::time_point since) {
  const double end = (double(frame.beginMicros) + frame.micros) * 1e-6;
  return end - std::chrono::duration<double>(since.time_since_epoch()).count();
}

inline double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A benchmark program's main after its benchmarks are registered: runs them, then removes the
// scratch folder.
inline int runRegisteredBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  removeScratchFolder();
  return 0;
}

}  // namespace bench
