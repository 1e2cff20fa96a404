#pragma once
// libcurl, opened when the first request is made rather than linked: it and the TLS, name and
// login libraries it pulls in are a couple of dozen shared objects, for a report that is sent
// once in the game's life.
//
// The functions the HTTP client calls are members named after libcurl's own and typed from
// its header, so a call reads as it would against the linked library. Opened and initialised
// once per process, from any thread; it stays open until the process ends.

// The header's type-checking wrappers are macros of the functions' own names, which would
// swallow the member calls.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

namespace engine {

#define BSK_CURL_FUNCTIONS(X) \
  X(curl_global_init)         \
  X(curl_easy_init)           \
  X(curl_easy_cleanup)        \
  X(curl_easy_setopt)         \
  X(curl_easy_getinfo)        \
  X(curl_easy_strerror)       \
  X(curl_multi_init)          \
  X(curl_multi_cleanup)       \
  X(curl_multi_add_handle)    \
  X(curl_multi_remove_handle) \
  X(curl_multi_perform)       \
  X(curl_multi_poll)          \
  X(curl_multi_info_read)     \
  X(curl_multi_wakeup)

class CurlLibrary {
 public:
  // The loaded and initialised library; null when it or one of its functions is missing, or
  // it would not initialise. Asks the loader once per process.
  static const CurlLibrary* get();

#define BSK_CURL_MEMBER(function) decltype(&::function) function = nullptr;
  BSK_CURL_FUNCTIONS(BSK_CURL_MEMBER)
#undef BSK_CURL_MEMBER

 private:
  CurlLibrary() = default;
  bool load();
};

}  // namespace engine
