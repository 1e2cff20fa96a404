#pragma once
// PowerVR texture containers as the sprite sheets ship them: ".pvr" (version 2 header,
// 52 bytes, little-endian, the first mip level is used) and ".pvr.ccz" (a 16-byte "CCZ!"
// header, big-endian: compression type 0 = zlib, version, reserved, uncompressed length;
// then one zlib stream holding the ".pvr").
// Pixel formats read: RGBA8888, BGRA8888, RGBA4444, RGBA5551, RGB565, RGB888, A8, I8, AI88;
// all come out as 8-bit RGBA, rows top first. Compressed (PVRTC) data is refused.
// Anything malformed answers nullopt: a picture larger than ImageLimits allows, pixel data
// shorter than the header's size needs, a ".pvr.ccz" whose stream does not inflate to exactly
// the length its header gives. Nothing is allocated for a size a header merely claims. Any
// thread.

#include <cstdint>
#include <optional>
#include <span>

#include "engine/render/Image.h"

namespace engine {

// The pixel-format numbers of the version 2 header's flags (low byte).
enum class PvrPixelFormat : uint32_t {
  RGBA4444 = 0x10,
  RGBA5551 = 0x11,
  RGBA8888 = 0x12,
  RGB565 = 0x13,
  RGB888 = 0x15,
  I8 = 0x16,
  AI88 = 0x17,
  BGRA8888 = 0x1A,
  A8 = 0x1B,
};

std::optional<Image> decodePvr(std::span<const uint8_t> bytes);
std::optional<Image> decodePvrCcz(std::span<const uint8_t> bytes);
// The ".pvr" inside a ".pvr.ccz", or nullopt.
std::optional<std::vector<uint8_t>> inflateCcz(std::span<const uint8_t> bytes);

}  // namespace engine
