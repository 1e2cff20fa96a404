/*
 * Plays the social network's login, logout and dialogs from configuration and a small session
 * file. Login results, whether from login() or from a return address, go through answerLogin,
 * which stores a granted session and tells the delegate in a later main loop task. The posted
 * tasks hold a Ptr to the client, so it outlives them.
 */
#include "engine/services/local/LocalSocialClient.h"

#include <nlohmann/json.hpp>

#include "engine/core/RunLoop.h"
#include "engine/platform/Json.h"
#include "engine/services/UrlEncoding.h"

namespace engine {

namespace {
constexpr const char* kSessionFile = "social_session.json";
}  // namespace

LocalSocialClient::LocalSocialClient(std::string appId, std::filesystem::path dataFolder,
                                     Ptr<UrlOpener> opener, LocalSocialConfig config)
    : appId_(std::move(appId)),
      file_(std::move(dataFolder) / kSessionFile),
      opener_(std::move(opener)),
      config_(std::move(config)) {
  // A file written for app id 1 leaves the session invalid for app id 2.
  const nlohmann::json session = json::readObject(file_);
  // A session belongs to the app id it was granted to.
  sessionValid_ = json::stringField(session, "appId") == appId_ && json::booleanField(session, "valid");
}

// Another mode hides the session without clearing it, so it shows again when the mode returns to
// Working.
bool LocalSocialClient::isSessionValid() const {
  return config_.mode == ServiceMode::Working && sessionValid_;
}

void LocalSocialClient::setSession(bool valid) {
  sessionValid_ = valid;
  json::writeAtomically(file_, {{"appId", appId_}, {"valid", valid}});
}

void LocalSocialClient::answerLogin(bool granted, bool cancelled) {
  RunLoop::main().post([keep = Ptr<LocalSocialClient>(this), granted, cancelled] {
    // Stored before the delegate is told, so the session is already recorded when fbDidLogin runs.
    if (granted) keep->setSession(true);
    keep->tellLoginDelegate([&](SocialLoginDelegate& d) {
      if (granted) {
        d.fbDidLogin();
      } else {
        d.fbDidNotLogin(cancelled);
      }
    });
  });
}

void LocalSocialClient::login(const std::vector<std::string>&) {
  // A service that is not working reports a failure, not a cancellation; only a refusing player
  // counts as cancelled.
  if (config_.mode != ServiceMode::Working) {
    answerLogin(false, false);
  } else {
    answerLogin(config_.playerGrantsLogin, !config_.playerGrantsLogin);
  }
}

void LocalSocialClient::logout() {
  // Unlike a login, this takes effect at once; only the delegate call is deferred.
  setSession(false);
  RunLoop::main().post([keep = Ptr<LocalSocialClient>(this)] {
    keep->tellLoginDelegate([](SocialLoginDelegate& d) { d.fbDidLogout(); });
  });
}

std::string LocalSocialClient::dialogUrl(std::string_view action, const ServiceParameters& parameters) const {
  // The app id always comes first, so every parameter can start with "&": action feed, app id 42
  // and to=7 give feed?app_id=42&to=7 after the base address.
  std::string url = config_.dialogBaseUrl + percentEncode(action) + "?app_id=" + percentEncode(appId_);
  for (const auto& [key, value] : parameters) url += "&" + percentEncode(key) + "=" + percentEncode(value);
  return url;
}

void LocalSocialClient::dialog(std::string_view action, const ServiceParameters& parameters) {
  if (config_.mode != ServiceMode::Working || !opener_) return;
  opener_->open(dialogUrl(action, parameters));
}

bool LocalSocialClient::handleOpenUrl(std::string_view url) {
  const std::string loginReturn = "fb" + appId_ + "://authorize";
  // An address shorter than the prefix also fails here, since substr stops at its end.
  if (url.substr(0, loginReturn.size()) != loginReturn) return false;
  const std::string_view rest = url.substr(loginReturn.size());
  const bool granted = rest.find("access_token=") != std::string_view::npos;
  const bool cancelled = rest.find("user_denied") != std::string_view::npos;
  // With neither marker present, the login counts as failed but not cancelled.
  answerLogin(granted, cancelled);
  return true;
}

}  // namespace engine
