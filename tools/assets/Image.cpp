#include "tools/assets/Image.h"

#include <cairo.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace bsk::assets {

namespace {

constexpr uint32_t kPvrHeaderLength = 52;
constexpr uint32_t kPvrFormatRgba8888 = 0x12;  // OGL_RGBA_8888
constexpr uint32_t kPvrHasAlpha = 0x8000;
constexpr uint32_t kPvrTag = 0x21525650;  // "PVR!" read little-endian
constexpr uint16_t kCczZlib = 0;
constexpr uint16_t kCczVersion = 2;
// zlib's own default: levels above it cost several times the time for a few per cent.
constexpr int kZlibLevel = 6;
// The game's mark of a PNG whose colour is premultiplied (engine/render/PremultipliedPng.h): an
// empty private chunk right after the header chunk. Its last letter is upper case: unsafe to
// copy, so an editor that rewrites the pixels drops it.
constexpr png_byte kPremultipliedChunk[5] = "bsPM";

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

namespace {

// The picture with its colour multiplied by its alpha, as the game draws it.
Image premultipliedCopy(const Image& image) {
  Image out = image;
  for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
    for (int c = 0; c < 3; ++c) out.rgba[i + c] = premultiplied(out.rgba[i + c], out.rgba[i + 3]);
  }
  return out;
}

// libpng warns of every empty chunk it writes; the mark is empty on purpose.
void warnUnlessAboutTheMark(png_structp, png_const_charp message) {
  if (std::strstr(message, "zero-length unknown chunk") == nullptr) std::fprintf(stderr, "libpng warning: %s\n", message);
}

// libpng reports errors by longjmp: nothing here may need a destructor between the setjmp and
// the end of the writing.
bool writePngRows(FILE* file, const Image& image) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, warnUnlessAboutTheMark);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  if (info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_compression_level(png, kZlibLevel);
    // Our art is flat colour over wide transparent areas: unfiltered rows compress a third
    // smaller than with adaptive filtering, and several times faster.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_ALWAYS, kPremultipliedChunk, 1);
    png_unknown_chunk mark{};
    std::memcpy(mark.name, kPremultipliedChunk, sizeof kPremultipliedChunk);
    mark.location = PNG_HAVE_IHDR;
    png_set_unknown_chunks(png, info, &mark, 1);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
      png_write_row(png, &image.rgba[static_cast<size_t>(y) * static_cast<size_t>(image.width) * 4]);
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  return ok;
}

}  // namespace

bool writePng(const std::filesystem::path& path, const Image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    return false;
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = writePngRows(file, premultipliedCopy(image));
  return std::fclose(file) == 0 && written;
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
  const size_t header = out.size();
  uLongf length = compressBound(static_cast<uLong>(payload.size()));
  out.resize(header + length);
  if (compress2(out.data() + header, &length, payload.data(), static_cast<uLong>(payload.size()), kZlibLevel) != Z_OK) {
    return {};
  }
  out.resize(header + length);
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
