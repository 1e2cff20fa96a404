#pragma once
// A sprite showing TrueType text (see TextImage): font by name, size in points, an
// optional box in points (width 0 = no wrapping), alignment, fill colour, and optionally a
// drop shadow and a stroke. The text is drawn at the content scale, so it stays sharp on
// "-hd" screens and measures in points.
//
// setString and every style change draw the text again. Each label keeps its picture in
// the TextureCache under a key of its own, replaced on every change and dropped with the
// label, so a counter that changes every frame does not fill the cache.
// An empty text shows nothing and has size 0 (or the box, when one is set).

#include <optional>
#include <string>

#include "engine/render/DumpTextProvider.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextImage.h"

namespace engine {

class LabelTTF : public Sprite, public DumpTextProvider {
 public:
  // `fontSize` in points; `dimensions` in points (zero: as large as the text).
  static Ptr<LabelTTF> create(const std::string& text, const std::string& fontName, float fontSize,
                              Size dimensions = {}, TextAlignment alignment = TextAlignment::Left);
  ~LabelTTF() override;

  bool initWithString(const std::string& text, const std::string& fontName, float fontSize, Size dimensions = {},
                      TextAlignment alignment = TextAlignment::Left);

  std::string className() const override { return "LabelTTF"; }

  const std::string& string() const { return text_; }
  void setString(const std::string& text);

  const std::string& fontName() const { return fontName_; }
  void setFontName(const std::string& name);
  float fontSize() const { return fontSize_; }
  void setFontSize(float points);
  Size dimensions() const { return dimensions_; }
  void setDimensions(Size points);
  TextAlignment horizontalAlignment() const { return alignment_; }
  void setHorizontalAlignment(TextAlignment alignment);

  // The colour the glyphs are drawn in; setColor tints the whole picture on top of it.
  Color3B fontFillColor() const { return fill_; }
  void setFontFillColor(Color3B color);
  // Offset in points, x right, y up (as the scene counts).
  void enableShadow(Vec2 offset, Color4B color = {0, 0, 0, 255});
  void disableShadow();
  // Width in points.
  void enableStroke(Color3B color, float width = 1);
  void disableStroke();

  // The key of this label's picture in the TextureCache.
  const std::string& textureKey() const { return key_; }

  std::string dumpText() const override { return text_; }

 private:
  void rerender();
  TextImageOptions optionsInPixels(float scale) const;

  std::string text_;
  std::string fontName_;
  float fontSize_ = 0;
  Size dimensions_;
  TextAlignment alignment_ = TextAlignment::Left;
  Color3B fill_ = colors::white;
  std::optional<TextShadow> shadow_;  // points, y up
  std::optional<TextStroke> stroke_;  // points
  std::string key_;
};

}  // namespace engine
