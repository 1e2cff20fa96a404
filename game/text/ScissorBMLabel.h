#pragma once
// A bitmap-font label whose glyphs are cut to a rectangle of the screen, kept as
// ScissorSprite keeps its own (points in and out, design pixels inside, truncated to whole
// pixels when drawn). Until a rectangle is set it is all zeros and the label draws nothing.
// A missing font gives an empty label of size 0.

#include <string>

#include "engine/render/LabelBMFont.h"

namespace bsk {

class ScissorBMLabel : public engine::LabelBMFont {
 public:
  // `width` in points (0: lines as long as their text).
  static engine::Ptr<ScissorBMLabel> create(const std::string& text, const std::string& fntFile, float width = 0,
                                            engine::TextAlignment alignment = engine::TextAlignment::Left);

  std::string className() const override { return "ScissorBMLabel"; }

  void setScissor(const engine::Rect& points);
  engine::Rect scissor() const;
  const engine::Rect& scissorInPixels() const { return scissor_; }

  void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;

 private:
  engine::Rect scissor_;
};

}  // namespace bsk
