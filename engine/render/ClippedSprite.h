#pragma once
// A sprite whose own drawing is cut to a screen rectangle in design pixels (points times
// the content scale, origin bottom-left of the design screen; the renderer maps it through
// letterboxing and window scaling). Its children are not clipped. Until a rectangle is set
// the rectangle is empty and the sprite draws nothing.

#include "engine/render/Sprite.h"

namespace engine {

class ClippedSprite : public Sprite {
 public:
  static Ptr<ClippedSprite> createWithTexture(Ptr<Texture2D> texture);
  static Ptr<ClippedSprite> createWithSpriteFrameName(const std::string& name);

  std::string className() const override { return "ClippedSprite"; }

  Rect clipRectInPixels() const { return clip_; }
  void setClipRectInPixels(const Rect& designPixels) { clip_ = designPixels; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 private:
  Rect clip_;
};

}  // namespace engine
