/*
 * Finds a device profile by its exact, case-sensitive name among the built-in ones.
 */
#include "engine/core/DeviceProfile.h"

namespace engine {

bool DeviceProfile::byName(std::string_view name, DeviceProfile& out) {
  for (const DeviceProfile& d : all()) {
    if (d.name == name) {
      out = d;
      return true;
    }
  }
  return false;
}

}  // namespace engine
