// The authored data as the game reads it: the property lists and the credits text that the
// build put into the resource folder ($BSK_BINARY_DIR/resources).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/plist/PropertyList.h"
#include "tools/assets/DataChecks.h"

namespace {

using engine::plist::Value;

// $BSK_BINARY_DIR/resources; where the variable does not reach the test, the resource folder
// beside the test's working folder (ctest runs the tests in <build>/tests).
std::filesystem::path resourceDir() {
  // getenv gives null for an unset variable, and the folder beside the working folder is used
  // then. A variable that is set but empty is not null, so it gives the relative path "resources".
  if (const char* binary = std::getenv("BSK_BINARY_DIR"))
    return std::filesystem::path(binary) / "resources";
  return std::filesystem::current_path().parent_path() / "resources";
}

// A file that readFile can't deliver becomes a default Value instead of stopping the run here. The
// fixtures' SetUp and the settings test therefore check isDictionary() first, so that a missing
// file shows up as one clear failure.
Value readPlist(const char* name) {
  return engine::plist::readFile(resourceDir() / name).value_or(Value());
}

// The precision in "%.2i" pads to two digits: tag 1 gives "Level01" and tag 24 gives "Level24".
// These are the keys of the "Levels" dictionary, so the padding has to match the property list.
std::string levelName(int tag) {
  char name[16];
  std::snprintf(name, sizeof name, "Level%.2i", tag);
  return name;
}

// What each mini-game can earn, from how it scores.
enum class Earns {
  StarsAndTrick,  // scores, and judges a trick (a time window or its own test)
  StarsOnly,      // scores, but has no trick of its own
  Nothing,        // two players, or no points at all
};
// Keyed by the level's tag, 1 to 24 without gaps. The level test walks this table and not the
// file, so a level missing from the file is noticed. A new level needs a row here, and the counts
// of 24 in the tests below must change with it.
const std::map<int, Earns> kEarns = {
    {1, Earns::StarsAndTrick},  {2, Earns::StarsAndTrick},  {3, Earns::StarsAndTrick},
    {4, Earns::StarsAndTrick},  {5, Earns::StarsAndTrick},  {6, Earns::StarsAndTrick},
    {7, Earns::StarsAndTrick},  {8, Earns::StarsAndTrick},  {9, Earns::StarsAndTrick},
    {10, Earns::Nothing},       {11, Earns::StarsAndTrick}, {12, Earns::StarsAndTrick},
    {13, Earns::StarsAndTrick}, {14, Earns::StarsAndTrick}, {15, Earns::StarsOnly},
    {16, Earns::StarsAndTrick}, {17, Earns::StarsAndTrick}, {18, Earns::Nothing},
    {19, Earns::StarsAndTrick}, {20, Earns::StarsOnly},     {21, Earns::Nothing},
    {22, Earns::Nothing},       {23, Earns::StarsOnly},     {24, Earns::Nothing},
};
// Each of these tags is also Earns::Nothing in kEarns. Levels 22 and 24 earn nothing either but
// are played alone, so the two tables can't be derived from one another.
const std::set<int> kTwoPlayer = {10, 18, 21};

// Gathers the badge records of one level, whichever of the three properties they sit under, so
// that callers can treat them alike. The pointers point into the level passed in and are good only
// as long as it lives; the tests pass levels of the suite's shared data.
std::vector<const Value*> badgePropertiesOf(const Value& level) {
  std::vector<const Value*> records;
  for (const Value& accum : level["AccumCountBadges"].asArray()) records.push_back(&accum);
  // These two properties hold a single record each, not a list, so an absent one has to be skipped
  // here. Otherwise a level without a trick would seem to give a badge with no ID.
  if (!level["HighScoreBadge"].isNone()) records.push_back(&level["HighScoreBadge"]);
  if (!level["TrickBadge"].isNone()) records.push_back(&level["TrickBadge"]);
  return records;
}

// Reads the text and prints the result again in the same pattern. Comparing the two catches what
// get_time lets through: "1.2.2026, 12:00:00" may be read, but comes back as "01.02.2026,
// 12:00:00" and is refused.
bool parsesAsGameDataDate(const std::string& text) {
  // Zeroed first, because get_time fills in just the fields its pattern names and strftime must
  // not read the rest uninitialised.
  std::tm tm{};
  std::istringstream in(text);
  in >> std::get_time(&tm, "%d.%m.%Y, %H:%M:%S");
  if (in.fail()) return false;
  // A four-digit year makes 20 characters and the terminator, which fit with room to spare.
  char back[32];
  std::strftime(back, sizeof back, "%d.%m.%Y, %H:%M:%S", &tm);
  return text == back && in.peek() == EOF;
}

// Walks the tree depth first and appends the path of each dictionary key that starts with an
// underscore. Array elements add their index, so a note in the third rank is reported as
// "/Ranks/2/_note". Strings, numbers and other plain values end the recursion.
void collectNoteKeys(const Value& v, const std::string& path, std::vector<std::string>& found) {
  if (v.isDictionary()) {
    for (const auto& [key, child] : v.asDictionary()) {
      // The empty() test has to come first, since front() on an empty string is undefined.
      if (!key.empty() && key.front() == '_') found.push_back(path + "/" + key);
      // A note's own value is searched as well, so notes nested in notes are listed too.
      collectNoteKeys(child, path + "/" + key, found);
    }
  } else if (v.isArray()) {
    for (size_t i = 0; i < v.asArray().size(); ++i) {
      collectNoteKeys(v.asArray()[i], path + "/" + std::to_string(i), found);
    }
  }
}

// Reads both property lists once for the whole suite and shares them through static pointers.
// gtest runs SetUpTestSuite before the first test and TearDownTestSuite after the last, while
// SetUp runs before each test. The tests see the data as const, so none of them can change what
// the next one reads.
class BuiltGameData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    data_ = new Value(readPlist("DefaultProperties.plist"));
    dataHD_ = new Value(readPlist("DefaultPropertiesHD.plist"));
  }
  static void TearDownTestSuite() {
    delete data_;
    delete dataHD_;
  }
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so the tests below can index the
    // data without checking for the file again.
    ASSERT_TRUE(data_->isDictionary()) << "no DefaultProperties.plist in " << resourceDir();
  }
  const Value& data() const { return *data_; }
  const Value& levels() const { return (*data_)["Levels"]; }

  // Static, because gtest builds a new fixture object for each test and the parsed files have to
  // outlive it.
  static Value* data_;
  static Value* dataHD_;
};
Value* BuiltGameData::data_ = nullptr;
Value* BuiltGameData::dataHD_ = nullptr;

// SetUp checks just the first of the two files. A missing HD file turns up here, as a default
// Value compared with a dictionary.
TEST_F(BuiltGameData, PhoneAndTabletFilesHoldTheSameData) { EXPECT_TRUE(*dataHD_ == data()); }

// Goes through kEarns and holds each level to its row: texts for all, then either no stars and
// badges at all, or three rising thresholds with the badges above them.
TEST_F(BuiltGameData, EveryLevelHasWhatItsGameCanEarn) {
  // Together with the isDictionary() check per tag, this means the file holds exactly Level01 to
  // Level24: all 24 names are found, and no room is left for another.
  EXPECT_EQ(levels().asDictionary().size(), 24u);
  for (const auto& [tag, earns] : kEarns) {
    SCOPED_TRACE(levelName(tag));
    const Value& level = levels()[levelName(tag)];
    // ASSERT leaves the whole test, not just this pass of the loop, so the levels after a missing
    // one are not looked at in that run.
    ASSERT_TRUE(level.isDictionary());
    EXPECT_FALSE(level["Title"].asString().empty());
    EXPECT_FALSE(level["Description"].asString().empty());
    const auto& stars = level["StarsScores"].asArray();
    if (earns == Earns::Nothing) {
      // Unreachable stars would count in the possible total and could never be earned.
      EXPECT_TRUE(level["StarsScores"].isNone());
      EXPECT_TRUE(badgePropertiesOf(level).empty());
      continue;
    }
    EXPECT_FALSE(level["GameCenterID"].asString().empty());
    // Fatal, because stars.back() below needs at least one element.
    ASSERT_EQ(stars.size(), 3u);
    for (size_t i = 0; i < stars.size(); ++i) {
      EXPECT_TRUE(stars[i].isInteger());
      // Thresholds must rise strictly from above zero: 10, 20, 30 passes, while 10, 10, 30 fails
      // at threshold 1. The conditional keeps i - 1 from wrapping round at the first element.
      EXPECT_GT(stars[i].asInt(), i == 0 ? 0 : stars[i - 1].asInt()) << "threshold " << i;
    }
    // One comparison covers both directions: a StarsOnly level must not have a trick badge, and a
    // StarsAndTrick level must have one.
    EXPECT_EQ(level["TrickBadge"].isNone(), earns == Earns::StarsOnly);
    // A high-score badge below the third star would come before the stars it crowns.
    EXPECT_GT(level["HighScoreBadge"]["Count"].asInt(), stars.back().asInt());
    // The counts form a ladder: third star, then high-score badge, then each accumulated badge.
    // With a third star at 30 and a high score at 50, an accumulated count has to be 51 or more.
    for (const Value& accum : level["AccumCountBadges"].asArray()) {
      EXPECT_GT(accum["Count"].asInt(), level["HighScoreBadge"]["Count"].asInt());
    }
  }
}

// Compares two sets of badge IDs, the catalogue's and those the levels hand out. Each given ID
// must be in the catalogue and given once, so the equal sizes at the end prove that the sets are
// the same.
TEST_F(BuiltGameData, EveryBadgeIsInTheCatalogueOnceAndGivenByOneLevel) {
  std::map<std::string, int> catalogue;
  for (const Value& badge : data()["Badges"].asArray()) {
    // operator[] starts a new ID at 0, so an ID listed twice ends at 2 and is reported after the
    // loop.
    ++catalogue[badge["ID"].asString()];
    for (const char* key : {"GameCenterID", "Title", "Description", "FileName", "BadgeImageURL"}) {
      EXPECT_FALSE(badge[key].asString().empty()) << badge["ID"].asString() << " " << key;
    }
  }
  for (const auto& [id, count] : catalogue) EXPECT_EQ(count, 1) << id;

  std::map<std::string, std::string> givenBy;
  for (const auto& [name, level] : levels().asDictionary()) {
    for (const Value* record : badgePropertiesOf(level)) {
      const std::string id = (*record)["BadgeID"].asString();
      EXPECT_TRUE(catalogue.contains(id)) << name << " gives " << id;
      EXPECT_GT((*record)["Count"].asInt(), 0) << id;
      // emplace leaves an existing entry alone and returns false in second, so givenBy still names
      // the first level when the message is built. The message is evaluated on failure only, when
      // the entry is sure to exist.
      EXPECT_TRUE(givenBy.emplace(id, name).second)
          << id << " given by " << givenBy[id] << " and " << name;
    }
  }
  EXPECT_EQ(givenBy.size(), catalogue.size()) << "a catalogue badge that no level gives";
}

TEST_F(BuiltGameData, RanksRiseInExperienceFromZero) {
  const auto& ranks = data()["Ranks"].asArray();
  // The lower bound is fatal because front() on an empty list is undefined.
  ASSERT_GE(ranks.size(), 8u);
  ASSERT_LE(ranks.size(), 12u);
  // The fallback of -1 keeps a missing value from passing as the expected 0.
  EXPECT_EQ(ranks.front()["Experience"].asDouble(-1), 0.0);
  for (size_t i = 0; i < ranks.size(); ++i) {
    // The type is checked besides the number: an entry written as an integer fails even if its
    // value is right.
    EXPECT_TRUE(ranks[i]["Experience"].isReal()) << i;
    EXPECT_TRUE(ranks[i]["StarWeight"].isReal()) << i;
    EXPECT_GT(ranks[i]["StarWeight"].asDouble(), 0.0) << i;
    if (i > 0) {
      EXPECT_GT(ranks[i]["Experience"].asDouble(), ranks[i - 1]["Experience"].asDouble()) << i;
    }
  }
}

// Walks the select screen in its order with two running values, so the order of the items is part
// of what is tested. If the first item is a level with three stars, its own unlock must be 0, the
// next level may ask for up to 3, and one after two such levels for up to 6.
TEST_F(BuiltGameData, SequenceOffersEveryLevelOnceAndEveryUnlockCanBeEarned) {
  std::map<int, int> offered;
  std::map<std::string, int> extras;
  int64_t previousUnlock = 0;
  int64_t starsBefore = 0;  // stars of the single-player levels offered earlier
  for (const Value& item : data()["SelectScreenItemsSequence"].asArray()) {
    const std::string type = item["Type"].asString();
    const int tag = static_cast<int>(item["Tag"].asInt());
    const int64_t unlock = item["StarsCountForUnlock"].asInt();
    SCOPED_TRACE(type + " " + std::to_string(tag));
    // This holds for all item types. A two-player level is not compared with starsBefore, but a
    // single-player level after it must ask for at least as much, so an excessive value still
    // fails there.
    EXPECT_GE(unlock, previousUnlock);
    previousUnlock = unlock;
    EXPECT_FALSE(item["HolderFileName"].asString().empty());
    EXPECT_FALSE(item["LockFileName"].asString().empty());
    if (type == "level" || type == "mplevel") {
      ++offered[tag];
      // Ties the item's type to kTwoPlayer in both directions: a duel offered as "level" fails,
      // and so does a single-player game offered as "mplevel".
      EXPECT_EQ(type == "mplevel", kTwoPlayer.contains(tag));
      // Only stars of levels before this one can open it.
      if (type == "level") {
        EXPECT_LE(unlock, starsBefore);
        // Added after the check above, so a level's own stars don't help to unlock it.
        starsBefore +=
            static_cast<int64_t>(levels()[levelName(tag)]["StarsScores"].asArray().size());
      }
    } else {
      // Types that are not levels are just counted. The exact comparison at the end then reports
      // an unknown type, a missing extra and a doubled one alike.
      ++extras[type];
    }
  }
  EXPECT_EQ(offered.size(), 24u);
  for (const auto& [tag, count] : offered) EXPECT_EQ(count, 1) << levelName(tag);
  EXPECT_EQ(extras,
            (std::map<std::string, int>{{"coming_soon", 1}, {"facebook", 1}, {"get_original", 1}}));
}

TEST_F(BuiltGameData, DatesParseInTheGameDataPattern) {
  EXPECT_TRUE(parsesAsGameDataDate("15.12.2026, 12:00:00"));  // the reading used below works
  EXPECT_FALSE(parsesAsGameDataDate("2026-12-15 12:00:00"));
  // Counts the launch dates, so that the test can't pass because no level had one. The dates under
  // "Limited" are checked but not counted.
  int dates = 0;
  for (const auto& [name, level] : levels().asDictionary()) {
    const std::string launch = level["LaunchDate"].asString();
    if (!launch.empty()) {
      ++dates;
      EXPECT_TRUE(parsesAsGameDataDate(launch)) << name << " " << launch;
    }
    for (const char* end : {"begin", "end"}) {
      const Value& d = level["Limited"][end];
      if (!d.isNone()) {
        EXPECT_TRUE(parsesAsGameDataDate(d.asString())) << name << " " << end;
      }
    }
  }
  EXPECT_GT(dates, 0);
}

TEST_F(BuiltGameData, ReviewNotesNeverReachTheGame) {
  std::vector<std::string> notes;
  collectNoteKeys(data(), "", notes);
  // gtest evaluates the streamed message only when the check fails, so front() is reached only
  // with at least one note in the list.
  EXPECT_TRUE(notes.empty()) << notes.front();
}

// Same pattern as BuiltGameData: one read for the suite, shared by a static pointer. english() is
// the reference that the other languages are measured against.
class BuiltLanguages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { tables_ = new Value(readPlist("Languages.plist")); }
  static void TearDownTestSuite() { delete tables_; }
  void SetUp() override {
    ASSERT_TRUE(tables_->isDictionary()) << "no Languages.plist in " << resourceDir();
  }
  const Value& tables() const { return *tables_; }
  const Value& english() const { return (*tables_)["en"]; }

  static Value* tables_;
};
Value* BuiltLanguages::tables_ = nullptr;

TEST_F(BuiltLanguages, LanguagesComeInTheSettingsScreenOrder) {
  // The vectors are compared element by element, so order counts. This is not alphabetical order
  // ("ja" would come before "ru"), so the dictionary has to keep the order of the file.
  EXPECT_EQ(tables().asDictionary().keys(),
            (std::vector<std::string>{"en", "ru", "uk", "ja", "zh-Hant"}));
}

TEST_F(BuiltLanguages, EveryLanguageHasEveryEnglishKeyWithTheSamePlaceholders) {
  using bsk::assets::formatConversions;
  for (const auto& [code, table] : tables().asDictionary()) {
    // Equal size plus every English key found below means that the key sets are the same; a
    // leftover key in a translation fails here.
    EXPECT_EQ(table.asDictionary().size(), english().asDictionary().size()) << code;
    for (const auto& [key, ref] : english().asDictionary()) {
      SCOPED_TRACE(code + "/" + key);
      const Value& text = table[key];
      // Also catches a missing key, whose type differs from that of the English text. It is fatal,
      // as the code below reads the value by the type of ref.
      ASSERT_EQ(text.type(), ref.type());
      if (ref.isString()) {
        EXPECT_FALSE(text.asString().empty());
        // A translation with other conversions than the English text would be filled with
        // arguments that don't fit it.
        EXPECT_EQ(formatConversions(text.asString()), formatConversions(ref.asString()));
        continue;
      }
      // What is not a string is a counted word, a dictionary with one form per kind of number. The
      // three forms must come in this order, in English too.
      EXPECT_EQ(text.asDictionary().keys(), (std::vector<std::string>{"like1", "like2", "like10"}));
      for (const char* variant : {"like1", "like2", "like10"}) {
        EXPECT_FALSE(text[variant].asString().empty()) << variant;
        EXPECT_EQ(formatConversions(text[variant].asString()),
                  formatConversions(ref[variant].asString()));
      }
    }
  }
}

// Pins the English formats to what the code supplies: one "%i" for "hold reset", and no conversion
// at all for "rank". The other languages follow, because the test above holds them to the English
// conversions.
TEST_F(BuiltLanguages, FormatsTakeWhatTheGameFillsIn) {
  struct Case {
    const char* key;
    std::vector<std::string> conversions;
  };
  const Case cases[] = {
      {"hold reset", {"%i"}},        {"hooray facebook", {"%@"}},
      {"hooray twitter", {"%@"}},    {"badge facebook", {"%@"}},
      {"badge twitter", {"%@"}},     {"count left", {}},
      {"countdown go", {}},          {"rank", {}},
      {"achievements unlocked", {}}, {"share timer", {}},
      {"get the game", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bsk::assets::formatConversions(english()[c.key].asString()), c.conversions) << c.key;
  }
  EXPECT_TRUE(english()["sec_variant"].isDictionary()) << "the seconds word is counted";
}

// Collects keys from three sources: a fixed list, names built from the level number, and keys that
// the game data refers to. Looking in the English table is enough, since the other tables are held
// to the same key set above.
TEST_F(BuiltLanguages, EveryKeyTheGameAsksForIsThere) {
  std::vector<std::string> keys = {"loading",
                                   "Brisklet",
                                   "rank",
                                   "max rank",
                                   "follow the frog",
                                   "get original",
                                   "coming soon new levels",
                                   "please rate",
                                   "rate it string",
                                   "rate it yes",
                                   "rate it no",
                                   "rate it later",
                                   "launch pop up text",
                                   "share",
                                   "share timer",
                                   "language",
                                   "sound on",
                                   "sound off",
                                   "music on",
                                   "music off",
                                   "credits",
                                   "reset game",
                                   "progress reset",
                                   "hold reset",
                                   "reset message",
                                   "reset cancel",
                                   "reset ok",
                                   "achievements unlocked",
                                   "count left",
                                   "new badge",
                                   "time up",
                                   "resume",
                                   "reset",
                                   "level select",
                                   "main menu",
                                   "new stage unlocked",
                                   "level complete",
                                   "score",
                                   "best score",
                                   "badges",
                                   "new rank",
                                   "hooray facebook",
                                   "hooray twitter",
                                   "badge facebook",
                                   "badge twitter",
                                   "new rank fb",
                                   "new achievement fb",
                                   "get the game",
                                   "sec_variant",
                                   "countdown go",
                                   "red won",
                                   "blue won",
                                   "draw",
                                   "height",
                                   "speed"};
  for (int tag = 1; tag <= 24; ++tag) {
    char tooltip[32], unit[32];
    // The two patterns differ on purpose of the keys they build: tag 7 gives "TooltipLevel7"
    // without padding but "ScoreLabel07" with it.
    std::snprintf(tooltip, sizeof tooltip, "TooltipLevel%i", tag);
    std::snprintf(unit, sizeof unit, "ScoreLabel%.2i", tag);
    keys.insert(keys.end(), {tooltip, unit});
  }
  // Titles, descriptions and rank names in the game data are keys into the language tables, not
  // text to show, so each of them has to be found there.
  const Value data = readPlist("DefaultProperties.plist");
  for (const auto& [name, level] : data["Levels"].asDictionary())
    keys.push_back(level["Title"].asString());
  for (const Value& badge : data["Badges"].asArray()) {
    keys.push_back(badge["Title"].asString());
    keys.push_back(badge["Description"].asString());
  }
  for (const Value& rank : data["Ranks"].asArray()) keys.push_back(rank["Name"].asString());
  for (const std::string& key : keys) EXPECT_TRUE(english().asDictionary().contains(key)) << key;
}

// Columns a text line takes: one per character, two for the wide characters of Japanese and
// Chinese, which also take about twice the width on screen.
size_t columns(const std::string& line) {
  size_t count = 0;
  for (size_t i = 0; i < line.size();) {
    // Plain char may be signed; without the cast a lead byte such as 0xE3 would be negative and
    // pass as ASCII.
    const auto lead = static_cast<unsigned char>(line[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The shift leaves the payload bits of the lead byte: 5, 4 or 3 bits for 2, 3 or 4 bytes. The
    // bytes E3 81 82 start with 0x3, become 0xC1 and then 0x3042, a wide character that takes two
    // columns.
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    // The second condition keeps a character cut off at the end of the line from reading past the
    // string.
    for (size_t k = 1; k < length && i + k < line.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3F);
    }
    // The ranges cover the East Asian scripts, the compatibility ideographs and the full-width
    // forms. The last one stops at 0xFF60 because half-width katakana follow it and take one
    // column.
    const bool wide = (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
                      (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60);
    count += wide ? 2 : 1;
    i += length;
  }
  return count;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  // The separator is the two characters backslash and n as they stand in the tables, not a newline
  // byte, hence the step of 2. A text without one gives a single line, and a trailing one adds an
  // empty line that counts against maxLines.
  for (size_t at; (at = text.find("\\n", start)) != std::string::npos; start = at + 2) {
    out.push_back(text.substr(start, at - start));
  }
  out.push_back(text.substr(start));
  return out;
}

TEST_F(BuiltLanguages, TextsFitTheirBoxes) {
  // Limits for the keys that start with keyPrefix, so "sound o" covers both "sound on" and "sound
  // off". Since columns() counts wide characters double, 36 columns hold 18 Japanese characters.
  struct Box {
    const char* keyPrefix;
    size_t maxColumns;  // per line
    size_t maxLines;
  };
  const Box boxes[] = {
      {"LevelTitle", 20, 1},        {"TooltipLevel", 36, 3},  {"BadgeTitle_", 30, 1},
      {"BadgeDescription_", 36, 3}, {"RankName", 20, 1},      {"ScoreLabel", 16, 1},
      {"resume", 16, 1},            {"level select", 16, 1},  {"main menu", 16, 1},
      {"sound o", 16, 1},           {"music o", 16, 1},       {"reset game", 16, 1},
      {"rate it yes", 16, 1},       {"rate it no", 16, 1},    {"rate it later", 16, 1},
      {"new stage unlocked", 16, 2}, {"time up", 16, 1},      {"countdown go", 12, 1},
  };
  for (const auto& [code, table] : tables().asDictionary()) {
    for (const auto& [key, value] : table.asDictionary()) {
      for (const Box& box : boxes) {
        // rfind with position 0 can match only at the start, which makes this a starts-with test.
        if (key.rfind(box.keyPrefix, 0) != 0) continue;
        const std::vector<std::string> textLines = lines(value.asString());
        EXPECT_LE(textLines.size(), box.maxLines) << code << "/" << key;
        for (const std::string& line : textLines) {
          EXPECT_LE(columns(line), box.maxColumns) << code << "/" << key << ": " << line;
        }
      }
    }
  }
}

TEST(BuiltSettings, SecretsAreEmptyAndAddressesAreTheGamesPlaceholders) {
  const Value settings = readPlist("Settings.plist");
  ASSERT_TRUE(settings.isDictionary());
  for (const char* secret :
       {"AnalyticsKey", "AdNetworkHost", "OfferWallAppID", "OfferWallSecretKey",
        "CrossPromotionToken", "CrossPromotionSecret", "SocialNetworkAppID"}) {
    // Checked apart from the value, so that a missing key or one of another type is not taken for
    // an empty string.
    ASSERT_TRUE(settings[secret].isString()) << secret;
    EXPECT_EQ(settings[secret].asString(), "") << secret;
  }
  // The -1 is what a missing number would read as, so absence differs from a stored 0.
  EXPECT_EQ(settings["StoreAppID"].asInt(-1), 0);
  for (const char* kind : {"AttributionTablet", "AttributionPhone"}) {
    ASSERT_EQ(settings[kind].asArray().size(), 4u) << kind;
    for (const Value& n : settings[kind].asArray()) EXPECT_EQ(n.asInt(-1), 0) << kind;
  }
  int addresses = 0;
  for (const auto& [key, value] : settings.asDictionary()) {
    // The length test comes first because size() - 3 would wrap round for a shorter key and substr
    // would throw.
    if (key.size() < 3 || key.substr(key.size() - 3) != "URL") continue;
    ++addresses;
    EXPECT_EQ(value.asString().rfind("https://brisklet.invalid/", 0), 0u) << key;
  }
  // An exact count, so adding, dropping or renaming an address makes this test fail until the
  // number is brought into line.
  EXPECT_EQ(addresses, 10);
}

TEST(BuiltCredits, CarriesTheVersionMarkAndPictureLines) {
  std::ifstream in(resourceDir() / "credits_en.txt");
  ASSERT_TRUE(in) << "credits_en.txt missing";
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("<*version*>"), std::string::npos);
  // checkCredits returns what it found wrong, so an empty result is the good one.
  EXPECT_TRUE(bsk::assets::checkCredits(text.str()).empty());
  // Searches for the opening part of a picture line that also carries a link; the link's target is
  // left open.
  EXPECT_NE(text.str().find("<*credits_logo.png|https://"), std::string::npos);
}

}  // namespace
