#pragma once
// A parsed AngelCode BMFont text file (".fnt"): the common metrics, the page pictures and
// the glyphs with their kerning pairs. Metrics are kept in the file's pixels; the
// `pixelScale` (2 for an "-hd" file, else 1) turns them into points.
//
// Read lines: "info" (face and size, informative), "common" (lineHeight, base, scaleW,
// scaleH, pages), "page" (id, file), "chars", "char" (id, x, y, width, height, xoffset,
// yoffset, xadvance, page), "kernings", "kerning" (first, second, amount). Unknown lines and
// keys are skipped; a "char" or "kerning" without a code point (0 to U+10FFFF) and a "page"
// without an id (0 to 1023) are dropped; a metric that is not a finite number reads 0. Any
// thread (immutable once parsed).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

struct BMFontGlyph {
  uint32_t id = 0;  // Unicode code point
  Rect rect;        // in the page, pixels, origin top-left
  float xOffset = 0, yOffset = 0, xAdvance = 0;  // pixels; yOffset down from the line top
  int page = 0;
};

class BMFontConfiguration : public Ref {
 public:
  // Parses `text`; page file names are taken relative to the folder of `fntPath`.
  // Null when the text has no "common" line (not a BMFont file).
  static Ptr<BMFontConfiguration> parse(std::string_view text, const std::string& fntPath);
  // Reads and parses a file found at `path` (already resolved); null when missing.
  static Ptr<BMFontConfiguration> loadFile(const std::string& path);

  float lineHeight() const { return lineHeight_; }  // pixels
  float base() const { return base_; }              // pixels from the line top to the baseline
  Size pageSize() const { return pageSize_; }       // scaleW x scaleH, pixels
  float pixelScale() const { return pixelScale_; }  // pixels per point
  const std::string& face() const { return face_; }
  // Page pictures by page id, as paths next to the .fnt file.
  const std::map<int, std::string>& pages() const { return pages_; }

  const BMFontGlyph* glyph(uint32_t codepoint) const;
  // The extra advance between `first` and `second` in pixels (0 when the pair is not listed).
  float kerning(uint32_t first, uint32_t second) const;
  size_t glyphCount() const { return glyphs_.size(); }

 private:
  float lineHeight_ = 0, base_ = 0;
  Size pageSize_;
  float pixelScale_ = 1;
  std::string face_;
  std::map<int, std::string> pages_;
  std::unordered_map<uint32_t, BMFontGlyph> glyphs_;
  std::unordered_map<uint64_t, float> kernings_;
};

}  // namespace engine
