/*
 * Grows the item to its largest layer and keeps the children centred. Growth goes through the
 * virtual setContentSize, so a subclass override runs during addLayer, before the new layer
 * becomes a child.
 */
#include "game/ui/MultiLayerItem.h"

namespace bsk {

bool MultiLayerItem::multiTouchLocked_ = false;

bool MultiLayerItem::init() {
  if (!Node::init()) return false;
  setAnchorPoint({0.5f, 0.5f});
  setContentSize({0, 0});
  return true;
}

void MultiLayerItem::placeLayer(engine::Node* layer) {
  if (!layer) return;
  const engine::Size own = contentSize();
  const engine::Size theirs = layer->contentSize();
  // Area decides, not width or height: a 100 by 20 item given a 30 by 80 layer (2000 against 2400)
  // becomes 30 by 80. Equal areas keep the size.
  if (theirs.width * theirs.height > own.width * own.height) setContentSize(theirs);
  layer->setAnchorPoint({0.5f, 0.5f});
  const engine::Size size = contentSize();
  layer->setPosition(size.width / 2, size.height / 2);
  addChild(engine::Ptr<engine::Node>(layer), 0);
}

void MultiLayerItem::setContentSize(engine::Size size) {
  Node::setContentSize(size);
  centreChildren();
}

void MultiLayerItem::centreChildren() {
  const engine::Size size = contentSize();
  for (const engine::Ptr<engine::Node>& child : children()) child->setPosition(size.width / 2, size.height / 2);
}

void MultiLayerItem::setLockMultiTouch(bool locked) { multiTouchLocked_ = locked; }

bool MultiLayerItem::multiTouchIsLocked() { return multiTouchLocked_; }

}  // namespace bsk
