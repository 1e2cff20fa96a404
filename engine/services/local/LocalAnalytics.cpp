/*
 * Writes analytics calls to a log file once start() has been accepted, and drops them before that.
 * The public calls take mutex_, which covers both the started flag and the table of open timed
 * events, and then check accepting(). Timed events are paired by name: logEvent() notes the
 * starting moment, endTimedEvent() looks it up for the duration.
 */
#include "engine/services/local/LocalAnalytics.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

constexpr const char* kLogFile = "analytics.jsonl";

nlohmann::json withParameters(nlohmann::json fields, const ServiceParameters& parameters) {
  // The string map becomes a JSON object; an empty one adds no key.
  if (!parameters.empty()) fields["parameters"] = parameters;
  return fields;
}

}  // namespace

LocalAnalytics::LocalAnalytics(std::filesystem::path dataFolder, ServiceConfig config)
    : config_(config), log_(std::move(dataFolder) / kLogFile) {}

// Reads started_ without locking, so the caller must hold mutex_.
bool LocalAnalytics::accepting() const { return started_ && config_.mode == ServiceMode::Working; }

void LocalAnalytics::start(std::string_view apiKey) {
  std::lock_guard<std::mutex> guard(mutex_);
  // A second start or an empty key changes nothing, so "start" is logged at most once per object.
  if (started_ || apiKey.empty() || config_.mode != ServiceMode::Working) return;
  started_ = true;
  log_.write("start", {{"version", kVersion}});
}

void LocalAnalytics::logEvent(std::string_view name, const ServiceParameters& parameters, bool timed) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (!accepting()) return;
  // Logging an open name again restarts its clock. The steady clock keeps durations right when the
  // wall clock is changed.
  if (timed) openEvents_.insert_or_assign(std::string(name), std::chrono::steady_clock::now());
  log_.write("event", withParameters({{"name", name}, {"timed", timed}}, parameters));
}

void LocalAnalytics::endTimedEvent(std::string_view name, const ServiceParameters& parameters) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (!accepting()) return;
  nlohmann::json fields = {{"name", name}, {"open", false}};
  if (auto open = openEvents_.find(name); open != openEvents_.end()) {
    fields["open"] = true;
    fields["seconds"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - open->second).count();
    // Removed once ended, so ending the same name again logs "open": false without "seconds".
    openEvents_.erase(open);
  }
  log_.write("endTimedEvent", withParameters(std::move(fields), parameters));
}

void LocalAnalytics::logError(std::string_view name, std::string_view message, const CrashReport& exception) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (!accepting()) return;
  log_.write("error", {{"name", name},
                       {"message", message},
                       {"exception", exception.name},
                       {"reason", exception.reason},
                       {"callStack", exception.callStack}});
}

}  // namespace engine
