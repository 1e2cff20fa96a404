/*
 * Builds sprites from a whole texture or a named frame, and draws them between a scissor push and
 * its matching pop.
 */
#include "engine/render/ClippedSprite.h"

#include "engine/render/SpriteFrameCache.h"

namespace engine {

Ptr<ClippedSprite> ClippedSprite::createWithTexture(Ptr<Texture2D> texture) {
  Ptr<ClippedSprite> sprite = create<ClippedSprite>();
  if (texture) {
    // Read before the texture is moved away below; the size gives a rectangle covering the whole
    // picture.
    const Size size = texture->contentSize();
    sprite->initWithTexture(std::move(texture), {0, 0, size.width, size.height});
  }
  return sprite;
}

Ptr<ClippedSprite> ClippedSprite::createWithSpriteFrameName(const std::string& name) {
  Ptr<ClippedSprite> sprite = create<ClippedSprite>();
  sprite->initWithSpriteFrame(SpriteFrameCache::instance().spriteFrameByName(name));
  return sprite;
}

void ClippedSprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  renderer.pushScissor(clip_);
  Sprite::draw(renderer, nodeToWorld);
  renderer.popScissor();
}

}  // namespace engine
