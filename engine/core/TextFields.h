#pragma once
// Text cut into parts, and the numbers that parts begin with, for the small text formats of
// the game and the platform (grid files, stage tables, help and badge texts, variable lists).
// The parts are views into the text given: keep that alive while they are used. Any thread.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Every part between two occurrences of `separator`, empty ones included: "a,,b" at "," is
// "a", "", "b"; an empty text is one empty part. An empty separator leaves the text whole.
std::vector<std::string_view> split(std::string_view text, std::string_view separator);

// The lines of a text, split at "\n" as split does (a "\r" before it stays in the line).
std::vector<std::string_view> splitLines(std::string_view text);

// The tokens of a line at every single white-space character (" \t\n\v\f\r"): "1  2" is
// "1", "", "2"; an empty line is one empty token.
std::vector<std::string_view> tokens(std::string_view line);

// The integer a part begins with (an optional sign, then decimal digits: "12a" is 12), clamped
// to 32 bits; none when it begins with no digit.
std::optional<int32_t> leadingInteger(std::string_view part);

}  // namespace engine
