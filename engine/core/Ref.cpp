#include "engine/core/Ref.h"

#include <thread>

namespace engine {

namespace detail {
void WeakControl::retire() {
  // Both sides store, then load the other's flag, all in one total order (seq_cst): either
  // a lock() sees the object dead, or this sees it announced and waits for it.
  alive_.store(false, std::memory_order_seq_cst);
  // A lock() that announced itself before the store may still be reading the count; it
  // finds 0 and gives up within a few instructions.
  while (lockers_.load(std::memory_order_seq_cst) != 0) std::this_thread::yield();
}
}  // namespace detail

Ref::~Ref() {
  if (detail::WeakControl* control = weak_.load(std::memory_order_acquire)) {
    control->retire();
    control->drop();
  }
}

void Ref::release() const {
  if (strong_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

bool Ref::tryRetain() const {
  int count = strong_.load(std::memory_order_relaxed);
  while (count > 0) {
    if (strong_.compare_exchange_weak(count, count + 1, std::memory_order_acq_rel)) return true;
  }
  return false;
}

detail::WeakControlHandle Ref::weakControl() const {
  detail::WeakControl* control = weak_.load(std::memory_order_acquire);
  if (!control) {
    // Taken while the object is being destroyed (its count is 0): dead from the start.
    auto* fresh = new detail::WeakControl(strong_.load(std::memory_order_relaxed) > 0);
    if (weak_.compare_exchange_strong(control, fresh, std::memory_order_acq_rel)) {
      control = fresh;
    } else {
      delete fresh;  // another thread made one first; `control` is now that one
    }
  }
  control->hold();
  return detail::WeakControlHandle::adopt(control);
}

}  // namespace engine
