// The language tables: every language selected in turn, every text looked up plain and by
// plural variant, and filled in as the screens fill them.
#include "FuzzInput.h"
#include "engine/plist/PropertyList.h"
#include "game/text/LanguageManager.h"
#include "game/text/TextFormat.h"

// Uses a manager of its own for each input, so no selected language carries over to the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<engine::plist::Value> tables = engine::plist::parse(bsk::fuzz::text(data, size));
  if (!tables) return 0;
  bsk::LanguageManager manager;
  manager.setCharactersLanguages(bsk::LanguageManager::launchCharactersLanguages());
  manager.initWithLanguageStorage(*tables, {"ru", "en"});
  manager.chooseLaunchLanguage("uk");
  for (const auto& [code, strings] : tables->asDictionary()) {
    // A code the manager does not accept is skipped with its strings.
    if (!manager.selectLanguage(code, *tables)) continue;
    manager.currentLanguageIsCharacters();
    for (const auto& [key, value] : strings.asDictionary()) {
      const std::string plain = manager.localizedStringWithKey(key);
      // By the Russian plural rules 1, 3 and 11 take three different forms; -25 adds a negative
      // count.
      for (int64_t count : {int64_t{1}, int64_t{3}, int64_t{11}, int64_t{-25}}) {
        const std::string counted = manager.localizedStringWithKey(key, manager.variantForNumber(count));
        // The looked-up text is itself the format, so its placeholders need not match these
        // arguments in number or type.
        bsk::TextFormat::format(counted, count, std::string("frog"), 2.5);
      }
      bsk::TextFormat::format(plain, std::string("frog"), 7, 3.25);
      bsk::TextFormat::frameName(plain, 3);
      manager.variantForNumber(value);
    }
  }
  return 0;
}
