#pragma once
// A sprite of the underwater ascent with a rectangular contact box: a plain child node,
// made on first use at the sprite's box centre with the sprite's content size of that
// moment. Callers scale the box to shrink or stretch it; the sprite's own scale and rotation
// never change it, only where its centre lands in the world.
//
// Points; world space, y up. Main thread (the level worker may make them).

#include <string>

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"

namespace bsk {

class Level22CollisionSprite : public engine::Sprite {
 public:
  static engine::Ptr<Level22CollisionSprite> spriteWithSpriteFrame(engine::Ptr<engine::SpriteFrame> frame);

  std::string className() const override { return "Level22CollisionSprite"; }

  // The box node (a child of the sprite, anchor (0.5, 0.5)), made on first use.
  engine::Node* collisionBox();
  // The box in world points: centred on its world centre, its content size times its own
  // scale. An empty box (a sprite without a picture) touches nothing.
  engine::Rect collisionBoxRect();
  // The two boxes overlap (edges touching count).
  bool isContactWithSprite(Level22CollisionSprite& other);
  // The unit vector from this box's world centre to the other's; (0, 0) when they coincide.
  engine::Vec2 collisionVectorToSprite(Level22CollisionSprite& other);

 protected:
  // Where the box sits in the sprite's own space; the middle of the content by default.
  virtual engine::Vec2 collisionBoxCentre() const;
  // Puts an existing box back on collisionBoxCentre().
  void recentreCollisionBox();

 private:
  engine::Ptr<engine::Node> collisionBox_;
};

}  // namespace bsk
