/*
 * Hands a request to its transport at most once and passes answers to the delegate until
 * cancelled.
 */
#include "engine/services/PromotionContentRequest.h"

namespace engine {

PromotionContentRequest::PromotionContentRequest(std::string placement, Transport transport)
    : placement_(std::move(placement)), transport_(std::move(transport)) {}

void PromotionContentRequest::send() {
  if (sent_ || cancelled_) return;
  // Set first, so a send() from within the transport does nothing.
  sent_ = true;
  if (transport_) transport_(*this);
}

void PromotionContentRequest::tellDelegate(const std::function<void(PromotionContentDelegate&)>& fn) {
  if (!cancelled_) delegate_.with(fn);
}

}  // namespace engine
