/*
 * Loads libcurl at run time and fills the function pointers declared from one macro list, once per
 * process. A failure is remembered too, so later calls get null without a new attempt.
 */
#include "engine/platform/CurlLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

// libcurl's library version has been 4 across all of its 7.x and 8.x releases.
constexpr const char* kSoname = "libcurl.so.4";
constexpr const char* kPurpose = "no HTTP requests";

}  // namespace

const CurlLibrary* CurlLibrary::get() {
  static const CurlLibrary* const loaded = [] {
    static CurlLibrary library;
    return library.load() ? &library : nullptr;
  }();
  return loaded;
}

bool CurlLibrary::load() {
  void* const curl = SharedLibrary::open(kSoname, kPurpose);
  if (!curl) return false;
  bool complete = true;
// resolve stands before && so that the remaining names are still looked up after one has failed.
#define BSK_CURL_RESOLVE(name) complete = SharedLibrary::resolve(curl, #name, kPurpose, name) && complete;
  BSK_CURL_FUNCTIONS(BSK_CURL_RESOLVE)
#undef BSK_CURL_RESOLVE
  return complete && curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

}  // namespace engine
