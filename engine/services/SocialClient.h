#pragma once
// The social-network client: the stored login, the login itself, the network's dialogs
// (the game uses "feed" with its post parameters) and the hand-back of the address the
// network's login returns through.
//
// Main thread. Login answers arrive later through the login delegate, which is held weakly
// (an object derived from both Ref and SocialLoginDelegate, usually the sharing object).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WeakDelegate.h"
#include "engine/services/ServiceParameters.h"
#include "engine/services/SocialLoginDelegate.h"

namespace engine {

class SocialClient : public Ref {
 public:
  template <class T>
  void setLoginDelegate(T* delegate) { loginDelegate_.set(delegate); }
  void clearLoginDelegate() { loginDelegate_.reset(); }

  virtual const std::string& appId() const = 0;
  virtual bool isSessionValid() const = 0;
  virtual void login(const std::vector<std::string>& permissions = {}) = 0;
  virtual void logout() = 0;
  // Shows the network's dialog `action` (for example "feed") with `parameters`.
  virtual void dialog(std::string_view action, const ServiceParameters& parameters) = 0;
  // Takes the address the game was opened with; true when it was this client's login return.
  virtual bool handleOpenUrl(std::string_view url) = 0;

 protected:
  // Calls `fn` on the login delegate if it is still there (kept alive for the call).
  template <class Fn>
  void tellLoginDelegate(Fn&& fn) { loginDelegate_.with(std::forward<Fn>(fn)); }

 private:
  WeakDelegate<SocialLoginDelegate> loginDelegate_;
};

}  // namespace engine
