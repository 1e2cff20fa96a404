#pragma once
// The call log of a local stand-in: one JSON object per line in a file of the data folder,
// each with the wall-clock "time" (seconds since 1970) and the "call" it records.
// Thread-safe. Secrets (keys, tokens) are never handed to it.

#include <filesystem>
#include <mutex>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/services/ServiceConfig.h"

namespace engine {

class ServiceLog {
 public:
  explicit ServiceLog(std::filesystem::path file) : file_(std::move(file)) {}

  // `fields` (an object, or null) are added after "time" and "call".
  void write(std::string_view call);
  void write(std::string_view call, nlohmann::json fields);
  // As a stand-in in `mode` records an accepted call: nothing when unavailable, marked
  // "failed": true when failing.
  void writeFor(ServiceMode mode, std::string_view call);
  void writeFor(ServiceMode mode, std::string_view call, nlohmann::json fields);
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  std::mutex mutex_;
};

}  // namespace engine
