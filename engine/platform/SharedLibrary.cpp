/*
 * Wraps dlopen and dlsym so that a failed open yields a null that can be passed straight on to the
 * lookups.
 */
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>

namespace engine {

void* SharedLibrary::open(const char* soname, std::string_view purpose) {
  // RTLD_NOW makes unresolved functions fail here, not at a later call.
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    // dlerror clears its message once read, so it is kept.
    const char* why = dlerror();
    std::fprintf(stderr, "bsk: %s: %s\n", std::string(purpose).c_str(), why ? why : soname);
  }
  return library;
}

void* SharedLibrary::function(void* library, const char* name, std::string_view purpose) {
  // On glibc a null handle would make dlsym search the whole process.
  if (!library) return nullptr;
  void* found = dlsym(library, name);
  if (!found) std::fprintf(stderr, "bsk: %s: no %s\n", std::string(purpose).c_str(), name);
  return found;
}

}  // namespace engine
