#include "tools/assets/Image.h"

#include <cairo.h>
#include <stb/stb_image_write.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

// Debian's libstb exports the zlib writer behind its PNG encoder but its header declares it
// only inside the implementation part; it writes a complete zlib stream (header, deflate,
// Adler-32), which is what a CCZ file holds.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int data_len, int* out_len,
                                             int quality);
// Exported beside it, and likewise declared only inside the implementation part.
extern "C" unsigned char* stbi_write_png_to_mem(const unsigned char* pixels, int stride_bytes, int x, int y, int n,
                                                int* out_len);

namespace bsk::assets {

namespace {

constexpr uint32_t kPvrHeaderLength = 52;
constexpr uint32_t kPvrFormatRgba8888 = 0x12;  // OGL_RGBA_8888
constexpr uint32_t kPvrHasAlpha = 0x8000;
constexpr uint32_t kPvrTag = 0x21525650;  // "PVR!" read little-endian
constexpr uint16_t kCczZlib = 0;
constexpr uint16_t kCczVersion = 2;
constexpr int kZlibQuality = 8;
// The game's mark of a PNG whose colour is premultiplied (engine/render/PremultipliedPng.h): an
// empty private chunk right after the header chunk, which ends 33 bytes into the file.
constexpr char kPremultipliedChunk[4] = {'b', 's', 'P', 'M'};
constexpr size_t kPngHeaderEnd = 33;

uint8_t premultiplied(uint8_t colour, uint8_t alpha) { return static_cast<uint8_t>((colour * alpha + 127) / 255); }

void putLe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void putBe16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}
void putBe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

Image Image::fromCairo(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  Image img(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
  const int stride = cairo_image_surface_get_stride(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      uint32_t word = 0;
      std::memcpy(&word, data + y * stride + x * 4, 4);
      const uint32_t a = word >> 24;
      uint8_t* px = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
      auto straight = [a](uint32_t c) {
        return static_cast<uint8_t>(a == 0 ? 0 : (c * 255 + a / 2) / a);
      };
      px[0] = straight((word >> 16) & 0xff);
      px[1] = straight((word >> 8) & 0xff);
      px[2] = straight(word & 0xff);
      px[3] = static_cast<uint8_t>(a);
    }
  }
  return img;
}

void Image::blit(const Image& src, int x, int y) {
  for (int row = 0; row < src.height; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= height) continue;
    for (int col = 0; col < src.width; ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= width) continue;
      std::memcpy(&rgba[(static_cast<size_t>(ty) * width + tx) * 4],
                  &src.rgba[(static_cast<size_t>(row) * src.width + col) * 4], 4);
    }
  }
}

bool writePng(const std::filesystem::path& path, const Image& image) {
  std::vector<uint8_t> pixels = image.rgba;
  for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
    for (int c = 0; c < 3; ++c) pixels[i + c] = premultiplied(pixels[i + c], pixels[i + 3]);
  }
  int length = 0;
  unsigned char* encoded = stbi_write_png_to_mem(pixels.data(), image.width * 4, image.width, image.height, 4, &length);
  if (encoded == nullptr || static_cast<size_t>(length) < kPngHeaderEnd) {
    std::free(encoded);
    return false;
  }
  std::vector<uint8_t> png(encoded, encoded + length);
  std::free(encoded);
  // Length 0, the type, and the CRC of the type (an empty chunk's CRC covers its type only).
  std::vector<uint8_t> mark = {0, 0, 0, 0};
  mark.insert(mark.end(), std::begin(kPremultipliedChunk), std::end(kPremultipliedChunk));
  putBe32(mark, static_cast<uint32_t>(crc32(0, mark.data() + 4, 4)));
  png.insert(png.begin() + kPngHeaderEnd, mark.begin(), mark.end());
  return writeBytes(path, png);
}

std::vector<uint8_t> encodePvr(const Image& image) {
  const uint32_t dataLength = static_cast<uint32_t>(image.rgba.size());
  std::vector<uint8_t> out;
  out.reserve(kPvrHeaderLength + dataLength);
  putLe32(out, kPvrHeaderLength);
  putLe32(out, static_cast<uint32_t>(image.height));
  putLe32(out, static_cast<uint32_t>(image.width));
  putLe32(out, 0);  // mipmaps beyond the first level
  putLe32(out, kPvrFormatRgba8888 | kPvrHasAlpha);
  putLe32(out, dataLength);
  putLe32(out, 32);  // bits per pixel
  putLe32(out, 0x000000ffu);
  putLe32(out, 0x0000ff00u);
  putLe32(out, 0x00ff0000u);
  putLe32(out, 0xff000000u);
  putLe32(out, kPvrTag);
  putLe32(out, 1);  // surfaces
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    const uint8_t a = image.rgba[i + 3];
    for (int c = 0; c < 3; ++c) out.push_back(premultiplied(image.rgba[i + c], a));
    out.push_back(a);
  }
  return out;
}

std::vector<uint8_t> encodeCcz(const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> out = {'C', 'C', 'Z', '!'};
  putBe16(out, kCczZlib);
  putBe16(out, kCczVersion);
  putBe32(out, 0);  // reserved
  putBe32(out, static_cast<uint32_t>(payload.size()));
  int zlen = 0;
  unsigned char* z = stbi_zlib_compress(const_cast<unsigned char*>(payload.data()),
                                        static_cast<int>(payload.size()), &zlen, kZlibQuality);
  if (z == nullptr) return {};
  out.insert(out.end(), z, z + zlen);
  std::free(z);
  return out;
}

bool writePvrCcz(const std::filesystem::path& path, const Image& image) {
  const std::vector<uint8_t> bytes = encodeCcz(encodePvr(image));
  return !bytes.empty() && writeBytes(path, bytes);
}

bool writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace bsk::assets
