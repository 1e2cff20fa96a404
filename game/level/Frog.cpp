/*
 * Holds a frog's picture as a child node and decides whether a tap hits it. A tap clears the
 * enable flag, which makes later hit tests fail until setEnable turns it on again.
 */
#include "game/level/Frog.h"

#include "engine/core/Director.h"

namespace bsk {

bool Frog::init() {
  if (!Node::init()) return false;
  setFrogSprite(engine::Sprite::createWithSpriteFrameName(kFrameName));
  enable_ = true;
  return true;
}

bool Frog::initWithFile(const std::string& file) {
  // Calls the node's init, not Frog::init, which would first create the default picture.
  if (!Node::init()) return false;
  setFrogSprite(engine::Sprite::createWithFile(file));
  enable_ = true;
  return true;
}

void Frog::setFrogSprite(engine::Ptr<engine::Sprite> sprite) {
  // Setting the same picture again must not remove and re-add the child.
  if (frogSprite_ == sprite) return;
  if (frogSprite_) removeChild(frogSprite_.get());
  frogSprite_ = std::move(sprite);
  if (frogSprite_) addChild(frogSprite_);
}

void Frog::place(engine::Node& parent, const engine::Ptr<engine::Sprite>& sprite, int z) {
  if (sprite) parent.addChild(sprite, z);
}

// One collapsed axis is enough to rule out a hit.
bool Frog::canBeHit() const { return enable_ && scaleX() != 0 && scaleY() != 0; }

bool Frog::inBorder(float x, float y) const {
  if (!canBeHit()) return false;
  const float h = static_cast<float>(kHitHalfSideTablet / engine::Director::instance().device().k());
  const engine::Vec2 pos = position();
  return pos.x - h <= x && x <= pos.x + h && pos.y - h <= y && y <= pos.y + h;
}

void Frog::onTap() { enable_ = false; }

}  // namespace bsk
