#pragma once
// What a cross-promotion content request tells; no-op defaults. Main thread.

#include <string>

#include "engine/services/ServiceError.h"

namespace engine {

class PromotionContentRequest;

class PromotionContentDelegate {
 public:
  virtual ~PromotionContentDelegate() = default;
  // Also how "nothing to show" arrives: ServiceErrorCode::NoContent.
  virtual void contentRequestDidFail(PromotionContentRequest& /*request*/, const ServiceError& /*error*/) {}
  virtual void contentRequestDidDisplay(PromotionContentRequest& /*request*/) {}
  virtual void contentRequestDidUnlockReward(PromotionContentRequest& /*request*/,
                                             const std::string& /*reward*/, int /*quantity*/) {}
};

}  // namespace engine
