/*
 * Runs AppOpenReport against a scripted fake HTTP client and, in one test, against a real loopback
 * socket that stays silent. The fixture tests build a new report object for each simulated launch
 * over the same scratch folder, so the marker file is what carries the memory of an accepted
 * report from one launch to the next. An accepted answer writes the marker and later launches stop
 * at it, while the refused, failed and cancelled requests tried here leave it absent. The URL and
 * hash helpers are static and are tested at the end without the fixture.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/HttpClient.h"
#include "engine/platform/ScratchFolder.h"
#include "game/services/AppOpenReport.h"

namespace bsk {
namespace {

using engine::FakeHttpClient;
using engine::HttpResponse;
using Outcome = AppOpenReport::Outcome;

HttpResponse response(bool completed, long status, std::string body) {
  HttpResponse r;
  r.completed = completed;
  r.status = status;
  r.body = std::move(body);
  return r;
}

// MD5 of "abc" as the network wants it.
constexpr const char* kAbcDigest = "900150983CD24FB0D6963F7D28E17F72";

class AppOpenReportTest : public ::testing::Test {
 protected:
  // A new object on each call stands for a new launch: nothing held in the object survives, but
  // the marker path and the fake client's queue of answers are shared.
  engine::Ptr<AppOpenReport> report(std::string host = "ads.brisklet.test",
                                    std::string identifier = "abc") {
    AppOpenReport::Config config;
    config.host = std::move(host);
    config.storeId = 42;
    config.marker = marker();
    // The identifier is captured by value because the callback outlives this function's parameter.
    config.deviceIdentifier = [identifier] { return identifier; };
    return engine::make<AppOpenReport>(http, std::move(config));
  }
  std::filesystem::path marker() const { return folder / "admob_app_open"; }

  engine::testing::ScratchFolder folder;
  engine::Ptr<FakeHttpClient> http = engine::make<FakeHttpClient>();
};

TEST_F(AppOpenReportTest, AcceptedReportWritesAnEmptyMarkerAndStopsLaterOnes) {
  http->enqueue(response(true, 200, "ok"));
  EXPECT_EQ(report()->reportAppOpenToAdMob(), Outcome::Accepted);
  // The identifier goes out only as its upper-case digest, and app_id=42 comes from the storeId
  // set in the fixture.
  EXPECT_EQ(http->requests(),
            std::vector<std::string>{std::string("https://ads.brisklet.test/f0?isu=") + kAbcDigest +
                                     "&md5=1&app_id=42"});
  ASSERT_TRUE(std::filesystem::exists(marker()));
  EXPECT_EQ(std::filesystem::file_size(marker()), 0u);

  // A second object over the same folder finds the marker and answers without sending, so the
  // request count stays at 1.
  EXPECT_EQ(report()->reportAppOpenToAdMob(), Outcome::AlreadyAccepted);
  EXPECT_EQ(http->requests().size(), 1u);
}

TEST_F(AppOpenReportTest, BackgroundThreadKeepsTheReportAliveUntilItEnds) {
  http->enqueue(response(true, 200, "ok"));
  AppOpenReport::Background running = report()->startInBackground();  // the last handle is the thread's
  // The marker may be checked only after finish() has returned true, since until then the thread
  // may still be working.
  EXPECT_TRUE(running.finish(std::chrono::seconds(10)));
  EXPECT_TRUE(std::filesystem::exists(marker()));
}

// A host that takes the connection and never answers held quitting for the client's whole
// 30 s time-out.
TEST_F(AppOpenReportTest, QuittingDoesNotWaitForAHostThatNeverAnswers) {
  // The kernel completes the connection into the backlog; nobody ever reads or answers.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  // The port stays 0 from the value initialisation, which lets the kernel pick a free one;
  // getsockname() reads it back below.
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  socklen_t length = sizeof address;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  const std::string host = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));

  AppOpenReport::Config config;
  config.host = host;
  config.marker = marker();
  config.deviceIdentifier = [] { return std::string("abc"); };
  // A real client is needed, as the test is about breaking off a blocked network call. Its 30 s
  // limit lies far above the bound checked below, so a pass cannot come from the time-out.
  auto silent = engine::make<AppOpenReport>(engine::makeCurlHttpClient({10'000, 30'000}), std::move(config));
  AppOpenReport::Background running = silent->startInBackground();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // connected and waiting
  // The steady clock is immune to changes of the wall clock during the wait.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(running.stop()) << "the cancelled request should end the thread";
  // The extra 500 ms allow for scheduling delays on a busy machine.
  EXPECT_LE(std::chrono::steady_clock::now() - start,
            AppOpenReport::Background::kStopLimit + std::chrono::milliseconds(500));
  // A cancelled request must not count as accepted, or the next launch would never report.
  EXPECT_FALSE(std::filesystem::exists(marker()));
  ::close(listener);
}

TEST_F(AppOpenReportTest, AnyOtherAnswerLeavesNoMarkerAndTheNextLaunchTriesAgain) {
  // Each row misses acceptance in its own way: status 200 with an empty body, two other statuses
  // with a body, and a request that never completed.
  const HttpResponse answers[] = {
      response(true, 200, ""),
      response(true, 500, "error"),
      response(true, 204, "x"),
      response(false, 0, ""),
  };
  for (const HttpResponse& answer : answers) http->enqueue(answer);
  for (size_t launch = 0; launch < std::size(answers); ++launch) {
    EXPECT_EQ(report()->reportAppOpenToAdMob(), Outcome::Rejected) << launch;
    EXPECT_FALSE(std::filesystem::exists(marker()));
  }
  // Four launches make four requests, so a rejection does not hold back the next try.
  EXPECT_EQ(http->requests().size(), std::size(answers));
}

TEST_F(AppOpenReportTest, NoRequestWithoutAUsableHostAMarkerPathOrAnIdentifier) {
  EXPECT_EQ(report("")->reportAppOpenToAdMob(), Outcome::NotConfigured);
  EXPECT_EQ(report("ads.brisklet.test", "")->reportAppOpenToAdMob(), Outcome::NoDeviceIdentifier);
  // The marker path is left at its default, which is refused like an empty host: without it an
  // acceptance could not be remembered.
  AppOpenReport::Config noMarker;
  noMarker.host = "ads.brisklet.test";
  noMarker.deviceIdentifier = [] { return std::string("abc"); };
  auto noDocuments = engine::make<AppOpenReport>(http, std::move(noMarker));
  EXPECT_EQ(noDocuments->reportAppOpenToAdMob(), Outcome::NotConfigured);
  EXPECT_TRUE(http->requests().empty());
}

TEST(AppOpenReportUrl, HostSettingIsAPlainHostOrNothing) {
  struct Case {
    const char* host;
    const char* base;  // nullptr: refused
  };
  const Case cases[] = {
      {"ads.brisklet.test", "https://ads.brisklet.test"},
      {"http://ads.brisklet.test:8080/", "http://ads.brisklet.test:8080"},
      {"https://10.0.0.1", "https://10.0.0.1"},
      {"", nullptr},
      {"ads.brisklet.test/other/path?x=", nullptr},
      {"user@ads.brisklet.test", nullptr},
      {"ftp://ads.brisklet.test", nullptr},
      {"file:///etc/passwd", nullptr},
      {"ads.brisklet.test#frag", nullptr},
      {"ads brisklet", nullptr},
      {"ads.brisklet.test:80x", nullptr},
  };
  for (const Case& c : cases) {
    const auto url = AppOpenReport::requestUrl(c.host, "ISU", 7);
    if (c.base) {
      // The optional is compared as a whole, so a wrongly refused host fails the check instead of
      // being dereferenced while empty.
      EXPECT_EQ(url, std::string(c.base) + "/f0?isu=ISU&md5=1&app_id=7") << c.host;
    } else {
      EXPECT_FALSE(url.has_value()) << c.host;
    }
  }
}

TEST(AppOpenReportUrl, HashedIdentifierIsUpperCaseMd5OrNothing) {
  EXPECT_EQ(AppOpenReport::hashedISU("abc"), kAbcDigest);
  // An empty identifier gives no hash at all, not the digest of empty input, so it cannot be sent
  // by mistake.
  EXPECT_FALSE(AppOpenReport::hashedISU("").has_value());
}

}  // namespace
}  // namespace bsk
