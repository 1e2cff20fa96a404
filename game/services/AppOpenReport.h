#pragma once
// The one-time app-open report to the advertising network: at each launch, on a background
// thread, an HTTP GET of "<host>/f0?isu=<MD5 of the device identifier>&md5=1&app_id=<store
// identifier>", until one report has been accepted (status 200 with a non-empty body). Then
// the empty marker file "admob_app_open" in Documents stops it for good.
//
// The host is the setting "AdNetworkHost" ("host", "host:port", or either after "http://"
// or "https://"; https when no scheme is given). It is empty by default, and then no request
// is made; a host that is anything more than that is refused the same way, so a setting
// can never turn the request into another address or path.
//
// The report touches nothing of the game but the device identifier, the Documents folder
// and the network, and may end at any time: quitting cancels it and waits for its thread only
// briefly (Background::kStopLimit), so a host that accepts and never answers cannot hold the
// game open. The identifier is personal data and the address holds its digest: neither is
// logged.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/Ref.h"
#include "engine/platform/HttpClient.h"

namespace bsk {

class AppOpenReport : public engine::Ref {
 public:
  static constexpr std::string_view kMarkerFile = "admob_app_open";
  static constexpr std::string_view kPath = "/f0";
  static constexpr std::string_view kHostSetting = "AdNetworkHost";
  static constexpr std::string_view kStoreIdSetting = "StoreAppID";

  struct Config {
    std::string host;  // empty: no report
    int64_t storeId = 0;
    // Where the marker goes; empty (no Documents folder): no report, since an accepted one
    // could not be remembered and would be sent at every launch.
    std::filesystem::path marker;
    // The device's identifier; empty when the device gives none.
    std::function<std::string()> deviceIdentifier;
  };

  enum class Outcome {
    AlreadyAccepted,     // the marker is there: nothing sent
    NotConfigured,       // no (usable) host or no marker path: nothing sent
    NoDeviceIdentifier,  // nothing sent; the next launch tries again
    Rejected,            // sent, not accepted; the next launch tries again
    Accepted,            // sent and accepted; the marker is written
  };

  AppOpenReport(engine::Ptr<engine::HttpClient> http, Config config);
  // From the shared settings, the shared folders' Documents and the installation's
  // device identifier.
  static engine::Ptr<AppOpenReport> fromSettings(engine::Ptr<engine::HttpClient> http);

  // The report on its own thread. stop() cancels the request under way and waits for the
  // thread at most `limit`; a thread that has not ended by then is left to end by itself (it
  // holds what it uses). Destruction stops with kStopLimit.
  class Background {
   public:
    static constexpr std::chrono::milliseconds kStopLimit{1000};

    Background() = default;
    explicit Background(engine::Ptr<AppOpenReport> report);
    Background(Background&&) = default;
    Background& operator=(Background&& other);
    ~Background();

    // Waits for the report to end by itself, at most `limit`; true when it has.
    bool finish(std::chrono::milliseconds limit);
    // True when the thread has ended (or there was none).
    bool stop(std::chrono::milliseconds limit = kStopLimit);

   private:
    struct Done {
      std::mutex mutex;
      std::condition_variable changed;
      bool ended = false;
    };
    engine::Ptr<AppOpenReport> report_;
    std::shared_ptr<Done> done_;
    std::thread thread_;
  };

  // The report itself. Blocking: call it off the main thread.
  Outcome reportAppOpenToAdMob();
  // Runs the report on a new thread, keeping this object alive until it ends.
  Background startInBackground();
  // Ends a request under way (see engine::HttpClient::cancel); the report then answers
  // Rejected and tries again at the next launch.
  void cancel();

  // 32 upper-case hexadecimal digits; nullopt for an empty identifier.
  static std::optional<std::string> hashedISU(std::string_view deviceIdentifier);
  // The full address; nullopt when `host` is empty or not a plain host (see above).
  static std::optional<std::string> requestUrl(std::string_view host, std::string_view isu,
                                               int64_t storeId);
  static bool isAccepted(const engine::HttpResponse& response);

 private:
  engine::Ptr<engine::HttpClient> http_;
  Config config_;
};

}  // namespace bsk
