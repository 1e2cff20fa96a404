#pragma once
// Conversion tracking on this machine: no address is the tracker's own.
// Calls are logged to "conversion_tracking.jsonl" in the data folder (see ServiceLog:
// nothing when unavailable, "failed": true when failing); nothing else happens.
// Lines: {"call":"openUrl","scheme":...} (only the scheme: the rest may carry a login
// token), {"call":"conversion","extra":{...}}.

#include <filesystem>

#include "engine/services/ConversionTracking.h"
#include "engine/services/ServiceConfig.h"
#include "engine/services/ServiceLog.h"

namespace engine {

class LocalConversionTracking : public ConversionTracking {
 public:
  LocalConversionTracking(std::filesystem::path dataFolder, ServiceConfig config = {})
      : config_(config), log_(std::move(dataFolder) / "conversion_tracking.jsonl") {}

  bool handleOpenUrl(std::string_view url) override;
  void reportConversion(const ServiceParameters& extra) override;

 private:
  ServiceConfig config_;
  ServiceLog log_;
};

}  // namespace engine
