#pragma once
// Text joined from pieces in one allocation: concat("w", std::to_string(i), ".png").
//
// The way to build a text that starts with a literal: GCC 12 at -O3 warns, wrongly, that
// `"literal" + std::string(...)` may copy overlapping memory (-Wrestrict, in the insert at the
// front that operator makes), and the Release build treats warnings as errors.

#include <string>
#include <string_view>

namespace engine {

template <class... Pieces>
std::string concat(const Pieces&... pieces) {
  const std::string_view views[] = {std::string_view(pieces)...};
  size_t size = 0;
  for (std::string_view v : views) size += v.size();
  std::string text;
  text.reserve(size);
  for (std::string_view v : views) text.append(v);
  return text;
}

}  // namespace engine
