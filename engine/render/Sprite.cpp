/*
 * Shows a rectangle of a texture as one coloured quad. Setters that affect the quad store their
 * value and set quadDirty_; updateQuad() rebuilds positions, texture coordinates and colours when
 * worldQuad() next asks for them. worldQuad() moves a copy of the corners into world space, and
 * draw() passes it to the renderer with the blend. The create functions start from an empty sprite
 * and fill it, so a missing texture or frame leaves it empty.
 */
#include "engine/render/Sprite.h"

#include <SDL2/SDL_log.h>

#include <utility>

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
Ptr<Sprite> emptySprite() { return create<Sprite>(); }
}  // namespace

Ptr<Sprite> Sprite::createWithFile(const std::string& file) {
  return createWithTexture(TextureCache::instance().addImage(file));
}

Ptr<Sprite> Sprite::createWithTexture(Ptr<Texture2D> texture) {
  if (!texture) return emptySprite();
  // Read before the move: arguments are evaluated in no fixed order, so the pointer could already
  // be empty when the size is asked for.
  const Size size = texture->contentSize();
  return createWithTexture(std::move(texture), Rect{0, 0, size.width, size.height});
}

Ptr<Sprite> Sprite::createWithTexture(Ptr<Texture2D> texture, Rect rect) {
  Ptr<Sprite> sprite = emptySprite();
  sprite->initWithTexture(std::move(texture), rect);
  return sprite;
}

Ptr<Sprite> Sprite::createWithSpriteFrame(Ptr<SpriteFrame> frame) {
  Ptr<Sprite> sprite = emptySprite();
  sprite->initWithSpriteFrame(std::move(frame));
  return sprite;
}

Ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
  Ptr<SpriteFrame> frame = SpriteFrameCache::instance().spriteFrameByName(name);
  // Only logs; the null frame goes on and yields an empty sprite.
  if (!frame) SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "sprite: no frame \"%s\"", name.c_str());
  return createWithSpriteFrame(std::move(frame));
}

bool Sprite::init() {
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

bool Sprite::initWithTexture(Ptr<Texture2D> texture, Rect rect, bool rotated) {
  setAnchorPoint({0.5f, 0.5f});
  texture_ = std::move(texture);
  // A bare texture has no frame: without these two resets frameName() would still answer the old
  // name and the old offset would shift the picture.
  frame_ = nullptr;
  frameOffset_ = {};
  setTextureRect(rect, rotated, rect.size);
  return true;
}

bool Sprite::initWithSpriteFrame(Ptr<SpriteFrame> frame) {
  setAnchorPoint({0.5f, 0.5f});
  if (!frame) return true;
  setDisplayFrame(frame);
  return true;
}

// Overridden because the picture is placed relative to the content box, so a new size moves the
// quad's corners.
void Sprite::setContentSize(Size size) {
  Node::setContentSize(size);
  quadDirty_ = true;
}

void Sprite::setTexture(Ptr<Texture2D> texture) {
  texture_ = std::move(texture);
  // Texture coordinates are fractions of the texture's pixel size and the vertex colour depends on
  // its alpha kind, so both must be worked out again even though the rectangle stays.
  quadDirty_ = true;
}

void Sprite::setTextureRect(Rect rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(Rect rect, bool rotated, Size untrimmedSize) {
  rect_ = rect;
  rectRotated_ = rotated;
  setContentSize(untrimmedSize);
  quadDirty_ = true;
}

void Sprite::setDisplayFrame(Ptr<DisplayFrame> frame) {
  Ptr<SpriteFrame> spriteFrame = dynamicPtrCast<SpriteFrame>(frame);
  // Null as well as a frame of another kind ends here, leaving the present picture as it was.
  if (!spriteFrame) return;
  frame_ = spriteFrame;
  texture_ = spriteFrame->texture();
  frameOffset_ = spriteFrame->offset();
  // Comes last: it marks the quad dirty, which also covers the texture and offset set above.
  setTextureRect(spriteFrame->rect(), spriteFrame->isRotated(), spriteFrame->originalSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
  if (!frame || !texture_) return false;
  // Compares what is shown, not which frame object was set: two frames with the same texture and
  // rectangle both count as displayed.
  return frame->texture() == texture_ && frame->rect() == rect_;
}

std::string Sprite::frameName() const { return frame_ ? frame_->name() : std::string(); }

std::string Sprite::fileName() const { return texture_ ? texture_->key() : std::string(); }

void Sprite::setFlipX(bool flip) {
  flipX_ = flip;
  quadDirty_ = true;
}

void Sprite::setFlipY(bool flip) {
  flipY_ = flip;
  quadDirty_ = true;
}

void Sprite::setColor(Color3B color) {
  color_ = color;
  quadDirty_ = true;
}

void Sprite::setOpacity(uint8_t opacity) {
  opacity_ = opacity;
  quadDirty_ = true;
}

BlendFunc Sprite::blendFunc() const {
  if (blend_) return *blend_;
  // The same test decides in updateQuad() whether the colour is multiplied by the opacity. The two
  // must agree, or opacity is applied to the colour twice or not at all.
  return !texture_ || texture_->hasPremultipliedAlpha() ? BlendFunc::premultiplied() : BlendFunc::straight();
}

void Sprite::updateQuad() const {
  if (!quadDirty_) return;
  // Where the trimmed picture sits in the untrimmed box (points, y up).
  const Size box = contentSize();
  // A flip mirrors the picture within the whole box, so the offset changes sign. In a box 100
  // wide, a picture 60 wide with offset 10 spans 30 to 90; flipped it spans 10 to 70.
  const Vec2 offset{flipX_ ? -frameOffset_.x : frameOffset_.x, flipY_ ? -frameOffset_.y : frameOffset_.y};
  const float x1 = offset.x + (box.width - rect_.size.width) / 2;
  const float y1 = offset.y + (box.height - rect_.size.height) / 2;
  const float x2 = x1 + rect_.size.width, y2 = y1 + rect_.size.height;
  quad_.bl.position = {x1, y1};
  quad_.br.position = {x2, y1};
  quad_.tl.position = {x1, y2};
  quad_.tr.position = {x2, y2};

  // Texture coordinates: v = 0 at the texture's top row, like the rectangle's origin.
  float left = 0, right = 1, top = 0, bottom = 1;
  // Without a texture that has a size the coordinates stay 0 to 1, which avoids a division by
  // zero.
  if (texture_ && texture_->pixelsWide() > 0 && texture_->pixelsHigh() > 0) {
    const float s = texture_->scale();
    const float w = static_cast<float>(texture_->pixelsWide()), h = static_cast<float>(texture_->pixelsHigh());
    // A turned picture occupies height x width in the texture.
    const float spanX = rectRotated_ ? rect_.size.height : rect_.size.width;
    const float spanY = rectRotated_ ? rect_.size.width : rect_.size.height;
    // Points times scale are pixels, and pixels over the texture's size are the coordinate: x = 32
    // at scale 2 in a texture 256 wide gives 0.25.
    left = rect_.origin.x * s / w;
    right = (rect_.origin.x + spanX) * s / w;
    top = rect_.origin.y * s / h;
    bottom = (rect_.origin.y + spanY) * s / h;
  }
  if (rectRotated_) {
    // Stored turned 90° clockwise: the picture's left edge runs along the texture's top.
    if (flipX_) std::swap(top, bottom);
    // Along a turned picture's width the texture's v changes, and along its height u does, so the
    // flips swap the opposite pairs from the upright case.
    if (flipY_) std::swap(left, right);
    quad_.bl.tex = {left, top};
    quad_.br.tex = {left, bottom};
    quad_.tl.tex = {right, top};
    quad_.tr.tex = {right, bottom};
  } else {
    if (flipX_) std::swap(left, right);
    if (flipY_) std::swap(top, bottom);
    quad_.bl.tex = {left, bottom};
    quad_.br.tex = {right, bottom};
    quad_.tl.tex = {left, top};
    quad_.tr.tex = {right, top};
  }

  Color4B c{color_.r, color_.g, color_.b, opacity_};
  if (!texture_ || texture_->hasPremultipliedAlpha()) {
    // Premultiplied blending does not scale the colour by alpha, so it is done here: red 200 at
    // opacity 128 becomes 100, rounded down.
    c.r = static_cast<uint8_t>(color_.r * opacity_ / 255);
    c.g = static_cast<uint8_t>(color_.g * opacity_ / 255);
    c.b = static_cast<uint8_t>(color_.b * opacity_ / 255);
  }
  quad_.bl.color = quad_.br.color = quad_.tl.color = quad_.tr.color = c;
  quadDirty_ = false;
}

TexturedQuad Sprite::worldQuad(const AffineTransform& nodeToWorld) const {
  updateQuad();
  // A copy, so that quad_ keeps local positions and serves again when only the transform changes.
  TexturedQuad q = quad_;
  for (QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) v->position = nodeToWorld.apply(v->position);
  return q;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (!texture_) return;
  const TexturedQuad q = worldQuad(nodeToWorld);
  renderer.drawQuads(*texture_, std::span<const TexturedQuad>(&q, 1), blendFunc());
}

}  // namespace engine
