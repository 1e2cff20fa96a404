#pragma once
// Analytics written to "analytics.jsonl" in the data folder, one JSON object per call:
//   {"call":"start","version":...}
//   {"call":"event","name":..., "timed":bool, "parameters":{...}}
//   {"call":"endTimedEvent","name":..., "open":bool, "seconds":s, "parameters":{...}}
//   {"call":"error","name":..., "message":..., "exception":..., "reason":..., "callStack":[...]}
// plus "time" on each line. "parameters" only when there are some; "open" tells whether a
// timed event of that name was open (its "seconds" only then). The API key is never written.
// Unavailable or failing: nothing is written.

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/services/Analytics.h"
#include "engine/services/ServiceConfig.h"
#include "engine/services/ServiceLog.h"

namespace engine {

class LocalAnalytics : public Analytics {
 public:
  static constexpr const char* kVersion = "1.0-local";

  LocalAnalytics(std::filesystem::path dataFolder, ServiceConfig config = {});

  void start(std::string_view apiKey) override;
  void logEvent(std::string_view name, const ServiceParameters& parameters = {}, bool timed = false) override;
  void endTimedEvent(std::string_view name, const ServiceParameters& parameters = {}) override;
  void logError(std::string_view name, std::string_view message, const CrashReport& exception) override;
  std::string version() const override { return kVersion; }

  const std::filesystem::path& logFile() const { return log_.file(); }

 private:
  bool accepting() const;

  ServiceConfig config_;
  ServiceLog log_;
  mutable std::mutex mutex_;
  bool started_ = false;
  std::map<std::string, std::chrono::steady_clock::time_point, std::less<>> openEvents_;
};

}  // namespace engine
