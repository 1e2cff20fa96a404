/*
 * Keeps one process-wide side limit in an atomic, so one thread can check a picture's size while
 * another changes the limit.
 */
#include "engine/render/ImageLimits.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::atomic<int> maxSide{ImageLimits::kDefaultMaxDimension};
}  // namespace

int ImageLimits::maxDimension() { return maxSide.load(); }

void ImageLimits::setMaxDimension(int pixels) {
  if (pixels >= 1) maxSide.store(std::min(pixels, kDefaultMaxDimension));
}

bool ImageLimits::allows(uint64_t width, uint64_t height) {
  const auto side = static_cast<uint64_t>(maxDimension());
  // Sides are bounded first, so the product cannot overflow; 16384 x 1024 just meets the budget,
  // 16384 x 1025 does not.
  return width >= 1 && height >= 1 && width <= side && height <= side && width * height <= kPixelBudget;
}

}  // namespace engine
