#pragma once
// The JSON files of the data folder: state kept by the platform and the service stand-ins,
// and their call logs.
//
// Reads are forgiving and never block: a missing file answers an empty object; anything else
// that is not a regular file holding one JSON object (a FIFO, a folder, damaged or truncated
// text, a file nested deeper than kMaxDepth or larger than kMaxFileBytes) is set aside as
// "<name>.corrupt-<time>" (see RegularFile) and answers an empty object too. Values are read
// through the typed accessors below, so that a value of the wrong type reads as a missing one.
// Writes replace the file whole through AtomicFile, creating the folder when needed, so that
// a crash or a full disk leaves the old or the new state and no temporary. Line logs get one
// compact JSON object per line. None of these throw.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine::json {

// Arrays and objects inside each other; the game's files nest two or three.
constexpr int kMaxDepth = 64;
constexpr size_t kMaxFileBytes = size_t{4} << 20;

// The object stored in `path`, or an empty object (setting a bad file aside, see above).
nlohmann::json readObject(const std::filesystem::path& path);
// The object in `text`, or nullopt when it is not one JSON object nested at most kMaxDepth.
std::optional<nlohmann::json> parseObject(std::string_view text);
// One line of JSON; invalid UTF-8 in strings is replaced rather than thrown about.
std::string compact(const nlohmann::json& value);
bool writeAtomically(const std::filesystem::path& path, const nlohmann::json& value);
bool appendLine(const std::filesystem::path& path, const nlohmann::json& value);
// Every line of a line log that parses, in order (tests and tools).
std::vector<nlohmann::json> readLines(const std::filesystem::path& path);

// The value of `key` in `object` when it has that type; else `fallback` (also when `object`
// is not an object).
std::string stringField(const nlohmann::json& object, std::string_view key, std::string fallback = {});
bool booleanField(const nlohmann::json& object, std::string_view key, bool fallback = false);
// A JSON integer that fits 64 signed bits; reals and larger integers read as missing.
std::optional<int64_t> integerField(const nlohmann::json& object, std::string_view key);
std::optional<double> numberField(const nlohmann::json& object, std::string_view key);

}  // namespace engine::json
