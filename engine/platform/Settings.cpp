/*
 * Builds one table of settings from three layers and answers typed lookups on it. The property
 * list in the resource folder comes first, the one in the data folder replaces its keys, and
 * environment variables replace values last. Variables are looked up only for keys already
 * gathered, so one cannot add a setting that neither file names. Number and boolean lookups also
 * read values held as strings and take a fallback for the rest, while the printed description
 * masks values by the words in their keys.
 */
#include "engine/platform/Settings.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <mutex>

#include "engine/platform/RegularFile.h"
#include "engine/plist/PropertyList.h"

namespace engine {

namespace {

// Words in a key that mark its value as a secret (compared without case).
constexpr std::array<std::string_view, 6> kSecretWords = {"secret", "key",       "token",
                                                          "password", "signature", "credential"};
// Of fixed length, so that it does not give away how long the value is.
constexpr std::string_view kMask = "********";

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The whole text as a number, or nothing.
template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
  Number out{};
  const char* last = text.data() + text.size();
  auto [end, ec] = std::from_chars(text.data(), last, out);
  // Rejects leftovers as well as errors: "12px" stops before the p, and 99999999999999999999 is
  // out of range for an int64_t. from_chars takes no leading space or plus sign either.
  if (text.empty() || ec != std::errc() || end != last) return std::nullopt;
  return out;
}

std::optional<bool> parseBoolean(std::string_view text) {
  struct Word {
    std::string_view text;
    bool value;
  };
  constexpr std::array<Word, 6> kWords = {{{"1", true}, {"true", true}, {"yes", true},
                                           {"0", false}, {"false", false}, {"no", false}}};
  const std::string l = lower(text);
  for (const Word& w : kWords) {
    if (l == w.text) return w.value;
  }
  return std::nullopt;
}

// An override from the environment takes the type of the value it replaces when it can.
plist::Value typedLike(const plist::Value& current, const std::string& text) {
  if (current.isInteger()) {
    if (auto i = parseNumber<int64_t>(text)) return *i;
  } else if (current.isReal()) {
    if (auto d = parseNumber<double>(text)) return *d;
  } else if (current.isBoolean()) {
    if (auto b = parseBoolean(text)) return *b;
  }
  // Text that does not fit the type stays a string. For an integer setting, "45" is stored as the
  // integer 45 but "45s" as text, for which integer() then answers its caller's fallback, not the
  // file's value.
  return text;
}

constexpr size_t kMaxOverrideBytes = size_t{1} << 20;

void mergeInto(plist::Dictionary& target, const std::optional<plist::Value>& file) {
  if (!file) return;
  // Whole values are replaced: a nested dictionary from the later file takes the place of the
  // earlier one, without merging their entries.
  for (const auto& [key, value] : file->asDictionary()) target.set(key, value);
}

void describeValue(std::string& out, const plist::Value& value) {
  switch (value.type()) {
    case plist::Type::String:
      out += '"' + value.asString() + '"';
      break;
    case plist::Type::Integer:
      out += value.isUnsignedLarge() ? std::to_string(value.asUnsigned())
                                     : std::to_string(value.asInt());
      break;
    case plist::Type::Real:
      out += std::to_string(value.asDouble());
      break;
    case plist::Type::Boolean:
      out += value.asBool() ? "true" : "false";
      break;
    case plist::Type::Dictionary: {
      out += '{';
      bool first = true;
      for (const auto& [key, item] : value.asDictionary()) {
        out += first ? "" : ", ";
        first = false;
        out += key + " = ";
        // Checked at each level of dictionaries, so a secret word in a nested key masks everything
        // beneath it.
        if (Settings::isSecretKey(key)) {
          out += kMask;
        } else {
          describeValue(out, item);
        }
      }
      out += '}';
      break;
    }
    case plist::Type::Array:
      // Items have no keys of their own to judge by; just their number is shown.
      out += "[" + std::to_string(value.asArray().size()) + " items]";
      break;
    case plist::Type::Data:
      out += "<" + std::to_string(value.asData().size()) + " bytes>";
      break;
    case plist::Type::Date:
      out += "<date " + std::to_string(value.asDate().secondsSince1970) + ">";
      break;
    case plist::Type::None:
      out += "none";
      break;
  }
}

std::optional<std::string> processEnvironment(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

std::mutex sharedMutex;
Settings& sharedSettings() {
  // Callers hold sharedMutex. The object stays in place, so references from shared() remain valid
  // across setShared() and then show the new settings.
  static Settings settings;
  return settings;
}

}  // namespace

Settings Settings::load(const Folders& folders, const Folders::Environment& environment) {
  plist::Dictionary values;
  mergeInto(values, plist::readFile(folders.resourceFolder() / kFileName));
  // The player's own overrides: read without blocking, and only from a regular file of sane size.
  const std::optional<std::string> overrides = RegularFile::read(folders.dataFolder() / kFileName, kMaxOverrideBytes);
  mergeInto(values, overrides ? plist::parse(*overrides) : std::nullopt);
  const Folders::Environment env = environment ? environment : processEnvironment;
  for (const std::string& key : values.keys()) {
    // A variable set to nothing still overrides: a string setting becomes empty.
    if (auto text = env(environmentName(key))) values.set(key, typedLike(values.get(key), *text));
  }
  return Settings(std::move(values));
}

const Settings& Settings::shared() {
  std::lock_guard lock(sharedMutex);
  return sharedSettings();
}

void Settings::setShared(Settings settings) {
  std::lock_guard lock(sharedMutex);
  sharedSettings() = std::move(settings);
}

std::string Settings::string(std::string_view key, std::string_view fallback) const {
  return value(key).asString(fallback);
}

int64_t Settings::integer(std::string_view key, int64_t fallback) const {
  const plist::Value& v = value(key);
  // Strings get here from typedLike() or from a property list that holds a number as text. "2.5"
  // is refused here, while real() reads it.
  if (v.isString()) return parseNumber<int64_t>(v.asString()).value_or(fallback);
  return v.asInt(fallback);
}

double Settings::real(std::string_view key, double fallback) const {
  const plist::Value& v = value(key);
  if (v.isString()) return parseNumber<double>(v.asString()).value_or(fallback);
  return v.asDouble(fallback);
}

bool Settings::boolean(std::string_view key, bool fallback) const {
  const plist::Value& v = value(key);
  // Takes the words of parseBoolean() in upper or lower case: "YES" is true, while "on" gives the
  // fallback.
  if (v.isString()) return parseBoolean(v.asString()).value_or(fallback);
  return v.asBool(fallback);
}

std::string Settings::describe() const {
  std::string out;
  for (const auto& [key, item] : values_) {
    out += key + " = ";
    // describeValue() is handed the value without its key, so the top-level key has to be judged
    // here.
    if (isSecretKey(key)) {
      out += kMask;
    } else {
      describeValue(out, item);
    }
    out += '\n';
  }
  return out;
}

bool Settings::isSecretKey(std::string_view key) {
  const std::string l = lower(key);
  for (std::string_view word : kSecretWords) {
    // A match anywhere in the key is enough: "apiKeyId" is masked, and so is "monkeyCount".
    if (l.find(word) != std::string::npos) return true;
  }
  return false;
}

std::string Settings::environmentName(std::string_view key) {
  std::string out(kEnvironmentPrefix);
  auto isLower = [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; };
  auto isUpper = [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; };
  auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  for (size_t i = 0; i < key.size(); ++i) {
    const char c = key[i];
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      // A run of other characters gives one underscore: the name for "ad..host" ends in AD_HOST,
      // as does that for "AdHost", so one variable overrides both.
      if (!out.ends_with('_')) out += '_';
      continue;
    }
    // A word starts at an upper-case letter after a lower-case one or a digit
    // ("NetworkHost"), and at the last capital of a run followed by a lower-case letter
    // ("APIKey" -> "API_KEY").
    if (i > 0 && isUpper(c)) {
      const char before = key[i - 1];
      const bool afterWord = isLower(before) || isDigit(before);
      const bool endsRun = isUpper(before) && i + 1 < key.size() && isLower(key[i + 1]);
      // "Level2Name" ends in LEVEL2_NAME: the 2 stays with the word before it and the N starts a
      // new one.
      if ((afterWord || endsRun) && !out.ends_with('_')) out += '_';
    }
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace engine
