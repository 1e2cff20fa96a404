#pragma once
// Opening a shared library at run time, for the few large ones the game needs only now and
// then (the movie decoder's, the HTTP client's): linked, they and what they pull in would be
// loaded, and cost time, at every launch.
//
// A library stays open until the process ends. What cannot be opened or found is logged once
// on standard error, naming what it was for, and answered with null.

#include <string_view>

namespace engine {

class SharedLibrary {
 public:
  // The library by its versioned name ("libcurl.so.4"); null when it cannot be opened.
  static void* open(const char* soname, std::string_view purpose);
  // The function `name` in `library` (which may be null); null when it is not there.
  static void* function(void* library, const char* name, std::string_view purpose);
  // `function` cast to the type of `pointer`, which it is stored in; false when missing.
  template <class Function>
  static bool resolve(void* library, const char* name, std::string_view purpose, Function*& pointer) {
    pointer = reinterpret_cast<Function*>(function(library, name, purpose));
    return pointer != nullptr;
  }
};

}  // namespace engine
