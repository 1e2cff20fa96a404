#include "engine/core/Ref.h"

namespace engine {

Ref::~Ref() {
  std::shared_ptr<detail::WeakControl> control;
  {
    std::lock_guard<std::mutex> guard(weakMutex_);
    control = weak_;
  }
  if (!control) return;
  std::lock_guard<std::mutex> guard(control->mutex);
  control->alive = false;
}

void Ref::release() const {
  if (strong_.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  std::shared_ptr<detail::WeakControl> control;
  {
    std::lock_guard<std::mutex> guard(weakMutex_);
    control = weak_;
  }
  if (control) {
    // A concurrent Weak::lock either got in first (and then the count was not 0) or
    // waits here and finds the object gone.
    std::lock_guard<std::mutex> guard(control->mutex);
    control->alive = false;
  }
  delete this;
}

bool Ref::tryRetain() const {
  int count = strong_.load(std::memory_order_relaxed);
  while (count > 0) {
    if (strong_.compare_exchange_weak(count, count + 1, std::memory_order_acq_rel)) return true;
  }
  return false;
}

std::shared_ptr<detail::WeakControl> Ref::weakControl() const {
  std::lock_guard<std::mutex> guard(weakMutex_);
  if (!weak_) weak_ = std::make_shared<detail::WeakControl>();
  return weak_;
}

}  // namespace engine
