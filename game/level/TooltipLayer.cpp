/*
 * Builds the shade and picture, then closes in two steps joined by closing_: a touch beginning
 * hides the layer and calls the target, and a touch ending or being cancelled removes it from its
 * parent. closing_ is never reset, so one overlay serves one showing.
 */
#include "game/level/TooltipLayer.h"

#include "engine/core/Director.h"
#include "engine/touch/TouchDispatcher.h"

namespace bsk {

engine::Ptr<TooltipLayer> TooltipLayer::layerWithTooltipSprite(engine::Ptr<engine::Sprite> sprite) {
  engine::Ptr<TooltipLayer> layer = engine::make<TooltipLayer>();
  return layer->initWithTooltipSprite(std::move(sprite)) ? layer : nullptr;
}

bool TooltipLayer::initWithTooltipSprite(engine::Ptr<engine::Sprite> sprite) {
  if (!BaseLayer::init()) return false;
  setSnowEnable(false);
  const engine::Size window = ws();
  addChild(engine::LayerColor::create({0, 0, 0, kShadeOpacity}, window.width, window.height));
  tooltipSprite_ = std::move(sprite);
  if (tooltipSprite_) {
    tooltipSprite_->setPosition(window.width / 2, window.height / 2);
    addChild(tooltipSprite_);
  }
  setTouchEnabled(true);
  return true;
}

void TooltipLayer::onEnter() { BaseLayer::onEnter(); }

void TooltipLayer::onExit() {
  engine::Director::instance().touchDispatcher().removeDelegate(this);
  BaseLayer::onExit();
}

void TooltipLayer::registerWithTouchDispatcher() {
  engine::Director::instance().touchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
}

bool TooltipLayer::touchBegan(engine::Touch& /*touch*/) {
  // A second finger while the first closes it is swallowed too, and ends nothing.
  if (closing_) return true;
  // Set before the target is called, so a touch arriving during that call cannot send the event
  // twice.
  closing_ = true;
  setVisible(false);
  sendCloseEvent();
  return true;
}

void TooltipLayer::touchEnded(engine::Touch& /*touch*/) { leave(); }

void TooltipLayer::touchCancelled(engine::Touch& /*touch*/) { leave(); }

// With no selector, or a target already gone, nothing is sent, but the overlay still closes
// because removal does not depend on it.
void TooltipLayer::sendCloseEvent() {
  if (!selectorCloseEvent_) return;
  if (engine::Ptr<engine::Ref> target = targetCloseEvent_.lock()) selectorCloseEvent_(target.get());
}

void TooltipLayer::leave() {
  if (!closing_) return;
  // Kept alive by the dispatcher for the length of this call-back.
  removeFromParent(true);
}

}  // namespace bsk
