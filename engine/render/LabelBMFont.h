#pragma once
// Text in a bitmap font (an AngelCode ".fnt" file and its page pictures). The label draws
// its glyphs itself, one drawQuads call per page, so a scissor pushed around its draw (see
// the clipped labels of the game) clips every glyph.
//
// Layout, in points of the label's space (origin bottom-left, y up): lines stack down
// from the top, one font line height apart; "\n" starts a new line; with a width set
// (points, 0 = none) longer lines wrap at spaces, and a word wider than the width breaks
// between letters. Lines are aligned inside the width, or inside the widest line when no
// width is set. Pairs listed in the font's kerning table move closer or apart.
// The content size is (width or widest line, line count x line height).
//
// Missing data: an unknown font file draws nothing and has size 0; a character the font
// lacks is skipped (no glyph, no advance). Colour and opacity tint the glyphs.
// Made on any thread while not running (the level-building worker makes labels).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RGBAProtocol.h"
#include "engine/core/Renderer.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/DumpTextProvider.h"
#include "engine/render/LabelAlignment.h"
#include "engine/render/Texture2D.h"

namespace engine {

class LabelBMFont : public Node, public RGBAProtocol, public DumpTextProvider {
 public:
  // One laid-out glyph.
  struct PlacedGlyph {
    uint32_t codepoint = 0;
    Rect rect;      // points, the label's space
    Rect pageRect;  // pixels in its page, origin top-left
    int page = 0;
    int line = 0;   // 0 = top line
  };

  // `width` in points (0: lines are as long as their text).
  static Ptr<LabelBMFont> create(const std::string& text, const std::string& fntFile, float width = 0,
                                 TextAlignment alignment = TextAlignment::Left);
  bool initWithString(const std::string& text, const std::string& fntFile, float width = 0,
                      TextAlignment alignment = TextAlignment::Left);

  std::string className() const override { return "LabelBMFont"; }

  const std::string& string() const { return text_; }
  void setString(const std::string& text);
  const std::string& fntFile() const { return fntFile_; }
  void setFntFile(const std::string& fntFile);
  TextAlignment alignment() const { return alignment_; }
  void setAlignment(TextAlignment alignment);
  float width() const { return width_; }
  void setWidth(float points);

  // The parsed font, or null when its file is missing.
  const Ptr<BMFontConfiguration>& configuration() const { return config_; }
  const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
  size_t lineCount() const { return lineCount_; }

  Color3B color() const override { return color_; }
  void setColor(Color3B color) override { color_ = color; }
  uint8_t opacity() const override { return opacity_; }
  void setOpacity(uint8_t opacity) override { opacity_ = opacity; }
  // Follows the page textures (premultiplied pictures blend (ONE, ONE_MINUS_SRC_ALPHA))
  // until set.
  BlendFunc blendFunc() const;
  void setBlendFunc(BlendFunc blend) { blend_ = blend; hasOwnBlend_ = true; }

  std::string dumpText() const override { return text_; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 private:
  void loadFont();
  void relayout();
  // Width in points of a run of code points laid on one line (advances and kerning).
  float lineWidth(const std::vector<uint32_t>& line) const;
  std::vector<std::vector<uint32_t>> breakLines(const std::vector<uint32_t>& text) const;
  void wrapParagraph(const std::vector<uint32_t>& paragraph, std::vector<std::vector<uint32_t>>& out) const;

  std::string text_;
  std::string fntFile_;
  float width_ = 0;
  TextAlignment alignment_ = TextAlignment::Left;
  Ptr<BMFontConfiguration> config_;
  std::map<int, Ptr<Texture2D>> pages_;
  std::vector<PlacedGlyph> glyphs_;
  size_t lineCount_ = 0;
  Color3B color_ = colors::white;
  uint8_t opacity_ = 255;
  BlendFunc blend_;
  bool hasOwnBlend_ = false;
};

}  // namespace engine
