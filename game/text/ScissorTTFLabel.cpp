/*
 * Draws a TrueType label inside a clip held on the renderer only for that draw. The rectangle is
 * converted to pixels once, when set, and not again on each draw.
 */
#include "game/text/ScissorTTFLabel.h"

#include "game/text/ScissorSprite.h"

namespace bsk {

engine::Ptr<ScissorTTFLabel> ScissorTTFLabel::create(const std::string& text, const std::string& fontName,
                                                     float fontSize, engine::Size dimensions,
                                                     engine::TextAlignment alignment) {
  auto label = engine::make<ScissorTTFLabel>();
  label->initWithString(text, fontName, fontSize, dimensions, alignment);
  return label;
}

void ScissorTTFLabel::setScissor(const engine::Rect& points) { scissor_ = scissorPointsToPixels(points); }

engine::Rect ScissorTTFLabel::scissor() const { return scissorPixelsToPoints(scissor_); }

void ScissorTTFLabel::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) {
  // Pushed in kept pixels, without another scaling; the pop below must follow on every path.
  pushScissorInPixels(renderer, scissor_);
  LabelTTF::draw(renderer, nodeToWorld);
  renderer.popScissor();
}

}  // namespace bsk
