/*
 * Keeps a clip rectangle in design pixels and applies it around a sprite's own drawing. The free
 * functions convert between points and pixels and push the truncated rectangle; the scissor labels
 * use them too, so a change here changes all three.
 */
#include "game/text/ScissorSprite.h"

#include "engine/core/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace bsk {

using engine::Ptr;
using engine::Rect;

Rect scissorPointsToPixels(const Rect& points) {
  const float scale = engine::Director::instance().contentScale();
  return {points.origin.x * scale, points.origin.y * scale, points.size.width * scale,
          points.size.height * scale};
}

Rect scissorPixelsToPoints(const Rect& pixels) {
  // Uses the scale at the time of reading: 10 points set at scale 2 are kept as 20, and read back
  // as 20 if the scale has become 1.
  const float scale = engine::Director::instance().contentScale();
  return {pixels.origin.x / scale, pixels.origin.y / scale, pixels.size.width / scale,
          pixels.size.height / scale};
}

void pushScissorInPixels(engine::Renderer& renderer, const Rect& pixels) {
  // The cast cuts towards zero, and position and size are cut separately: x 10.6 with width 5.6
  // becomes 10 and 5, so the right edge falls at 15, not 16.
  auto whole = [](float v) { return static_cast<float>(static_cast<int>(v)); };
  renderer.pushScissor({whole(pixels.origin.x), whole(pixels.origin.y), whole(pixels.size.width),
                        whole(pixels.size.height)});
}

Ptr<ScissorSprite> ScissorSprite::create() { return engine::create<ScissorSprite>(); }

Ptr<ScissorSprite> ScissorSprite::createWithTexture(Ptr<engine::Texture2D> texture) {
  Ptr<ScissorSprite> sprite = create();
  if (texture) {
    // Read before the call below, which moves the texture away.
    const engine::Size size = texture->contentSize();
    sprite->initWithTexture(std::move(texture), {0, 0, size.width, size.height});
  }
  return sprite;
}

Ptr<ScissorSprite> ScissorSprite::createWithFile(const std::string& file) {
  return createWithTexture(engine::TextureCache::instance().addImage(file));
}

Ptr<ScissorSprite> ScissorSprite::createWithSpriteFrameName(const std::string& name) {
  Ptr<ScissorSprite> sprite = create();
  sprite->initWithSpriteFrameName(name);
  return sprite;
}

bool ScissorSprite::initWithSpriteFrameName(const std::string& name) {
  Ptr<engine::SpriteFrame> frame = engine::SpriteFrameCache::instance().spriteFrameByName(name);
  // Leaves before anything is set, so the sprite stays as it was.
  if (!frame) return false;
  return initWithSpriteFrame(std::move(frame));
}

void ScissorSprite::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) {
  pushScissorInPixels(renderer, scissor_);
  Sprite::draw(renderer, nodeToWorld);
  renderer.popScissor();
}

}  // namespace bsk
