/*
 * Maps resource names to paths, through an installed function or the default lookup, and handles
 * the "-hd" suffix in both directions: putting it into a name and recognising it in a path. The
 * installed function is guarded by a mutex, the pixel scale is atomic.
 */
#include "engine/render/FileResolver.h"

#include <array>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string_view>

#include "engine/core/Director.h"

namespace engine {

namespace {
std::mutex gMutex;
FileResolver::Function gResolve;
std::atomic<float> gHdPixelsPerPoint{2.0f};

constexpr std::string_view kHdSuffix = "-hd";
// Extensions of two parts, kept whole when the suffix goes in.
constexpr std::array<std::string_view, 2> kDoubleExtensions = {".pvr.ccz", ".pvr.gz"};

// Index where the extension starts in the file-name part of `name` (npos: none).
size_t extensionStart(const std::string& name) {
  const size_t slash = name.find_last_of('/');
  const size_t base = slash == std::string::npos ? 0 : slash + 1;
  for (std::string_view ext : kDoubleExtensions) {
    // The name must be longer than the extension: "sheet.pvr.ccz" gives 5, while a file called
    // just ".pvr.gz" does not match here.
    if (name.size() - base > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) {
      return name.size() - ext.size();
    }
  }
  const size_t dot = name.find_last_of('.');
  // A dot in a folder name or at the start of the file name is no extension: "a.b/frog" and
  // ".frog" both give npos.
  return dot == std::string::npos || dot <= base ? std::string::npos : dot;
}
}  // namespace

void FileResolver::set(Function resolve) {
  std::lock_guard<std::mutex> lock(gMutex);
  gResolve = std::move(resolve);
}

std::string FileResolver::resolve(const std::string& name) {
  Function resolveFn;
  {
    // Only the copy is made under the lock. The function runs outside it, so it may call back into
    // set or resolve without deadlock.
    std::lock_guard<std::mutex> lock(gMutex);
    resolveFn = gResolve;
  }
  return resolveFn ? resolveFn(name) : defaultResolve(name);
}

std::string FileResolver::hdVariant(const std::string& name) {
  const size_t ext = extensionStart(name);
  std::string out = name;
  // Without an extension the suffix goes at the end: "a/frog" becomes "a/frog-hd".
  out.insert(ext == std::string::npos ? out.size() : ext, kHdSuffix);
  return out;
}

float FileResolver::contentScaleOfPath(const std::string& path) {
  const size_t ext = extensionStart(path);
  const size_t stemEnd = ext == std::string::npos ? path.size() : ext;
  if (stemEnd < kHdSuffix.size()) return 1;
  const bool hd = path.compare(stemEnd - kHdSuffix.size(), kHdSuffix.size(), kHdSuffix) == 0;
  return hd ? hdPixelsPerPoint() : 1.0f;
}

void FileResolver::setHdPixelsPerPoint(float pixelsPerPoint) { gHdPixelsPerPoint = pixelsPerPoint; }
float FileResolver::hdPixelsPerPoint() { return gHdPixelsPerPoint; }

std::string FileResolver::defaultResolve(const std::string& name) {
  if (Director::instance().contentScale() >= 2 && contentScaleOfPath(name) == 1) {
    const std::string hd = hdVariant(name);
    // With an error code the check does not throw; a failed check counts as a missing file, and
    // the plain name is returned.
    std::error_code ec;
    if (std::filesystem::is_regular_file(hd, ec)) return hd;
  }
  return name;
}

}  // namespace engine
