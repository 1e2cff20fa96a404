/*
 * Renders the label's text into a picture and shows that picture as the sprite's texture. Setters
 * store a value in points and call rerender(), which scales the style to pixels, has TextImage
 * draw it and puts the result into the TextureCache. The cache key is chosen at the first init and
 * stays the same until the destructor removes its entry.
 */
#include "engine/render/LabelTTF.h"

#include <atomic>

#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
std::string nextTextureKey() {
  // Atomic, so labels made on different threads still get different keys.
  static std::atomic<uint64_t> serial{0};
  return "engine.LabelTTF#" + std::to_string(++serial);
}
}  // namespace

Ptr<LabelTTF> LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                               Size dimensions, TextAlignment alignment) {
  auto label = make<LabelTTF>();
  label->initWithString(text, fontName, fontSize, dimensions, alignment);
  return label;
}

LabelTTF::~LabelTTF() {
  // The key is empty when the label was never initialised, and then there is no entry to remove.
  if (!key_.empty()) TextureCache::instance().removeTextureForKey(key_);
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              Size dimensions, TextAlignment alignment) {
  setAnchorPoint({0.5f, 0.5f});
  if (key_.empty()) key_ = nextTextureKey();
  text_ = text;
  fontName_ = fontName;
  fontSize_ = fontSize;
  dimensions_ = dimensions;
  alignment_ = alignment;
  rerender();
  return true;
}

void LabelTTF::setString(const std::string& text) {
  // Only the text is compared with its old value; the style setters render again even when given
  // the value they already hold.
  if (text == text_) return;
  text_ = text;
  rerender();
}

void LabelTTF::setFontName(const std::string& name) {
  fontName_ = name;
  rerender();
}

void LabelTTF::setFontSize(float points) {
  fontSize_ = points;
  rerender();
}

void LabelTTF::setDimensions(Size points) {
  dimensions_ = points;
  rerender();
}

void LabelTTF::setHorizontalAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  rerender();
}

void LabelTTF::setFontFillColor(Color3B color) {
  fill_ = color;
  rerender();
}

void LabelTTF::enableShadow(Vec2 offset, Color4B color) {
  shadow_ = TextShadow{offset, color};
  rerender();
}

void LabelTTF::disableShadow() {
  shadow_.reset();
  rerender();
}

void LabelTTF::enableStroke(Color3B color, float width) {
  stroke_ = TextStroke{width, color};
  rerender();
}

void LabelTTF::disableStroke() {
  stroke_.reset();
  rerender();
}

TextImageOptions LabelTTF::optionsInPixels(float scale) const {
  TextImageOptions o;
  o.fontName = fontName_;
  o.fontSize = fontSize_ * scale;
  o.dimensions = dimensions_ * scale;
  o.alignment = alignment_;
  o.fillColor = fill_;
  // The scene's y runs up but picture rows run down, so y changes sign: an offset of (2, -3) at
  // scale 2 becomes (4, 6).
  if (shadow_) o.shadow = TextShadow{{shadow_->offset.x * scale, -shadow_->offset.y * scale}, shadow_->color};
  if (stroke_) o.stroke = TextStroke{stroke_->width * scale, stroke_->color};
  return o;
}

void LabelTTF::rerender() {
  const float scale = Director::instance().contentScale();
  Image image = TextImage::render(text_, optionsInPixels(scale));
  if (image.empty()) {
    // The cached picture goes too, so the previous text does not stay in memory; dimensions_ is
    // passed on so that a label with a box keeps its size.
    TextureCache::instance().removeTextureForKey(key_);
    setTexture(nullptr);
    setTextureRect({0, 0, 0, 0}, false, dimensions_);
    return;
  }
  Ptr<Texture2D> texture = TextureCache::instance().addImage(std::move(image), key_, true, scale);
  const Size size = texture->contentSize();
  setTexture(texture);
  setTextureRect({0, 0, size.width, size.height});
}

}  // namespace engine
