#pragma once
// Every text the player reads, looked up by key in the strings table of the selected
// language.
//
// The language tables are the resource "Languages.plist": a dictionary from language code
// ("en", "ru", "uk", "ja", "zh-Hant", as PreferredLanguages writes them) to a strings table.
// A strings table maps a key to a text, or to a dictionary of plural variants "like1",
// "like2" and "like10". A backslash followed by "n" in a text stands for a line break.
//
// Missing texts never fail; they show as markers:
//   "<*key*>"            the key is not in the table (or no table is selected), or its
//                        value is neither a text nor a variant dictionary;
//   "<*EMPTY STRING*>"   the text, or the asked-for variant, is missing or empty.
//
// Threads: created, changed and ended on the main thread; read by the main thread and by
// the level-building worker, while no language change happens (the settings screen, the
// only place that changes it, never runs during a build). sharedManager() itself may be
// called from either thread.

#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/plist/Value.h"

namespace bsk {

class LanguageManager : public engine::Ref {
 public:
  static constexpr std::string_view kTablesFileName = "Languages.plist";
  static constexpr std::string_view kFallbackLanguage = "en";
  static constexpr std::string_view kMissingKeyMarker = "<*%@*>";
  static constexpr std::string_view kEmptyStringMarker = "<*EMPTY STRING*>";
  static constexpr std::string_view kVariantOne = "like1";
  static constexpr std::string_view kVariantFew = "like2";
  static constexpr std::string_view kVariantMany = "like10";

  // The one manager, made on first use from a freshly read tables file and the user's
  // preferred languages. Holding the answer keeps that manager alive past
  // endLanguageManager().
  static engine::Ptr<LanguageManager> sharedManager();
  // The same, at launch.
  static void beginLanguageManager();
  // Forgets the shared manager (teardown, tests); the next sharedManager() makes a new one.
  static void endLanguageManager();

  // The tables file read anew from the resource folder: its top-level dictionary, or a none
  // value when the file is missing or is not a dictionary.
  static engine::plist::Value languageStorage();

  // The character languages the launch sets: drawn as TrueType text, not bitmap fonts.
  static std::set<std::string> launchCharactersLanguages() { return {"zh-Hant", "ja"}; }

  // A manager without a language: every text is its missing-key marker.
  LanguageManager() = default;

  // Selects the first preferred language, or "en" when the tables have no strings for it.
  // `preferredLanguages` is kept for the launch's fall-back (applyStoredLanguage).
  void initWithLanguageStorage(const engine::plist::Value& tables,
                               std::vector<std::string> preferredLanguages);

  // Makes `code` the selected language of `tables` and answers its strings table, or null
  // when the tables lack the code or are not a dictionary. A selection starts from nothing:
  // with no tables the manager has no language at all afterwards. With tables, the code is
  // kept even when they lack it (selectedLanguage() reports it) and languages() becomes
  // their codes in file order.
  const engine::plist::Dictionary* selectLanguage(std::string_view code,
                                                  const engine::plist::Value& tables);

  // The launch's language step, against the player's profile (StorageInterface): a stored
  // language is selected with a freshly read tables file; with none stored, the language
  // chosen at creation is stored. A stored language the tables have no strings for (one
  // dropped by an update, say) is replaced by the start language, chosen again as at
  // creation, and that is stored instead.
  void applyStoredLanguage();
  // The same decision without the profile: `storedCode` is the stored language ("" for
  // none); answers the code to store, or nullopt when the stored one stands (or there is
  // no language at all to store).
  std::optional<std::string> chooseLaunchLanguage(std::string_view storedCode);

  // The text of `key`, line breaks made real. A key that holds plural variants answers
  // the missing-key marker: ask those through the variant overload.
  std::string localizedStringWithKey(std::string_view key) const;
  // The text of one plural variant of `key`; a key that holds a plain text answers that
  // text whatever the variant.
  std::string localizedStringWithKey(std::string_view key, std::string_view variant) const;

  // The plural variant for a count in the selected language: "like10" when the last two
  // digits are 11 to 19 or the last digit is 0 or 5 to 9; otherwise, in "ru" and "uk",
  // "like1" when the last digit is 1, else "like2"; in every other language "like1" for
  // exactly 1 (or -1), else "like2". Negative counts count as their absolute value.
  std::string_view variantForNumber(int64_t number) const;
  // The same for a number from data; a none value or anything but a number answers nullopt.
  // Reals are truncated towards zero.
  std::optional<std::string_view> variantForNumber(const engine::plist::Value& number) const;

  // True when the character languages are set and hold the selected language.
  bool currentLanguageIsCharacters() const;

  // The strings table of the selected language; null when there is none.
  const engine::plist::Dictionary* currentLanguage() const {
    return current_ ? &*current_ : nullptr;
  }
  // The codes of the tables last used for a selection, in file order.
  const std::vector<std::string>& languages() const { return languages_; }
  // The code last selected, also when the tables lack it; "" before any selection.
  const std::string& selectedLanguage() const { return selected_; }
  const std::set<std::string>& charactersLanguages() const { return charactersLanguages_; }
  void setCharactersLanguages(std::set<std::string> codes) {
    charactersLanguages_ = std::move(codes);
  }

 private:
  void selectStartLanguage(const engine::plist::Value& tables);

  std::optional<engine::plist::Dictionary> current_;
  std::vector<std::string> languages_;
  std::string selected_;
  std::set<std::string> charactersLanguages_;
  std::vector<std::string> preferredLanguages_;

  static std::mutex sharedMutex_;
  static engine::Ptr<LanguageManager> shared_;
};

}  // namespace bsk
