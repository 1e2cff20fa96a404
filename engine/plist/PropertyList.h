#pragma once
// Reading and writing property lists (XML and binary) through libplist.
// Failures are quiet: a missing, unreadable or malformed file answers nullopt.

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
