#pragma once
// Reading and writing property lists (XML and binary) through libplist.
// Failures are quiet: a missing, unreadable or malformed file answers nullopt, and so does
// one that ParseGuard refuses (nested too deep, too big once expanded, damaged binary).
// Every type keeps its exact kind through a round trip (a boolean stays a boolean, an
// integer an integer, key order is kept), with two limits of the formats: XML dates carry
// whole seconds only (binary keeps microseconds), and strings end at an embedded NUL.
// None values have no form in a file: containers leave them out, and serializing a none
// value answers "" (writeFile then answers false).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/plist/Value.h"

namespace engine::plist {

enum class Format { Xml, Binary };

// Detects XML or binary by content.
std::optional<Value> parse(std::string_view bytes);
std::optional<Value> readFile(const std::filesystem::path& path);
std::string serialize(const Value& value, Format format = Format::Xml);
// A plain write (not crash-safe; the user-defaults store does its own atomic replace).
bool writeFile(const std::filesystem::path& path, const Value& value, Format format = Format::Xml);

}  // namespace engine::plist
