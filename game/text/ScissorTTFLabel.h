#pragma once
// A TrueType label whose picture is cut to a rectangle of the screen, kept as ScissorSprite
// keeps its own (points in and out, design pixels inside, truncated to whole pixels when
// drawn). Until a rectangle is set it is all zeros and the label draws nothing.

#include <string>

#include "engine/render/LabelTTF.h"

namespace bsk {

class ScissorTTFLabel : public engine::LabelTTF {
 public:
  // `fontSize` and `dimensions` in points (zero dimensions: as large as the text).
  static engine::Ptr<ScissorTTFLabel> create(const std::string& text, const std::string& fontName, float fontSize,
                                             engine::Size dimensions = {},
                                             engine::TextAlignment alignment = engine::TextAlignment::Left);

  std::string className() const override { return "ScissorTTFLabel"; }

  void setScissor(const engine::Rect& points);
  engine::Rect scissor() const;
  const engine::Rect& scissorInPixels() const { return scissor_; }

  void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;

 private:
  engine::Rect scissor_;
};

}  // namespace bsk
