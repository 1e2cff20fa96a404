/*
 * Picks the game's language and turns keys into display text from a tables file. The shared
 * manager reads the tables when first asked for and selects a start language;
 * applyStoredLanguage() then settles that choice with the profile. Every selection goes through
 * selectLanguage(), which replaces the language list, the selected code and its strings together,
 * and the lookups read only those strings. The mutex guards the shared pointer alone, not the
 * selection.
 */
#include "game/text/LanguageManager.h"

#include <array>
#include <cmath>

#include "engine/platform/Folders.h"
#include "engine/platform/PreferredLanguages.h"
#include "engine/plist/PropertyList.h"
#include "game/storage/StorageInterface.h"
#include "game/text/TextFormat.h"

namespace bsk {

namespace {

using engine::plist::Dictionary;
using engine::plist::Value;

// Languages whose "like1" form also serves 21, 31, 101 and so on.
constexpr std::array<std::string_view, 2> kLastDigitOneLanguages = {"ru", "uk"};

// Texts in the tables write a line break as backslash and "n".
std::string withLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end, or before any other character, is copied unchanged.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string missingKey(std::string_view key) {
  return TextFormat::format(LanguageManager::kMissingKeyMarker, key);
}

// A key that exists with an empty text shows its own marker, which keeps it apart from a key that
// is missing.
std::string shown(const std::string& text) {
  return withLineBreaks(text.empty() ? LanguageManager::kEmptyStringMarker : text);
}

}  // namespace

std::mutex LanguageManager::sharedMutex_;
engine::Ptr<LanguageManager> LanguageManager::shared_;

engine::Ptr<LanguageManager> LanguageManager::sharedManager() {
  // Locked: the level-building worker may be the first to ask.
  std::lock_guard<std::mutex> guard(sharedMutex_);
  if (!shared_) {
    shared_ = engine::make<LanguageManager>();
    // Done under the lock, so no other thread can get the manager before its language is selected.
    shared_->initWithLanguageStorage(languageStorage(),
                                     engine::PreferredLanguages::fromEnvironment());
  }
  return shared_;
}

void LanguageManager::beginLanguageManager() { sharedManager(); }

void LanguageManager::endLanguageManager() {
  engine::Ptr<LanguageManager> ending;
  {
    std::lock_guard<std::mutex> guard(sharedMutex_);
    // Only the pointer moves under the lock. The mutex is not recursive, so a destructor that
    // asked for the shared manager while it was held would deadlock.
    ending = std::move(shared_);
  }
  // Released outside the lock.
}

Value LanguageManager::languageStorage() {
  const auto path = engine::Folders::shared().resourcePath(kTablesFileName);
  // The none value returned here makes selectLanguage() clear everything and answer null.
  if (!path) return {};
  std::optional<Value> tables = engine::plist::readFile(*path);
  if (!tables || !tables->isDictionary()) return {};
  return std::move(*tables);
}

void LanguageManager::initWithLanguageStorage(const Value& tables,
                                              std::vector<std::string> preferredLanguages) {
  preferredLanguages_ = std::move(preferredLanguages);
  selectStartLanguage(tables);
}

void LanguageManager::selectStartLanguage(const Value& tables) {
  const std::string first =
      preferredLanguages_.empty() ? std::string(kFallbackLanguage) : preferredLanguages_.front();
  // Only the first preferred language is tried; if it has no strings, the fallback is next, not
  // the second preference.
  if (!selectLanguage(first, tables)) selectLanguage(kFallbackLanguage, tables);
}

// Answers null when the language has no strings. The code is still kept in selected_ in that case,
// as long as the tables are a dictionary; without tables selected_ ends up empty.
const Dictionary* LanguageManager::selectLanguage(std::string_view code, const Value& tables) {
  // Copied first: callers pass an entry of languages() or selectedLanguage() itself.
  std::string chosen(code);
  current_.reset();
  languages_.clear();
  selected_.clear();
  if (!tables.isDictionary()) return nullptr;
  languages_ = tables.asDictionary().keys();
  const Value& strings = tables[chosen];
  selected_ = std::move(chosen);
  // A copy, so the caller's tables may go away afterwards.
  if (strings.isDictionary()) current_ = strings.asDictionary();
  return currentLanguage();
}

void LanguageManager::applyStoredLanguage() {
  if (auto toStore = chooseLaunchLanguage(StorageInterface::currentLanguage())) {
    StorageInterface::setCurrentLanguage(*toStore);
  }
}

std::optional<std::string> LanguageManager::chooseLaunchLanguage(std::string_view storedCode) {
  if (storedCode.empty()) {
    if (selected_.empty()) return std::nullopt;  // no tables: nothing worth storing
    return selected_;
  }
  const Value tables = languageStorage();
  // The stored language still has strings, so the profile needs no write.
  if (selectLanguage(storedCode, tables)) return std::nullopt;
  selectStartLanguage(tables);
  if (!currentLanguage()) {
    // Not even the start language has strings (no tables file at all, say): keep the
    // stored choice for a later run that has them.
    selectLanguage(storedCode, tables);
    return std::nullopt;
  }
  // Replaces the stored code. If "xx" was stored but has no strings and the start language is
  // "ru", "ru" is returned and saved.
  return selected_;
}

std::string LanguageManager::localizedStringWithKey(std::string_view key) const {
  const Value* value = current_ ? current_->find(key) : nullptr;
  // An entry with variants is a dictionary, so asking for it without a variant counts as missing.
  if (!value || !value->isString()) return missingKey(key);
  return shown(value->asString());
}

std::string LanguageManager::localizedStringWithKey(std::string_view key,
                                                    std::string_view variant) const {
  const Value* value = current_ ? current_->find(key) : nullptr;
  if (value && value->isString()) return shown(value->asString());
  // A variant the entry lacks reads as "" and shows the empty-text marker, not the missing-key
  // one.
  if (value && value->isDictionary()) return shown((*value)[variant].asString());
  return missingKey(key);
}

std::string_view LanguageManager::variantForNumber(int64_t number) const {
  // The magnitude as unsigned, so that the smallest int64 has one too.
  const uint64_t magnitude =
      number < 0 ? ~static_cast<uint64_t>(number) + 1 : static_cast<uint64_t>(number);
  const uint64_t lastTwo = magnitude % 100;
  const uint64_t last = magnitude % 10;
  // Settles 0, 5 to 9 and the teens for all languages: 12, 110 and 215 are "many". After this the
  // last digit is 1 to 4.
  if ((lastTwo >= 11 && lastTwo <= 19) || last == 0 || last >= 5) return kVariantMany;
  for (std::string_view code : kLastDigitOneLanguages) {
    // 21 is "one" here, but "few" in the other languages, where just 1 and -1 are "one".
    if (selected_ == code) return last == 1 ? kVariantOne : kVariantFew;
  }
  return magnitude == 1 ? kVariantOne : kVariantFew;
}

std::optional<std::string_view> LanguageManager::variantForNumber(const Value& number) const {
  if (!number.isNumber()) return std::nullopt;
  // Beyond int64 only the last two digits matter; 100 + them keeps those digits and is
  // not 1.
  if (number.isUnsignedLarge()) {
    return variantForNumber(static_cast<int64_t>(100 + number.asUnsigned() % 100));
  }
  if (number.isReal()) {
    // The fraction is dropped, so 1.9 picks the same form as 1.
    const double whole = std::trunc(number.asDouble());
    if (!std::isfinite(whole)) return std::nullopt;
    // Below this bound the cast to int64 is exact; a larger double might not fit, so only its last
    // two digits are used.
    if (std::fabs(whole) < 1e15) return variantForNumber(static_cast<int64_t>(whole));
    return variantForNumber(static_cast<int64_t>(100 + std::fmod(std::fabs(whole), 100.0)));
  }
  return variantForNumber(number.asInt());
}

bool LanguageManager::currentLanguageIsCharacters() const {
  return charactersLanguages_.contains(selected_);
}

}  // namespace bsk
