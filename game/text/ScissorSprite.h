#pragma once
// A sprite whose own drawing is cut to a rectangle of the screen. The rectangle is given
// and read in points (origin bottom-left of the design screen) but kept in design pixels:
// it is multiplied by the content scale at the moment it is set, and divided by the content
// scale in force when it is read. Drawing uses the kept rectangle with each value truncated
// to whole pixels. Until a rectangle is set it is all zeros and the sprite draws nothing.
// Children are drawn outside the clip: only the sprite's own quad is inside it.
//
// The bitmap-font and TrueType labels of the same name (ScissorBMLabel, ScissorTTFLabel)
// keep their rectangle the same way, through the helpers below.
// Made on any thread while not running (the level-building worker makes them too).

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Renderer.h"
#include "engine/render/Sprite.h"

namespace bsk {

// A clip rectangle in points as kept: design pixels at the current content scale.
engine::Rect scissorPointsToPixels(const engine::Rect& points);
// A kept clip rectangle back in points at the current content scale.
engine::Rect scissorPixelsToPoints(const engine::Rect& pixels);
// Pushes the kept rectangle on the renderer with each value truncated to a whole pixel.
void pushScissorInPixels(engine::Renderer& renderer, const engine::Rect& pixels);

class ScissorSprite : public engine::Sprite {
 public:
  // An empty sprite: no texture, size 0.
  static engine::Ptr<ScissorSprite> create();
  static engine::Ptr<ScissorSprite> createWithTexture(engine::Ptr<engine::Texture2D> texture);
  // A picture file; an empty sprite when it is missing.
  static engine::Ptr<ScissorSprite> createWithFile(const std::string& file);
  // A frame of the SpriteFrameCache; an empty sprite when it is missing.
  static engine::Ptr<ScissorSprite> createWithSpriteFrameName(const std::string& name);

  // For subclasses made with make<T>() (a missing frame leaves the sprite empty).
  bool initWithSpriteFrameName(const std::string& name);

  std::string className() const override { return "ScissorSprite"; }

  // Points in, points out; see the header comment.
  void setScissor(const engine::Rect& points) { scissor_ = scissorPointsToPixels(points); }
  engine::Rect scissor() const { return scissorPixelsToPoints(scissor_); }
  // The rectangle as kept, in design pixels.
  const engine::Rect& scissorInPixels() const { return scissor_; }

  void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;

 private:
  engine::Rect scissor_;
};

}  // namespace bsk
