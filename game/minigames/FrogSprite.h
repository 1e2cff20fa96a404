#pragma once
// One frog of the colour-pairs grid: a sprite showing the first frame of its colour's
// animation, its node tag the colour (1 to 8). Its touch area is `bounceNode`, a plain child
// centred on the frog and twice its size each way, so a finger just beside the picture still
// takes the frog. Main thread, except while the level-building worker lays out the first grid.

#include <string>

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"

namespace bsk {

class FrogSprite : public engine::Sprite {
 public:
  // The touch area's size, in frog sizes.
  static constexpr float kBounceScale = 2.0f;

  // A frog showing `frame` (none: an empty frog of size 0) with its touch area built.
  static engine::Ptr<FrogSprite> frogWithSpriteFrame(engine::Ptr<engine::SpriteFrame> frame);
  ~FrogSprite() override;
  std::string className() const override { return "FrogSprite"; }

  const engine::Ptr<engine::Node>& bounceNode() const { return bounceNode_; }
  void setBounceNode(engine::Ptr<engine::Node> node) { bounceNode_ = std::move(node); }

  // True when `world` (scene points) lies inside the touch area.
  bool touchAreaContains(engine::Vec2 world) const;

 private:
  engine::Ptr<engine::Node> bounceNode_;
};

}  // namespace bsk
