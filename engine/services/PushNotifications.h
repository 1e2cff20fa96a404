#pragma once
// The push-notification client. Main thread; nothing is answered back.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/ServiceParameters.h"

namespace engine {

// Kinds of notification to register for (a mask).
enum class PushType : unsigned { Badge = 1, Sound = 2, Alert = 4 };
constexpr unsigned kAllPushTypes = 7;  // badge, sound and alert

class PushNotifications : public Ref {
 public:
  // `launchOptions`: what the game was launched with (a notification's payload, say).
  virtual void start(const ServiceParameters& launchOptions) = 0;
  virtual void registerForNotifications(unsigned typeMask) = 0;
  virtual void setDeviceToken(const std::vector<uint8_t>& token) = 0;
  virtual void resetBadge() = 0;
  virtual void shutDown() = 0;
};

}  // namespace engine
