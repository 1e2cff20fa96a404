/*
 * Turns analytics calls into Call records and appends them to one list through record(). That list
 * is guarded by mutex_, and readers get copies, so a test can inspect a result while other threads
 * go on logging.
 */
#include "engine/services/fake/RecordingAnalytics.h"

namespace engine {

// The key parameter is unnamed and dropped here.
void RecordingAnalytics::start(std::string_view) { record({Kind::Start, {}, {}, false, {}, {}}); }

void RecordingAnalytics::logEvent(std::string_view name, const ServiceParameters& parameters, bool timed) {
  record({Kind::Event, std::string(name), parameters, timed, {}, {}});
}

void RecordingAnalytics::endTimedEvent(std::string_view name, const ServiceParameters& parameters) {
  record({Kind::EndTimedEvent, std::string(name), parameters, false, {}, {}});
}

void RecordingAnalytics::logError(std::string_view name, std::string_view message,
                                  const CrashReport& exception) {
  // Of the exception, the record takes the name alone.
  record({Kind::Error, std::string(name), {}, false, std::string(message), exception.name});
}

// Returns by value: a reference would be read after the guard has let go of the lock.
std::vector<RecordingAnalytics::Call> RecordingAnalytics::calls() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return calls_;
}

std::vector<std::string> RecordingAnalytics::names(Kind kind) const {
  std::lock_guard<std::mutex> guard(mutex_);
  std::vector<std::string> out;
  for (const Call& c : calls_) {
    if (c.kind == kind) out.push_back(c.name);
  }
  return out;
}

void RecordingAnalytics::clear() {
  std::lock_guard<std::mutex> guard(mutex_);
  calls_.clear();
}

// Takes the lock itself, so a caller must not hold mutex_; std::mutex is not recursive.
void RecordingAnalytics::record(Call call) {
  std::lock_guard<std::mutex> guard(mutex_);
  calls_.push_back(std::move(call));
}

}  // namespace engine
