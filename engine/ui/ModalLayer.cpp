/*
 * Turns touches into button presses for a modal overlay. touchBegan records the finger and the
 * button under it, and the later touch methods ignore other fingers. A press counts when the
 * finger lifts over the button it started on; buttonActivated then lets the subclass act.
 */
#include "engine/ui/ModalLayer.h"

#include "engine/core/Director.h"
#include "engine/ui/ModalStack.h"

namespace engine {

bool ModalLayer::init() {
  const Size win = Director::instance().winSize();
  return initWithColor(kDimColor, win.width, win.height);
}

void ModalLayer::present() { ModalStack::instance().present(this); }

void ModalLayer::dismiss() {
  // Ends a press still in progress, so lifting that finger later activates nothing.
  if (Ptr<OverlayButton> pressed = pressed_.lock()) pressed->setHighlighted(false);
  pressed_.reset();
  pressTouch_ = nullptr;
  ModalStack::instance().dismiss(this);
}

bool ModalLayer::isPresented() const { return ModalStack::instance().isPresented(this); }

// Goes depth first, a button before its own children. A hidden node hides its whole subtree, and
// where buttons overlap buttonForTouch takes the first one listed.
void ModalLayer::collectButtons(const Node& node, std::vector<OverlayButton*>& out) const {
  for (const Ptr<Node>& child : node.children()) {
    if (!child->isVisible()) continue;
    if (auto* button = dynamic_cast<OverlayButton*>(child.get())) out.push_back(button);
    collectButtons(*child, out);
  }
}

OverlayButton* ModalLayer::buttonForTouch(const Touch& touch) const {
  const Vec2 point = Director::instance().convertToGL(touch.locationInView());
  std::vector<OverlayButton*> buttons;
  collectButtons(*this, buttons);
  for (OverlayButton* button : buttons) {
    if (button->containsWorldPoint(point)) return button;
  }
  return nullptr;
}

bool ModalLayer::touchBegan(Touch& touch) {
  if (pressTouch_) return false;  // one finger presses at a time
  OverlayButton* button = buttonForTouch(touch);
  if (!button) return false;
  pressTouch_ = &touch;
  pressed_ = button;
  button->setHighlighted(true);
  return true;
}

void ModalLayer::touchMoved(Touch& touch) {
  if (&touch != pressTouch_) return;
  if (Ptr<OverlayButton> pressed = pressed_.lock()) pressed->setHighlighted(buttonForTouch(touch) == pressed.get());
}

void ModalLayer::touchEnded(Touch& touch) {
  if (&touch != pressTouch_) return;
  // The press is cleared before buttonActivated, which may dismiss this layer or start something
  // new.
  pressTouch_ = nullptr;
  Ptr<OverlayButton> pressed = pressed_.lock();
  pressed_.reset();
  if (!pressed) return;
  pressed->setHighlighted(false);
  if (buttonForTouch(touch) != pressed.get()) return;
  // Keeps the layer alive if the handler drops the last other reference.
  Ptr<ModalLayer> keep(this);
  buttonActivated(*pressed);
}

void ModalLayer::touchCancelled(Touch& touch) {
  if (&touch != pressTouch_) return;
  pressTouch_ = nullptr;
  if (Ptr<OverlayButton> pressed = pressed_.lock()) pressed->setHighlighted(false);
  pressed_.reset();
}

}  // namespace engine
