/*
 * Cuts text into views and reads the number a part starts with, without copying the text. Both
 * cutters keep empty parts, so a field's index stays the same when a neighbour is blank.
 */
#include "engine/core/TextFields.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
  if (separator.empty()) return {text};
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  // What follows the last separator is a part too: "a," at "," gives "a" and "", so the result has
  // at least one part.
  parts.push_back(text.substr(start));
  return parts;
}

std::vector<std::string_view> splitLines(std::string_view text) { return split(text, "\n"); }

std::vector<std::string_view> tokens(std::string_view line) {
  std::vector<std::string_view> out;
  size_t from = 0;
  // Running one step past the last character flushes the final token: "1 2" is cut at i = 1 and
  // again at i = 3.
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || isWhiteSpace(line[i])) {
      out.push_back(line.substr(from, i - from));
      from = i + 1;
    }
  }
  return out;
}

std::optional<int32_t> leadingInteger(std::string_view part) {
  size_t i = 0;
  bool negative = false;
  if (i < part.size() && (part[i] == '+' || part[i] == '-')) negative = part[i++] == '-';
  if (i >= part.size() || !isDigit(part[i])) return std::nullopt;
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  // Capped at 2147483648 after each digit, so a long run of digits cannot overflow. The cap is one
  // above the int32 maximum so that "-2147483648" comes through exactly.
  for (; i < part.size() && isDigit(part[i]); ++i) magnitude = std::min(magnitude * 10 + (part[i] - '0'), kLimit);
  const int64_t value = negative ? -magnitude : magnitude;
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace engine
