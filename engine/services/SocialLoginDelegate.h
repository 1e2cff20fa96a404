#pragma once
// What the social-network client tells about its login; no-op defaults. Main thread.

namespace engine {

class SocialLoginDelegate {
 public:
  virtual ~SocialLoginDelegate() = default;
  virtual void fbDidLogin() {}
  // `cancelled`: the player said no (otherwise the login failed).
  virtual void fbDidNotLogin(bool /*cancelled*/) {}
  virtual void fbDidLogout() {}
};

}  // namespace engine
