#pragma once
// A delegate held weakly: an object derived from both Ref and the listener interface D.
// with() runs a call on the delegate while keeping it alive for the call; a delegate that
// is gone, or was never set, is simply not called. Main thread.

#include <type_traits>

#include "engine/core/Ref.h"

namespace engine {

template <class D>
class WeakDelegate {
 public:
  template <class T>
  void set(T* delegate) {
    static_assert(std::is_base_of_v<Ref, T> && std::is_base_of_v<D, T>);
    owner_ = Weak<Ref>(static_cast<Ref*>(delegate));
    delegate_ = delegate;
  }
  void reset() {
    owner_.reset();
    delegate_ = nullptr;
  }
  bool isSet() const { return delegate_ != nullptr && !owner_.expired(); }

  template <class F>
  void with(F&& call) const {
    if (!delegate_) return;
    Ptr<Ref> alive = owner_.lock();
    if (alive) call(*delegate_);
  }

 private:
  Weak<Ref> owner_;
  D* delegate_ = nullptr;
};

}  // namespace engine
