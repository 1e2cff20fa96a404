/*
 * Opens the four libraries and fills the function members, all or nothing: callers get a complete
 * table or null.
 */
#include "engine/render/FfmpegLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

#define BSK_STRINGIFY_VALUE(x) #x
// The second macro level lets the version macro expand to its number before # turns it into text.
#define BSK_SONAME(name, major) "lib" name ".so." BSK_STRINGIFY_VALUE(major)

constexpr const char* kPurpose = "movies cannot play";

}  // namespace

const FfmpegLibrary* FfmpegLibrary::get() {
  // The static runs the load once, even with several threads calling, and a failure is remembered
  // too.
  static const FfmpegLibrary* const loaded = [] {
    static FfmpegLibrary library;
    return library.load() ? &library : nullptr;
  }();
  return loaded;
}

bool FfmpegLibrary::load() {
  // In dependency order, each by the major version of the headers we build with.
  void* const avutil = SharedLibrary::open(BSK_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR), kPurpose);
  void* const swscale = avutil ? SharedLibrary::open(BSK_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR), kPurpose) : nullptr;
  void* const avcodec = swscale ? SharedLibrary::open(BSK_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR), kPurpose) : nullptr;
  void* const avformat = avcodec ? SharedLibrary::open(BSK_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR), kPurpose) : nullptr;
  if (!avformat) return false;
  bool complete = true;
// Resolve stands left of &&, so the remaining functions are still looked up after one fails.
#define BSK_FFMPEG_RESOLVE(library, name) complete = SharedLibrary::resolve(library, #name, kPurpose, name) && complete;
  BSK_FFMPEG_FUNCTIONS(BSK_FFMPEG_RESOLVE)
#undef BSK_FFMPEG_RESOLVE
  return complete;
}

}  // namespace engine
