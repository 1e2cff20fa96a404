#include "engine/render/PremultipliedPng.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

namespace {
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The signature, then the header chunk (length, "IHDR", 13 bytes, CRC), then the next chunk's
// length and type.
constexpr size_t kHeaderEnd = 8 + 4 + 4 + 13 + 4;
}  // namespace

bool PremultipliedPng::isMarked(const std::filesystem::path& file) {
  std::array<char, kHeaderEnd + 8> head{};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(head.data(), head.size())) return false;
  return std::memcmp(head.data(), kSignature, sizeof kSignature) == 0 &&
         std::memcmp(head.data() + 12, "IHDR", 4) == 0 &&
         std::memcmp(head.data() + kHeaderEnd + 4, kChunkType, 4) == 0;
}

}  // namespace engine
