#pragma once
// Cross-promotion with nothing to promote: calls are logged to "cross_promotion.jsonl" in
// the data folder ({"call":"open"}, {"call":"contentRequest","placement":...}, plus
// "failed": true when configured to fail), and every sent content request answers
// ServiceErrorCode::NoContent later on the main thread (Failed or Unavailable when so
// configured; nothing is logged when unavailable).

#include <filesystem>

#include "engine/services/CrossPromotion.h"
#include "engine/services/ServiceConfig.h"
#include "engine/services/ServiceLog.h"

namespace engine {

class LocalCrossPromotion : public CrossPromotion {
 public:
  LocalCrossPromotion(std::filesystem::path dataFolder, ServiceConfig config = {});

  void open(std::string_view token, std::string_view secret) override;
  Ptr<PromotionContentRequest> makeContentRequest(std::string_view token, std::string_view secret,
                                                  std::string placement) override;

 private:
  void send(PromotionContentRequest& request);

  ServiceConfig config_;
  ServiceLog log_;
};

}  // namespace engine
