/*
 * Turns touches on a layered picture into a press with its own look, sound, delegate calls and a
 * closing action. touchBegan opens the press and sets selected_; touchEnded closes it and may run
 * the action, while a cancel or leaving the scene closes it through endPress without one. Both
 * clear selected_ before calling out, so a press is closed only once. Changes to the look are
 * recorded in resumedStatus_ on the way in and undone from there on the way out.
 */
#include "game/ui/MultiLayerButton.h"

#include "engine/core/Director.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {
// Each of red, green and blue to 80 %, truncated.
engine::Color3B darkened(engine::Color3B c) {
  // The product is computed as int, so it cannot overflow a byte: 255 becomes 1020 / 5 = 204, and
  // 7 becomes 28 / 5 = 5.
  auto scaled = [](uint8_t v) { return static_cast<uint8_t>(v * 4 / 5); };
  return {scaled(c.r), scaled(c.g), scaled(c.b)};
}
}  // namespace

bool MultiLayerButton::init() {
  if (!MultiLayerItem::init()) return false;
  engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine();
  audio->preloadEffect(kPressSound);
  audio->preloadEffect(kReleaseSound);
  return true;
}

MultiLayerButton::~MultiLayerButton() {
  // A pressed button always leaves the scene (and ends its press) before it dies; this only
  // guards a lock that would otherwise stay held for good.
  if (selected_ && enableMultiTouchLocked_) setLockMultiTouch(false);
  engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine();
  audio->unloadEffect(kPressSound);
  audio->unloadEffect(kReleaseSound);
}

// ---- Layers -------------------------------------------------------------------------------

std::vector<engine::Node*> MultiLayerButton::tapedNodes() const {
  std::vector<engine::Node*> nodes;
  nodes.reserve(tapedNodes_.size());
  for (const TapedLayer& taped : tapedNodes_) nodes.push_back(taped.node.get());
  return nodes;
}

void MultiLayerButton::setBounceScale(float scale) {
  bounceScale_ = scale;
  applyBounceScale();
}

// The content size is also the touch box used by isInside, so a factor of 1.2 turns a 50-point
// square into a 60-point touch area.
void MultiLayerButton::applyBounceScale() { setContentSize(contentSize() * bounceScale_); }

// ---- Target and delegate ------------------------------------------------------------------

void MultiLayerButton::clearTarget() {
  // sendAction gives up when either part is empty, so later presses still look and sound the same
  // but run nothing.
  target_.reset();
  selector_ = nullptr;
}

// ---- Touches -------------------------------------------------------------------------------

void MultiLayerButton::onEnter() {
  MultiLayerItem::onEnter();
  engine::Director::instance().touchDispatcher().addTargetedDelegate(this, kTouchPriority, false);
}

void MultiLayerButton::onExit() {
  // The dispatcher forgets our touch when we leave it, so no release or cancel would come:
  // end the press here, or the lock and the pressed look would stay.
  if (selected_) {
    // The delegate calls in endPress may release the last outside reference; this one keeps the
    // button alive until the press is closed.
    engine::Ptr<MultiLayerButton> self(this);
    endPress();
  }
  MultiLayerItem::onExit();
  engine::Director::instance().touchDispatcher().removeDelegate(static_cast<engine::Ref*>(this));
}

bool MultiLayerButton::isInside(const engine::Touch& touch) const {
  // The touch is converted to the button's own space, so the box starts at (0, 0) wherever the
  // button stands.
  const engine::Rect box({0, 0}, contentSize());
  return box.containsPoint(convertTouchToNodeSpace(touch));
}

bool MultiLayerButton::touchBegan(engine::Touch& touch) {
  if (!isInside(touch) || !enable_) return false;
  if (enableMultiTouchLocked_ && multiTouchIsLocked()) return false;
  // In this mode the action runs on touch-down and the touch is not claimed. No press is opened,
  // so there is no lock, sound, pressed look or delegate call to undo later.
  if (sendEventOnTap_) {
    sendAction();
    return false;
  }
  if (enableMultiTouchLocked_) setLockMultiTouch(true);
  selected_ = true;
  // Cleared before the delegate hears of the press, so whatever sets it from then until the
  // release suppresses that one action.
  ignoreAction_ = false;
  delegate_.with([this](MultiLayerButtonDelegate& d) { d.pressedButton(*this); });
  if (!selected_) return true;  // the delegate took the button off the scene: press over
  delayTime_ = 0;
  schedule(&MultiLayerButton::updateDelay);
  if (soundClick_) playClick(kPressSound);
  showPressedLook();
  if (moveTaped_) setPosition(position() + kPressOffset);
  return true;
}

void MultiLayerButton::updateDelay(float dt) {
  // Adds up the time held: ticks of 0.5 and 0.25 seconds report 0.5 and then 0.75. The last total
  // is reported again on release.
  delayTime_ += dt;
  delegate_.with([this](MultiLayerButtonDelegate& d) { d.buttonPressedAfterDelay(*this, delayTime_); });
}

void MultiLayerButton::touchEnded(engine::Touch& touch) {
  if (!selected_) return;
  const bool inside = isInside(touch);  // before the button moves back
  // Cleared and unlocked before any callback, so a delegate or action that removes the button from
  // the scene does not make onExit end the same press again.
  selected_ = false;
  if (enableMultiTouchLocked_) setLockMultiTouch(false);
  if (soundClick_) playClick(kReleaseSound);
  restoreLook();
  delegate_.with([this](MultiLayerButtonDelegate& d) { d.buttonReleasedAfterDelay(*this, delayTime_); });
  unschedule(&MultiLayerButton::updateDelay);
  delegate_.with([this](MultiLayerButtonDelegate& d) { d.releasedButton(*this); });
  // Three conditions: the finger lifted over the button, the button is still enabled, and nobody
  // asked to skip the action. The release sound and delegate calls happen regardless.
  if (inside && enable_ && !ignoreAction_) sendAction();
  if (moveTaped_) setPosition(position() - kPressOffset);
}

void MultiLayerButton::touchCancelled(engine::Touch& /*touch*/) {
  if (!selected_) return;
  endPress();
}

// Shared by cancel and onExit. It sends the same delegate calls as a normal release but plays no
// sound and runs no action.
void MultiLayerButton::endPress() {
  selected_ = false;
  if (enableMultiTouchLocked_) setLockMultiTouch(false);
  delegate_.with([this](MultiLayerButtonDelegate& d) { d.buttonReleasedAfterDelay(*this, delayTime_); });
  unschedule(&MultiLayerButton::updateDelay);
  delegate_.with([this](MultiLayerButtonDelegate& d) { d.releasedButton(*this); });
  restoreLook();
  if (moveTaped_) setPosition(position() - kPressOffset);
}

// ---- Look, sound, action -------------------------------------------------------------------

void MultiLayerButton::showPressedLook() {
  // One entry is stored per taped layer, in the same order. Layers that cannot be changed get an
  // empty entry, so index i means the same layer in both lists.
  resumedStatus_.clear();
  for (const TapedLayer& taped : tapedNodes_) {
    if (shineTaped_) {
      if (taped.blendFunc) {
        resumedStatus_.emplace_back(taped.blendFunc());
        taped.setBlendFunc(kShineBlend);
      } else {
        resumedStatus_.emplace_back(std::monostate{});
      }
    } else if (taped.rgba) {
      const engine::Color3B color = taped.rgba->color();
      resumedStatus_.emplace_back(color);
      taped.rgba->setColor(darkened(color));
    } else {
      resumedStatus_.emplace_back(std::monostate{});
    }
  }
}

void MultiLayerButton::restoreLook() {
  for (size_t i = 0; i < resumedStatus_.size() && i < tapedNodes_.size(); ++i) {
    const TapedLayer& taped = tapedNodes_[i];
    // The stored type decides what is put back, not shineTaped_, so switching that flag during a
    // press still restores what was changed.
    if (const auto* blend = std::get_if<engine::BlendFunc>(&resumedStatus_[i])) {
      taped.setBlendFunc(*blend);
    } else if (const auto* color = std::get_if<engine::Color3B>(&resumedStatus_[i])) {
      taped.rgba->setColor(*color);
    }
  }
  // With the list empty, a second call changes nothing.
  resumedStatus_.clear();
}

void MultiLayerButton::sendAction() {
  if (!selector_ || !target_.lock()) return;
  // The selector locks the target again and keeps it alive for the call.
  const std::function<void()> action = selector_;
  action();
}

void MultiLayerButton::playClick(const char* file) { AudioFacade::sharedEngine()->playEffect(file); }

}  // namespace bsk
