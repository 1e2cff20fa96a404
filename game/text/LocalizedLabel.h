#pragma once
// Every localized text on screen. A label shows its text either in a bitmap font (the
// game's ".fnt" fonts) or, in a character language ("zh-Hant", "ja": see
// LanguageManager::currentLanguageIsCharacters), as TrueType text that it renders into a
// texture itself. Callers give a text and a bitmap font; the label picks the path from the
// current language when it is made and again every time it is given a new text.
//
// The label node has no picture of its own: it holds one child, a ScissorBMLabel (bitmap)
// or a ScissorSprite showing the rendered text (TrueType), centred in the label, whose
// size is the label's. Both children are clipped to the whole window unless a caller
// changes that. Anchor (0.5, 0.5).
//
// TrueType text: "Helvetica-Bold" at 23 points on a phone and 47 on a tablet, drawn at the
// content scale (so sharp on "-hd" screens), white fill, black outline and drop shadow;
// setColor tints the fill. Rendered textures are shared through the TextureCache under a
// key made of the text and everything that changes its picture, so a text shown again is
// not rendered again, and labels of the same text in different styles do not share one.
//
// No text is ever used as a format; labels only show what they are given.
// Made on the main thread or the level-building worker (rendering and the texture cache
// are thread-safe); a label is changed only on the thread that owns it.

#include <string>
#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/render/DumpTextProvider.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "game/text/LabelSprite.h"
#include "game/text/ScissorBMLabel.h"
#include "game/text/ScissorSprite.h"

namespace bsk {

class LocalizedLabel : public engine::Sprite, public engine::DumpTextProvider {
 public:
  static constexpr std::string_view kTrueTypeFontName = "Helvetica-Bold";
  // Points: by device idiom.
  static constexpr float kPhoneFontSize = 23;
  static constexpr float kTabletFontSize = 47;
  // Pixels added to the widest line of the rendered picture (once, when a line widens it).
  static constexpr float kLineWidthSlack = 10;
  // Drop shadow offset and outline width, in points (x right, y down in the picture).
  static constexpr engine::Vec2 kShadowOffset{1.5f, 1.8f};
  static constexpr float kStrokeWidth = 0.4f;

  // A TrueType face by name with its size in pixels per em.
  struct Font {
    std::string name;
    float pixelSize = 0;
  };

  // The label every screen uses: path chosen from the current language, alignment left.
  static engine::Ptr<LocalizedLabel> labelWithString(const std::string& text, const std::string& fntFile);
  // The designated initialiser's arguments, passed on unchanged (`fontSize` is not used).
  static engine::Ptr<LocalizedLabel> lableWithString(const std::string& text, const std::string& fntFile,
                                                     int alignment, float fontSize, bool ttfOnly);
  // One label per "\n"-separated line, stacked upwards from the last line at the bottom,
  // each line's height plus `vertInterval` points apart (a negative interval pulls them
  // together), aligned 0 left, 1 centre, 2 right inside the widest line. The block is
  // anchored at its centre and is as large as its lines.
  static engine::Ptr<LabelSprite> labelsNodeWithString(const std::string& text, const std::string& fontFile,
                                                       int alignment, float vertInterval = 0);

  // The picture size in pixels for `text`: the sum of its lines' heights by the widest line
  // plus kLineWidthSlack.
  static engine::Size dimensionsSizeWith(const std::string& text, const Font& font);
  // `text` drawn into a picture of `size` pixels (scale 1): the fill with its drop shadow,
  // then the outline, word-wrapped and aligned 0 left, 1 centre, 2 right. Empty for an empty
  // text or when no font can be opened.
  static engine::Image getCGImageWithString(const std::string& text, const Font& font, int alignment,
                                            engine::Color3B fontColor, bool stroke, engine::Color3B strokeColor,
                                            bool shadow, engine::Size size);
  // The TrueType size for the current device, in pixels (points times the content scale).
  static float trueTypePixelSize();

  std::string className() const override { return "LocalizedLabel"; }

  // An empty label in a bitmap font of no name.
  bool init() override;
  // The designated initialiser. `fontSize` is not used: TrueType text has one size per
  // device. Records `fntFile` so that a later text can return to the bitmap path.
  bool initWithString(const std::string& text, const std::string& fntFile, int alignment, float fontSize,
                      bool ttfOnly);
  // The path from the current language.
  bool initWithString(const std::string& text, const std::string& fntFile, int alignment);
  bool initWithString(const std::string& text, const std::string& fntFile);

  // A new text replaces the child (the path is chosen again from the current language),
  // keeping its colour, opacity and clip rectangle. The text already shown changes nothing.
  void setString(const std::string& text);
  std::string string() const;
  std::string dumpText() const override { return string(); }

  // The shown child's colour (black without a child); the label node keeps its own.
  engine::Color3B color() const override;
  void setColor(engine::Color3B color) override;
  // The shown child's opacity (0 without a child); set on the label and the child.
  uint8_t opacity() const override;
  void setOpacity(uint8_t opacity) override;

  // TrueType style. On the TrueType path a change renders the text again; on the bitmap
  // path it is only kept for later.
  bool stroke() const { return stroke_; }
  void setStroke(bool stroke);
  bool shadow() const { return shadow_; }
  void setShadow(bool shadow);
  engine::Color3B fontColor() const { return fontColor_; }
  void setFontColor(engine::Color3B color);
  engine::Color3B strokeColor() const { return strokeColor_; }
  void setStrokeColor(engine::Color3B color);

  const engine::Ptr<ScissorBMLabel>& bmLabel() const { return bmLabel_; }
  const engine::Ptr<ScissorSprite>& ttfLabel() const { return ttfLabel_; }
  bool ttfOnly() const { return ttfOnly_; }
  const std::string& fntFile() const { return fntFile_; }
  void setFntFile(const std::string& file) { fntFile_ = file; }
  const std::string& ttfString() const { return ttfString_; }
  void setTtfString(const std::string& text) { ttfString_ = text; }
  // 0 left, 1 centre, 2 right; used for text of more than one line.
  int alignment() const { return alignment_; }
  void setAlignment(int alignment) { alignment_ = alignment; }
  // The TextureCache key of the TrueType picture; empty on the bitmap path.
  const std::string& textureKey() const { return textureKey_; }

 private:
  struct ChildLook {
    engine::Color3B color = engine::colors::white;
    uint8_t opacity = 255;
    engine::Rect scissor;  // points
  };

  ChildLook shownChildLook() const;
  engine::Node* shownChild() const;
  void removeChildren();
  void makeChild(const std::string& text);
  void makeTrueTypeChild(const std::string& text);
  void adoptChild(const ChildLook& look);
  void rebuildTrueType();
  std::string trueTypeKey(const std::string& text, const Font& font) const;

  engine::Ptr<ScissorBMLabel> bmLabel_;
  engine::Ptr<ScissorSprite> ttfLabel_;
  bool ttfOnly_ = false;
  engine::Color3B fontColor_ = engine::colors::white;
  engine::Color3B strokeColor_ = engine::colors::black;
  bool stroke_ = true;
  bool shadow_ = true;
  std::string fntFile_;
  std::string ttfString_;
  int alignment_ = 0;
  std::string textureKey_;
};

}  // namespace bsk
