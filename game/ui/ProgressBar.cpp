/*
 * Shows progress by sliding two clipped strips under a fixed window. Size changes, moves and
 * entering the scene all pass through setPosition, which computes the window and then places the
 * strips from progress_; setProgress skips the window and just places the strips, at once or with
 * an action.
 */
#include "game/ui/ProgressBar.h"

#include "engine/actions/MoveActions.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"

namespace bsk {

bool ProgressBar::init() {
  if (!MultiLayerItem::init()) return false;
  progress_ = 0;
  progressShadow_ = engine::ClippedSprite::createWithSpriteFrameName("exp_bar_shadow.png");
  progressSprite_ = engine::ClippedSprite::createWithSpriteFrameName("exp_bar.png");
  addLayer(engine::Sprite::createWithSpriteFrameName("exp_bar_holder_back.png"), kMultiplyBlend);
  addLayer(progressShadow_, kMultiplyBlend);
  addLayer(progressSprite_);
  addLayer(engine::Sprite::createWithSpriteFrameName("exp_bar_holder.png"));
  // Layers were centred as they came; put the fill where progress 0 has it.
  setPosition(position());
  return true;
}

void ProgressBar::setProgress(float progress, bool animated, float duration) {
  progress_ = progress;
  placeFill(animated, duration);
}

void ProgressBar::placeFill(bool animated, float duration) {
  // MultiLayerItem::init calls the virtual setContentSize, which leads here before the sprites are
  // made.
  if (!progressSprite_ || !progressShadow_) return;
  const float halfBar = contentSize().width / 2;
  const float fillWidth = progressSprite_->contentSize().width;
  // With a bar 200 wide, a fill 180 wide and progress 0.25, x is 100 - 180 * 0.75 = -35; at
  // progress 1 it is 100. The shadow takes the same target, y included.
  const engine::Vec2 target{halfBar - fillWidth * (1 - progress_), progressSprite_->position().y};
  for (engine::ClippedSprite* sprite : {progressSprite_.get(), progressShadow_.get()}) {
    if (animated) {
      sprite->stopAllActions();
      sprite->runAction(engine::MoveTo::create(duration, target));
    } else {
      sprite->setPosition(target);
    }
  }
}

void ProgressBar::setPosition(engine::Vec2 position) {
  Node::setPosition(position);
  updateClipWindow();
  placeFill(false, 0);
}

void ProgressBar::setContentSize(engine::Size size) {
  // The base setter centres every child, the fill too, which would show it as full; placing it by
  // progress has to come afterwards.
  MultiLayerItem::setContentSize(size);
  setPosition(position());
}

void ProgressBar::onEnter() {
  MultiLayerItem::onEnter();
  // Only now are the ancestors there to place the window in world space.
  setPosition(position());
}

void ProgressBar::updateClipWindow() {
  const engine::Size size = contentSize();
  const engine::Vec2 anchor = anchorPoint();
  const engine::Vec2 corner{position().x - size.width * anchor.x, position().y - size.height * anchor.y};
  // Stands in while the bar has no parent; onEnter computes the window again.
  engine::Vec2 origin{kClipInset, 0};
  if (const engine::Node* up = parent()) {
    const engine::Vec2 world = up->convertToWorldSpace(corner);
    origin = {world.x + kClipInset, world.y};
  }
  clipWindow_ = engine::Rect(origin, size);
  // The sprites clip in design pixels.
  const float scale = engine::Director::instance().contentScale();
  // At a content scale of 2, a window at (65, 30) of 200 by 20 points becomes (130, 60) of 400 by
  // 40 pixels.
  const engine::Rect pixels(clipWindow_.origin * scale, clipWindow_.size * scale);
  if (progressSprite_) progressSprite_->setClipRectInPixels(pixels);
  if (progressShadow_) progressShadow_->setClipRectInPixels(pixels);
}

}  // namespace bsk
