/*
 * Decides from file times whether outputs can be kept, comparing each with the newest of the
 * sources and the running program.
 */
#include "tools/assets/Freshness.h"

#include <system_error>

namespace bsk::assets {

namespace fs = std::filesystem;

fs::file_time_type programTime() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // The minimum time loses to any later source time, leaving the decision to the sources.
  if (ec) return fs::file_time_type::min();
  const auto t = fs::last_write_time(self, ec);
  return ec ? fs::file_time_type::min() : t;
}

bool isCurrent(const std::vector<fs::path>& outputs, const std::vector<fs::path>& sources) {
  std::error_code ec;
  auto newestSource = programTime();
  for (const fs::path& s : sources) {
    const auto t = fs::last_write_time(s, ec);
    if (ec) return false;
    if (t > newestSource) newestSource = t;
  }
  for (const fs::path& o : outputs) {
    const auto t = fs::last_write_time(o, ec);
    if (ec || t < newestSource) return false;
  }
  // With no outputs the loop proves nothing, so the answer is false.
  return !outputs.empty();
}

}  // namespace bsk::assets
