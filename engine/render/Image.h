#pragma once
// A decoded picture in memory: 8-bit RGBA, rows top first, tightly packed.
// Plain value; decoding and encoding work on any thread (no GL).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class Image {
 public:
  Image() = default;
  Image(int width, int height);  // transparent black
  Image(int width, int height, std::vector<uint8_t> rgba);

  // ".pvr.ccz" or ".pvr" by the file's name, else PNG (the game's pictures are those); nullopt
  // when the file is missing or cannot be decoded, or when its header gives a size beyond
  // ImageLimits. Straight alpha, as stored in the file.
  static std::optional<Image> loadFile(const std::filesystem::path& path);
  // A PNG file's bytes (other formats are not read: their sizes are not checked first).
  static std::optional<Image> decodeEncoded(std::span<const uint8_t> bytes);
  bool savePng(const std::filesystem::path& path) const;

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  const std::vector<uint8_t>& rgba() const { return rgba_; }
  std::vector<uint8_t>& rgba() { return rgba_; }
  // (x, y) from the top-left; out-of-range answers transparent black.
  Color4B pixel(int x, int y) const;
  void setPixel(int x, int y, Color4B c);

  void premultiplyAlpha();
  void flipVertically();

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> rgba_;
};

}  // namespace engine
