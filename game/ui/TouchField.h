#pragma once
// An invisible rectangular touch area: a touch that begins inside it and then ends sends the
// action, with the field's argument object, to the target (wherever the touch ended).
//
// The area is (0, 0) to the content size in the field's own coordinates. The field listens
// as a targeted handler at priority 1 from onEnter to onExit and never swallows, so handlers
// after it still see the touches it claims. The target is held weakly (a gone target gets
// nothing); the argument object is kept. `scissor` is only stored. Main thread only.

#include <functional>
#include <type_traits>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/touch/TouchDelegate.h"

namespace bsk {

class TouchField : public engine::Node, public engine::TargetedTouchDelegate {
 public:
  static constexpr int kTouchPriority = 1;

  // The action: called with the (live) target and the argument object, which may be null.
  using Selector = std::function<void(engine::Ref& target, engine::Ref* object)>;

  // A selector calling `method` on a target of type T; a target of another type gets nothing.
  template <class T>
  static Selector selectorFor(void (T::*method)(engine::Ref* object)) {
    static_assert(std::is_base_of_v<engine::Ref, T>);
    if (!method) return {};
    return [method](engine::Ref& target, engine::Ref* object) {
      if (T* typed = dynamic_cast<T*>(&target)) (typed->*method)(object);
    };
  }

  static engine::Ptr<TouchField> touchFieldWithTarget(engine::Ref* target, Selector selector,
                                                      engine::Ptr<engine::Ref> object);
  bool init() override;  // no target, no action, no argument
  bool initWithTarget(engine::Ref* target, Selector selector, engine::Ptr<engine::Ref> object);

  std::string className() const override { return "TouchField"; }

  void onEnter() override;
  void onExit() override;

  bool touchBegan(engine::Touch& touch) override;
  void touchEnded(engine::Touch& touch) override;

  bool enable() const { return enable_; }
  void setEnable(bool enable) { enable_ = enable; }
  // Null once the target is gone.
  engine::Ptr<engine::Ref> target() const { return target_.lock(); }
  void setTarget(engine::Ref* target) { target_ = engine::Weak<engine::Ref>(target); }
  const Selector& selector() const { return selector_; }
  void setSelector(Selector selector) { selector_ = std::move(selector); }
  const engine::Ptr<engine::Ref>& object() const { return object_; }
  void setObject(engine::Ptr<engine::Ref> object) { object_ = std::move(object); }
  engine::Rect scissor() const { return scissor_; }
  void setScissor(engine::Rect scissor) { scissor_ = scissor; }

  // Whether a point in the field's own coordinates lies in the touch area.
  bool containsLocalPoint(engine::Vec2 point) const;

 private:
  engine::Weak<engine::Ref> target_;
  Selector selector_;
  bool enable_ = true;
  engine::Ptr<engine::Ref> object_;
  engine::Rect scissor_{};
};

}  // namespace bsk
