#pragma once
// Bitmap fonts made from a TrueType face with FreeType: every glyph rendered white with a
// dark outline and a soft drop shadow baked in (so labels read on busy backgrounds and can
// still be tinted by the label colour), packed into one page, described in the AngelCode
// BMFont text format (info, common, page, chars, char, kernings, kerning lines).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/assets/Image.h"

namespace bsk::assets {

struct BitmapFontSpec {
  std::string name;              // "dragu": writes dragu.fnt + dragu.png, dragu-hd.fnt + dragu-hd.png
  std::filesystem::path face;    // the TrueType file
  double pixelSize = 0;          // em size in points at content scale 1
  double outline = 0;            // outline width in points
  bool asciiOnly = false;        // numbers and Latin only (the big score font)
};

struct FontGlyph {
  uint32_t codepoint = 0;
  int x = 0, y = 0, width = 0, height = 0;  // in the page, pixels, y down
  int xoffset = 0, yoffset = 0, xadvance = 0;
};

struct FontKerning {
  uint32_t first = 0, second = 0;
  int amount = 0;
};

struct BitmapFont {
  int size = 0;
  int lineHeight = 0;
  int base = 0;
  int outline = 0;
  std::string faceName;
  std::vector<FontGlyph> glyphs;
  std::vector<FontKerning> kernings;
  std::vector<uint32_t> missing;  // asked for but not in the face
  Image page;
};

// The characters the bitmap-font languages need: Latin with accents, Cyrillic with the
// Ukrainian letters, digits and punctuation.
std::vector<uint32_t> bitmapFontCharset();
// Printable ASCII: digits, Latin letters, punctuation.
std::vector<uint32_t> asciiCharset();

// Renders the face at `scale`; an empty font (no glyphs) when the face cannot be opened.
BitmapFont renderBitmapFont(const BitmapFontSpec& spec, double scale,
                            const std::vector<uint32_t>& charset);
// The ".fnt" text naming `pageFile` as its page 0.
std::string bmfontText(const BitmapFont& font, const std::string& pageFile);

}  // namespace bsk::assets
