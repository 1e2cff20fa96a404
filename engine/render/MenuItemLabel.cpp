/*
 * Wraps a label node as a button: the label is a child at the item's origin and gives the item its
 * size. Colour and opacity are kept here and pushed onto the label when they, the enabled state or
 * the label change, so a replacement label takes on the current look. Selection scales the whole
 * item.
 */
#include "engine/render/MenuItemLabel.h"

namespace engine {

Ptr<MenuItemLabel> MenuItemLabel::create(Ptr<Node> label, Callback callback) {
  auto item = make<MenuItemLabel>();
  item->initWithLabel(std::move(label), std::move(callback));
  return item;
}

bool MenuItemLabel::initWithLabel(Ptr<Node> label, Callback callback) {
  MenuItem::init();
  setCallback(std::move(callback));
  // Read before setLabel(), which pushes the stored values onto the label and would otherwise make
  // it white and opaque.
  if (auto* rgba = dynamic_cast<RGBAProtocol*>(label.get())) {
    color_ = rgba->color();
    opacity_ = rgba->opacity();
  }
  setLabel(std::move(label));
  return true;
}

void MenuItemLabel::setLabel(Ptr<Node> label) {
  if (label_) removeChild(label_.get(), true);
  label_ = std::move(label);
  if (!label_) {
    setContentSize({});
    return;
  }
  label_->setAnchorPoint({0, 0});
  label_->setPosition(0, 0);
  addChild(label_);
  setContentSize(label_->contentSize());
  applyLabelColor();
}

void MenuItemLabel::applyLabelColor() {
  auto* rgba = dynamic_cast<RGBAProtocol*>(label_.get());
  if (!rgba) return;
  rgba->setColor(isEnabled() ? color_ : disabledColor_);
  rgba->setOpacity(opacity_);
}

void MenuItemLabel::setDisabledColor(Color3B color) {
  disabledColor_ = color;
  applyLabelColor();
}

void MenuItemLabel::selected() {
  if (!isEnabled()) return;
  // Only the first call records the scale; a repeated one would store 1.2 and zoom to 1.44.
  if (!isSelected()) unselectedScale_ = scale();
  MenuItem::selected();
  setScale(unselectedScale_ * kSelectedZoom);
}

void MenuItemLabel::unselected() {
  // Without a selection the stored scale may be out of date, and restoring it would undo a later
  // setScale().
  if (!isSelected()) return;
  MenuItem::unselected();
  setScale(unselectedScale_);
}

void MenuItemLabel::setEnabled(bool enabled) {
  if (!enabled) unselected();
  MenuItem::setEnabled(enabled);
  applyLabelColor();
}

void MenuItemLabel::setColor(Color3B color) {
  color_ = color;
  applyLabelColor();
}

void MenuItemLabel::setOpacity(uint8_t opacity) {
  opacity_ = opacity;
  applyLabelColor();
}

std::string MenuItemLabel::dumpText() const {
  const auto* text = dynamic_cast<const DumpTextProvider*>(label_.get());
  return text ? text->dumpText() : std::string();
}

}  // namespace engine
