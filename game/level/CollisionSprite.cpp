/*
 * Builds sprites that carry a collision circle and tests two of them for contact. The factories go
 * through one helper, and the initialisers end in initSetting, which sizes the circle from the
 * content. The contact test then compares world-space centres with the sum of the radii. Later
 * changes of the content size do not reach the radius unless initSetting runs again, and that also
 * resets a custom radius or anchor.
 */
#include "game/level/CollisionSprite.h"

#include <algorithm>

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace bsk {

namespace {
// Runs the chosen initialiser on a new sprite and returns null if it fails, so callers never
// receive a half-initialised one.
template <class Init>
engine::Ptr<CollisionSprite> made(Init init) {
  engine::Ptr<CollisionSprite> sprite = engine::make<CollisionSprite>();
  if (!init(*sprite)) return nullptr;
  return sprite;
}

engine::Rect wholeTexture(const engine::Ptr<engine::Texture2D>& texture) {
  if (!texture) return {};
  const engine::Size size = texture->contentSize();
  return {0, 0, size.width, size.height};
}
}  // namespace

engine::Ptr<CollisionSprite> CollisionSprite::spriteWithTexture(engine::Ptr<engine::Texture2D> texture) {
  return made([&](CollisionSprite& s) { return s.initWithTexture(std::move(texture)); });
}
engine::Ptr<CollisionSprite> CollisionSprite::spriteWithTexture(engine::Ptr<engine::Texture2D> texture,
                                                                engine::Rect rect) {
  return made([&](CollisionSprite& s) { return s.initWithTexture(std::move(texture), rect); });
}
engine::Ptr<CollisionSprite> CollisionSprite::spriteWithSpriteFrame(engine::Ptr<engine::SpriteFrame> frame) {
  return made([&](CollisionSprite& s) { return s.initWithSpriteFrame(std::move(frame)); });
}
engine::Ptr<CollisionSprite> CollisionSprite::spriteWithSpriteFrameName(const std::string& name) {
  return made([&](CollisionSprite& s) { return s.initWithSpriteFrameName(name); });
}
engine::Ptr<CollisionSprite> CollisionSprite::spriteWithFile(const std::string& file) {
  return made([&](CollisionSprite& s) { return s.initWithFile(file); });
}
engine::Ptr<CollisionSprite> CollisionSprite::spriteWithFile(const std::string& file, engine::Rect rect) {
  return made([&](CollisionSprite& s) { return s.initWithFile(file, rect); });
}

bool CollisionSprite::init() {
  if (!Sprite::init()) return false;
  // Must follow the base initialiser, since the radius is taken from the content size it leaves.
  initSetting();
  return true;
}

bool CollisionSprite::initWithFile(const std::string& file) {
  // A null texture from the cache is accepted here: the texture overload then falls back to
  // init().
  return initWithTexture(engine::TextureCache::instance().addImage(file));
}

bool CollisionSprite::initWithFile(const std::string& file, engine::Rect rect) {
  return initWithTexture(engine::TextureCache::instance().addImage(file), rect);
}

bool CollisionSprite::initWithSpriteFrame(engine::Ptr<engine::SpriteFrame> frame) {
  if (!Sprite::initWithSpriteFrame(std::move(frame))) return false;
  initSetting();
  return true;
}

bool CollisionSprite::initWithSpriteFrameName(const std::string& name) {
  return initWithSpriteFrame(engine::SpriteFrameCache::instance().spriteFrameByName(name));
}

bool CollisionSprite::initWithTexture(engine::Ptr<engine::Texture2D> texture) {
  if (!texture) return init();
  // Taken before the texture is moved into the call; measuring it inside the argument list could
  // read an already emptied pointer.
  const engine::Rect rect = wholeTexture(texture);
  return initWithTexture(std::move(texture), rect);
}

bool CollisionSprite::initWithTexture(engine::Ptr<engine::Texture2D> texture, engine::Rect rect) {
  // init() runs initSetting itself, so this path also leaves a valid circle.
  if (!texture) return init();
  if (!Sprite::initWithTexture(std::move(texture), rect)) return false;
  initSetting();
  return true;
}

void CollisionSprite::initSetting() {
  const engine::Size size = contentSize();
  // A content of 40 x 60 gives radius 40.
  collisionRadius_ = std::min(size.width, size.height);
  collisionAnchor_ = {0.5f, 0.5f};
}

engine::Vec2 CollisionSprite::positionAtBottomLeft() const {
  const engine::Size size = contentSize();
  const engine::Vec2 anchor = anchorPoint();
  // The position marks the anchor point, so the anchor's share of the size is taken off: at (100,
  // 100), size 40 x 60 and anchor (0.5, 0.5), the corner is (80, 70).
  return {position().x - size.width * anchor.x, position().y - size.height * anchor.y};
}

engine::Vec2 CollisionSprite::positionAtCenter() const {
  const engine::Size size = contentSize();
  const engine::Vec2 anchor = anchorPoint();
  return {position().x - size.width * anchor.x + size.width * 0.5f,
          position().y - size.height * anchor.y + size.height * 0.5f};
}

engine::Vec2 CollisionSprite::collisionCenterInWorld() const {
  engine::Vec2 corner = positionAtBottomLeft();
  // Only the corner goes through the parent's transform; without a parent its coordinates already
  // count as world space.
  if (const engine::Node* up = parent()) corner = up->convertToWorldSpace(corner);
  const engine::Size size = contentSize();
  // The offset is added unscaled. Under a parent at the origin with scale 2, corner (80, 70)
  // becomes (160, 140), and a 40 x 60 content puts the centre at (180, 170).
  return {corner.x + size.width * collisionAnchor_.x, corner.y + size.height * collisionAnchor_.y};
}

bool CollisionSprite::collisionWithSprite(const CollisionSprite& other) const {
  // Two radii of 40 reach 80: centres 79 apart collide, centres exactly 80 apart do not.
  const float reach = other.collisionRadius_ + collisionRadius_;
  return collisionCenterInWorld().distance(other.collisionCenterInWorld()) < reach;
}

}  // namespace bsk
