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
  // 2 for a path that names an "-hd" file, else 1: the pixels per point of its picture.
  static float contentScaleOfPath(const std::string& path);
  // The lookup used when none is set (see the header comment).
  static std::string defaultResolve(const std::string& name);
};

}  // namespace engine
