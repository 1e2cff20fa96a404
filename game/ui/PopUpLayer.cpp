/*
 * Builds a coloured layer with a picture and a close cross, and carries out its single closing.
 * Once a parent takes the layer into the running scene, onEnter reports to the delegate; a release
 * on the cross then reaches closePopUp, which reports again and removes the layer.
 */
#include "game/ui/PopUpLayer.h"

#include "engine/core/Director.h"

namespace bsk {

engine::Ptr<PopUpLayer> PopUpLayer::popUpWithColor(engine::Color4B color, float width, float height,
                                                   const std::string& bgSpriteFileName) {
  auto popUp = engine::make<PopUpLayer>();
  if (!popUp->initWithColor(color, width, height, bgSpriteFileName)) return nullptr;
  return popUp;
}

engine::Ptr<PopUpLayer> PopUpLayer::popUpWithColor(engine::Color4B color, float width, float height) {
  return popUpWithColor(color, width, height, kDefaultBackground);
}

PopUpLayer::~PopUpLayer() {
  // Null when initWithColor failed before making the cross; otherwise the button may outlive the
  // pop-up if something else holds it.
  if (closeButton_) closeButton_->clearTarget();
}

bool PopUpLayer::initWithColor(engine::Color4B color, float width, float height,
                               const std::string& bgSpriteFileName) {
  if (!engine::LayerColor::initWithColor(color, width, height)) return false;
  // Drops a delegate set earlier, so set it after initialisation.
  setPopUpLayerDelegate(nullptr);

  const engine::Size win = engine::Director::instance().winSize();
  bgSprite_ = engine::Sprite::createWithFile(bgSpriteFileName);
  bgSprite_->setPosition(win.width / 2, win.height / 2);
  addChild(bgSprite_);

  closeButton_ = MultiLayerButton::multiLayerButtonWithTarget(this, &PopUpLayer::closePopUp);
  closeButton_->addLayer(engine::Sprite::createWithFile(kCloseCrossFile), true);
  const engine::Size bg = bgSprite_->contentSize();
  // In the picture's own space: a 400 by 300 background puts the cross at (364, 264).
  closeButton_->setPosition(bg.width * kCrossX, bg.height * kCrossY);
  bgSprite_->addChild(closeButton_);
  return true;
}

bool PopUpLayer::initWithColor(engine::Color4B color, float width, float height) {
  return PopUpLayer::initWithColor(color, width, height, kDefaultBackground);
}

void PopUpLayer::onEnter() {
  engine::LayerColor::onEnter();
  delegate_.with([this](PopUpLayerDelegate& d) { d.popUpLayerDidEnter(this); });
}

void PopUpLayer::closePopUp() {
  if (closed_) return;
  // Set before the delegate is told, so a delegate that calls closePopUp again returns at once.
  closed_ = true;
  // The parent may hold the last reference: keep this pop-up until the call returns.
  engine::Ptr<PopUpLayer> keep(this);
  delegate_.with([this](PopUpLayerDelegate& d) { d.popUpLayerClosed(this); });
  removeFromParent(true);
}

}  // namespace bsk
