/*
 * Draws a bitmap-font label inside a clip held on the renderer only for that draw, converting the
 * rectangle with the helpers it shares with ScissorSprite.
 */
#include "game/text/ScissorBMLabel.h"

#include "game/text/ScissorSprite.h"

namespace bsk {

engine::Ptr<ScissorBMLabel> ScissorBMLabel::create(const std::string& text, const std::string& fntFile, float width,
                                                   engine::TextAlignment alignment) {
  auto label = engine::make<ScissorBMLabel>();
  label->initWithString(text, fntFile, width, alignment);
  return label;
}

void ScissorBMLabel::setScissor(const engine::Rect& points) { scissor_ = scissorPointsToPixels(points); }

engine::Rect ScissorBMLabel::scissor() const { return scissorPixelsToPoints(scissor_); }

void ScissorBMLabel::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) {
  // The push must keep its matching pop, or the clip would outlast this label.
  pushScissorInPixels(renderer, scissor_);
  LabelBMFont::draw(renderer, nodeToWorld);
  renderer.popScissor();
}

}  // namespace bsk
