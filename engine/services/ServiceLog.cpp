/*
 * Appends each service call to a file as a JSON line, moving the file aside before it would
 * outgrow its limit. One mutex covers both the size check and the append, so lines from several
 * threads cannot slip in between.
 */
#include "engine/services/ServiceLog.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/Json.h"

namespace engine {

namespace {
double secondsSince1970() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

void ServiceLog::write(std::string_view call) { write(call, nullptr); }

void ServiceLog::write(std::string_view call, nlohmann::json fields) {
  nlohmann::json line = nlohmann::json::object();
  line["time"] = secondsSince1970();
  line["call"] = call;
  if (fields.is_object()) {
    // Merged last: a field named "time" or "call" replaces the value set above.
    for (auto& [key, value] : fields.items()) line[key] = value;
  }
  std::lock_guard<std::mutex> guard(mutex_);
  rotateBefore(json::compact(line).size() + 1);
  json::appendLine(file_, line);
}

void ServiceLog::writeFor(ServiceMode mode, std::string_view call) { writeFor(mode, call, nullptr); }

std::filesystem::path ServiceLog::previousFile() const {
  std::filesystem::path previous = file_;
  previous += ".1";
  return previous;
}

void ServiceLog::rotateBefore(size_t lineBytes) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(file_, ec);
  // With a limit of 1000, 950 bytes plus a line of 60 rotates, plus 50 does not. A missing or
  // empty file stays, so an oversized line is still written.
  if (ec || size == 0 || size + lineBytes <= maxBytes_) return;
  std::filesystem::rename(file_, previousFile(), ec);
}

void ServiceLog::writeFor(ServiceMode mode, std::string_view call, nlohmann::json fields) {
  if (mode == ServiceMode::Unavailable) return;
  if (mode == ServiceMode::Failing) {
    if (!fields.is_object()) fields = nlohmann::json::object();
    fields["failed"] = true;
  }
  write(call, std::move(fields));
}

}  // namespace engine
