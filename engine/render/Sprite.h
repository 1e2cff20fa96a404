#pragma once
// A textured rectangle: a whole texture, a rectangle of one, or a sprite-sheet frame.
//
// Size and placement: the content size is the frame's original (untrimmed) size in points;
// the trimmed picture sits inside it by the frame's offset. The texture rectangle may be
// larger than the picture: with a repeating wrap on the texture, moving the rectangle's
// origin scrolls a strip.
//
// Colour: colour and opacity multiply the texture. The default blend follows the texture
// ((ONE, ONE_MINUS_SRC_ALPHA) for premultiplied pictures, (SRC_ALPHA, ONE_MINUS_SRC_ALPHA)
// otherwise) until setBlendFunc sets one of the sprite's own.
//
// Missing pictures: the create functions answer an empty sprite (no texture, size 0, draws
// nothing) when a file or frame is missing, so a caller never holds null.
//
// Inside a SpriteBatchNode a sprite is drawn by the batch, with the batch's texture.

#include <optional>
#include <string>

#include "engine/actions/DisplayFrame.h"
#include "engine/core/Node.h"
#include "engine/core/RGBAProtocol.h"
#include "engine/core/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite : public Node, public RGBAProtocol, public FrameDisplayTarget {
 public:
  static Ptr<Sprite> createWithFile(const std::string& file);
  static Ptr<Sprite> createWithTexture(Ptr<Texture2D> texture);
  // `rect` in points, origin top-left of the texture.
  static Ptr<Sprite> createWithTexture(Ptr<Texture2D> texture, Rect rect);
  static Ptr<Sprite> createWithSpriteFrame(Ptr<SpriteFrame> frame);
  // Looked up in the SpriteFrameCache.
  static Ptr<Sprite> createWithSpriteFrameName(const std::string& name);

  std::string className() const override { return "Sprite"; }
  // An empty sprite (no texture), anchored at its centre like every sprite.
  bool init() override;

  bool initWithTexture(Ptr<Texture2D> texture, Rect rect, bool rotated = false);
  bool initWithSpriteFrame(Ptr<SpriteFrame> frame);

  const Ptr<Texture2D>& texture() const { return texture_; }
  // Keeps the texture rectangle; use setTextureRect after a change of picture size.
  void setTexture(Ptr<Texture2D> texture);

  // The part of the texture shown (points, origin top-left); the content size becomes the
  // rectangle's size unless `untrimmedSize` is given.
  void setTextureRect(Rect rect);
  void setTextureRect(Rect rect, bool rotated, Size untrimmedSize);
  Rect textureRect() const { return rect_; }
  bool isTextureRectRotated() const { return rectRotated_; }

  // FrameDisplayTarget: frame animations call these. A frame that is not a SpriteFrame is
  // ignored.
  Ptr<DisplayFrame> displayedFrame() const override { return frame_; }
  void setDisplayFrame(Ptr<DisplayFrame> frame) override;
  const Ptr<SpriteFrame>& displayFrame() const { return frame_; }
  bool isFrameDisplayed(const SpriteFrame* frame) const;
  // The frame's name in the frame cache, or empty.
  std::string frameName() const;
  // The texture's cache key (its file name), or empty.
  std::string fileName() const;

  bool isFlipX() const { return flipX_; }
  bool isFlipY() const { return flipY_; }
  void setFlipX(bool flip);
  void setFlipY(bool flip);

  Color3B color() const override { return color_; }
  void setColor(Color3B color) override;
  uint8_t opacity() const override { return opacity_; }
  void setOpacity(uint8_t opacity) override;

  BlendFunc blendFunc() const;
  void setBlendFunc(BlendFunc blend) { blend_ = blend; }

  // The quad for `nodeToWorld` (world points), as the renderer takes it.
  TexturedQuad worldQuad(const AffineTransform& nodeToWorld) const;

  void setContentSize(Size size) override;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 private:
  void updateQuad() const;

  Ptr<Texture2D> texture_;
  Ptr<SpriteFrame> frame_;
  Rect rect_;
  bool rectRotated_ = false;
  Vec2 frameOffset_;  // from the frame, y up, points
  bool flipX_ = false, flipY_ = false;
  Color3B color_ = colors::white;
  uint8_t opacity_ = 255;
  std::optional<BlendFunc> blend_;

  mutable TexturedQuad quad_{};  // local positions
  mutable bool quadDirty_ = true;
};

}  // namespace engine
