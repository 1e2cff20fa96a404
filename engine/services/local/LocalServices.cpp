/*
 * Assembles the set of local services in one call, handing each the part of the configuration that
 * belongs to it. The services that take the data folder share the same one, so their file names
 * inside it must differ.
 */
#include "engine/services/local/LocalServices.h"

#include "engine/services/local/LocalAnalytics.h"
#include "engine/services/local/LocalConversionTracking.h"
#include "engine/services/local/LocalCrossPromotion.h"
#include "engine/services/local/LocalInstallAttribution.h"
#include "engine/services/local/LocalOfferWall.h"
#include "engine/services/local/LocalPushNotifications.h"
#include "engine/services/local/LocalShareSheets.h"

namespace engine {

// The folder is passed by reference because several services need it; the app id and opener are
// taken by value because one service consumes them.
Services makeLocalServices(const std::filesystem::path& dataFolder, std::string socialAppId,
                           Ptr<UrlOpener> opener, const LocalServicesConfig& config) {
  Services services;
  services.gameCenter = make<LocalGameCenter>(dataFolder, config.gameCenter);
  services.analytics = make<LocalAnalytics>(dataFolder, config.analytics);
  // Both moves empty their parameters, so neither may be used after this line.
  services.social =
      make<LocalSocialClient>(std::move(socialAppId), dataFolder, std::move(opener), config.social);
  services.shareSheets = make<LocalShareSheets>();
  services.push = make<LocalPushNotifications>(dataFolder, config.push);
  services.crossPromotion = make<LocalCrossPromotion>(dataFolder, config.crossPromotion);
  services.offerWall = make<LocalOfferWall>(dataFolder, config.offerWall);
  services.installAttribution = make<LocalInstallAttribution>(dataFolder, config.installAttribution);
  services.conversionTracking = make<LocalConversionTracking>(dataFolder, config.conversionTracking);
  return services;
}

}  // namespace engine
