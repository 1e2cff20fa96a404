#pragma once
// PNGs whose colour is already multiplied by alpha. PNG itself stores straight alpha; the
// asset step premultiplies the game's pictures when it writes them, as the renderer wants
// them, and marks such a file with an empty private chunk "bsPM" right after the header chunk
// (unsafe to copy: an editor that rewrites the pixels drops it). A PNG without the
// mark is premultiplied when it is loaded. Any thread.

#include <filesystem>

namespace engine {

class PremultipliedPng {
 public:
  static constexpr char kChunkType[5] = "bsPM";

  // Whether the file is a PNG whose first chunk after the header is the mark.
  static bool isMarked(const std::filesystem::path& file);
};

}  // namespace engine
