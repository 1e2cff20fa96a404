#pragma once
// The call log of a local stand-in: one JSON object per line in a file of the data folder,
// each with the wall-clock "time" (seconds since 1970) and the "call" it records.
// A log grows to at most kMaxBytes: the line that would pass it first moves the log to
// "<name>.1" (replacing the one before), so a log and its predecessor hold the latest calls
// and never more than twice that.
// Thread-safe. Secrets (keys, tokens) are never handed to it.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/services/ServiceConfig.h"

namespace engine {

class ServiceLog {
 public:
  // About a thousand launches of the busiest log.
  static constexpr uintmax_t kDefaultMaxBytes = 256 * 1024;

  explicit ServiceLog(std::filesystem::path file, uintmax_t maxBytes = kDefaultMaxBytes)
      : file_(std::move(file)), maxBytes_(maxBytes) {}

  // `fields` (an object, or null) are added after "time" and "call".
  void write(std::string_view call);
  void write(std::string_view call, nlohmann::json fields);
  // As a stand-in in `mode` records an accepted call: nothing when unavailable, marked
  // "failed": true when failing.
  void writeFor(ServiceMode mode, std::string_view call);
  void writeFor(ServiceMode mode, std::string_view call, nlohmann::json fields);
  const std::filesystem::path& file() const { return file_; }
  // "<file>.1": the log before the last rotation.
  std::filesystem::path previousFile() const;

 private:
  void rotateBefore(size_t lineBytes);

  std::filesystem::path file_;
  uintmax_t maxBytes_;
  std::mutex mutex_;
};

}  // namespace engine
