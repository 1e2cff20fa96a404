#pragma once
// One picture of a sprite sheet: a rectangle of a texture, possibly stored turned 90°
// clockwise, with the trimmed transparent border described by an offset and the original
// (untrimmed) size. All in points; the sheet's pixel values are divided by the texture's
// scale when loaded. A frame animation hands these to a Sprite.

#include <string>

#include "engine/actions/DisplayFrame.h"
#include "engine/core/Geometry.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteFrame : public DisplayFrame {
 public:
  // `rect` is where the picture sits in the texture (origin top-left of the texture, points),
  // with its unturned width and height even when `rotated`. `offset` moves the trimmed
  // picture from the centre of `originalSize` (y up). An empty originalSize means rect.size.
  SpriteFrame(Ptr<Texture2D> texture, Rect rect, bool rotated = false, Vec2 offset = {}, Size originalSize = {});
  // The same from pixel values (sprite sheets).
  static Ptr<SpriteFrame> fromPixels(Ptr<Texture2D> texture, Rect rectInPixels, bool rotated, Vec2 offsetInPixels,
                                     Size originalSizeInPixels);

  const Ptr<Texture2D>& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Rect rectInPixels() const;
  bool isRotated() const { return rotated_; }
  Vec2 offset() const { return offset_; }
  Size originalSize() const { return originalSize_; }

  // The name the frame cache first knew it by (empty for frames made in code).
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

 private:
  Ptr<Texture2D> texture_;
  Rect rect_;
  bool rotated_;
  Vec2 offset_;
  Size originalSize_;
  std::string name_;
};

}  // namespace engine
