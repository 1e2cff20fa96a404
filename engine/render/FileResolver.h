#pragma once
// Turns a resource name ("frog.png", "sheet.plist") into the path to open. The platform's
// folder lookup installs its own function at start-up; until then names are used as given,
// with the "-hd" variant preferred when the content scale is 2 and that file exists.
// Thread-safe (the level-building worker loads textures and sheets).

#include <functional>
#include <string>

namespace engine {

class FileResolver {
 public:
  using Function = std::function<std::string(const std::string&)>;

  // An empty function restores the default lookup.
  static void set(Function resolve);
  static std::string resolve(const std::string& name);

  // "a/frog.png" -> "a/frog-hd.png", "sheet.pvr.ccz" -> "sheet-hd.pvr.ccz".
  static std::string hdVariant(const std::string& name);
  // The pixels per point of the picture a path names: hdPixelsPerPoint() for an "-hd" file,
  // else 1.
  static float contentScaleOfPath(const std::string& path);

  // How "-hd" pictures map to points. Phones at content scale 2 draw them at 2 pixels per
  // point. A tablet's screen is twice a phone's in points, so it draws the "-hd" art at one
  // pixel per point (and at content scale 2 scales it up). Set once at start-up.
  static void setHdPixelsPerPoint(float pixelsPerPoint);
  static float hdPixelsPerPoint();
  // The lookup used when none is set (see the header comment).
  static std::string defaultResolve(const std::string& name);
};

}  // namespace engine
