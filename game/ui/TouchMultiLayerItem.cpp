/*
 * Runs a level box's presses and its animations. touchBegan takes the shared lock and sets
 * pressed_; release, cancel and leaving the scene all undo both through endPress before the layers
 * or the padlock react. selectItem and selectLockedItem are sent by call-backs at the end of
 * action sequences, so stopping a node's actions also drops the message waiting there. Unlocking
 * is a separate chain of timed steps that changes locked_ only at its end.
 */
#include "game/ui/TouchMultiLayerItem.h"

#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/core/Director.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

bool TouchMultiLayerItem::init() {
  if (!MultiLayerItem::init()) return false;
  engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine();
  audio->preloadEffect(kTapSound);
  audio->preloadEffect(kTap2Sound);
  return true;
}

TouchMultiLayerItem::~TouchMultiLayerItem() {
  // A pressed box ends its press when it leaves the scene; this only guards a lock that
  // would otherwise stay taken for good.
  if (pressed_) setLockMultiTouch(false);
  engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine();
  audio->unloadEffect(kTapSound);
  audio->unloadEffect(kTap2Sound);
}

template <class F>
void TouchMultiLayerItem::tellDelegate(F&& call) {
  delegate_.with(std::forward<F>(call));
}

// ---- Touches ---------------------------------------------------------------------------------

void TouchMultiLayerItem::onEnter() {
  MultiLayerItem::onEnter();
  engine::Director::instance().touchDispatcher().addTargetedDelegate(this, kTouchPriority, false);
}

void TouchMultiLayerItem::onExit() {
  // The dispatcher forgets our touch when we leave it: no release or cancel would come, so
  // the press ends here as a cancel would end it.
  if (pressed_) {
    // Stopping the layers' actions can release call-backs that refer to this box, so it holds
    // itself while the press ends.
    engine::Ptr<TouchMultiLayerItem> self(this);
    endPress();
    cancelTouch();
  }
  MultiLayerItem::onExit();
  engine::Director::instance().touchDispatcher().removeDelegate(static_cast<engine::Ref*>(this));
}

bool TouchMultiLayerItem::isInside(const engine::Touch& touch) const {
  const engine::Rect box({0, 0}, contentSize());
  return box.containsPoint(convertTouchToNodeSpace(touch));
}

bool TouchMultiLayerItem::touchBegan(engine::Touch& touch) {
  // The refusals come before the lock is taken, so a refused press has nothing to undo. The lock
  // also turns away a second finger while this box is held.
  if (!isInside(touch) || multiTouchIsLocked() || !enable_) return false;
  setLockMultiTouch(true);
  pressed_ = true;
  if (locked_) return true;  // a locked box reacts on release only
  sink();
  tellDelegate([this](TouchMultiLayerItemDelegate& d) { d.pushItem(*this); });
  return true;
}

void TouchMultiLayerItem::touchEnded(engine::Touch& /*touch*/) {
  if (!pressed_) return;
  // This comes first so that a box disabled while held frees the lock too, and so that the
  // delegate hears of the release with the lock already free.
  endPress();
  if (!enable_) {
    // Disabled while held: nothing fires, but the layers do not stay sunk.
    cancelTouch();
    return;
  }
  if (locked_) {
    shakeLock();
  } else {
    springBack();
  }
}

void TouchMultiLayerItem::touchCancelled(engine::Touch& /*touch*/) {
  if (!pressed_) return;
  endPress();
  cancelTouch();
}

// pressed_ marks this box as the holder of the shared lock, so the two change together. The check
// makes a second call do nothing and keeps the box from freeing a lock that another widget took.
void TouchMultiLayerItem::endPress() {
  if (!pressed_) return;
  pressed_ = false;
  setLockMultiTouch(false);
}

// ---- Press and release ------------------------------------------------------------------------

void TouchMultiLayerItem::sink() {
  const engine::Ptr<engine::Node> shadow = shadowLayer_.lock();
  // A copy: stopping actions never changes the children, but the list is not ours.
  const std::vector<engine::Ptr<engine::Node>> layers = children();
  for (const engine::Ptr<engine::Node>& layer : layers) {
    layer->stopAllActions();
    // A layer at (50, 40) goes to (53, 37) and the shadow to (47, 43). With no shadow layer the
    // pointer is null, no child matches it and they all move the same way.
    const engine::Vec2 offset = layer == shadow ? engine::Vec2{-kSinkOffset.x, -kSinkOffset.y} : kSinkOffset;
    layer->runAction(engine::MoveTo::create(kSinkDuration, layer->position() + offset));
  }
}

void TouchMultiLayerItem::springBack() {
  if (soundClick_) AudioFacade::sharedEngine()->playEffect(kTapSound);
  // The goal is the centre itself, not the sink offset reversed, so a release before the sink has
  // finished leaves no drift. In a box of 100 by 80 each layer ends at (50, 40).
  const engine::Vec2 centre{contentSize().width * 0.5f, contentSize().height * 0.5f};
  const std::vector<engine::Ptr<engine::Node>> layers = children();
  for (size_t i = 0; i < layers.size(); ++i) {
    layers[i]->stopAllActions();
    engine::Ptr<engine::FiniteTimeAction> move = engine::MoveTo::create(kSinkDuration, centre);
    // Only the first layer carries the call-back, so selectItem is sent once however many layers
    // there are.
    if (i == 0) {
      layers[i]->runAction(engine::Sequence::create(
          move, engine::CallFunc::create(this, &TouchMultiLayerItem::selectorFinishRelease)));
    } else {
      layers[i]->runAction(move);
    }
  }
  if (layers.empty()) {
    // Nothing to spring back: the selection still follows after the same time.
    runAction(engine::Sequence::create(engine::DelayTime::create(kSinkDuration),
                                       engine::CallFunc::create(this, &TouchMultiLayerItem::selectorFinishRelease)));
  }
  tellDelegate([this](TouchMultiLayerItemDelegate& d) { d.releaseItem(*this); });
}

void TouchMultiLayerItem::shakeLock() {
  // Without a padlock sprite there is no shake, and selectLockedItem is not sent either.
  if (!lockSprite_) return;
  AudioFacade::sharedEngine()->playEffect(kLockSound);
  // A release during an earlier shake starts again from upright. The old sequence goes together
  // with its call-back, so the delegate hears once, after the last shake.
  lockSprite_->stopAllActions();
  lockSprite_->setRotation(0);
  // The angle runs 0, 10, 0, 5, 0 and then rests for one step, which puts the call-back 5 x 0.1 =
  // 0.5 s after the start.
  lockSprite_->runAction(engine::Sequence::create(
      engine::RotateTo::create(kShakeStepDuration, 10), engine::RotateBy::create(kShakeStepDuration, -10),
      engine::RotateBy::create(kShakeStepDuration, 5), engine::RotateBy::create(kShakeStepDuration, -5),
      engine::RotateBy::create(kShakeStepDuration, 0),
      engine::CallFunc::create(this, &TouchMultiLayerItem::endAnimLockRotate)));
}

void TouchMultiLayerItem::cancelTouch() {
  const engine::Vec2 centre{contentSize().width * 0.5f, contentSize().height * 0.5f};
  const std::vector<engine::Ptr<engine::Node>> layers = children();
  for (const engine::Ptr<engine::Node>& layer : layers) {
    // The actions must stop before the position is set, or a sink still running would move the
    // layer away again.
    layer->stopAllActions();
    layer->setPosition(centre);
  }
}

void TouchMultiLayerItem::selectorFinishRelease() {
  tellDelegate([this](TouchMultiLayerItemDelegate& d) { d.selectItem(*this); });
}

void TouchMultiLayerItem::endAnimLockRotate() {
  tellDelegate([this](TouchMultiLayerItemDelegate& d) { d.selectLockedItem(*this); });
}

// ---- Unlocking --------------------------------------------------------------------------------

void TouchMultiLayerItem::setUnlockedStatusWithAnimation(bool animated) {
  if (!animated) {
    if (!lockLayer_ || !iconLayer_) return;
    lockLayer_->setVisible(false);
    iconLayer_->setVisible(true);
    mustBeUnlocked_ = false;
    locked_ = false;
    return;
  }
  // The parts are checked before anything starts, so an incomplete box stays as it was instead of
  // opening halfway.
  const bool complete = lockSprite_ && lockSpriteUnlock_ && lockLayer_ && iconLayer_ && lockBaseUnderSprite_ &&
                        lockBaseOverSprite_ && dynamic_cast<engine::Sprite*>(lockLayer_.get());
  if (!complete) return;
  // openLock runs at 0.1 s, fadeLock at 0.4 s and finishScaleAnimation at 0.7 s. Until then
  // locked_ keeps its value, so releasing a locked box still shakes the padlock.
  lockLayer_->runAction(engine::Sequence::create(
      engine::DelayTime::create(kUnlockOpenDelay), engine::CallFunc::create(this, &TouchMultiLayerItem::openLock),
      engine::DelayTime::create(kUnlockFadeDelay), engine::CallFunc::create(this, &TouchMultiLayerItem::fadeLock)));
}

void TouchMultiLayerItem::openLock() {
  AudioFacade::sharedEngine()->playEffect(unlockSoundFileName_);
  if (lockSprite_) lockSprite_->setVisible(false);
  const bool partsShown = (lockBaseUnderSprite_ && lockBaseUnderSprite_->isVisible()) ||
                          (lockBaseOverSprite_ && lockBaseOverSprite_->isVisible());
  if (partsShown && lockSpriteUnlock_) lockSpriteUnlock_->setVisible(true);
}

void TouchMultiLayerItem::fadeLock() {
  if (lockLayer_) lockLayer_->setVisible(false);
  if (!iconLayer_) return;
  iconLayer_->setVisible(true);
  iconLayer_->setScale(0);
  iconLayer_->runAction(engine::Sequence::create(
      engine::EaseBackOut::create(engine::ScaleTo::create(kIconPopDuration, 1.0f)),
      engine::CallFunc::create(this, &TouchMultiLayerItem::finishScaleAnimation)));
}

// Leaves the same flags as the path without animation, but only once the icon has its full size.
void TouchMultiLayerItem::finishScaleAnimation() {
  mustBeUnlocked_ = false;
  locked_ = false;
}

}  // namespace bsk
