// The stand-ins that only record their calls: push, offer wall, install attribution and
// conversion tracking.
#include <functional>

#include "ServiceFixture.h"
#include "engine/services/ServiceLog.h"
#include "engine/services/local/LocalConversionTracking.h"
#include "engine/services/local/LocalInstallAttribution.h"
#include "engine/services/local/LocalOfferWall.h"
#include "engine/services/local/LocalPushNotifications.h"

namespace {

using engine::ServiceConfig;
using engine::ServiceMode;
using nlohmann::json;

// Goes in as the offer wall's key and as an access token in an address; the log files are searched
// for it afterwards.
constexpr const char* kSecret = "SECRETKEY0123456789X";

struct Case {
  const char* file;
  std::function<void(const std::filesystem::path&, ServiceConfig)> calls;
  std::vector<json> lines;  // without "time"
};

const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"push.jsonl",
       [](const auto& folder, ServiceConfig config) {
         auto push = engine::make<engine::LocalPushNotifications>(folder, config);
         // Only the names of the launch options are logged; the value "3" does not appear in the
         // expected line.
         push->start({{"LaunchLevelNumber", "3"}});
         push->registerForNotifications(engine::kAllPushTypes);
         // The token is logged as its length, 4 bytes, and not by content.
         push->setDeviceToken({0xde, 0xad, 0xbe, 0xef});
         push->resetBadge();
         push->shutDown();
       },
       {{{"call", "start"}, {"launchOptions", {"LaunchLevelNumber"}}},
        {{"call", "register"}, {"types", 7}},
        {{"call", "deviceToken"}, {"bytes", 4}},
        {{"call", "resetBadge"}},
        {{"call", "shutDown"}}}},
      {"offer_wall.jsonl",
       [](const auto& folder, ServiceConfig config) {
         // The second argument has no field in the expected line; only the app id is written.
         engine::make<engine::LocalOfferWall>(folder, config)->connect("0c1f-uuid", kSecret);
       },
       {{{"call", "connect"}, {"appId", "0c1f-uuid"}}}},
      {"install_attribution.jsonl",
       [](const auto& folder, ServiceConfig config) {
         engine::make<engine::LocalInstallAttribution>(folder, config)->start(123456789, {1, 2, 3, 4});
       },
       {{{"call", "start"}, {"storeId", 123456789}, {"values", {1, 2, 3, 4}}}}},
      {"conversion_tracking.jsonl",
       [](const auto& folder, ServiceConfig config) {
         auto tracking = engine::make<engine::LocalConversionTracking>(folder, config);
         // The call is logged although it returns false, and just the scheme "fb1" is kept, since
         // the rest of the address carries the token.
         EXPECT_FALSE(tracking->handleOpenUrl(std::string("fb1://authorize#access_token=") + kSecret));
         tracking->reportConversion({{"amount", "0.99"}, {"currency", "USD"}});
       },
       {{{"call", "openUrl"}, {"scheme", "fb1"}},
        {{"call", "conversion"}, {"extra", {{"amount", "0.99"}, {"currency", "USD"}}}}}},
  };
  return table;
}

class LoggedServicesTest : public engine::testing::ServiceFixture {
 protected:
  // The time differs from run to run, so it is taken out before lines are compared whole; an
  // unexpected extra field still fails the comparison.
  std::vector<json> linesWithoutTime(const char* file) {
    auto lines = logLines(file);
    for (json& line : lines) line.erase("time");
    return lines;
  }
};

TEST_F(LoggedServicesTest, CallsAreLoggedWithoutSecrets) {
  for (const Case& c : cases()) {
    c.calls(folder, {});
    // The folder is shared by the rows, but they write to different files, so each file holds the
    // lines of its own row only.
    EXPECT_EQ(linesWithoutTime(c.file), c.lines) << c.file;
    const std::string text = fileText(c.file);
    EXPECT_EQ(text.find(kSecret), std::string::npos) << c.file;
    EXPECT_EQ(text.find("dead"), std::string::npos) << c.file;  // the device token's bytes
  }
}

TEST_F(LoggedServicesTest, FailingMarksLinesAndUnavailableLogsNothing) {
  for (const Case& c : cases()) {
    // The unavailable run has to come first: the file must not exist yet for its absence to mean
    // anything, and the failing run below creates it.
    c.calls(folder, {ServiceMode::Unavailable});
    EXPECT_FALSE(std::filesystem::exists(folder / c.file)) << c.file;
    c.calls(folder, {ServiceMode::Failing});
    std::vector<json> expected = c.lines;
    // A failing service logs the same calls with the same fields and adds the mark to each line.
    for (json& line : expected) line["failed"] = true;
    EXPECT_EQ(linesWithoutTime(c.file), expected) << c.file;
  }
}

// A log grew by a line a launch for ever; now it keeps the latest calls within twice its cap.
TEST_F(LoggedServicesTest, LogsRotateInsteadOfGrowingWithoutBound) {
  constexpr uintmax_t kCap = 1000;
  engine::ServiceLog log(folder / "calls.jsonl", kCap);
  // Even the shortest line, with the call's name and n, takes over 20 bytes, so 200 of them pass
  // 4000 bytes. That is more than the two files may hold together (2 x 1000), so the log must
  // rotate repeatedly and drop its oldest lines.
  for (int n = 0; n < 200; ++n) log.write("call", {{"n", n}});
  EXPECT_LE(std::filesystem::file_size(log.file()), kCap);
  EXPECT_LE(std::filesystem::file_size(log.previousFile()), kCap);
  const auto current = logLines("calls.jsonl");
  const auto previous = logLines("calls.jsonl.1");
  ASSERT_FALSE(current.empty());
  ASSERT_FALSE(previous.empty());
  EXPECT_EQ(current.back()["n"], 199);
  // The older file must end right before the newer one begins, for example at 179 and 180, so no
  // line is lost or written twice at the rotation.
  EXPECT_EQ(previous.back()["n"].get<int>() + 1, current.front()["n"].get<int>());
}

}  // namespace
