/*
 * Drops the login delegate a client holds, owner reference first.
 */
#include "engine/services/SocialClient.h"

namespace engine {

void SocialClient::clearLoginDelegate() {
  loginOwner_.reset();
  loginDelegate_ = nullptr;
}

}  // namespace engine
