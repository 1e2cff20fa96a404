/*
 * Turns a touch on a rectangle into one call of a stored action. Both ways of creating a field end
 * in initWithTarget; touchBegan then decides whether to claim a touch, and touchEnded makes the
 * call.
 */
#include "game/ui/TouchField.h"

#include "engine/core/Director.h"
#include "engine/touch/TouchDispatcher.h"

namespace bsk {

engine::Ptr<TouchField> TouchField::touchFieldWithTarget(engine::Ref* target, Selector selector,
                                                         engine::Ptr<engine::Ref> object) {
  engine::Ptr<TouchField> field = engine::make<TouchField>();
  if (!field->initWithTarget(target, std::move(selector), std::move(object))) return nullptr;
  return field;
}

// A field made this way still claims touches, but touchEnded does nothing until a target and a
// selector are set.
bool TouchField::init() { return initWithTarget(nullptr, {}, nullptr); }

bool TouchField::initWithTarget(engine::Ref* target, Selector selector, engine::Ptr<engine::Ref> object) {
  if (!Node::init()) return false;
  setTarget(target);
  selector_ = std::move(selector);
  enable_ = true;
  object_ = std::move(object);
  return true;
}

void TouchField::onEnter() {
  Node::onEnter();
  engine::Director::instance().touchDispatcher().addTargetedDelegate(this, kTouchPriority, false);
}

void TouchField::onExit() {
  Node::onExit();
  engine::Director::instance().touchDispatcher().removeDelegate(this);
}

bool TouchField::containsLocalPoint(engine::Vec2 point) const {
  const engine::Size size = contentSize();
  // The edges count as inside: with a size of 100 by 40, (100, 40) is in and (101, 40) is out.
  return point.x >= 0 && point.y >= 0 && point.x <= size.width && point.y <= size.height;
}

bool TouchField::touchBegan(engine::Touch& touch) {
  if (!enable_) return false;
  return containsLocalPoint(convertTouchToNodeSpace(touch));
}

void TouchField::touchEnded(engine::Touch& /*touch*/) {
  // The locked pointer keeps the target alive until the action returns.
  engine::Ptr<engine::Ref> target = target_.lock();
  if (!target || !selector_) return;
  // Keep the argument alive through the call even if the action replaces it.
  engine::Ptr<engine::Ref> object = object_;
  selector_(*target, object.get());
}

}  // namespace bsk
