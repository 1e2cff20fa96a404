#pragma once
// An RGBA picture in memory (8 bits a channel, straight alpha, rows top first) and the
// texture files the game reads: PNG and the zlib-wrapped PVR ("CCZ") form.

#include <cstdint>
#include <filesystem>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace bsk::assets {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

  // Copies a cairo ARGB32 surface (premultiplied, native-endian words) into straight RGBA.
  static Image fromCairo(cairo_surface_t* surface);
  // Places `src` with its top-left corner at (x, y) of this picture (pixels, y down).
  void blit(const Image& src, int x, int y);
};

// The colour premultiplied by alpha, as the game draws it, with the game's mark that says so
// (engine/render/PremultipliedPng.h): the game does not multiply such a picture again.
bool writePng(const std::filesystem::path& path, const Image& image);

// The 52-byte legacy PVR header and the RGBA8888 pixels, colours premultiplied by alpha
// (the game declares its PVR textures premultiplied).
std::vector<uint8_t> encodePvr(const Image& image);
// "CCZ!", zlib type 0, version 2, reserved 0, big-endian length of `payload`, then the
// zlib stream of `payload`.
std::vector<uint8_t> encodeCcz(const std::vector<uint8_t>& payload);
bool writePvrCcz(const std::filesystem::path& path, const Image& image);

bool writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace bsk::assets
