#pragma once
// Intrusive reference counting for every engine and game object.
//
// A Ref starts life holding one reference, which make<T>() adopts, so a constructor may
// hand `this` to a temporary Ptr without deleting itself. Counting is atomic: objects are
// built on the level-building worker and then owned by the main thread.
//
// Ownership rules (see docs/ARCHITECTURE.md): parents keep children, running actions keep
// their targets, everything else that points back (delegates, targets, parents) is Weak.

#include <atomic>
#include <cassert>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
// Shared by an object and its weak handles; made the first time somebody takes a weak handle
// (an object nobody holds weakly has none) and freed with the last of them. Lock-free: a
// lock() announces itself, and the object's destruction marks the block dead and then waits
// for the locks already under way, so none of them touches freed memory.
class WeakControl {
 public:
  explicit WeakControl(bool alive) : alive_(alive) {}

  // One more holder (a weak handle; the object holds the first).
  void hold() { holders_.fetch_add(1, std::memory_order_relaxed); }
  void drop() {
    if (holders_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

  // Between enter() and leave() the object's memory stays valid; enter() answers whether
  // the object is still alive (its count may have reached 0 all the same).
  bool enter() {
    lockers_.fetch_add(1, std::memory_order_seq_cst);
    return alive_.load(std::memory_order_seq_cst);
  }
  void leave() { lockers_.fetch_sub(1, std::memory_order_release); }
  // The object is being destroyed: no lock() that starts from now on touches it.
  void retire();

 private:
  std::atomic<int> holders_{1};
  std::atomic<int> lockers_{0};
  std::atomic<bool> alive_;
};

// A counted handle to a WeakControl.
class WeakControlHandle {
 public:
  WeakControlHandle() = default;
  // Takes over one hold the caller made.
  static WeakControlHandle adopt(WeakControl* c) {
    WeakControlHandle h;
    h.c_ = c;
    return h;
  }
  WeakControlHandle(const WeakControlHandle& o) : c_(o.c_) {
    if (c_) c_->hold();
  }
  WeakControlHandle(WeakControlHandle&& o) noexcept : c_(std::exchange(o.c_, nullptr)) {}
  WeakControlHandle& operator=(WeakControlHandle o) noexcept {
    std::swap(c_, o.c_);
    return *this;
  }
  ~WeakControlHandle() { reset(); }
  void reset() {
    if (WeakControl* c = std::exchange(c_, nullptr)) c->drop();
  }
  WeakControl* get() const { return c_; }
  WeakControl* operator->() const { return c_; }
  explicit operator bool() const { return c_ != nullptr; }

 private:
  WeakControl* c_ = nullptr;
};
}  // namespace detail

class Scheduler;
namespace detail {
struct ScheduleEntry;
}

class Ref {
 public:
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  // Marks weak handles dead, also one taken while a subclass destructor ran (after the
  // count reached 0), and waits for lock() calls under way, so that none touches the freed
  // object.
  virtual ~Ref();

  // Retaining an object whose count already reached 0 (a strong handle made inside its
  // destructor) would delete it twice; Weak::lock and tryRetain are the safe ways back.
  void retain() const {
    [[maybe_unused]] const int before = strong_.fetch_add(1, std::memory_order_relaxed);
    assert(before > 0 && "retain of an object that is being destroyed");
  }
  void release() const;
  // Takes a reference only if the object is not already being destroyed.
  bool tryRetain() const;
  int referenceCount() const { return strong_.load(std::memory_order_relaxed); }

  // The block weak handles share, made on first use.
  detail::WeakControlHandle weakControl() const;

 private:
  mutable std::atomic<int> strong_{1};
  mutable std::atomic<detail::WeakControl*> weak_{nullptr};  // holds one hold on the block
  // The Scheduler's record of this object (it schedules any Ref), so that it finds it
  // without a look-up; null while nothing is scheduled. The Scheduler's alone.
  friend class Scheduler;
  mutable detail::ScheduleEntry* scheduleEntry_ = nullptr;
};

// Strong handle.
template <class T>
class Ptr {
 public:
  Ptr() = default;
  Ptr(std::nullptr_t) {}
  // Takes a new reference to an object somebody else keeps alive.
  Ptr(T* p) : p_(p) {
    if (p_) p_->retain();
  }
  Ptr(const Ptr& o) : Ptr(o.p_) {}
  Ptr(Ptr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ptr(const Ptr<U>& o) : Ptr(static_cast<T*>(o.get())) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ptr(Ptr<U>&& o) noexcept : p_(o.detach()) {}
  ~Ptr() { reset(); }

  Ptr& operator=(Ptr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }

  // Wraps an object whose initial reference the caller hands over.
  static Ptr adopt(T* p) {
    Ptr r;
    r.p_ = p;
    return r;
  }

  void reset() {
    if (T* p = std::exchange(p_, nullptr)) p->release();
  }
  T* detach() { return std::exchange(p_, nullptr); }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

  template <class U>
  bool operator==(const Ptr<U>& o) const { return p_ == o.get(); }
  bool operator==(const T* o) const { return p_ == o; }
  bool operator==(std::nullptr_t) const { return p_ == nullptr; }

 private:
  T* p_ = nullptr;
};

template <class T, class... Args>
Ptr<T> make(Args&&... args) {
  return Ptr<T>::adopt(new T(std::forward<Args>(args)...));
}

template <class T, class U>
Ptr<T> dynamicPtrCast(const Ptr<U>& p) {
  return Ptr<T>(dynamic_cast<T*>(p.get()));
}

// Weak handle: does not keep the object alive; lock() answers null once it is gone.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(std::nullptr_t) {}
  Weak(T* p) { assign(p); }
  Weak(const Ptr<T>& p) { assign(p.get()); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Weak(const Weak<U>& o) : p_(o.rawUnsafe()), control_(o.control()) {}

  Weak& operator=(T* p) {
    assign(p);
    return *this;
  }
  Weak& operator=(const Ptr<T>& p) {
    assign(p.get());
    return *this;
  }

  Ptr<T> lock() const {
    if (!control_) return nullptr;
    const bool retained = control_->enter() && p_->tryRetain();
    control_->leave();
    return retained ? Ptr<T>::adopt(p_) : nullptr;
  }
  bool expired() const { return !lock(); }
  void reset() {
    p_ = nullptr;
    control_.reset();
  }
  // Compares identity without locking; never dereference the result.
  T* rawUnsafe() const { return p_; }
  const detail::WeakControlHandle& control() const { return control_; }
  bool operator==(const Weak& o) const { return p_ == o.p_; }
  bool refersTo(const void* p) const { return p_ == p && control_; }

 private:
  void assign(T* p) {
    p_ = p;
    control_ = p ? p->weakControl() : detail::WeakControlHandle();
  }
  T* p_ = nullptr;
  detail::WeakControlHandle control_;
};

}  // namespace engine
