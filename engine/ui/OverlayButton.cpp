/*
 * Builds a button from a coloured background and a title label, and shows the pressed state by
 * repainting the background. initWithTitle() must run before setHighlighted(), which uses that
 * background.
 */
#include "engine/ui/OverlayButton.h"

namespace engine {

namespace {
void paint(LayerColor& layer, Color4B color) {
  layer.setColor({color.r, color.g, color.b});
  layer.setOpacity(color.a);
}
}  // namespace

Ptr<OverlayButton> OverlayButton::create(const std::string& title, Size size) {
  Ptr<OverlayButton> button = make<OverlayButton>();
  if (!button->initWithTitle(title, size)) return nullptr;
  return button;
}

bool OverlayButton::initWithTitle(const std::string& title, Size size) {
  title_ = title;
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(size);
  background_ = LayerColor::create(kNormalColor, size.width, size.height);
  addChild(background_, -1);
  // Without a label the button still works, and title() still answers.
  if (Ptr<LabelTTF> label = LabelTTF::create(title, kFontName, kFontSize)) {
    label->setPosition(size.width / 2, size.height / 2);
    addChild(label);
  }
  return true;
}

void OverlayButton::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  paint(*background_, highlighted ? kHighlightedColor : kNormalColor);
}

bool OverlayButton::containsWorldPoint(Vec2 worldPoint) const {
  const Size size = contentSize();
  // The point is brought into the button's own space, so a rectangle at the origin is enough
  // wherever the button is placed.
  return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}

}  // namespace engine
