/*
 * Keeps the length of each added frame in memory and, while a log is open, also writes a
 * tab-separated line for it. The statistics are worked out on demand from the kept values, so they
 * do not depend on the log.
 */
#include "engine/app/FrameTimes.h"

#include <algorithm>
#include <cinttypes>

namespace engine {

FrameTimes::~FrameTimes() {
  if (log_) std::fclose(log_);
}

bool FrameTimes::openLog(const std::filesystem::path& file) {
  // A second call closes the earlier log first. If the new file cannot be opened, log_ is null and
  // add() only keeps the times.
  if (log_) std::fclose(log_);
  log_ = std::fopen(file.c_str(), "w");
  if (!log_) return false;
  std::fputs("# frame\tbegin_us\tus\tuploads\tupload_bytes\tscene\n", log_);
  return true;
}

void FrameTimes::add(const FrameTime& frame) {
  micros_.push_back(static_cast<float>(frame.micros));
  if (!log_) return;
  const auto begin = std::chrono::duration_cast<std::chrono::microseconds>(frame.begin.time_since_epoch()).count();
  std::fprintf(log_, "%ld\t%lld\t%.1f\t%" PRIu64 "\t%" PRIu64 "\t%s\n", frame.frame, static_cast<long long>(begin),
               frame.micros, frame.uploads, frame.uploadBytes, frame.scene.empty() ? "-" : frame.scene.c_str());
  // Line by line, so that a run that ends abruptly leaves its frames behind.
  std::fflush(log_);
}

double FrameTimes::medianMicros() const {
  if (micros_.empty()) return 0;
  // nth_element reorders its input, so it gets a copy.
  std::vector<float> sorted = micros_;
  const size_t middle = sorted.size() / 2;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(middle), sorted.end());
  double median = sorted[middle];
  // With an even count the other middle value is the largest one before middle: 4, 1, 3, 2 gives 3
  // and 2, so 2.5.
  if (sorted.size() % 2 == 0) {
    median = (median + *std::max_element(sorted.begin(), sorted.begin() + static_cast<long>(middle))) / 2;
  }
  return median;
}

double FrameTimes::maximumMicros() const {
  return micros_.empty() ? 0 : *std::max_element(micros_.begin(), micros_.end());
}

std::string FrameTimes::summary() const {
  char text[128];
  std::snprintf(text, sizeof text, "%zu frames, median %.1f us, max %.1f us", count(), medianMicros(),
                maximumMicros());
  return text;
}

}  // namespace engine
