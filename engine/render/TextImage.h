#pragma once
// Text drawn into a picture with SDL2_ttf: the text is split at "\n", each line measured
// with the font, wrapped at spaces into a box width (a word wider than the box breaks
// between letters, which is also how Japanese and Chinese text wraps), aligned left,
// centre or right, and drawn top first in one pass each for the drop shadow, the fill and
// the stroke (the shadow is the fill's; the stroke casts none).
//
// Units: pixels of the picture (scale 1), y down. Callers who want points at content
// scale 2 pass a font size and box that are already doubled.
//
// Fonts come from FontLibrary by name. When the chosen face lacks a glyph of the text
// and the CJK face has them all, the whole text is drawn with the CJK face.
//
// The picture is RGBA with premultiplied alpha. Thread-safe: every SDL_ttf call is
// serialised (the level-building worker renders text too).

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/LabelAlignment.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct TextShadow {
  Vec2 offset{2, 2};  // pixels, x right, y down
  Color4B color{0, 0, 0, 255};
};

struct TextStroke {
  float width = 1;  // pixels around the glyph's edge; at least 1 is drawn
  Color3B color = colors::black;
};

struct TextImageOptions {
  std::string fontName = "Helvetica";
  float fontSize = 17;  // pixels per em
  // The box in pixels: width 0 = no wrapping, as wide as the widest line; height 0 = as
  // tall as the lines. Text larger than a fixed box is cut off.
  Size dimensions;
  TextAlignment alignment = TextAlignment::Left;
  Color3B fillColor = colors::white;
  std::optional<TextShadow> shadow;
  std::optional<TextStroke> stroke;
};

class TextImage {
 public:
  // The picture of `text`; an empty image for an empty text or when no font can be opened.
  // Without a fixed box the picture grows by the stroke on every side and by the shadow's
  // offset on its side, so nothing is cut.
  static Image render(const std::string& text, const TextImageOptions& options);

  // The picture made into a texture of the TextureCache under `key`; a texture already
  // cached under `key` is answered as it is, without drawing. `scale` is pixels per point.
  // Null for an empty picture.
  static Ptr<Texture2D> textureForText(const std::string& text, const TextImageOptions& options,
                                       const std::string& key, float scale = 1);

  // Size in pixels of one line (no wrapping) in the face `text` would be drawn with: its
  // advance width and the font's height. (0, 0) when no font can be opened.
  static Size measureLine(const std::string& line, const std::string& fontName, float fontSize);
  // The lines `text` is drawn as in a box `width` pixels wide (0: no wrapping).
  static std::vector<std::string> layoutLines(const std::string& text, const std::string& fontName,
                                              float fontSize, float width);
  // The font file `text` would be drawn with (the CJK face when the chosen one lacks glyphs).
  static std::string fontPathForText(const std::string& text, const std::string& fontName);

  // Closes the open font files (they open again on the next use); for a change of font
  // folders and for shutting down.
  static void closeFonts();
};

}  // namespace engine
