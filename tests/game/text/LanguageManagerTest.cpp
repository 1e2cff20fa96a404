/*
 * Checks how LanguageManager picks a language, looks up texts and chooses plural variants, from
 * single lookups up to the launch with a stored language. The first tests build a private manager
 * over fixtureTables() through managerFor(). The StoredLanguage tests go the longer way through a
 * tables file, the resource folder, the profile store and the shared manager, and the last test
 * reads the tables made by the build. A lookup that fails answers a marker such as "<*key*>"
 * rather than an error, so the expectations compare plain strings.
 */
#include "game/text/LanguageManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "BuildFolder.h"
#include "engine/platform/Folders.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/platform/UserDefaults.h"
#include "engine/plist/PropertyList.h"
#include "game/storage/StorageFixture.h"

namespace bsk {
namespace {

using engine::Ptr;
using engine::plist::Dictionary;
using engine::plist::Value;

// Three languages in a known order; "de" is nobody's.
Value fixtureTables() {
  const Dictionary seconds{
      {"like1", "second"}, {"like2", "seconds"}, {"like10", "many seconds"}};
  // like2 is present but empty and like10 is absent; lookups give the same "<*EMPTY STRING*>"
  // marker for both.
  const Dictionary partial{{"like1", "one"}, {"like2", ""}};
  // The greeting holds a backslash and an n as two characters; the lookup turns them into a real
  // line feed.
  Dictionary en{{"greeting", "Hello\\nfrog"},
                {"empty", ""},
                {"sec_variant", seconds},
                {"partial", partial},
                {"number", 5},
                {"rank", "Rank %@"}};
  Dictionary ru{{"greeting", "Привет"},
                {"sec_variant",
                 Dictionary{{"like1", "секунда"}, {"like2", "секунды"}, {"like10", "секунд"}}}};
  Dictionary ja{{"greeting", "こんにちは"}};
  // The order of the entries matters: languages() is expected to answer en, ru, ja as written
  // here, not sorted.
  return Dictionary{{"en", en}, {"ru", ru}, {"ja", ja}};
}

Ptr<LanguageManager> managerFor(std::vector<std::string> preferred,
                                const Value& tables = fixtureTables()) {
  // The default tables are a temporary that ends with the calling statement, so the manager has to
  // hold on to what it needs from them.
  auto manager = engine::make<LanguageManager>();
  manager->initWithLanguageStorage(tables, std::move(preferred));
  return manager;
}

TEST(LanguageManager, AnswersTextsAndMarkers) {
  const auto manager = managerFor({"en"});
  struct Case {
    const char* key;
    std::string expected;
  };
  // An absent key and a value that is not a text give the key's marker, while an existing but
  // empty text gives the empty marker. A plural dictionary counts as not a text when no variant is
  // asked for.
  const std::vector<Case> cases = {
      {"greeting", "Hello\nfrog"},
      {"empty", "<*EMPTY STRING*>"},
      {"missing", "<*missing*>"},
      // The key is the marker's argument, never its format.
      {"%s%n", "<*%s%n*>"},
      {"%@", "<*%@*>"},
      {"number", "<*number*>"},
      // Plural keys are asked through the variant call.
      {"sec_variant", "<*sec_variant*>"},
      // Placeholders stay for the caller to fill.
      {"rank", "Rank %@"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(manager->localizedStringWithKey(c.key), c.expected) << c.key;
  }
}

TEST(LanguageManager, AnswersVariants) {
  const auto manager = managerFor({"en"});
  struct Case {
    const char* key;
    const char* variant;
    std::string expected;
  };
  // The key is judged first and the variant second. An unknown key or a number gives the key's
  // marker; a plural key with an empty, absent or unnamed variant gives the empty marker.
  const std::vector<Case> cases = {
      {"sec_variant", "like1", "second"},
      {"sec_variant", "like2", "seconds"},
      {"sec_variant", "like10", "many seconds"},
      {"partial", "like2", "<*EMPTY STRING*>"},
      {"partial", "like10", "<*EMPTY STRING*>"},
      {"sec_variant", "", "<*EMPTY STRING*>"},
      {"greeting", "like10", "Hello\nfrog"},  // a plain text ignores the variant
      {"empty", "like1", "<*EMPTY STRING*>"},
      {"number", "like1", "<*number*>"},
      {"missing", "like1", "<*missing*>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(manager->localizedStringWithKey(c.key, c.variant), c.expected)
        << c.key << " " << c.variant;
  }
}

TEST(LanguageManager, ChoosesPluralVariantsByLanguage) {
  // The smallest int64 has no positive counterpart, so taking its magnitude in int64 would
  // overflow. It ends in 08, hence like10.
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  struct Case {
    int64_t number;
    std::string_view english;  // every language but ru and uk
    std::string_view russian;  // ru and uk
  };
  // The sign is dropped and the last two digits decide. 11 to 14 are like10, as in 111 and 112;
  // otherwise a last digit of 2 to 4 is like2, and 0 or 5 to 9 is like10. The two columns part at
  // a last digit of 1: in Russian 21 and 1001 are like1, elsewhere only 1 itself is, and 21 is
  // like2.
  const std::vector<Case> cases = {
      {0, "like10", "like10"},   {1, "like1", "like1"},     {2, "like2", "like2"},
      {4, "like2", "like2"},     {5, "like10", "like10"},   {11, "like10", "like10"},
      {14, "like10", "like10"},  {20, "like10", "like10"},  {21, "like2", "like1"},
      {22, "like2", "like2"},    {24, "like2", "like2"},    {25, "like10", "like10"},
      {101, "like2", "like1"},   {111, "like10", "like10"}, {112, "like10", "like10"},
      {1001, "like2", "like1"},  {-1, "like1", "like1"},    {-3, "like2", "like2"},
      {-21, "like2", "like1"},   {kMin, "like10", "like10"},
  };
  Dictionary uk{{"greeting", "Привіт"}};
  Value tables = fixtureTables();
  tables.makeDictionary().set("uk", uk);
  for (const char* code : {"en", "ja", "ru", "uk"}) {
    const auto manager = managerFor({code}, tables);
    ASSERT_EQ(manager->selectedLanguage(), code);
    const bool russian = std::string_view(code) == "ru" || std::string_view(code) == "uk";
    for (const Case& c : cases) {
      EXPECT_EQ(manager->variantForNumber(c.number), russian ? c.russian : c.english)
          << code << " " << c.number;
    }
  }
}

TEST(LanguageManager, ChoosesVariantsForNumbersFromData) {
  const auto english = managerFor({"en"});
  const auto russian = managerFor({"ru"});
  EXPECT_EQ(english->variantForNumber(Value()), std::nullopt);
  EXPECT_EQ(english->variantForNumber(Value("3")), std::nullopt);
  EXPECT_EQ(english->variantForNumber(Value(1.9)), "like1");     // truncated to 1
  EXPECT_EQ(english->variantForNumber(Value(101.0)), "like2");   // not "1"
  EXPECT_EQ(russian->variantForNumber(Value(101.0)), "like1");
  // 1e20 fits no 64-bit integer; its last two digits are 00, hence like10. Infinity has no digits
  // and gives no variant.
  EXPECT_EQ(english->variantForNumber(Value(1e20)), "like10");
  EXPECT_EQ(english->variantForNumber(Value(std::numeric_limits<double>::infinity())),
            std::nullopt);
  // Beyond int64: 18446744073709551601 ends in 01 but is not 1.
  EXPECT_EQ(english->variantForNumber(Value(uint64_t{18446744073709551601u})), "like2");
  // Squeezed into int64 the value would wrap to -15, which is like10, so like2 and like1 show that
  // its true digits are used.
  EXPECT_EQ(russian->variantForNumber(Value(uint64_t{18446744073709551601u})), "like1");
}

TEST(LanguageManager, StartsInTheFirstPreferredLanguageOrEnglish) {
  struct Case {
    std::vector<std::string> preferred;
    std::string selected;
  };
  const std::vector<Case> cases = {
      {{"ru", "en"}, "ru"},
      {{"ja"}, "ja"},
      {{"de", "ru"}, "en"},  // only the first counts
      {{}, "en"},
  };
  for (const Case& c : cases) {
    const auto manager = managerFor(c.preferred);
    EXPECT_EQ(manager->selectedLanguage(), c.selected);
    EXPECT_NE(manager->currentLanguage(), nullptr);
    EXPECT_EQ(manager->languages(), (std::vector<std::string>{"en", "ru", "ja"}));
  }
}

TEST(LanguageManager, WithoutTablesHasNoLanguage) {
  // Two different states: when the tables lack both the preferred language and English, "en" is
  // still reported but has no table. When the tables are not a dictionary, even the reported code
  // is empty.
  Dictionary withoutEnglish{{"ru", Dictionary{{"greeting", "Привет"}}}};
  const auto noEnglish = managerFor({"de"}, withoutEnglish);
  EXPECT_EQ(noEnglish->selectedLanguage(), "en");
  EXPECT_EQ(noEnglish->currentLanguage(), nullptr);
  EXPECT_EQ(noEnglish->localizedStringWithKey("greeting"), "<*greeting*>");

  for (const Value& tables : {Value(), Value("not a table")}) {
    const auto manager = managerFor({"en"}, tables);
    EXPECT_EQ(manager->selectedLanguage(), "");
    EXPECT_TRUE(manager->languages().empty());
    EXPECT_EQ(manager->localizedStringWithKey("greeting"), "<*greeting*>");
    EXPECT_EQ(manager->localizedStringWithKey("sec_variant", "like1"), "<*sec_variant*>");
  }
  const auto plain = engine::make<LanguageManager>();
  EXPECT_EQ(plain->localizedStringWithKey("greeting"), "<*greeting*>");
}

TEST(LanguageManager, SelectsLanguages) {
  const auto manager = managerFor({"en"});
  const Value tables = fixtureTables();

  const Dictionary* russian = manager->selectLanguage("ru", tables);
  ASSERT_NE(russian, nullptr);
  EXPECT_EQ(russian, manager->currentLanguage());
  EXPECT_EQ(manager->localizedStringWithKey("greeting"), "Привет");

  // A code the tables lack is still reported, and every text is its marker.
  EXPECT_EQ(manager->selectLanguage("xx", tables), nullptr);
  EXPECT_EQ(manager->selectedLanguage(), "xx");
  // The failed selection keeps the list of languages, so a valid one can still be picked from it.
  EXPECT_EQ(manager->languages().size(), 3u);
  EXPECT_EQ(manager->localizedStringWithKey("greeting"), "<*greeting*>");

  // The settings screen passes an entry of the manager's own list.
  ASSERT_NE(manager->selectLanguage(manager->languages()[2], tables), nullptr);
  EXPECT_EQ(manager->selectedLanguage(), "ja");
  // The code passed in may be the manager's own string, so selecting has to finish with the
  // argument before it replaces the selected code or the list.
  ASSERT_NE(manager->selectLanguage(manager->selectedLanguage(), tables), nullptr);
  EXPECT_EQ(manager->selectedLanguage(), "ja");

  // No tables: nothing of the earlier selection is left.
  EXPECT_EQ(manager->selectLanguage("en", Value()), nullptr);
  EXPECT_EQ(manager->selectedLanguage(), "");
  EXPECT_TRUE(manager->languages().empty());
}

TEST(LanguageManager, KnowsCharacterLanguages) {
  const auto japanese = managerFor({"ja"});
  EXPECT_FALSE(japanese->currentLanguageIsCharacters());  // until the launch sets them
  japanese->setCharactersLanguages(LanguageManager::launchCharactersLanguages());
  EXPECT_TRUE(japanese->currentLanguageIsCharacters());
  japanese->selectLanguage("en", fixtureTables());
  EXPECT_FALSE(japanese->currentLanguageIsCharacters());
}

// The launch's language step: the tables file from a scratch resource folder, the profile
// over a memory store.
class StoredLanguage : public testing::StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    previous_ = engine::Folders::shared().resourceFolder();
    engine::Folders::shared().setResourceFolder(folder_.path());
  }
  void TearDown() override {
    engine::Folders::shared().setResourceFolder(previous_);
    // The shared manager outlives a test unless it is ended here, and would carry its language
    // into the next one.
    LanguageManager::endLanguageManager();
    StorageTest::TearDown();
  }
  // Called by the tests instead of SetUp, because one test needs the folder without a tables file.
  void writeTables() {
    ASSERT_TRUE(engine::plist::writeFile(folder_ / "Languages.plist", fixtureTables()));
  }

  engine::testing::ScratchFolder folder_;
  std::filesystem::path previous_;
};

TEST_F(StoredLanguage, AppliesOrStoresTheLanguage) {
  writeTables();
  struct Case {
    const char* name;
    std::string stored;  // "" for none
    std::string selected;
    std::string storedAfter;
    bool written;
  };
  const std::vector<Case> cases = {
      {"nothing stored: the start language is stored", "", "ru", "ru", true},
      {"a stored language wins", "ja", "ja", "ja", false},
      {"a language the tables lack falls back", "xx", "ru", "ru", true},
  };
  for (const Case& c : cases) {
    useStore(engine::make<engine::MemoryUserDefaults>());
    if (!c.stored.empty()) StorageInterface::setCurrentLanguage(c.stored);
    // Read after setCurrentLanguage, so that a write made there is not taken for one made by
    // applyStoredLanguage.
    const int writesBefore = store_->writeCount();

    const auto manager = managerFor({"ru"}, LanguageManager::languageStorage());
    manager->applyStoredLanguage();
    EXPECT_EQ(manager->selectedLanguage(), c.selected) << c.name;
    EXPECT_NE(manager->currentLanguage(), nullptr) << c.name;
    EXPECT_EQ(StorageInterface::currentLanguage(), c.storedAfter) << c.name;
    EXPECT_EQ(store_->writeCount() > writesBefore, c.written) << c.name;
  }
}

TEST_F(StoredLanguage, MissingTablesFileKeepsTheStoredLanguage) {
  EXPECT_TRUE(LanguageManager::languageStorage().isNone());
  const auto manager = managerFor({"ru"}, LanguageManager::languageStorage());
  // No language can be used without tables, so there is nothing to store, and a stored "ja" is not
  // replaced by a fallback.
  EXPECT_EQ(manager->chooseLaunchLanguage("ja"), std::nullopt);
  EXPECT_EQ(manager->localizedStringWithKey("greeting"), "<*greeting*>");
  // And with nothing stored there is no language to store.
  EXPECT_EQ(manager->chooseLaunchLanguage(""), std::nullopt);
}

TEST_F(StoredLanguage, SharedManagerIsMadeOnceUntilEnded) {
  writeTables();
  const char* previous = std::getenv("LANGUAGE");
  // The text is copied because setenv may invalidate the pointer from getenv. The optional keeps
  // "not set" apart from "set but empty" for the restore at the end.
  const std::optional<std::string> saved = previous ? std::optional<std::string>(previous)
                                                    : std::nullopt;
  ::setenv("LANGUAGE", "ja:en", 1);

  // LANGUAGE has to be set before this call: with nothing stored, the manager starts in its first
  // entry, ja.
  LanguageManager::beginLanguageManager();
  const auto first = LanguageManager::sharedManager();
  EXPECT_EQ(first, LanguageManager::sharedManager());
  EXPECT_EQ(first->selectedLanguage(), "ja");
  EXPECT_EQ(first->localizedStringWithKey("greeting"), "こんにちは");

  LanguageManager::endLanguageManager();
  EXPECT_EQ(first->localizedStringWithKey("greeting"), "こんにちは");  // still held here
  // "first" still holds the old manager, so its address cannot be reused, and the comparison
  // really shows a new one, made on demand after the end.
  EXPECT_NE(first, LanguageManager::sharedManager());

  if (saved) {
    ::setenv("LANGUAGE", saved->c_str(), 1);
  } else {
    ::unsetenv("LANGUAGE");
  }
}

// The tables the build makes: every language in its order, the plural texts in place.
TEST(LanguageTables, BuiltTablesServeEveryLanguage) {
  const std::filesystem::path folder = bsk::test::builtResources();
  const Value tables = engine::plist::readFile(folder / "Languages.plist").value_or(Value());
  ASSERT_TRUE(tables.isDictionary()) << folder;

  const auto manager = managerFor({"en"}, tables);
  EXPECT_EQ(manager->languages(),
            (std::vector<std::string>{"en", "ru", "uk", "ja", "zh-Hant"}));
  // A copy, because selectLanguage in the loop may rebuild the manager's list while it is being
  // walked.
  const std::vector<std::string> codes = manager->languages();
  for (const std::string& code : codes) {
    ASSERT_NE(manager->selectLanguage(code, tables), nullptr) << code;
    // 1 and 3 ask for like1 and like2; 21 is like1 in ru and uk but like2 elsewhere. Both markers
    // open with "<*", so its absence means that a real text was found.
    for (int64_t count : {1, 3, 21}) {
      const std::string text =
          manager->localizedStringWithKey("sec_variant", manager->variantForNumber(count));
      EXPECT_EQ(text.find("<*"), std::string::npos) << code << " " << count << ": " << text;
    }
  }
}

}  // namespace
}  // namespace bsk
