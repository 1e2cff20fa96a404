#pragma once
// The user's preferred languages as the game's language codes, most preferred first.
//
// Taken, as gettext does, from LANGUAGE (a ":"-separated list) and then the first set of
// LC_ALL, LC_MESSAGES and LANG. Locale names map to codes through a table: "zh_TW" and
// "zh_HK" to "zh-Hant", "zh_CN" to "zh-Hans", "C" and "POSIX" to "en", anything else to its
// language ("ja_JP.UTF-8" -> "ja", "de_AT" -> "de"). Codes appear once; the list is never
// empty ("en" when nothing is set). The game picks its start language from the first entry.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PreferredLanguages {
 public:
  // Reads an environment variable; empty optional when unset.
  using Environment = std::function<std::optional<std::string>(std::string_view name)>;

  static std::vector<std::string> fromEnvironment(const Environment& environment = {});
  // The code for one locale name; nullopt for an empty or unusable one.
  static std::optional<std::string> codeForLocale(std::string_view locale);
};

}  // namespace engine
