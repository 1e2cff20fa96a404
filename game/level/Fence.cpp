/*
 * Stacks three pictures as children and shows one at a time, with tapCount_ choosing which. The
 * caller is expected to ask inBorder first, as onTap does no hit test.
 */
#include "game/level/Fence.h"

namespace bsk {

bool Fence::init() {
  if (!Node::init()) return false;
  sprite_ = engine::Sprite::createWithFile("fence1.png");
  sprite2_ = engine::Sprite::createWithFile("fence2.png");
  sprite3_ = engine::Sprite::createWithFile("fence3.png");
  sprite2_->setVisible(false);
  sprite3_->setVisible(false);
  addChild(sprite_);
  addChild(sprite2_);
  addChild(sprite3_);
  tapCount_ = 0;
  return true;
}

bool Fence::inBorder(float x, float y) const {
  const engine::Vec2 pos = position();
  // Edges count as hits: at x = 100 the range is 78 to 122.
  return pos.x - kHitHalfSide <= x && x <= pos.x + kHitHalfSide && pos.y - kHitHalfSide <= y &&
         y <= pos.y + kHitHalfSide;
}

void Fence::onTap() {
  // Counting goes on past 2, but the third picture then stays.
  ++tapCount_;
  if (tapCount_ == 1) {
    if (sprite_) sprite_->setVisible(false);
    if (sprite2_) sprite2_->setVisible(true);
  } else if (tapCount_ == 2) {
    if (sprite2_) sprite2_->setVisible(false);
    if (sprite3_) sprite3_->setVisible(true);
  }
}

}  // namespace bsk
