/*
 * Answers content requests with an error chosen by the configured mode. makeContentRequest() gives
 * the request a callback into send(), which logs the placement and posts the answer to the main
 * run loop.
 */
#include "engine/services/local/LocalCrossPromotion.h"

#include <nlohmann/json.hpp>

#include "engine/core/RunLoop.h"

namespace engine {

namespace {
constexpr const char* kLogFile = "cross_promotion.jsonl";
}  // namespace

LocalCrossPromotion::LocalCrossPromotion(std::filesystem::path dataFolder, ServiceConfig config)
    : config_(config), log_(std::move(dataFolder) / kLogFile) {}

// Both arguments are unnamed, which keeps them out of the log.
void LocalCrossPromotion::open(std::string_view, std::string_view) { log_.writeFor(config_.mode, "open"); }

Ptr<PromotionContentRequest> LocalCrossPromotion::makeContentRequest(std::string_view, std::string_view,
                                                                     std::string placement) {
  return make<PromotionContentRequest>(
      std::move(placement),
      [keep = Ptr<LocalCrossPromotion>(this)](PromotionContentRequest& r) { keep->send(r); });
}

void LocalCrossPromotion::send(PromotionContentRequest& request) {
  // The answer for working mode; the two checks below replace it.
  ServiceError answer{ServiceErrorCode::NoContent, "no content for this placement"};
  if (config_.mode == ServiceMode::Failing) answer = {ServiceErrorCode::Failed, "content request failed"};
  if (config_.mode == ServiceMode::Unavailable)
    answer = {ServiceErrorCode::Unavailable, "cross-promotion unavailable"};
  log_.writeFor(config_.mode, "contentRequest", {{"placement", request.placement()}});
  // Posted rather than called directly, so the delegate is not told while send() is still running.
  // The reference keeps the request alive until then, and `answer` is copied because the local is
  // gone by that time.
  RunLoop::main().post([keep = Ptr<PromotionContentRequest>(&request), answer] {
    keep->tellDelegate([&](PromotionContentDelegate& d) { d.contentRequestDidFail(*keep, answer); });
  });
}

}  // namespace engine
