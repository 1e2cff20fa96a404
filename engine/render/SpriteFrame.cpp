/*
 * Builds a sprite frame in points, from points or pixels, and converts its rectangle back to
 * pixels.
 */
#include "engine/render/SpriteFrame.h"

namespace engine {

// Either side above 0 keeps originalSize as given.
SpriteFrame::SpriteFrame(Ptr<Texture2D> texture, Rect rect, bool rotated, Vec2 offset, Size originalSize)
    : texture_(std::move(texture)), rect_(rect), rotated_(rotated), offset_(offset),
      originalSize_(originalSize.width > 0 || originalSize.height > 0 ? originalSize : rect.size) {}

Ptr<SpriteFrame> SpriteFrame::fromPixels(Ptr<Texture2D> texture, Rect rectInPixels, bool rotated,
                                         Vec2 offsetInPixels, Size originalSizeInPixels) {
  // Read before the texture is moved away below; null counts as scale 1. At scale 2, 64 pixels
  // become 32 points.
  const float s = texture ? texture->scale() : 1;
  const Rect rect{rectInPixels.origin / s, rectInPixels.size / s};
  return make<SpriteFrame>(std::move(texture), rect, rotated, offsetInPixels / s, originalSizeInPixels / s);
}

Rect SpriteFrame::rectInPixels() const {
  const float s = texture_ ? texture_->scale() : 1;
  return {rect_.origin * s, rect_.size * s};
}

}  // namespace engine
