#pragma once
// A sprite with a circular contact test against another collision sprite, in world space.
//
// After creation the circle's radius is the smaller side of the content (the full side,
// not half of it) and its centre the middle of the content. The collision anchor is in unit
// coordinates of the content and the radius in the sprite's own unscaled points: neither the
// sprite's scale nor its parents' scales change them, only where the centre lands.

#include <string>

#include "engine/render/Sprite.h"

namespace bsk {

class CollisionSprite : public engine::Sprite {
 public:
  static engine::Ptr<CollisionSprite> spriteWithTexture(engine::Ptr<engine::Texture2D> texture);
  static engine::Ptr<CollisionSprite> spriteWithTexture(engine::Ptr<engine::Texture2D> texture, engine::Rect rect);
  static engine::Ptr<CollisionSprite> spriteWithSpriteFrame(engine::Ptr<engine::SpriteFrame> frame);
  static engine::Ptr<CollisionSprite> spriteWithSpriteFrameName(const std::string& name);
  static engine::Ptr<CollisionSprite> spriteWithFile(const std::string& file);
  static engine::Ptr<CollisionSprite> spriteWithFile(const std::string& file, engine::Rect rect);

  std::string className() const override { return "CollisionSprite"; }

  // Each is the sprite's initialiser of that form followed by initSetting(). Missing
  // pictures give an empty sprite of radius 0.
  bool init() override;
  bool initWithFile(const std::string& file);
  bool initWithFile(const std::string& file, engine::Rect rect);
  bool initWithSpriteFrame(engine::Ptr<engine::SpriteFrame> frame);
  bool initWithSpriteFrameName(const std::string& name);
  bool initWithTexture(engine::Ptr<engine::Texture2D> texture);
  bool initWithTexture(engine::Ptr<engine::Texture2D> texture, engine::Rect rect);
  // The default circle: radius min(width, height), anchor (0.5, 0.5).
  void initSetting();

  // True when the centres are closer than the two radii together (strictly).
  bool collisionWithSprite(const CollisionSprite& other) const;
  // The lower-left corner and the centre of the content, parent space, unscaled.
  engine::Vec2 positionAtBottomLeft() const;
  engine::Vec2 positionAtCenter() const;
  // The circle's centre in world space.
  engine::Vec2 collisionCenterInWorld() const;

  float collisionRadius() const { return collisionRadius_; }
  void setCollisionRadius(float radius) { collisionRadius_ = radius; }
  engine::Vec2 collisionAnchor() const { return collisionAnchor_; }
  void setCollisionAnchor(engine::Vec2 anchor) { collisionAnchor_ = anchor; }
  unsigned colisionType() const { return colisionType_; }
  void setColisionType(unsigned type) { colisionType_ = type; }

 private:
  float collisionRadius_ = 0;
  engine::Vec2 collisionAnchor_{0.5f, 0.5f};
  unsigned colisionType_ = 0;
};

}  // namespace bsk
