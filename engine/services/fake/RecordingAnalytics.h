#pragma once
// Test stand-in for the analytics client: keeps every call in memory, in order, whether
// or not start() came first. Thread-safe.

#include <mutex>
#include <string>
#include <vector>

#include "engine/services/Analytics.h"

namespace engine {

class RecordingAnalytics : public Analytics {
 public:
  enum class Kind { Start, Event, EndTimedEvent, Error };
  struct Call {
    Kind kind;
    std::string name;  // event or error name; empty for Start (the key is not kept)
    ServiceParameters parameters;
    bool timed = false;
    std::string message;        // errors
    std::string exceptionName;  // errors
    bool operator==(const Call&) const = default;
  };

  void start(std::string_view apiKey) override;
  void logEvent(std::string_view name, const ServiceParameters& parameters = {}, bool timed = false) override;
  void endTimedEvent(std::string_view name, const ServiceParameters& parameters = {}) override;
  void logError(std::string_view name, std::string_view message, const CrashReport& exception) override;
  std::string version() const override { return "1.0-test"; }

  std::vector<Call> calls() const;
  // The names of the calls of one kind, in order.
  std::vector<std::string> names(Kind kind) const;
  void clear();

 private:
  void record(Call call);
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
};

}  // namespace engine
