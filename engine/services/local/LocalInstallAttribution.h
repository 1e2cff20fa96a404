#pragma once
// Install attribution on this machine: nothing is attributed.
// Calls are logged to "install_attribution.jsonl" in the data folder (see ServiceLog: nothing when
// unavailable, "failed": true when failing); nothing else happens. Line:
// {"call":"start","storeId":n,"values":[a,b,c,d]}.

#include <filesystem>

#include "engine/services/InstallAttribution.h"
#include "engine/services/ServiceConfig.h"
#include "engine/services/ServiceLog.h"

namespace engine {

class LocalInstallAttribution : public InstallAttribution {
 public:
  LocalInstallAttribution(std::filesystem::path dataFolder, ServiceConfig config = {})
      : config_(config), log_(std::move(dataFolder) / "install_attribution.jsonl") {}

  void start(int64_t storeId, const std::array<int, 4>& values) override;

 private:
  ServiceConfig config_;
  ServiceLog log_;
};

}  // namespace engine
