/*
 * Loads a whole source file, parses it, and turns the parsed tree into property-list values by
 * recursion, so nested objects and arrays follow the same rules as the root.
 */
#include "tools/assets/DataJson.h"

#include <fstream>
#include <sstream>

namespace bsk::assets {

std::optional<Json> readJsonFile(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path.string() + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The parser throws on malformed text, an empty file included; the catch turns that into the
  // nullopt and message callers expect.
  try {
    return Json::parse(text.str());
  } catch (const Json::exception& e) {
    error = path.string() + ": not valid JSON (" + e.what() + ")";
    return std::nullopt;
  }
}

// The emptiness test must come first, since front() on an empty string is undefined; an empty key
// counts as data.
bool isReviewNoteKey(const std::string& key) { return !key.empty() && key.front() == '_'; }

engine::plist::Value toPlistValue(const Json& json) {
  using engine::plist::Value;
  switch (json.type()) {
    case Json::value_t::object: {
      engine::plist::Dictionary dict;
      for (const auto& [key, value] : json.items()) {
        // Skipping the key drops its whole subtree, at whatever depth the object sits.
        if (!isReviewNoteKey(key)) dict.set(key, toPlistValue(value));
      }
      return Value(std::move(dict));
    }
    case Json::value_t::array: {
      engine::plist::Array array;
      array.reserve(json.size());
      for (const Json& item : json) array.push_back(toPlistValue(item));
      return Value(std::move(array));
    }
    case Json::value_t::string:
      return Value(json.get<std::string>());
    case Json::value_t::boolean:
      return Value(json.get<bool>());
    case Json::value_t::number_integer:
      return Value(json.get<int64_t>());
    case Json::value_t::number_unsigned:
      // The parser stores non-negative integers as unsigned, so 5 arrives here and -5 in the case
      // above.
      return Value(static_cast<int64_t>(json.get<uint64_t>()));
    case Json::value_t::number_float:
      return Value(json.get<double>());
    default:
      return Value();
  }
}

}  // namespace bsk::assets
