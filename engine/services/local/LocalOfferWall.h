#pragma once
// The offer wall on this machine: no offers.
// Calls are logged to "offer_wall.jsonl" in the data folder (see ServiceLog: nothing when
// unavailable, "failed": true when failing); nothing else happens. Line:
// {"call":"connect","appId":...}; the secret key is not written.

#include <filesystem>

#include "engine/services/OfferWall.h"
#include "engine/services/ServiceConfig.h"
#include "engine/services/ServiceLog.h"

namespace engine {

class LocalOfferWall : public OfferWall {
 public:
  LocalOfferWall(std::filesystem::path dataFolder, ServiceConfig config = {})
      : config_(config), log_(std::move(dataFolder) / "offer_wall.jsonl") {}

  void connect(std::string_view appId, std::string_view secretKey) override;

 private:
  ServiceConfig config_;
  ServiceLog log_;
};

}  // namespace engine
