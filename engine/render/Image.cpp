/*
 * Holds pictures as tightly packed 8-bit RGBA rows, decodes them from files or memory and writes
 * them out as PNG. Loading reads the whole file under a size cap, then picks a decoder by the
 * path's ending; whatever is not .pvr or .pvr.ccz goes down the PNG path, where the declared size
 * is checked before libpng sees the data. Failed loads give an empty optional, failed saves give
 * false. The pixel methods work in place on rgba_ and rely on it holding width * height * 4 bytes,
 * which both constructors here establish.
 */
#include "engine/render/Image.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/platform/RegularFile.h"
#include "engine/render/ImageLimits.h"
#include "engine/render/PvrImage.h"

namespace engine {

namespace {
// Case-sensitive. The length test must come first, or the unsigned subtraction would wrap for a
// short string.
bool endsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kPngSizeEnd = 24;  // signature, the IHDR chunk's length and type, width, height

// The caller guarantees four bytes from `at`. Bytes 00 00 01 00 give 256.
uint32_t readBE32(std::span<const uint8_t> b, size_t at) {
  return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | uint32_t{b[at + 3]};
}

// A PNG whose first chunk, IHDR, gives a size the renderer can use: the decoder allocates
// the whole picture from those two numbers before it reads a pixel.
bool pngSizeIsAllowed(std::span<const uint8_t> bytes) {
  if (bytes.size() < kPngSizeEnd || !std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin()))
    return false;
  // The type follows the 8 signature bytes and the 4-byte chunk length, hence offset 12; width and
  // height come next, at 16 and 20.
  if (std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return false;
  return ImageLimits::allows(readBE32(bytes, 16), readBE32(bytes, 20));
}

// A picture's file: a regular file no larger than the biggest picture could be stored in.
std::optional<std::vector<uint8_t>> readBytes(const std::filesystem::path& path) {
  constexpr size_t kMaxFileBytes = ImageLimits::kPixelBudget * 5;
  const std::optional<std::string> bytes = RegularFile::read(path, kMaxFileBytes);
  if (!bytes) return std::nullopt;
  return std::vector<uint8_t>(bytes->begin(), bytes->end());
}
}  // namespace

Image::Image(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      rgba_(static_cast<size_t>(width_) * height_ * 4, 0) {}

// A buffer that doesn't match the size leaves a default-constructed Image. The check reads rgba_,
// because the parameter has already been moved from.
Image::Image(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
  if (width_ <= 0 || height_ <= 0 || rgba_.size() != static_cast<size_t>(width_) * height_ * 4) {
    *this = Image();
  }
}

std::optional<Image> Image::loadFile(const std::filesystem::path& path) {
  const std::optional<std::vector<uint8_t>> bytes = readBytes(path);
  if (!bytes) return std::nullopt;
  if (endsWith(path.string(), ".pvr.ccz")) return decodePvrCcz(*bytes);
  if (endsWith(path.string(), ".pvr")) return decodePvr(*bytes);
  return decodeEncoded(*bytes);
}

std::optional<Image> Image::decodeEncoded(std::span<const uint8_t> bytes) {
  if (!pngSizeIsAllowed(bytes)) return std::nullopt;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
  // Set after the begin call, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it: 2 x 3 pixels need 24 bytes.
  png.format = PNG_FORMAT_RGBA;  // every colour type and depth comes out as 8-bit RGBA rows
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(png));
  const bool read = png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr) != 0;
  png_image_free(&png);
  if (!read) return std::nullopt;
  return Image(static_cast<int>(png.width), static_cast<int>(png.height), std::move(rgba));
}

bool Image::savePng(const std::filesystem::path& path) const {
  if (empty()) return false;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width_);
  png.height = static_cast<png_uint_32>(height_);
  png.format = PNG_FORMAT_RGBA;
  const bool written = png_image_write_to_file(&png, path.string().c_str(), 0, rgba_.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return written;
}

Color4B Image::pixel(int x, int y) const {
  // Coordinates outside the picture read as transparent black; setPixel ignores them.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Image::premultiplyAlpha() {
  for (size_t i = 0; i + 3 < rgba_.size(); i += 4) {
    const unsigned a = rgba_[i + 3];
    // Adding 127 rounds to nearest: colour 3 at alpha 128 gives (384 + 127) / 255 = 2, not 1.
    // Alpha itself is kept, so a second call would darken the colours again.
    for (size_t k = 0; k < 3; ++k) rgba_[i + k] = static_cast<uint8_t>((rgba_[i + k] * a + 127) / 255);
  }
}

void Image::flipVertically() {
  const size_t rowBytes = static_cast<size_t>(width_) * 4;
  // With an odd height the middle row stays put; with height 0, bottom starts at -1 and nothing
  // runs.
  for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(rgba_.begin() + top * rowBytes, rgba_.begin() + (top + 1) * rowBytes,
                     rgba_.begin() + bottom * rowBytes);
  }
}

}  // namespace engine
