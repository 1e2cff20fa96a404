#pragma once
// Percent escapes for addresses the game builds (dialog queries, web posting forms).

#include <string>
#include <string_view>

namespace engine {

// Escapes every byte but the unreserved ones (letters, digits, "-._~"); UTF-8 stays bytes.
std::string percentEncode(std::string_view text);
// Decodes "%XX" escapes; a malformed escape is kept as written. "+" stays "+".
std::string percentDecode(std::string_view text);

}  // namespace engine
