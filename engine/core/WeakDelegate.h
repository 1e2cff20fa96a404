#pragma once
// A delegate held weakly: an object derived from both Ref and the listener interface D. The
// holder keeps a weak handle on the object's Ref side and the D side of the same object, so
// a delegate that is gone is never reached through the stale D pointer.
//
//   WeakDelegate<ButtonDelegate> delegate_;
//   delegate_.set(screen);                                   // held weakly
//   delegate_.with([&](ButtonDelegate& d) { d.pressed(*this); });  // kept alive for the call
//   if (delegate_.lock() == screen) ...                      // a strong handle, for comparing
//
// A delegate that is gone, or was never set, is simply not called, and lock() answers an empty
// handle. Nothing hands out the raw D pointer without the object kept alive beside it. Not
// thread-safe on its own: a holder shared by threads guards it with its own lock.

#include <cstddef>
#include <type_traits>
#include <utility>

#include "engine/core/Ref.h"

namespace engine {

// A strong handle on a delegate: keeps the object alive while the handle lives. Empty when the
// delegate was gone (or never set) when it was taken.
template <class D>
class DelegatePtr {
 public:
  DelegatePtr() = default;
  DelegatePtr(Ptr<Ref> owner, D* delegate) : owner_(std::move(owner)), delegate_(owner_ ? delegate : nullptr) {}

  D* get() const { return delegate_; }
  D* operator->() const { return delegate_; }
  D& operator*() const { return *delegate_; }
  explicit operator bool() const { return delegate_ != nullptr; }

  friend bool operator==(const DelegatePtr& a, const D* b) { return a.delegate_ == b; }
  friend bool operator==(const DelegatePtr& a, std::nullptr_t) { return a.delegate_ == nullptr; }

 private:
  Ptr<Ref> owner_;
  D* delegate_ = nullptr;
};

template <class D>
class WeakDelegate {
 public:
  template <class T>
  void set(T* delegate) {
    static_assert(std::is_base_of_v<Ref, T> && std::is_base_of_v<D, T>,
                  "a delegate is an object derived from both Ref and the delegate class");
    owner_ = Weak<Ref>(static_cast<Ref*>(delegate));
    delegate_ = delegate;
  }
  void set(std::nullptr_t) { reset(); }
  void reset() {
    owner_.reset();
    delegate_ = nullptr;
  }

  bool isSet() const { return static_cast<bool>(lock()); }
  DelegatePtr<D> lock() const { return delegate_ ? DelegatePtr<D>(owner_.lock(), delegate_) : DelegatePtr<D>(); }

  // Runs `call(D&)` on the delegate, kept alive for the call; nothing when there is none.
  template <class F>
  void with(F&& call) const {
    if (DelegatePtr<D> delegate = lock()) call(*delegate);
  }

 private:
  Weak<Ref> owner_;
  D* delegate_ = nullptr;
};

}  // namespace engine
