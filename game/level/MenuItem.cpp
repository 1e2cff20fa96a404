#include "game/level/MenuItem.h"

namespace bsk {

engine::Ptr<MenuItem> MenuItem::create(const std::string& frameName, int width, int height, engine::Ref* target,
                                       Selector selector) {
  engine::Ptr<MenuItem> item = engine::make<MenuItem>();
  if (!item->initFromNormalImage(frameName, width, height, target, std::move(selector))) return nullptr;
  return item;
}

bool MenuItem::initFromNormalImage(const std::string& frameName, int width, int height, engine::Ref* target,
                                   Selector selector) {
  if (!Node::init()) return false;
  width_ = width;
  height_ = height;
  if (!frameName.empty()) {
    setSprite(engine::Sprite::createWithSpriteFrameName(frameName));
    // The picture decides the box; a 57.6-point frame gives a box 57 points wide.
    width_ = static_cast<int>(sprite_->contentSize().width);
    height_ = static_cast<int>(sprite_->contentSize().height);
  }
  setTarget(target);
  selector_ = std::move(selector);
  enable_ = true;
  return true;
}

void MenuItem::setSprite(engine::Ptr<engine::Sprite> sprite) {
  if (sprite_ == sprite) return;
  if (sprite_) removeChild(sprite_.get());
  sprite_ = std::move(sprite);
  // The item's own origin is its position, so the picture sits centred on it.
  if (sprite_) addChild(sprite_);
}

bool MenuItem::containsPoint(engine::Vec2 point) const {
  // Half sides as whole points: an odd width of 61 reaches 30 points either way.
  const float hw = static_cast<float>(width_ / 2);
  const float hh = static_cast<float>(height_ / 2);
  const engine::Vec2 pos = position();
  return pos.x - hw <= point.x && point.x <= pos.x + hw && pos.y - hh <= point.y && point.y <= pos.y + hh;
}

void MenuItem::activate() {
  engine::Ptr<engine::Ref> target = target_.lock();
  if (!target || !selector_) return;
  // A copy: the handler may replace the item's selector.
  const Selector selector = selector_;
  engine::Ptr<MenuItem> self(this);
  selector(*target, *this);
}

}  // namespace bsk
