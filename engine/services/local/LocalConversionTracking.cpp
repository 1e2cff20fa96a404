/*
 * Logs opened addresses and conversions, leaving the service mode to writeFor().
 */
#include "engine/services/local/LocalConversionTracking.h"

#include <nlohmann/json.hpp>

namespace engine {

bool LocalConversionTracking::handleOpenUrl(std::string_view url) {
  const size_t colon = url.find(':');
  const std::string_view scheme = colon == std::string_view::npos ? std::string_view() : url.substr(0, colon);
  log_.writeFor(config_.mode, "openUrl", {{"scheme", scheme}});
  // False lets the caller offer the address to another handler.
  return false;
}

void LocalConversionTracking::reportConversion(const ServiceParameters& extra) {
  log_.writeFor(config_.mode, "conversion", {{"extra", extra}});
}

}  // namespace engine
