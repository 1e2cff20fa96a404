/*
 * Logs the connect call under the configured mode; the unnamed second parameter stays unused.
 */
#include "engine/services/local/LocalOfferWall.h"

#include <nlohmann/json.hpp>

namespace engine {

void LocalOfferWall::connect(std::string_view appId, std::string_view) {
  log_.writeFor(config_.mode, "connect", {{"appId", appId}});
}

}  // namespace engine
