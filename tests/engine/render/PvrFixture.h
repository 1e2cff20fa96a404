#pragma once
// Writes ".pvr" / ".pvr.ccz" files byte by byte, as the texture tools lay them out, so the
// tests need no shipped art.

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace engine::rendertest {

inline void putLE32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void putBE32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A version 2 header (52 bytes) and `pixels` as given.
inline std::vector<uint8_t> pvr2(uint32_t width, uint32_t height, uint32_t format, uint32_t bitsPerPixel,
                                 const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> out;
  putLE32(out, 52);
  putLE32(out, height);
  putLE32(out, width);
  putLE32(out, 0);  // mip levels past the first
  putLE32(out, format);
  putLE32(out, static_cast<uint32_t>(pixels.size()));
  putLE32(out, bitsPerPixel);
  for (int i = 0; i < 4; ++i) putLE32(out, 0);  // channel masks
  out.insert(out.end(), {'P', 'V', 'R', '!'});
  putLE32(out, 1);  // surfaces
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

inline std::vector<uint8_t> ccz(const std::vector<uint8_t>& payload) {
  uLongf packedSize = compressBound(static_cast<uLong>(payload.size()));
  std::vector<uint8_t> packed(packedSize);
  compress(packed.data(), &packedSize, payload.data(), static_cast<uLong>(payload.size()));
  packed.resize(packedSize);
  std::vector<uint8_t> out{'C', 'C', 'Z', '!', 0, 0 /* zlib */, 0, 2 /* version */};
  putBE32(out, 0);
  putBE32(out, static_cast<uint32_t>(payload.size()));
  out.insert(out.end(), packed.begin(), packed.end());
  return out;
}

// A PNG of the given size header whose pixel data is only `rows` bytes of zeros: enough for
// the decoder to believe the header and allocate the whole picture.
inline std::vector<uint8_t> pngClaiming(uint32_t width, uint32_t height, size_t rows = 2) {
  std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto chunk = [&out](const char* type, const std::vector<uint8_t>& data) {
    putBE32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putBE32(out, static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
  };
  std::vector<uint8_t> header;
  putBE32(header, width);
  putBE32(header, height);
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
  chunk("IHDR", header);
  const std::vector<uint8_t> zeros(rows, 0);
  uLongf packedSize = compressBound(static_cast<uLong>(zeros.size()));
  std::vector<uint8_t> packed(packedSize);
  compress(packed.data(), &packedSize, zeros.data(), static_cast<uLong>(zeros.size()));
  packed.resize(packedSize);
  chunk("IDAT", packed);
  chunk("IEND", {});
  return out;
}

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace engine::rendertest
