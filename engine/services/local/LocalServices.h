#pragma once
// Builds every local stand-in over one data folder, each with its own behaviour settings
// (to be filled from the game's settings; the defaults make everything work).

#include <filesystem>
#include <string>

#include "engine/platform/UrlOpener.h"
#include "engine/services/ServiceConfig.h"
#include "engine/services/Services.h"
#include "engine/services/local/LocalGameCenter.h"
#include "engine/services/local/LocalSocialClient.h"

namespace engine {

struct LocalServicesConfig {
  LocalGameCenterConfig gameCenter;
  ServiceConfig analytics;
  LocalSocialConfig social;
  ServiceConfig push;
  ServiceConfig crossPromotion;
  ServiceConfig offerWall;
  ServiceConfig installAttribution;
  ServiceConfig conversionTracking;
};

// `opener` opens the social network's dialogs (the system opener in the game).
Services makeLocalServices(const std::filesystem::path& dataFolder, std::string socialAppId,
                           Ptr<UrlOpener> opener, const LocalServicesConfig& config = {});

}  // namespace engine
