/*
 * Stretches each axis separately to fit a tablet: (240, 160) becomes about (512, 384).
 */
#include "game/level/DevicePoint.h"

#include "engine/core/Director.h"

namespace bsk {

engine::Vec2 scalePointForDevice(engine::Vec2 point) {
  if (!engine::Director::instance().device().isTablet()) return point;
  return {point.x * kTabletPointScaleX, point.y * kTabletPointScaleY};
}

}  // namespace bsk
