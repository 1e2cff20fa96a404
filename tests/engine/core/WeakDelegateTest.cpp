/*
 * Checks a weak pointer to a listener interface whose object is reference counted through a
 * different base class. The delegate itself does not keep the object alive; a locked handle or a
 * running call does, for as long as it lasts. The listener records what it heard and counts its
 * destruction, so a test sees both whether a call arrived and when the object went.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/WeakDelegate.h"

using engine::DelegatePtr;
using engine::make;
using engine::Ptr;
using engine::Ref;
using engine::WeakDelegate;

namespace {

struct Listener {
  virtual ~Listener() = default;
  virtual void heard(int value) = 0;
};

// Takes up room at the front of the class that derives from it, which pushes the bases behind it
// to later addresses.
struct Padding {
  virtual ~Padding() = default;
  double unused = 0;
};

// Ref is not the first base, so the listener side and the Ref side are different addresses.
struct Screen : Padding, Listener, Ref {
  explicit Screen(int* destroyed) : destroyed_(destroyed) {}
  ~Screen() override { ++*destroyed_; }
  void heard(int value) override {
    heard_.push_back(value);
    if (onHeard) onHeard();
  }
  std::vector<int> heard_;
  // A plain function pointer, so a lambda stored here cannot capture anything. That is why the
  // owner it resets in a later test is static.
  void (*onHeard)() = nullptr;
  int* destroyed_;
};

TEST(WeakDelegate, CallsTheListenerSideWhileTheObjectLivesAndNothingOnceItIsGone) {
  int destroyed = 0;
  Ptr<Screen> screen = make<Screen>(&destroyed);
  WeakDelegate<Listener> delegate;
  EXPECT_FALSE(delegate.isSet());
  delegate.with([](Listener& l) { l.heard(0); });  // never set: nothing

  delegate.set(screen.get());
  EXPECT_TRUE(delegate.isSet());
  EXPECT_TRUE(delegate.lock() == static_cast<Listener*>(screen.get()));
  delegate.with([](Listener& l) { l.heard(1); });
  EXPECT_EQ(screen->heard_, std::vector<int>{1});

  screen.reset();
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(delegate.isSet());
  EXPECT_TRUE(delegate.lock() == nullptr);
  bool called = false;
  delegate.with([&](Listener&) { called = true; });
  EXPECT_FALSE(called);
}

TEST(WeakDelegate, KeepsTheDelegateAliveForTheCallAndWhileAHandleLives) {
  int destroyed = 0;
  static Ptr<Screen> owner;
  owner = make<Screen>(&destroyed);
  WeakDelegate<Listener> delegate;
  delegate.set(owner.get());

  // The call drops the last outside reference; the object lasts until the call returns.
  owner->onHeard = [] { owner.reset(); };
  delegate.with([&](Listener& l) {
    l.heard(2);
    EXPECT_EQ(destroyed, 0);
  });
  EXPECT_EQ(destroyed, 1);

  Ptr<Screen> next = make<Screen>(&destroyed);
  delegate.set(next.get());
  DelegatePtr<Listener> held = delegate.lock();
  next.reset();
  // The 1 is from the first screen; the second must not have added to it yet.
  EXPECT_EQ(destroyed, 1) << "a handle keeps the delegate";
  held->heard(3);
  // Gives up the last reference, so the second screen dies here.
  held = {};
  EXPECT_EQ(destroyed, 2);
}

TEST(WeakDelegate, ClearedByNullOrReset) {
  int destroyed = 0;
  Ptr<Screen> screen = make<Screen>(&destroyed);
  WeakDelegate<Listener> delegate;
  delegate.set(screen.get());
  delegate.set(nullptr);
  EXPECT_FALSE(delegate.isSet());
  delegate.set(screen.get());
  delegate.reset();
  EXPECT_TRUE(delegate.lock() == nullptr);
  delegate.with([](Listener& l) { l.heard(4); });
  // The screen stays alive to the end, so the silence comes from clearing the delegate and not
  // from a dead object.
  EXPECT_TRUE(screen->heard_.empty());
}

}  // namespace
