#pragma once
// The outside services the game talks to, held together so the application can hand them
// on. Chosen at start-up: the local stand-ins (makeLocalServices) on a desktop, fakes in
// tests. A null member means the game runs without that service.

#include "engine/core/Ref.h"
#include "engine/services/Analytics.h"
#include "engine/services/ConversionTracking.h"
#include "engine/services/CrossPromotion.h"
#include "engine/services/GameCenter.h"
#include "engine/services/InstallAttribution.h"
#include "engine/services/OfferWall.h"
#include "engine/services/PushNotifications.h"
#include "engine/services/ShareSheets.h"
#include "engine/services/SocialClient.h"

namespace engine {

struct Services {
  Ptr<GameCenter> gameCenter;
  Ptr<Analytics> analytics;
  Ptr<SocialClient> social;
  Ptr<ShareSheets> shareSheets;
  Ptr<PushNotifications> push;
  Ptr<CrossPromotion> crossPromotion;
  Ptr<OfferWall> offerWall;
  Ptr<InstallAttribution> installAttribution;
  Ptr<ConversionTracking> conversionTracking;
};

}  // namespace engine
