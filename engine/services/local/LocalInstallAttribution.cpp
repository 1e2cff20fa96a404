/*
 * Passes the start call to the log, where config_.mode settles whether and how it appears.
 */
#include "engine/services/local/LocalInstallAttribution.h"

#include <nlohmann/json.hpp>

namespace engine {

void LocalInstallAttribution::start(int64_t storeId, const std::array<int, 4>& values) {
  log_.writeFor(config_.mode, "start", {{"storeId", storeId}, {"values", values}});
}

}  // namespace engine
