#pragma once
// A button of a Menu: enabled or not, selected while a finger is on it, and activated
// when the menu decides (on release for the standard Menu). Activation runs a function, or
// a member function of a target held weakly (a target that is gone is not called).
//
// The touch box is the item's content size at its own origin, in its own space.
// Main thread once running.

#include <functional>

#include "engine/core/Node.h"

namespace engine {

class MenuItem : public Node {
 public:
  using Callback = std::function<void(MenuItem&)>;

  static Ptr<MenuItem> create(Callback callback = {});
  bool init() override;

  std::string className() const override { return "MenuItem"; }

  void setCallback(Callback callback) { callback_ = std::move(callback); }
  // `target` is held weakly; the member gets this item.
  template <class T>
  void setTarget(T* target, void (T::*method)(MenuItem*)) {
    Weak<T> weak(target);
    callback_ = [weak, method](MenuItem& item) {
      if (Ptr<T> t = weak.lock()) (t.get()->*method)(&item);
    };
  }
  template <class T>
  void setTarget(T* target, void (T::*method)()) {
    Weak<T> weak(target);
    callback_ = [weak, method](MenuItem&) {
      if (Ptr<T> t = weak.lock()) (t.get()->*method)();
    };
  }

  // Runs the call-back when enabled. The item stays alive for the call.
  virtual void activate();
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  bool isSelected() const { return selected_; }
  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // The touch box in the parent's space.
  Rect rect() const;
  // Whether a point in world space falls on the item.
  bool containsWorldPoint(Vec2 worldPoint) const;

 private:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

}  // namespace engine
