#pragma once
// Small helpers the fuzz targets share: the input as text, and an input cut into parts.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bsk::fuzz {

inline std::string_view text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The parts of `input` between `separator`s (one part when there is none).
inline std::vector<std::string_view> parts(std::string_view input, std::string_view separator) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t at; (at = input.find(separator, start)) != std::string_view::npos; start = at + separator.size())
    out.push_back(input.substr(start, at - start));
  out.push_back(input.substr(start));
  return out;
}

}  // namespace bsk::fuzz
