#pragma once
// Small JSON file helpers for state kept by the platform and service stand-ins.
//
// Reads are forgiving (a missing, unreadable or malformed file answers an empty object);
// writes replace the file whole through a temporary file in the same folder, creating the
// folder when needed, so that a crash leaves the old or the new state, never half of one.
// Line logs get one compact JSON object per line. None of these throw.

#include <filesystem>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine::json {

// The object stored in `path`, or an empty object.
nlohmann::json readObject(const std::filesystem::path& path);
bool writeAtomically(const std::filesystem::path& path, const nlohmann::json& value);
bool appendLine(const std::filesystem::path& path, const nlohmann::json& value);
// Every line of a line log that parses, in order (tests and tools).
std::vector<nlohmann::json> readLines(const std::filesystem::path& path);

}  // namespace engine::json
