#pragma once
// Points laid out for the 480 x 320 point phone screen, moved to the running device.

#include "engine/core/Geometry.h"

namespace bsk {

inline constexpr float kTabletPointScaleX = 2.1333334f;  // 1024 / 480
inline constexpr float kTabletPointScaleY = 2.4f;        // 768 / 320

// On a tablet x is scaled by 1024/480 and y by 768/320 (single-precision products); on a
// phone the point comes back unchanged. Reads the director's device profile.
engine::Vec2 scalePointForDevice(engine::Vec2 point);

}  // namespace bsk
