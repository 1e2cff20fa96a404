/*
 * Holds a button's call-back and answers whether a point falls on it; when to test and when to
 * activate is left to the owning menu.
 */
#include "engine/render/MenuItem.h"

namespace engine {

Ptr<MenuItem> MenuItem::create(Callback callback) {
  Ptr<MenuItem> item = engine::create<MenuItem>();
  item->setCallback(std::move(callback));
  return item;
}

bool MenuItem::init() {
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  Ptr<MenuItem> keepAlive(this);
  // A copy: the call-back may replace itself.
  Callback callback = callback_;
  callback(*this);
}

Rect MenuItem::rect() const {
  // The position marks the anchor, so a 40 x 20 item at (100, 50) with its centred anchor starts
  // at (80, 40).
  const Vec2 origin = position() - anchorPointInPoints();
  return {origin, contentSize()};
}

bool MenuItem::containsWorldPoint(Vec2 worldPoint) const {
  const Vec2 local = convertToNodeSpace(worldPoint);
  const Size size = contentSize();
  return Rect{0, 0, size.width, size.height}.containsPoint(local);
}

}  // namespace engine
