/*
 * Computes a bounce-out curve from four parabola pieces that meet at height 1.
 */
#include "game/level/CCEaseBounce2.h"

namespace bsk {

float CCEaseBounce2::bounceTime(float t) {
  // Thresholds compared in double, arithmetic in float.
  if (static_cast<double>(t) < 1 / 2.75) return 7.5625f * t * t;
  if (static_cast<double>(t) < 2 / 2.75) {
    // Recentres t on this arc's lowest point: 0.5 becomes about -0.045 and gives about 0.766.
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (static_cast<double>(t) < 2.5 / 2.75) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

}  // namespace bsk
