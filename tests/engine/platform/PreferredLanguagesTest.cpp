/*
 * Checks how locale settings in the environment become an ordered list of language codes. One test
 * maps single locale names to codes; the other feeds whole environments through a map and compares
 * the resulting order.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/platform/PreferredLanguages.h"

namespace engine {
namespace {

using Codes = std::vector<std::string>;

// The lambda refers to the local map, so it is valid only during this call.
Codes languagesFor(std::map<std::string, std::string> vars) {
  return PreferredLanguages::fromEnvironment(
      [&vars](std::string_view name) -> std::optional<std::string> {
        auto it = vars.find(std::string(name));
        if (it == vars.end()) return std::nullopt;
        return it->second;
      });
}

TEST(PreferredLanguages, LocaleNamesMapToTheGamesCodes) {
  // Chinese is split by script: TW and HK give zh-Hant, CN gives zh-Hans. Encoding and @ suffixes
  // are dropped.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"en_US.UTF-8", "en"}, {"ru_RU", "ru"},          {"uk_UA.utf8", "uk"},
      {"ja_JP", "ja"},       {"zh_TW.UTF-8", "zh-Hant"}, {"zh_HK", "zh-Hant"},
      {"zh-Hant", "zh-Hant"}, {"zh_CN", "zh-Hans"},     {"C", "en"},
      {"C.UTF-8", "en"},     {"POSIX", "en"},          {"de_AT@euro", "de"},
  };
  for (const auto& [locale, code] : cases) {
    EXPECT_EQ(PreferredLanguages::codeForLocale(locale), std::string(code)) << locale;
  }
  EXPECT_FALSE(PreferredLanguages::codeForLocale(""));
  EXPECT_FALSE(PreferredLanguages::codeForLocale("12_34"));
}

TEST(PreferredLanguages, OrderFollowsGettext) {
  struct Case {
    std::map<std::string, std::string> environment;
    Codes expected;
  };
  // LC_ALL beats LC_MESSAGES, which beats LANG. The LANGUAGE list comes before that locale, so
  // zh_TW:ja::en with LANG ru_RU gives zh-Hant, ja, en, then ru, and the empty item is skipped.
  const Case cases[] = {
      {{}, {"en"}},
      {{{"LANG", "ru_RU.UTF-8"}}, {"ru"}},
      {{{"LANG", "ru_RU"}, {"LC_MESSAGES", "ja_JP"}}, {"ja"}},
      {{{"LANG", "ru_RU"}, {"LC_MESSAGES", "ja_JP"}, {"LC_ALL", "uk_UA"}}, {"uk"}},
      {{{"LANG", "ru_RU"}, {"LC_ALL", ""}}, {"ru"}},  // an empty variable is unset
      {{{"LANGUAGE", "zh_TW:ja::en"}, {"LANG", "ru_RU"}}, {"zh-Hant", "ja", "en", "ru"}},
      {{{"LANGUAGE", "ru:ru_RU"}, {"LANG", "ru_RU.UTF-8"}}, {"ru"}},  // each code once
  };
  for (const Case& c : cases) {
    EXPECT_EQ(languagesFor(c.environment), c.expected) << ::testing::PrintToString(c.expected);
  }
}

}  // namespace
}  // namespace engine
