#pragma once
// MD5 digests as the ad network expects them: 32 upper-case hexadecimal digits, in digest
// byte order. Thread-safe (the app-open report runs on its own thread).

#include <string>
#include <string_view>

namespace engine {

// The bytes of `text` as given (ASCII for device identifiers), digested.
std::string md5Hex(std::string_view text);

}  // namespace engine
