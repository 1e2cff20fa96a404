/*
 * Turns the text of a bitmap font file into lookup tables. The text is cut into lines, each line
 * into a tag and key=value views, and the tag decides which table or metric the values go to.
 * Numbers pass a finite or range check before they are converted. The views point into the
 * caller's text, so whatever the configuration keeps is copied out of them during parsing.
 */
#include "engine/render/BMFontConfiguration.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/FileResolver.h"

namespace engine {

namespace {

// One line of the file: its tag and its key=value pairs (quotes taken off the values).
struct FntLine {
  std::string_view tag;
  std::vector<std::pair<std::string_view, std::string_view>> pairs;

  std::optional<std::string_view> value(std::string_view key) const {
    // Scans in file order, so the first of two equal keys wins.
    for (const auto& [k, v] : pairs) {
      if (k == key) return v;
    }
    return std::nullopt;
  }
  // A finite number, or the fallback (metrics stay finite whatever the file says).
  float number(std::string_view key, float fallback = 0) const {
    const std::optional<double> v = real(key);
    // The range test comes before the cast because a double such as 1e300 has no float to become,
    // and that conversion would be undefined.
    return v && *v >= -std::numeric_limits<float>::max() && *v <= std::numeric_limits<float>::max()
               ? static_cast<float>(*v)
               : fallback;
  }
  // A number within [low, high] as a whole number; none for anything else ("inf", "nan",
  // -1 for a code point, 3e9 for an int): converting those would be undefined.
  std::optional<int64_t> integer(std::string_view key, int64_t low, int64_t high) const {
    const std::optional<double> v = real(key);
    if (!v || !(*v >= static_cast<double>(low) && *v <= static_cast<double>(high))) return std::nullopt;
    // The fraction is cut off: 65.9 gives 65.
    return static_cast<int64_t>(*v);
  }

 private:
  std::optional<double> real(std::string_view key) const {
    const auto v = value(key);
    if (!v) return std::nullopt;
    double out = 0;
    // Reading stops at the first character that is not part of the number, so "12px" gives 12. An
    // empty value is an error and counts as no number.
    const auto result = std::from_chars(v->data(), v->data() + v->size(), out);
    if (result.ec != std::errc() || !std::isfinite(out)) return std::nullopt;
    return out;
  }
};

constexpr int64_t kMaxCodePoint = 0x10FFFF;
constexpr int64_t kMaxPage = 1023;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

FntLine splitLine(std::string_view line) {
  FntLine out;
  size_t i = 0;
  auto skipSpaces = [&] {
    while (i < line.size() && isSpace(line[i])) ++i;
  };
  skipSpaces();
  const size_t tagStart = i;
  while (i < line.size() && !isSpace(line[i])) ++i;
  out.tag = line.substr(tagStart, i - tagStart);
  while (true) {
    skipSpaces();
    if (i >= line.size()) break;
    const size_t keyStart = i;
    while (i < line.size() && line[i] != '=' && !isSpace(line[i])) ++i;
    const std::string_view key = line.substr(keyStart, i - keyStart);
    // The scan stopped at a space or the line's end, so the next round moves on. Spaces around '='
    // are therefore not accepted: "x = 5" gives no value for x.
    if (i >= line.size() || line[i] != '=') continue;  // a bare word: skipped
    ++i;
    std::string_view value;
    if (i < line.size() && line[i] == '"') {
      // Quoted values may hold spaces. Without a closing quote the value runs to the end of the
      // line.
      const size_t start = ++i;
      while (i < line.size() && line[i] != '"') ++i;
      value = line.substr(start, i - start);
      if (i < line.size()) ++i;
    } else {
      const size_t start = i;
      while (i < line.size() && !isSpace(line[i])) ++i;
      value = line.substr(start, i - start);
    }
    out.pairs.emplace_back(key, value);
  }
  return out;
}

// The order counts: (65, 86) and (86, 65) give different keys, since the first code point fills
// the upper 32 bits.
uint64_t pairKey(uint32_t first, uint32_t second) { return (uint64_t{first} << 32) | second; }

// A page name from the file may not leave the font's folder.
bool isSafePageName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  // Normalising first exposes hidden climbs: "a/../../b.png" becomes "../b.png" and is refused,
  // while "a/../b.png" becomes "b.png" and passes. A plain name that starts with two dots is
  // refused as well.
  return std::filesystem::path(name).lexically_normal().string().rfind("..", 0) != 0;
}

}  // namespace

Ptr<BMFontConfiguration> BMFontConfiguration::parse(std::string_view text, const std::string& fntPath) {
  auto config = make<BMFontConfiguration>();
  config->pixelScale_ = FileResolver::contentScaleOfPath(fntPath);
  const std::filesystem::path folder = std::filesystem::path(fntPath).parent_path();
  bool sawCommon = false;

  size_t pos = 0;
  // A last line without a newline sets pos to size + 1, which ends the loop. Text that ends in a
  // newline gives one more empty line, whose empty tag matches nothing.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const FntLine line = splitLine(text.substr(pos, end - pos));
    pos = end + 1;

    if (line.tag == "info") {
      if (auto face = line.value("face")) config->face_ = std::string(*face);
    } else if (line.tag == "common") {
      sawCommon = true;
      config->lineHeight_ = line.number("lineHeight");
      config->base_ = line.number("base");
      config->pageSize_ = {line.number("scaleW"), line.number("scaleH")};
    } else if (line.tag == "page") {
      const auto file = line.value("file");
      const std::optional<int64_t> id = line.integer("id", 0, kMaxPage);
      if (file && id && isSafePageName(*file)) {
        config->pages_[static_cast<int>(*id)] = (folder / std::string(*file)).string();
      }
    } else if (line.tag == "char") {
      const std::optional<int64_t> id = line.integer("id", 0, kMaxCodePoint);
      if (!id) continue;
      BMFontGlyph g;
      g.id = static_cast<uint32_t>(*id);
      g.rect = {line.number("x"), line.number("y"), line.number("width"), line.number("height")};
      g.xOffset = line.number("xoffset");
      g.yOffset = line.number("yoffset");
      g.xAdvance = line.number("xadvance");
      // A missing or out-of-range page falls back to 0 and the glyph is kept, unlike a bad id,
      // which drops the line.
      g.page = static_cast<int>(line.integer("page", 0, kMaxPage).value_or(0));
      // A later line with the same id replaces the glyph.
      config->glyphs_[g.id] = g;
    } else if (line.tag == "kerning") {
      const std::optional<int64_t> first = line.integer("first", 0, kMaxCodePoint);
      const std::optional<int64_t> second = line.integer("second", 0, kMaxCodePoint);
      if (!first || !second) continue;
      config->kernings_[pairKey(static_cast<uint32_t>(*first), static_cast<uint32_t>(*second))] = line.number("amount");
    }
  }
  if (!sawCommon) return nullptr;
  return config;
}

Ptr<BMFontConfiguration> BMFontConfiguration::loadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::ostringstream text;
  text << in.rdbuf();
  // The temporary string outlives the call to parse, which is as long as the views into it are
  // needed.
  return parse(text.str(), path);
}

const BMFontGlyph* BMFontConfiguration::glyph(uint32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  return it == glyphs_.end() ? nullptr : &it->second;
}

float BMFontConfiguration::kerning(uint32_t first, uint32_t second) const {
  auto it = kernings_.find(pairKey(first, second));
  return it == kernings_.end() ? 0 : it->second;
}

}  // namespace engine
