/*
 * Draws a rectangle as large as the node's content size, with one colour per corner. The corner
 * colours come from the virtual cornerColors() at every draw, so colour and opacity changes need
 * no rebuilding and a subclass can vary the fill by overriding that one method.
 */
#include "engine/render/LayerColor.h"

#include "engine/core/Director.h"

namespace engine {

Ptr<LayerColor> LayerColor::create(Color4B color) {
  const Size win = Director::instance().winSize();
  return create(color, win.width, win.height);
}

Ptr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
  Ptr<LayerColor> layer = make<LayerColor>();
  if (!layer->initWithColor(color, width, height)) return nullptr;
  return layer;
}

// Plain init gives a window-sized layer with opacity 0, which stays invisible until its opacity is
// raised.
bool LayerColor::init() {
  const Size win = Director::instance().winSize();
  return initWithColor({0, 0, 0, 0}, win.width, win.height);
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
  if (!Layer::init()) return false;
  color_ = {color.r, color.g, color.b};
  opacity_ = color.a;
  setContentSize({width, height});
  return true;
}

void LayerColor::changeWidth(float width) { setContentSize({width, contentSize().height}); }
void LayerColor::changeHeight(float height) { setContentSize({contentSize().width, height}); }
void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize({width, height}); }

std::array<Color4B, 4> LayerColor::cornerColors() const {
  const Color4B c{color_.r, color_.g, color_.b, opacity_};
  return {c, c, c, c};
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  const Size s = contentSize();
  if (s.width <= 0 || s.height <= 0) return;
  // The corners go in the same order as cornerColors() returns them. Each is transformed on its
  // own, so a rotated or skewed layer keeps its shape.
  renderer.drawColorQuad({nodeToWorld.apply({0, 0}), nodeToWorld.apply({s.width, 0}),
                          nodeToWorld.apply({0, s.height}), nodeToWorld.apply({s.width, s.height})},
                         cornerColors(), blend_);
}

}  // namespace engine
