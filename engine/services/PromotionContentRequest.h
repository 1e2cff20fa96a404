#pragma once
// One cross-promotion content request for a placement ("main_screen").
//
// Made by CrossPromotion::makeContentRequest, sent once, answered later on the main
// thread through its delegate (held weakly: an object derived from both Ref and
// PromotionContentDelegate). After cancel(), or once the delegate is cleared or gone,
// nothing is told any more. Main thread.

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/WeakDelegate.h"
#include "engine/services/PromotionContentDelegate.h"

namespace engine {

class PromotionContentRequest : public Ref {
 public:
  // How the client carries the request; called once, by send().
  using Transport = std::function<void(PromotionContentRequest&)>;

  PromotionContentRequest(std::string placement, Transport transport);

  template <class T>
  void setDelegate(T* delegate) { delegate_.set(delegate); }
  void clearDelegate() { delegate_.reset(); }

  const std::string& placement() const { return placement_; }
  void send();
  void cancel() { cancelled_ = true; }
  bool isSent() const { return sent_; }
  bool isCancelled() const { return cancelled_; }

  // For the client: tells the delegate, unless cancelled or without a delegate.
  void tellDelegate(const std::function<void(PromotionContentDelegate&)>& fn);

 private:
  std::string placement_;
  Transport transport_;
  WeakDelegate<PromotionContentDelegate> delegate_;
  bool sent_ = false;
  bool cancelled_ = false;
};

}  // namespace engine
