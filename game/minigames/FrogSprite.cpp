/*
 * Builds a frog with a larger, pictureless child node and tests touches in that child's own space,
 * so the touch area follows the frog as it moves or scales.
 */
#include "game/minigames/FrogSprite.h"

namespace bsk {

engine::Ptr<FrogSprite> FrogSprite::frogWithSpriteFrame(engine::Ptr<engine::SpriteFrame> frame) {
  engine::Ptr<FrogSprite> frog = engine::create<FrogSprite>();
  frog->initWithSpriteFrame(std::move(frame));
  const engine::Size size = frog->contentSize();
  engine::Ptr<engine::Node> area = engine::create<engine::Node>();
  area->setAnchorPoint({0.5f, 0.5f});
  // Half the frog's size is its centre: a frog 40 wide gets an area 80 wide, reaching from -20 to
  // 60 in the frog's space.
  area->setPosition({size.width / 2, size.height / 2});
  area->setContentSize({size.width * kBounceScale, size.height * kBounceScale});
  frog->addChild(area);
  frog->setBounceNode(std::move(area));
  return frog;
}

FrogSprite::~FrogSprite() { bounceNode_.reset(); }

bool FrogSprite::touchAreaContains(engine::Vec2 world) const {
  if (!bounceNode_) return false;
  // A frog still at scale 0 folds its space: the point lands far outside (a miss).
  const engine::Vec2 local = bounceNode_->convertToNodeSpace(world);
  const engine::Size size = bounceNode_->contentSize();
  // The edges count as inside.
  return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

}  // namespace bsk
