#pragma once
// The device the game believes it runs on: idiom, screen size in points, content scale.
// Chosen once at start (launcher option); tests run over all three.

#include <array>
#include <string_view>

#include "engine/core/Geometry.h"

namespace engine {

enum class Idiom { Phone, Tablet };

struct DeviceProfile {
  std::string_view name;  // "phone", "phone-tall", "tablet"
  Idiom idiom = Idiom::Tablet;
  Size screenPoints;      // landscape: width > height
  float contentScale = 1;

  bool isTablet() const { return idiom == Idiom::Tablet; }
  // The layout factor of the game: tablet values are divided by it on a phone.
  int k() const { return isTablet() ? 1 : 2; }
  // The 568-point-wide phone screen, whose resources take the tall variant.
  bool isTallPhone() const { return !isTablet() && screenPoints.width == 568; }
  Size screenPixels() const { return screenPoints * contentScale; }
  DeviceProfile withContentScale(float s) const {
    DeviceProfile d = *this;
    d.contentScale = s;
    return d;
  }

  static DeviceProfile phone() { return {"phone", Idiom::Phone, {480, 320}, 1}; }
  static DeviceProfile phoneTall() { return {"phone-tall", Idiom::Phone, {568, 320}, 1}; }
  static DeviceProfile tablet() { return {"tablet", Idiom::Tablet, {1024, 768}, 1}; }
  static std::array<DeviceProfile, 3> all() { return {phone(), phoneTall(), tablet()}; }
  // Answers false for an unknown name and leaves `out` alone.
  static bool byName(std::string_view name, DeviceProfile& out);
};

}  // namespace engine
