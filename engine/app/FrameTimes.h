#pragma once
// The wall-clock times of a run's frames, taken by the frame driver around each tick: the
// script, the director's step (update and draw, and the GL work finished when the launcher
// asks for it) and the captures. Kept for the run's median and maximum; with a log file, one
// line per frame is written as the frame ends, so a script can read a run that stopped early.
//
// The log is tab-separated text. A first line starting with '#' names the columns:
//   frame     the frame number, from 0
//   begin_us  when the frame began, microseconds of the monotonic clock (CLOCK_MONOTONIC,
//             the clock a script's own monotonic timer reads)
//   us        the frame's length in microseconds
//   uploads   textures uploaded to GL during the frame, and their bytes (upload_bytes)
//   scene     the running scene's class, or for a plain scene the class of its first child (the
//             screen layer); "-" with no scene; a trailing "+fade" while a fade runs
// Main thread.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct FrameTime {
  long frame = 0;
  std::chrono::steady_clock::time_point begin;
  double micros = 0;
  uint64_t uploads = 0;
  uint64_t uploadBytes = 0;
  std::string scene;
};

class FrameTimes {
 public:
  FrameTimes() = default;
  ~FrameTimes();
  FrameTimes(const FrameTimes&) = delete;
  FrameTimes& operator=(const FrameTimes&) = delete;

  // Starts the log; false (and no log) when the file cannot be written.
  bool openLog(const std::filesystem::path& file);
  bool logging() const { return log_ != nullptr; }

  void add(const FrameTime& frame);
  size_t count() const { return micros_.size(); }
  // Over every frame added; 0 with none.
  double medianMicros() const;
  double maximumMicros() const;
  // "N frames, median M us, max X us".
  std::string summary() const;

 private:
  std::vector<float> micros_;
  std::FILE* log_ = nullptr;
};

}  // namespace engine
