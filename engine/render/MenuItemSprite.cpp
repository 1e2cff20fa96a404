/*
 * Keeps up to three picture nodes as children and shows one by switching visibility. Changes of
 * picture, selection or enabled state end in updateImagesVisibility(), which works out the choice
 * afresh, so the order of those calls does not matter. Colour and opacity are stored here so that
 * a picture set later takes them on as it enters its slot.
 */
#include "engine/render/MenuItemSprite.h"

namespace engine {

Ptr<MenuItemSprite> MenuItemSprite::create(Ptr<Node> normal, Ptr<Node> selected, Ptr<Node> disabled,
                                           Callback callback) {
  auto item = make<MenuItemSprite>();
  item->initWithImages(std::move(normal), std::move(selected), std::move(disabled), std::move(callback));
  return item;
}

bool MenuItemSprite::initWithImages(Ptr<Node> normal, Ptr<Node> selected, Ptr<Node> disabled, Callback callback) {
  MenuItem::init();
  setCallback(std::move(callback));
  setNormalImage(std::move(normal));
  setSelectedImage(std::move(selected));
  setDisabledImage(std::move(disabled));
  return true;
}

void MenuItemSprite::replaceImage(Ptr<Node>& slot, Ptr<Node> image) {
  // Setting the node that is already there must not take it out and add it again.
  if (slot == image) return;
  if (slot) removeChild(slot.get(), true);
  slot = std::move(image);
  if (!slot) return;
  slot->setAnchorPoint({0, 0});
  slot->setPosition(0, 0);
  if (auto* rgba = dynamic_cast<RGBAProtocol*>(slot.get())) {
    rgba->setColor(color_);
    rgba->setOpacity(opacity_);
  }
  addChild(slot);
}

void MenuItemSprite::setNormalImage(Ptr<Node> image) {
  replaceImage(normal_, std::move(image));
  // Only the normal picture sets the size, so the touch box stays the same while another picture
  // shows.
  setContentSize(normal_ ? normal_->contentSize() : Size{});
  updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Ptr<Node> image) {
  replaceImage(selected_, std::move(image));
  updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Ptr<Node> image) {
  replaceImage(disabled_, std::move(image));
  updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
  Node* shown = normal_.get();
  // Disabled wins over selected: an item disabled while selected shows its disabled picture or,
  // without one, the normal picture, but not the selected one.
  if (!isEnabled() && disabled_) {
    shown = disabled_.get();
  } else if (isEnabled() && isSelected() && selected_) {
    shown = selected_.get();
  }
  // With no normal picture shown can be null, and then the pictures there are get hidden.
  for (Node* image : {normal_.get(), selected_.get(), disabled_.get()}) {
    if (image) image->setVisible(image == shown);
  }
}

void MenuItemSprite::selected() {
  MenuItem::selected();
  updateImagesVisibility();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  updateImagesVisibility();
}

void MenuItemSprite::setColor(Color3B color) {
  color_ = color;
  for (Node* image : {normal_.get(), selected_.get(), disabled_.get()}) {
    // The cast gives null both for an empty slot and for a node without colour, so both are passed
    // over.
    if (auto* rgba = dynamic_cast<RGBAProtocol*>(image)) rgba->setColor(color);
  }
}

void MenuItemSprite::setOpacity(uint8_t opacity) {
  opacity_ = opacity;
  for (Node* image : {normal_.get(), selected_.get(), disabled_.get()}) {
    if (auto* rgba = dynamic_cast<RGBAProtocol*>(image)) rgba->setOpacity(opacity);
  }
}

}  // namespace engine
