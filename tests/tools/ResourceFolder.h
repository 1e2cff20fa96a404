#pragma once
// Reading the built resource folder in tests: where it is, files as bytes, textures as
// pixels, sprite-sheet frame lists and bitmap-font descriptions.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BuildFolder.h"

namespace bsk::test {

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // as stored; rows top first
  bool premultiplied = false;  // PVRs, and PNGs with the game's mark
};

struct SheetFrames {
  std::string textureFileName;
  int width = 0, height = 0;  // "metadata" -> "size"
  std::map<std::string, Rect> frames;  // the packed rectangles in the texture
  // The whole pictures the frames stand for: their packed rectangle's size, or more where a
  // tight sheet trimmed the transparent border ("sourceSize").
  std::map<std::string, std::pair<int, int>> sourceSizes;
};

struct FontFile {
  int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 0;
  std::string pageFile;
  std::map<uint32_t, Rect> chars;
  std::map<uint32_t, int> advances;  // xadvance, pixels
  int declaredChars = -1;
};

// The build's resource folder.
std::filesystem::path resourceDir();
std::optional<std::vector<uint8_t>> readBytes(const std::filesystem::path& path);
// "{a,b}" and "{{a,b},{c,d}}"; nullopt when malformed.
std::optional<std::pair<int, int>> parsePair(const std::string& text);
std::optional<Rect> parseRect(const std::string& text);
// A PNG (by stb_image) or a ".pvr.ccz" (the CCZ header, zlib, the PVR v2 header).
std::optional<Pixels> readTexture(const std::filesystem::path& path);
std::optional<SheetFrames> readSheet(const std::filesystem::path& plist);
std::optional<FontFile> readFont(const std::filesystem::path& fnt);
// The advance of an ASCII text set in the font, pixels; unknown characters count 0.
int textWidth(const FontFile& font, const std::string& ascii);

}  // namespace bsk::test
