/*
 * Reduces each push call to a small log entry, passing config_.mode along to settle how it is
 * written.
 */
#include "engine/services/local/LocalPushNotifications.h"

#include <nlohmann/json.hpp>

namespace engine {

void LocalPushNotifications::start(const ServiceParameters& launchOptions) {
  // Made an array explicitly, so that empty launch options log as [] and not as null.
  nlohmann::json keys = nlohmann::json::array();
  for (const auto& [key, value] : launchOptions) keys.push_back(key);
  log_.writeFor(config_.mode, "start", {{"launchOptions", keys}});
}

void LocalPushNotifications::registerForNotifications(unsigned typeMask) {
  log_.writeFor(config_.mode, "register", {{"types", typeMask}});
}

// A token of 32 bytes is logged as the number 32.
void LocalPushNotifications::setDeviceToken(const std::vector<uint8_t>& token) {
  log_.writeFor(config_.mode, "deviceToken", {{"bytes", token.size()}});
}

void LocalPushNotifications::resetBadge() { log_.writeFor(config_.mode, "resetBadge"); }

void LocalPushNotifications::shutDown() { log_.writeFor(config_.mode, "shutDown"); }

}  // namespace engine
