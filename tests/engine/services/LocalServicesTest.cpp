/*
 * Builds the whole set of local services over one temporary folder and checks that the pointers
 * are filled, that settings and app id reach their service, and that analytics calls end up as
 * lines in a log.
 */
#include "ServiceFixture.h"
#include "engine/services/local/LocalServices.h"

namespace {

using LocalServicesTest = engine::testing::ServiceFixture;

TEST_F(LocalServicesTest, BuildsEveryServiceWithItsOwnBehaviour) {
  engine::LocalServicesConfig config;
  config.gameCenter.available = false;
  const engine::Services services =
      engine::makeLocalServices(folder, "1234", engine::make<engine::RecordingUrlOpener>(), config);
  ASSERT_TRUE(services.gameCenter && services.analytics && services.social && services.shareSheets &&
              services.push && services.crossPromotion && services.offerWall && services.installAttribution &&
              services.conversionTracking);
  EXPECT_FALSE(services.gameCenter->isAvailable());
  EXPECT_EQ(services.social->appId(), "1234");
  // start writes a line of its own, so one event after it makes two.
  services.analytics->start("KEY");
  services.analytics->logEvent("Go To Main Screen");
  EXPECT_EQ(logLines("analytics.jsonl").size(), 2u);
}

}  // namespace
