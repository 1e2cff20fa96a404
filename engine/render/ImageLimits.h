#pragma once
// The largest picture the game decodes: no side longer than the renderer's largest texture
// (the GL maximum texture size once a renderer has started; kDefaultMaxDimension before and
// without one), and no more than kPixelBudget pixels in all. Decoders check a file's claimed
// size against these before they allocate anything, so a damaged or hostile header cannot
// make them reserve gigabytes. The game's largest sheet is 4096 x 2048. Any thread.

#include <cstdint>

namespace engine {

class ImageLimits {
 public:
  static constexpr int kDefaultMaxDimension = 16384;
  static constexpr uint64_t kPixelBudget = uint64_t{4096} * 4096;

  ImageLimits() = delete;

  static int maxDimension();
  // The renderer's largest texture side; values below 1 are ignored.
  static void setMaxDimension(int pixels);
  // Whether a width x height picture may be decoded (both at least 1).
  static bool allows(uint64_t width, uint64_t height);
};

}  // namespace engine
