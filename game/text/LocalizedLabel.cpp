/*
 * Shows a text through one child node, either a bitmap-font label or a sprite with a picture of
 * the text, and forwards colour and opacity to it. ttfOnly_ says which child is current, and every
 * accessor goes by it. Each change of text or picture style takes the same steps: save the child's
 * look, remove it, make a new one, then adopt it with the saved look. The TrueType path looks in
 * the texture cache first and measures and renders only when the key is not found there.
 */
#include "game/text/LocalizedLabel.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/TextFields.h"
#include "engine/render/TextImage.h"
#include "engine/render/TextureCache.h"
#include "game/text/LanguageManager.h"

namespace bsk {

using engine::Color3B;
using engine::Ptr;
using engine::Rect;
using engine::Size;

namespace {

// Values other than 1 and 2 count as left, here and in blockLineFraction, so a block and the text
// inside a label treat an odd value alike.
engine::TextAlignment textAlignment(int alignment) {
  switch (alignment) {
    case 1: return engine::TextAlignment::Center;
    case 2: return engine::TextAlignment::Right;
    default: return engine::TextAlignment::Left;
  }
}

// Where the lines of a block stand: their anchor x, and their x as a part of the block width.
float blockLineFraction(int alignment) {
  switch (alignment) {
    case 1: return 0.5f;
    case 2: return 1.0f;
    default: return 0.0f;
  }
}

bool currentLanguageIsCharacters() { return LanguageManager::sharedManager()->currentLanguageIsCharacters(); }

Rect wholeWindowInPoints() {
  const Size win = engine::Director::instance().winSize();
  return {0, 0, win.width, win.height};
}

// The face the whole text is drawn in (the CJK face when the bold face lacks its glyphs),
// so that every line is measured in the face it is drawn with.
std::string trueTypeFaceFor(const std::string& text) {
  // The answer is a path, but Font wants a face name, so only the file name is passed on; with no
  // path the bold face's name is used as it stands.
  const std::string path =
      engine::TextImage::fontPathForText(text, std::string(LocalizedLabel::kTrueTypeFontName));
  if (path.empty()) return std::string(LocalizedLabel::kTrueTypeFontName);
  return std::filesystem::path(path).filename().string();
}

std::string colorKey(Color3B c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

}  // namespace

// ---- class operations

Ptr<LocalizedLabel> LocalizedLabel::labelWithString(const std::string& text, const std::string& fntFile) {
  auto label = engine::make<LocalizedLabel>();
  label->initWithString(text, fntFile);
  return label;
}

Ptr<LocalizedLabel> LocalizedLabel::lableWithString(const std::string& text, const std::string& fntFile,
                                                    int alignment, float fontSize, bool ttfOnly) {
  auto label = engine::make<LocalizedLabel>();
  label->initWithString(text, fntFile, alignment, fontSize, ttfOnly);
  return label;
}

// Works in two passes, because the x of a centred or right-aligned line depends on the widest
// line, which is known only after all are made. The first pass stacks the lines and the last one
// sets x: with a widest line of 200 and alignment 1, each line is anchored at its middle and
// placed at x 100.
Ptr<LabelSprite> LocalizedLabel::labelsNodeWithString(const std::string& text, const std::string& fontFile,
                                                      int alignment, float vertInterval) {
  const std::vector<std::string_view> lines = engine::splitLines(text);
  auto block = engine::create<LabelSprite>();
  const float fraction = blockLineFraction(alignment);
  float widest = 0;
  float height = 0;
  std::vector<Ptr<LocalizedLabel>> made;
  // From the bottom (last line) up.
  for (size_t i = lines.size(); i-- > 0;) {
    Ptr<LocalizedLabel> line = labelWithString(std::string(lines[i]), fontFile);
    const Size size = line->contentSize();
    widest = std::max(widest, size.width);
    line->setAnchorPoint({fraction, 0});
    line->setPosition(0, height);
    block->addChild(line);
    made.push_back(line);
    height += size.height;
    // The top line adds no interval, so the block's height ends at its upper edge: three lines of
    // height 20 with interval 5 stand at 0, 25 and 50, and the block is 70 high.
    if (i > 0) height += vertInterval;
  }
  block->setAnchorPoint({0.5f, 0.5f});
  block->setContentSize({widest, height});
  for (const Ptr<LocalizedLabel>& line : made) line->setPosition(widest * fraction, line->position().y);
  return block;
}

Size LocalizedLabel::dimensionsSizeWith(const std::string& text, const Font& font) {
  float width = 0;
  float height = 0;
  for (std::string_view line : engine::splitLines(text)) {
    const Size measured = engine::TextImage::measureLine(std::string(line), font.name, font.pixelSize);
    if (measured.width > width) width = measured.width + kLineWidthSlack;
    height += measured.height;
  }
  return {width, height};
}

engine::Image LocalizedLabel::getCGImageWithString(const std::string& text, const Font& font, int alignment,
                                                   Color3B fontColor, bool stroke, Color3B strokeColor, bool shadow,
                                                   Size size) {
  if (text.empty()) return {};
  // Offsets and outline width are kept in points while the picture is in pixels. At content scale
  // 2 the shadow falls 3 right and 3.6 down, and the outline is 0.8 wide.
  const float scale = engine::Director::instance().contentScale();
  engine::TextImageOptions options;
  options.fontName = font.name;
  options.fontSize = font.pixelSize;
  options.dimensions = size;
  options.alignment = textAlignment(alignment);
  options.fillColor = fontColor;
  if (shadow) {
    options.shadow = engine::TextShadow{{kShadowOffset.x * scale, kShadowOffset.y * scale}, {0, 0, 0, 255}};
  }
  if (stroke) options.stroke = engine::TextStroke{kStrokeWidth * scale, strokeColor};
  return engine::TextImage::render(text, options);
}

float LocalizedLabel::trueTypePixelSize() {
  const engine::Director& director = engine::Director::instance();
  // A phone at content scale 2 gets 23 * 2 = 46 pixels, a tablet at the same scale 94.
  const float points = director.device().isTablet() ? kTabletFontSize : kPhoneFontSize;
  return points * director.contentScale();
}

// ---- initialisers

bool LocalizedLabel::init() { return initWithString("", ""); }

bool LocalizedLabel::initWithString(const std::string& text, const std::string& fntFile, int alignment,
                                    float /*fontSize*/, bool ttfOnly) {
  if (!Sprite::init()) return false;
  // The initialiser may run again on a label already in use; its old child must go before a new
  // one is made.
  removeChildren();
  ttfOnly_ = ttfOnly;
  setAnchorPoint({0.5f, 0.5f});
  // Style, alignment and font file are set before makeChild, which draws with them and builds the
  // texture key from them. They are assigned directly, since the setters would rebuild a child
  // that does not exist yet.
  fontColor_ = engine::colors::white;
  strokeColor_ = engine::colors::black;
  stroke_ = true;
  shadow_ = true;
  alignment_ = alignment;
  fntFile_ = fntFile;
  makeChild(text);
  adoptChild(ChildLook{engine::colors::white, 255, wholeWindowInPoints()});
  return true;
}

bool LocalizedLabel::initWithString(const std::string& text, const std::string& fntFile, int alignment) {
  return initWithString(text, fntFile, alignment, trueTypePixelSize(), currentLanguageIsCharacters());
}

bool LocalizedLabel::initWithString(const std::string& text, const std::string& fntFile) {
  return initWithString(text, fntFile, 0);
}

// ---- text

void LocalizedLabel::setString(const std::string& text) {
  // The comparison comes before the path is chosen again, so an unchanged text keeps its present
  // child even if the language has changed since.
  if (text == string()) return;
  // Must be read before ttfOnly_ changes and the children go: shownChildLook uses both to find the
  // child.
  const ChildLook look = shownChildLook();
  removeChildren();
  ttfOnly_ = currentLanguageIsCharacters();
  makeChild(text);
  adoptChild(look);
}

std::string LocalizedLabel::string() const {
  if (ttfOnly_) return ttfString_;
  return bmLabel_ ? bmLabel_->string() : std::string();
}

// ---- colour and opacity

Color3B LocalizedLabel::color() const {
  if (ttfOnly_ && ttfLabel_) return ttfLabel_->color();
  if (!ttfOnly_ && bmLabel_) return bmLabel_->color();
  return engine::colors::black;
}

// Only tints the child. fontColor_, by contrast, is drawn into the picture, so changing it needs a
// new texture.
void LocalizedLabel::setColor(Color3B color) {
  if (ttfOnly_ && ttfLabel_) ttfLabel_->setColor(color);
  if (!ttfOnly_ && bmLabel_) bmLabel_->setColor(color);
}

uint8_t LocalizedLabel::opacity() const {
  if (ttfOnly_ && ttfLabel_) return ttfLabel_->opacity();
  if (!ttfOnly_ && bmLabel_) return bmLabel_->opacity();
  return 0;
}

void LocalizedLabel::setOpacity(uint8_t opacity) {
  Sprite::setOpacity(opacity);
  if (ttfOnly_ && ttfLabel_) ttfLabel_->setOpacity(opacity);
  if (!ttfOnly_ && bmLabel_) bmLabel_->setOpacity(opacity);
}

// ---- TrueType style

void LocalizedLabel::setStroke(bool stroke) {
  stroke_ = stroke;
  rebuildTrueType();
}

void LocalizedLabel::setShadow(bool shadow) {
  shadow_ = shadow;
  rebuildTrueType();
}

void LocalizedLabel::setFontColor(Color3B color) {
  fontColor_ = color;
  rebuildTrueType();
}

void LocalizedLabel::setStrokeColor(Color3B color) {
  strokeColor_ = color;
  rebuildTrueType();
}

// ---- children

LocalizedLabel::ChildLook LocalizedLabel::shownChildLook() const {
  if (ttfOnly_ && ttfLabel_) return {ttfLabel_->color(), ttfLabel_->opacity(), ttfLabel_->scissor()};
  if (!ttfOnly_ && bmLabel_) return {bmLabel_->color(), bmLabel_->opacity(), bmLabel_->scissor()};
  return {engine::colors::white, 255, wholeWindowInPoints()};
}

engine::Node* LocalizedLabel::shownChild() const {
  return ttfOnly_ ? static_cast<engine::Node*>(ttfLabel_.get()) : static_cast<engine::Node*>(bmLabel_.get());
}

// Clears both paths whatever ttfOnly_ says, so that no child of the former path stays behind when
// the path changes.
void LocalizedLabel::removeChildren() {
  if (bmLabel_) removeChild(bmLabel_.get(), true);
  if (ttfLabel_) removeChild(ttfLabel_.get(), true);
  bmLabel_ = nullptr;
  ttfLabel_ = nullptr;
}

void LocalizedLabel::makeChild(const std::string& text) {
  if (ttfOnly_) {
    makeTrueTypeChild(text);
    return;
  }
  // The bitmap path has no texture of its own to name. ttfString_ may keep an older text
  // meanwhile; string() does not read it on this path.
  textureKey_.clear();
  bmLabel_ = ScissorBMLabel::create(text, fntFile_, 0, textAlignment(alignment_));
}

void LocalizedLabel::makeTrueTypeChild(const std::string& text) {
  ttfString_ = text;
  textureKey_.clear();
  if (text.empty()) {
    // An empty text still gets a sprite, without a texture, so colour, opacity and clip have a
    // child to live on until a text arrives.
    ttfLabel_ = ScissorSprite::create();
    return;
  }
  // The face is settled before the key and the measuring, so all three steps agree on the font
  // that draws the text.
  const Font font{trueTypeFaceFor(text), trueTypePixelSize()};
  textureKey_ = trueTypeKey(text, font);
  engine::TextureCache& cache = engine::TextureCache::instance();
  Ptr<engine::Texture2D> texture = cache.textureForKey(textureKey_);
  if (!texture) {
    engine::Image image = getCGImageWithString(text, font, alignment_, fontColor_, stroke_, strokeColor_, shadow_,
                                               dimensionsSizeWith(text, font));
    if (!image.empty()) {
      texture = cache.addImage(std::move(image), textureKey_, true, engine::Director::instance().contentScale());
    }
  }
  ttfLabel_ = ScissorSprite::createWithTexture(std::move(texture));
}

void LocalizedLabel::adoptChild(const ChildLook& look) {
  engine::Node* child = shownChild();
  if (!child) return;
  if (ttfOnly_) {
    ttfLabel_->setColor(look.color);
    ttfLabel_->setOpacity(look.opacity);
    ttfLabel_->setScissor(look.scissor);
  } else {
    bmLabel_->setColor(look.color);
    bmLabel_->setOpacity(look.opacity);
    bmLabel_->setScissor(look.scissor);
  }
  // The label takes the child's size and centres the child in it: a child of 120 by 30 is placed
  // at (60, 15).
  const Size size = child->contentSize();
  setContentSize(size);
  child->setAnchorPoint({0.5f, 0.5f});
  child->setPosition(size.width / 2, size.height / 2);
  addChild(Ptr<engine::Node>(child));
}

// Goes round setString, which would return at once because the text is the same. On the bitmap
// path the new style simply waits in its field until a later text takes the TrueType path.
void LocalizedLabel::rebuildTrueType() {
  if (!ttfOnly_) return;
  const ChildLook look = shownChildLook();
  removeChildren();
  makeTrueTypeChild(ttfString_);
  adoptChild(look);
}

// Everything that changes the picture: a label in another style, size or face gets a
// picture of its own.
std::string LocalizedLabel::trueTypeKey(const std::string& text, const Font& font) const {
  return "bsk.LocalizedLabel|" + font.name + "|" + std::to_string(font.pixelSize) + "|" +
         std::to_string(engine::Director::instance().contentScale()) + "|" + std::to_string(alignment_) + "|" +
         colorKey(fontColor_) + "|" + (stroke_ ? colorKey(strokeColor_) : std::string("-")) + "|" +
         (shadow_ ? "shadow" : "-") + "|" + text;
}

}  // namespace bsk
