#include "engine/render/PvrImage.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/render/ImageLimits.h"

namespace engine {

namespace {

constexpr size_t kCczHeaderSize = 16;
constexpr size_t kPvr2HeaderSize = 52;
constexpr uint32_t kPvr2Tag = 0x21525650;  // "PVR!" read little-endian
// The most a ".pvr.ccz" may inflate to: the largest picture at 4 bytes a pixel, a header and
// room for the metadata a header may announce.
constexpr uint64_t kMaxPvrBytes = ImageLimits::kPixelBudget * 4 + 64 * 1024;
constexpr size_t kInflateChunk = size_t{1} << 20;

uint32_t readLE32(std::span<const uint8_t> b, size_t at) {
  return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}
uint32_t readBE32(std::span<const uint8_t> b, size_t at) {
  return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | uint32_t{b[at + 3]};
}
uint16_t readBE16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] << 8 | b[at + 1]);
}

uint8_t expand4(unsigned v) { return static_cast<uint8_t>(v * 17); }
uint8_t expand5(unsigned v) { return static_cast<uint8_t>((v << 3) | (v >> 2)); }
uint8_t expand6(unsigned v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }

size_t bytesPerPixel(PvrPixelFormat format) {
  switch (format) {
    case PvrPixelFormat::RGBA8888:
    case PvrPixelFormat::BGRA8888: return 4;
    case PvrPixelFormat::RGB888: return 3;
    case PvrPixelFormat::RGBA4444:
    case PvrPixelFormat::RGBA5551:
    case PvrPixelFormat::RGB565:
    case PvrPixelFormat::AI88: return 2;
    case PvrPixelFormat::I8:
    case PvrPixelFormat::A8: return 1;
  }
  return 0;
}

bool knownFormat(uint32_t v) {
  switch (static_cast<PvrPixelFormat>(v)) {
    case PvrPixelFormat::RGBA4444:
    case PvrPixelFormat::RGBA5551:
    case PvrPixelFormat::RGBA8888:
    case PvrPixelFormat::RGB565:
    case PvrPixelFormat::RGB888:
    case PvrPixelFormat::I8:
    case PvrPixelFormat::AI88:
    case PvrPixelFormat::BGRA8888:
    case PvrPixelFormat::A8: return true;
  }
  return false;
}

unsigned word(const uint8_t* p) { return unsigned{p[0]} | unsigned{p[1]} << 8; }

Color4B decodePixel(PvrPixelFormat format, const uint8_t* p) {
  switch (format) {
    case PvrPixelFormat::RGBA8888: return {p[0], p[1], p[2], p[3]};
    case PvrPixelFormat::BGRA8888: return {p[2], p[1], p[0], p[3]};
    case PvrPixelFormat::RGB888: return {p[0], p[1], p[2], 255};
    case PvrPixelFormat::RGBA4444: {
      const unsigned v16 = word(p);
      return {expand4(v16 >> 12), expand4((v16 >> 8) & 15), expand4((v16 >> 4) & 15), expand4(v16 & 15)};
    }
    case PvrPixelFormat::RGBA5551: {
      const unsigned v16 = word(p);
      return {expand5(v16 >> 11), expand5((v16 >> 6) & 31), expand5((v16 >> 1) & 31),
              static_cast<uint8_t>((v16 & 1) ? 255 : 0)};
    }
    case PvrPixelFormat::RGB565: {
      const unsigned v16 = word(p);
      return {expand5(v16 >> 11), expand6((v16 >> 5) & 63), expand5(v16 & 31), 255};
    }
    case PvrPixelFormat::I8: return {p[0], p[0], p[0], 255};
    case PvrPixelFormat::AI88: return {p[0], p[0], p[0], p[1]};  // intensity, then alpha
    case PvrPixelFormat::A8: return {255, 255, 255, p[0]};
  }
  return {};
}

struct PvrLayout {
  uint32_t width = 0, height = 0, headerLength = 0;
  PvrPixelFormat format = PvrPixelFormat::RGBA8888;
  size_t pixelBytes = 0;
};

// The header's numbers, when they describe a picture these bytes hold.
std::optional<PvrLayout> layoutOf(std::span<const uint8_t> bytes) {
  if (bytes.size() < kPvr2HeaderSize) return std::nullopt;
  const uint32_t headerLength = readLE32(bytes, 0);
  const uint32_t height = readLE32(bytes, 4);
  const uint32_t width = readLE32(bytes, 8);
  const uint32_t flags = readLE32(bytes, 16);
  const uint32_t tag = readLE32(bytes, 44);
  if (tag != kPvr2Tag || headerLength < kPvr2HeaderSize || headerLength > bytes.size()) return std::nullopt;
  if (!ImageLimits::allows(width, height)) return std::nullopt;
  if (!knownFormat(flags & 0xff)) return std::nullopt;
  const auto format = static_cast<PvrPixelFormat>(flags & 0xff);
  const size_t needed = size_t{width} * height * bytesPerPixel(format);
  if (bytes.size() - headerLength < needed) return std::nullopt;
  return PvrLayout{width, height, headerLength, format, needed};
}

}  // namespace

std::optional<Image> decodePvr(std::span<const uint8_t> bytes) {
  const std::optional<PvrLayout> layout = layoutOf(bytes);
  if (!layout) return std::nullopt;
  const auto [width, height, headerLength, format, needed] = *layout;
  const size_t bpp = bytesPerPixel(format);
  const uint8_t* src = bytes.data() + headerLength;
  // Stored as the texture keeps it: the pixels are taken as they are.
  if (format == PvrPixelFormat::RGBA8888)
    return Image(static_cast<int>(width), static_cast<int>(height), std::vector<uint8_t>(src, src + needed));
  Image image(static_cast<int>(width), static_cast<int>(height));
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      image.setPixel(static_cast<int>(x), static_cast<int>(y),
                     decodePixel(format, src + (size_t{y} * width + x) * bpp));
    }
  }
  return image;
}

std::optional<std::vector<uint8_t>> inflateCcz(std::span<const uint8_t> bytes) {
  if (bytes.size() < kCczHeaderSize || std::memcmp(bytes.data(), "CCZ!", 4) != 0) return std::nullopt;
  const uint16_t compression = readBE16(bytes, 4);
  const uint32_t length = readBE32(bytes, 12);
  constexpr uint16_t kZlib = 0;
  if (compression != kZlib || length == 0 || length > kMaxPvrBytes) return std::nullopt;

  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return std::nullopt;
  stream.next_in = const_cast<Bytef*>(bytes.data() + kCczHeaderSize);
  stream.avail_in = static_cast<uInt>(std::min<size_t>(bytes.size() - kCczHeaderSize, std::numeric_limits<uInt>::max()));
  // The buffer grows with what actually comes out, never to the length the header claims:
  // a few bytes claiming a gigabyte allocate almost nothing.
  std::vector<uint8_t> out;
  int status = Z_OK;
  while (status == Z_OK && out.size() < length) {
    const size_t produced = out.size();
    out.resize(std::min<size_t>(length, produced + std::max(kInflateChunk, produced)));
    stream.next_out = out.data() + produced;
    stream.avail_out = static_cast<uInt>(out.size() - produced);
    status = inflate(&stream, Z_NO_FLUSH);
    out.resize(out.size() - stream.avail_out);
  }
  if (status == Z_OK && out.size() == length) {
    // Every byte is out; the stream's end (its checksum) may still be to read.
    uint8_t extra = 0;
    stream.next_out = &extra;
    stream.avail_out = 1;
    status = inflate(&stream, Z_NO_FLUSH);
    if (stream.avail_out == 0) status = Z_DATA_ERROR;  // more than the header gives
  }
  inflateEnd(&stream);
  // The stream must hold exactly the length the header gives.
  if (status != Z_STREAM_END || out.size() != length) return std::nullopt;
  return out;
}

std::optional<Image> decodePvrCcz(std::span<const uint8_t> bytes) {
  std::optional<std::vector<uint8_t>> pvr = inflateCcz(bytes);
  if (!pvr) return std::nullopt;
  const std::optional<PvrLayout> layout = layoutOf(*pvr);
  if (!layout || layout->format != PvrPixelFormat::RGBA8888) return decodePvr(*pvr);
  // The asset step's form: the pixels stay in the buffer they were inflated into, moved over the
  // header, so that no second buffer of the picture's size is made.
  std::vector<uint8_t>& pixels = *pvr;
  pixels.erase(pixels.begin(), pixels.begin() + layout->headerLength);
  pixels.resize(layout->pixelBytes);
  return Image(static_cast<int>(layout->width), static_cast<int>(layout->height), std::move(pixels));
}

}  // namespace engine
