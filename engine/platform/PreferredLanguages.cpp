/*
 * Turns the locale names found in environment variables into a list of language codes without
 * repeats. Names are gathered first, in order of preference; each is then reduced to a bare
 * lower-case form, looked up in a table and, failing that, cut to its language. Unusable names
 * drop out, and the fallback joins only when nothing is left.
 */
#include "engine/platform/PreferredLanguages.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "engine/core/TextFields.h"

namespace engine {

namespace {

constexpr std::string_view kFallbackCode = "en";

// Locale names (language, "_", territory or script; compared without case) whose code is
// not just their language.
struct LocaleCode {
  std::string_view locale;
  std::string_view code;
};
// Entries are spelled as normalized() leaves a name, in lower case with underscores, or they would
// not match. "c" needs its entry: without one, "C.UTF-8" would pass for a language called "c".
constexpr std::array<LocaleCode, 11> kLocaleCodes = {{
    {"c", "en"},
    {"posix", "en"},
    {"zh", "zh-Hans"},
    {"zh_cn", "zh-Hans"},
    {"zh_sg", "zh-Hans"},
    {"zh_hans", "zh-Hans"},
    {"zh_tw", "zh-Hant"},
    {"zh_hk", "zh-Hant"},
    {"zh_mo", "zh-Hant"},
    {"zh_hant", "zh-Hant"},
    {"zh_hant_tw", "zh-Hant"},
}};

// The variables in the order gettext consults them after LANGUAGE; the first set one wins.
constexpr std::array<std::string_view, 3> kLocaleVariables = {"LC_ALL", "LC_MESSAGES", "LANG"};

std::optional<std::string> processEnvironment(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

// "zh_TW.UTF-8@euro" -> "zh_tw"; "zh-Hant" -> "zh_hant".
std::string normalized(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  std::string out;
  for (char c : locale) {
    out += c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace

std::optional<std::string> PreferredLanguages::codeForLocale(std::string_view locale) {
  const std::string name = normalized(locale);
  if (name.empty()) return std::nullopt;
  for (const LocaleCode& entry : kLocaleCodes) {
    if (name == entry.locale) return std::string(entry.code);
  }
  const std::string language = name.substr(0, name.find('_'));
  const bool letters = std::all_of(language.begin(), language.end(), [](char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
  });
  // Turns away "_US", which has no language, and "12_AB", whose language is not made of letters.
  if (language.empty() || !letters) return std::nullopt;
  return language;
}

std::vector<std::string> PreferredLanguages::fromEnvironment(const Environment& environment) {
  const Environment env = environment ? environment : Environment(processEnvironment);
  std::vector<std::string> locales;
  if (auto list = env("LANGUAGE")) {
    for (std::string_view locale : split(*list, ":"))
      if (!locale.empty()) locales.emplace_back(locale);
  }
  for (std::string_view variable : kLocaleVariables) {
    // An empty variable counts as unset. The first other one ends the search, even if
    // codeForLocale() can make nothing of it.
    if (auto value = env(variable); value && !value->empty()) {
      locales.push_back(*value);
      break;
    }
  }

  std::vector<std::string> codes;
  for (const std::string& locale : locales) {
    std::optional<std::string> code = codeForLocale(locale);
    // With LC_ALL and LC_MESSAGES unset, LANGUAGE "de_AT:en_GB:de" and LANG "fr_FR.UTF-8" give de,
    // en, fr: the second de is dropped.
    if (code && std::find(codes.begin(), codes.end(), *code) == codes.end()) {
      codes.push_back(std::move(*code));
    }
  }
  if (codes.empty()) codes.emplace_back(kFallbackCode);
  return codes;
}

}  // namespace engine
