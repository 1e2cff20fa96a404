#pragma once
// Push notifications on this machine: none arrive.
// Calls are logged to "push.jsonl" in the data folder (see ServiceLog: nothing when unavailable,
// "failed": true when failing); nothing else happens. Lines:
// {"call":"start","launchOptions":[keys]}, {"call":"register","types":mask},
// {"call":"deviceToken","bytes":n}, {"call":"resetBadge"}, {"call":"shutDown"}; option values and
// the token itself are not written.

#include <filesystem>

#include "engine/services/PushNotifications.h"
#include "engine/services/ServiceConfig.h"
#include "engine/services/ServiceLog.h"

namespace engine {

class LocalPushNotifications : public PushNotifications {
 public:
  LocalPushNotifications(std::filesystem::path dataFolder, ServiceConfig config = {})
      : config_(config), log_(std::move(dataFolder) / "push.jsonl") {}

  void start(const ServiceParameters& launchOptions) override;
  void registerForNotifications(unsigned typeMask) override;
  void setDeviceToken(const std::vector<uint8_t>& token) override;
  void resetBadge() override;
  void shutDown() override;

 private:
  ServiceConfig config_;
  ServiceLog log_;
};

}  // namespace engine
