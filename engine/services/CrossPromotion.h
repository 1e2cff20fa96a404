#pragma once
// The cross-promotion content client. Main thread.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/services/PromotionContentRequest.h"

namespace engine {

class CrossPromotion : public Ref {
 public:
  // Tells the service the game was opened (each return to the foreground). The token and
  // secret identify the game; they are never logged.
  virtual void open(std::string_view token, std::string_view secret) = 0;
  // A new, unsent request for `placement`.
  virtual Ptr<PromotionContentRequest> makeContentRequest(std::string_view token, std::string_view secret,
                                                          std::string placement) = 0;
};

}  // namespace engine
