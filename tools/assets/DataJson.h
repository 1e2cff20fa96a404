#pragma once
// JSON sources of the authored data and their conversion to property-list values.
// The sources are nlohmann::ordered_json so that dictionaries keep the order they were
// written in; integers stay integers, reals stay reals and booleans stay booleans.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/plist/Value.h"

namespace bsk::assets {

using Json = nlohmann::ordered_json;

// Reads and parses one JSON file. On failure answers nullopt and puts a message naming the
// file (and the parser's position) into `error`.
std::optional<Json> readJsonFile(const std::filesystem::path& path, std::string& error);

// Keys that begin with "_" hold review notes for people (why a threshold is what it is); the
// game never sees them, so the conversion leaves them out.
bool isReviewNoteKey(const std::string& key);

// The property-list value of a JSON value. JSON null has no property-list form and becomes
// an empty (none) value; the checks reject null before anything is converted.
engine::plist::Value toPlistValue(const Json& json);

}  // namespace bsk::assets
