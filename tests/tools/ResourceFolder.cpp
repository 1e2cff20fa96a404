/*
 * Turns files of the built resource folder into plain structs that tests can compare. Whatever the
 * file kind, a reader that cannot open or accept its input gives nullopt rather than a partly
 * filled result. The sheet reader builds on the small text parsers for pairs, rectangles and
 * offsets, and the font reader fills the advance table that the width sum later looks up. No state
 * is shared between calls.
 */
#include "tools/ResourceFolder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/plist/PropertyList.h"
#include "tools/assets/ResourceCompare.h"

namespace bsk::test {

namespace fs = std::filesystem;

fs::path resourceDir() { return builtResources(); }

std::optional<std::vector<uint8_t>> readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // An empty file gives an empty vector, so only a file that cannot be opened gives nullopt.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::pair<int, int>> parsePair(const std::string& text) {
  int a = 0, b = 0;
  char tail = 0;
  // The final %c is there to catch leftovers: "{3,4}" converts two values, while "{3,4}x" converts
  // three and is refused.
  if (std::sscanf(text.c_str(), "{%d,%d}%c", &a, &b, &tail) != 2) return std::nullopt;
  return std::make_pair(a, b);
}

std::optional<Rect> parseRect(const std::string& text) {
  Rect r;
  char tail = 0;
  // Same trick as in parsePair: a character after the closing braces makes the count 5 instead of
  // 4.
  if (std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}}%c", &r.x, &r.y, &r.width, &r.height, &tail) != 4)
    return std::nullopt;
  return r;
}

namespace {

// "{-2.5,3}" -> {-2.5, 3}.
std::vector<double> numbersOf(const std::string& text) {
  double a = 0, b = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "{%lf,%lf}%c", &a, &b, &tail) != 2) return {};
  return {a, b};
}

// PVRs hold premultiplied colour; PNGs when they carry the asset step's mark, an empty "bsPM"
// chunk right after the 33 bytes of signature and header.
bool holdsPremultipliedColour(const fs::path& path) {
  if (path.string().ends_with(".pvr.ccz")) return true;
  char head[41] = {};
  std::ifstream in(path, std::ios::binary);
  // A chunk starts with a 4-byte length, then its 4-byte type, so after 33 bytes the type is at 37
  // to 40. The length is not compared. A file shorter than 41 bytes fails the read and counts as
  // unmarked.
  return in.read(head, sizeof head) && std::equal(head + 37, head + 41, "bsPM");
}

}  // namespace

std::optional<Pixels> readTexture(const fs::path& path) {
  std::optional<assets::Image> image = assets::readTexture(path);
  if (!image) return std::nullopt;
  return Pixels{image->width, image->height, std::move(image->rgba), holdsPremultipliedColour(path)};
}

std::optional<SheetFrames> readSheet(const fs::path& plist) {
  const auto root = engine::plist::readFile(plist);
  if (!root || !(*root)["frames"].isDictionary() || !(*root)["metadata"].isDictionary()) return std::nullopt;
  SheetFrames sheet;
  const auto& meta = (*root)["metadata"];
  sheet.textureFileName = meta["textureFileName"].asString();
  const auto size = parsePair(meta["size"].asString());
  // Only sheets of format 2 are read, as the keys used below belong to that layout.
  if (!size || meta["format"].asInt() != 2) return std::nullopt;
  sheet.width = size->first;
  sheet.height = size->second;
  for (const auto& [name, frame] : (*root)["frames"].asDictionary()) {
    const auto rect = parseRect(frame["frame"].asString());
    const auto source = parsePair(frame["sourceSize"].asString());
    const auto shown = parseRect(frame["sourceColorRect"].asString());
    // The packed part lies inside the whole picture, and the offset places it there (its centre
    // from the whole one's, y up).
    if (!rect || !source || !shown || shown->width != rect->width || shown->height != rect->height ||
        shown->x < 0 || shown->y < 0 || shown->x + shown->width > source->first ||
        shown->y + shown->height > source->second || frame["rotated"].asBool())
      return std::nullopt;
    const std::vector<double> offset = numbersOf(frame["offset"].asString());
    // Both sides are doubled so that half-pixel centres compare exactly. For a 10 x 8 source
    // showing {{1,2},{4,3}}, x gives 2 + 4 - 10 = -4 and y gives 8 - 4 - 3 = 1, so the offset must
    // be {-2,0.5}. One bad frame refuses the whole sheet.
    if (offset.size() != 2 || offset[0] * 2 != 2 * shown->x + shown->width - source->first ||
        offset[1] * 2 != source->second - 2 * shown->y - shown->height)
      return std::nullopt;
    sheet.frames[name] = *rect;
    sheet.sourceSizes[name] = *source;
  }
  return sheet;
}

namespace {

int field(const std::string& line, const std::string& key, int fallback = -1) {
  // The leading space and the "=" keep a short key from matching part of a longer one: "x" does
  // not find "xadvance=".
  const std::string token = " " + key + "=";
  const size_t at = line.find(token);
  if (at == std::string::npos) return fallback;
  return std::atoi(line.c_str() + at + token.size());
}

}  // namespace

std::optional<FontFile> readFont(const fs::path& fnt) {
  std::ifstream in(fnt);
  if (!in) return std::nullopt;
  FontFile font;
  std::string line;
  bool sawInfo = false;
  while (std::getline(in, line)) {
    if (line.starts_with("info ")) {
      sawInfo = true;
    } else if (line.starts_with("common ")) {
      font.lineHeight = field(line, "lineHeight");
      font.base = field(line, "base");
      font.scaleW = field(line, "scaleW");
      font.scaleH = field(line, "scaleH");
      font.pages = field(line, "pages");
    } else if (line.starts_with("page ")) {
      const size_t q = line.find("file=\"");
      if (q == std::string::npos) return std::nullopt;
      // The 6 skips file=" and the name runs up to the next quote. With several page lines the
      // last one wins.
      font.pageFile = line.substr(q + 6, line.find('"', q + 6) - q - 6);
    } else if (line.starts_with("chars ")) {
      font.declaredChars = field(line, "count");
    } else if (line.starts_with("char ")) {
      const int id = field(line, "id");
      font.chars[static_cast<uint32_t>(id)] = {field(line, "x"), field(line, "y"), field(line, "width"),
                                              field(line, "height")};
      // A missing xadvance counts 0, not field's usual -1, which would make textWidth too small.
      font.advances[static_cast<uint32_t>(id)] = field(line, "xadvance", 0);
    }
  }
  if (!sawInfo || font.pageFile.empty()) return std::nullopt;
  return font;
}

int textWidth(const FontFile& font, const std::string& ascii) {
  int w = 0;
  // Unsigned, so that a byte above 127 does not turn negative and then into a huge key.
  for (unsigned char c : ascii) {
    const auto it = font.advances.find(c);
    if (it != font.advances.end()) w += it->second;
  }
  return w;
}

}  // namespace bsk::test
