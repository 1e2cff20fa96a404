#pragma once
// The launcher's command line. Infrastructure for tests and players: the game itself reads no
// configuration of its own.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DeviceProfile.h"

namespace engine {

struct FrameFile {
  long frame = 0;
  std::filesystem::path file;
};

struct LaunchOptions {
  DeviceProfile device = DeviceProfile::tablet();
  bool hidpi = false;
  bool fullscreen = false;
  bool headless = false;   // no window, no GL, no audio device
  bool offscreen = false;  // real rendering without a window
  std::optional<long> frames;  // quit after this many frames
  std::filesystem::path dataDir;       // empty: the default data folder
  std::filesystem::path resourcesDir;  // empty: the one installed or built with the executable
  std::filesystem::path script;
  std::vector<FrameFile> screenshots;
  std::vector<FrameFile> dumps;
  std::optional<int> launchLevel;  // as if a local notification carried "LaunchLevelNumber"
  // Development: every random generator fixed from this seed, for a reproducible run.
  std::optional<uint32_t> seed;
  bool help = false;
  // Development only: the names of the debug screens a player never reaches.
  std::vector<std::string> developerScreens;
  // Development only: a monkey run (see Monkey.h) from this seed, headless, in a data folder
  // of its own; it ends after `monkeyEvents` events.
  std::optional<uint64_t> monkeySeed;
  long monkeyEvents = 10000;
  // A frame of a monkey run that has not returned after this long is a hang.
  long watchdogSeconds = 30;
  // Development only: each frame's time, one line per frame (see FrameTimes).
  std::filesystem::path frameTimes;
  // Development only: offscreen and headless frames paced at 60 a second, as a window runs
  // them, instead of as fast as they go (what other threads do meanwhile takes real time).
  bool realTime = false;

  // The device with the content scale the options ask for.
  DeviceProfile effectiveDevice() const { return device.withContentScale(hidpi ? 2.0f : 1.0f); }
};

struct LaunchOptionsResult {
  std::optional<LaunchOptions> options;
  std::string error;  // set when options is empty
};

LaunchOptionsResult parseLaunchOptions(const std::vector<std::string>& args);
std::string launchOptionsUsage();

}  // namespace engine
