#pragma once
// The social network on this machine. The login is granted (or refused, by configuration)
// without asking anyone and kept in "social_session.json" in the data folder, so a later
// run finds a valid session. Dialogs open the network's dialog address in the browser:
//   <dialogBaseUrl><action>?app_id=<id>&<key>=<value>...  (values percent-escaped, keys in order)
// The login return address is "fb<app id>://authorize" followed by "#access_token=..." on
// success or an error; it is never logged.

#include <filesystem>

#include "engine/platform/UrlOpener.h"
#include "engine/services/ServiceConfig.h"
#include "engine/services/SocialClient.h"

namespace engine {

struct LocalSocialConfig {
  ServiceMode mode = ServiceMode::Working;
  bool playerGrantsLogin = true;  // false: the login answers "cancelled"
  std::string dialogBaseUrl = "https://social.brisklet.invalid/dialog/";
};

class LocalSocialClient : public SocialClient {
 public:
  LocalSocialClient(std::string appId, std::filesystem::path dataFolder, Ptr<UrlOpener> opener,
                    LocalSocialConfig config = {});

  void setConfig(LocalSocialConfig config) { config_ = std::move(config); }

  const std::string& appId() const override { return appId_; }
  bool isSessionValid() const override;
  void login(const std::vector<std::string>& permissions = {}) override;
  void logout() override;
  void dialog(std::string_view action, const ServiceParameters& parameters) override;
  bool handleOpenUrl(std::string_view url) override;

  // The address dialog() opens for these arguments.
  std::string dialogUrl(std::string_view action, const ServiceParameters& parameters) const;

 private:
  void setSession(bool valid);
  void answerLogin(bool granted, bool cancelled);

  std::string appId_;
  std::filesystem::path file_;
  Ptr<UrlOpener> opener_;
  LocalSocialConfig config_;
  bool sessionValid_ = false;
};

}  // namespace engine
