// The checks that guard the authored data sources: each rule is shown failing on a small
// source that breaks only it, so that a rule that stops firing is noticed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "tools/assets/AssetContext.h"
#include "tools/assets/DataChecks.h"
#include "tools/assets/DataJson.h"

namespace bsk::assets {
namespace {

// Plain, case-sensitive substring search: one matching problem is enough, and an empty list gives
// false. Expected texts can therefore be fragments of the message, but short ones match loosely:
// "4 sublevels" is also found in "14 sublevels". Other problems in the list are ignored, so a case
// passes even when its break sets off further rules.
bool mentions(const Problems& problems, const std::string& text) {
  for (const std::string& p : problems) {
    if (p.find(text) != std::string::npos) return true;
  }
  return false;
}

// Puts a line break after each problem. The tests stream the result into their assertions, so a
// failing case shows what the check did report. An empty list gives an empty string.
std::string joined(const Problems& problems) {
  std::string all;
  for (const std::string& p : problems) all += p + "\n";
  return all;
}

// The whole vector is compared, so a conversion that is missing, extra or out of order fails the
// case. The language check depends on this list to tell whether two texts take the same arguments.
TEST(DataFormatConversions, ListsConversionsInOrderAsWritten) {
  struct Case {
    const char* text;
    std::vector<std::string> expected;
  };
  // Flags, width, precision and length stay in the entry: "%05.2f s" gives "%05.2f", not "%f". A
  // doubled percent sign is literal text and adds nothing, so "+%d%%" gives just "%d". A percent
  // sign that starts no conversion is listed as "%?" instead of being dropped, which leaves the
  // caller something to report.
  const Case cases[] = {
      {"Loading...", {}},
      {"%@ %i: %@", {"%@", "%i", "%@"}},
      {"%@: %i/%i", {"%@", "%i", "%i"}},
      {"ScoreLabel%.2i", {"%.2i"}},
      {"%05.2f s", {"%05.2f"}},
      {"+%d%%", {"%d"}},
      {"100%% sure", {}},
      {"%lld points", {"%lld"}},
      {"50%", {"%?"}},       // a lone percent sign at the end
      {"%y years", {"%?"}},  // no such conversion
  };
  // EXPECT rather than ASSERT lets the loop go on after a failure, and the streamed text tells
  // which row failed.
  for (const Case& c : cases) EXPECT_EQ(formatConversions(c.text), c.expected) << c.text;
}

// The empty text is not a date here, although goodGameData has a level with an empty LaunchDate
// that passes. That allowance belongs to checkGameData, so isGameDataDate must go on refusing "".
TEST(DataDates, AcceptOnlyTheGameDataPatternWithFieldsInRange) {
  struct Case {
    const char* text;
    bool valid;
  };
  // The refused rows stay close to a valid date, so that one range or one piece of the pattern
  // decides. 2028 divides by 4 and has a 29 February; 2100 divides by 100 but not by 400 and has
  // none. "1.12.2026" lacks a digit of the day, and "01.12.2026 10:00:00" lacks the comma.
  const Case cases[] = {
      {"15.12.2026, 12:00:00", true},
      {"29.02.2028, 23:59:59", true},   // leap year
      {"29.02.2027, 10:00:00", false},  // not a leap year
      {"29.02.2100, 10:00:00", false},  // century, not a leap year
      {"31.04.2026, 10:00:00", false},
      {"01.13.2026, 10:00:00", false},
      {"00.12.2026, 10:00:00", false},
      {"01.12.2026, 24:00:00", false},
      {"01.12.2026, 10:60:00", false},
      {"1.12.2026, 10:00:00", false},
      {"01.12.2026 10:00:00", false},
      {"2026-12-01, 10:00:00", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isGameDataDate(c.text), c.valid) << c.text;
}

// Two levels (one scoring, one two-player), their three badges, two ranks and a sequence.
Json goodGameData() {
  // The parts refer to each other, so an edit in one place needs its match elsewhere. Level01
  // gives t1, h1 and a1 once each, and these are the whole catalogue; tags 1 and 10 offer the two
  // levels once each. The unlock counts 0, 2, 2 show that equal neighbours are allowed, and "_why"
  // that a note is no error. The text is parsed anew on each call, so a caller may change its copy
  // freely.
  return Json::parse(R"({
    "Levels": {
      "Level01": {"Title": "LevelTitle01", "Description": "Pop", "GameCenterID": "lb.01",
                  "LaunchDate": "", "StarsScores": [10, 20, 30],
                  "TrickBadge": {"BadgeID": "t1", "Count": 5},
                  "HighScoreBadge": {"BadgeID": "h1", "Count": 40},
                  "AccumCountBadges": [{"BadgeID": "a1", "Count": 500}],
                  "_why": "notes for people"},
      "Level10": {"Title": "LevelTitle10", "Description": "Sumo",
                  "LaunchDate": "15.12.2026, 12:00:00"}
    },
    "Badges": [
      {"ID": "t1", "GameCenterID": "g.t1", "Title": "T", "Description": "D", "FileName": "t1.png", "BadgeImageURL": "https://x.invalid/t1.png"},
      {"ID": "h1", "GameCenterID": "g.h1", "Title": "T", "Description": "D", "FileName": "h1.png", "BadgeImageURL": "https://x.invalid/h1.png"},
      {"ID": "a1", "GameCenterID": "g.a1", "Title": "T", "Description": "D", "FileName": "a1.png", "BadgeImageURL": "https://x.invalid/a1.png"}
    ],
    "Ranks": [
      {"Experience": 0.0, "Name": "R1", "RankImageFile": "r1.png", "RankImageURL": "https://x.invalid/r1.png", "StarWeight": 10.0},
      {"Experience": 30.0, "Name": "R2", "RankImageFile": "r2.png", "RankImageURL": "https://x.invalid/r2.png", "StarWeight": 8.0}
    ],
    "SelectScreenItemsSequence": [
      {"Type": "level", "Tag": 1, "StarsCountForUnlock": 0, "HolderFileName": "h.png", "LockFileName": "l.png", "IconFileName": "i1.png"},
      {"Type": "mplevel", "Tag": 10, "StarsCountForUnlock": 2, "HolderFileName": "h.png", "LockFileName": "l.png", "IconFileName": "i10.png"},
      {"Type": "coming_soon", "StarsCountForUnlock": 2, "HolderFileName": "h.png", "LockFileName": "l.png"}
    ]
  })");
}

// The baseline for the table of broken rules: with no problems in the unbroken source, a message
// found there must come from the break.
TEST(DataGameDataCheck, AcceptsAGoodSource) {
  const Problems problems = checkGameData(goodGameData());
  EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(DataGameDataCheck, NamesEachBrokenRule) {
  // `rule` is just the label printed on failure, `breakIt` changes a fresh good source in place,
  // and `expected` is a fragment that one of the reported problems has to contain.
  struct Case {
    const char* rule;
    std::function<void(Json&)> breakIt;
    const char* expected;
  };
  // Most messages start with the path of the faulty value, such as Ranks/1/Experience, where list
  // positions count from 0. Matching on the path as well as the wording proves that the problem is
  // pinned to the right place.
  const Case cases[] = {
      {"thresholds fall",
       [](Json& d) {
         // The step from 30 to 20 falls, while the number of thresholds and their type stay as in
         // the good source.
         d["Levels"]["Level01"]["StarsScores"] = {10, 30, 20};
       },
       "Levels/Level01/StarsScores: thresholds must be positive and strictly ascending"},
      {"threshold is a real",
       [](Json& d) {
         // These two values do ascend, so the order rule has nothing to say; 20.5 is refused for
         // being a real number.
         d["Levels"]["Level01"]["StarsScores"] = {10, 20.5};
       },
       "StarsScores: must hold integers only"},
      {"unknown badge", [](Json& d) { d["Levels"]["Level01"]["TrickBadge"]["BadgeID"] = "zz"; },
       "badge \"zz\" is not in the catalogue"},
      {"badge count zero", [](Json& d) { d["Levels"]["Level01"]["HighScoreBadge"]["Count"] = 0; },
       "HighScoreBadge/Count: must be a positive integer"},
      {"badge twice in catalogue", [](Json& d) { d["Badges"].push_back(d["Badges"][0]); },
       "badge ID \"t1\" is in the catalogue twice"},
      {"badge given by two levels",
       [](Json& d) {
         // The JSON library turns a brace list into a dictionary when its items are all pairs that
         // start with a text, so this is {"BadgeID": "t1", "Count": 3}. Level01 already gives t1,
         // which makes Level10 the second giver.
         d["Levels"]["Level10"]["TrickBadge"] = {{"BadgeID", "t1"}, {"Count", 3}};
       },
       "is already given by"},
      {"badge given by no level", [](Json& d) { d["Levels"]["Level01"].erase("TrickBadge"); },
       "badge \"t1\" is given by no level"},
      {"ranks not rising", [](Json& d) { d["Ranks"][1]["Experience"] = 0.0; },
       "Ranks/1/Experience: must rise"},
      {"experience written as integer", [](Json& d) { d["Ranks"][1]["Experience"] = 30; },
       "Ranks/1/Experience: must be a real number"},
      {"unlock stars fall",
       [](Json& d) { d["SelectScreenItemsSequence"][2]["StarsCountForUnlock"] = 1; },
       "SelectScreenItemsSequence/2/StarsCountForUnlock: must not fall"},
      {"level offered twice", [](Json& d) { d["SelectScreenItemsSequence"][1]["Tag"] = 1; },
       "Level01 is offered twice"},
      {"level not offered", [](Json& d) { d["SelectScreenItemsSequence"].erase(1); },
       "Level10 is not offered"},
      {"item names no level", [](Json& d) { d["SelectScreenItemsSequence"][0]["Tag"] = 7; },
       "SelectScreenItemsSequence/0/Tag: names no level"},
      {"unknown item type", [](Json& d) { d["SelectScreenItemsSequence"][2]["Type"] = "shop"; },
       "unknown item type \"shop\""},
      {"launch date in another pattern",
       [](Json& d) { d["Levels"]["Level10"]["LaunchDate"] = "2026-12-15 12:00"; },
       "Levels/Level10/LaunchDate: must be \"\" or a date"},
      {"limited without end",
       [](Json& d) {
         // The inner braces are one pair starting with a text, so this becomes a dictionary with
         // "begin" alone. The date itself is valid, which leaves the absent "end" to be reported.
         d["Levels"]["Level10"]["Limited"] = {{"begin", "01.12.2026, 00:00:00"}};
       },
       "Levels/Level10/Limited/end"},
      {"missing title", [](Json& d) { d["Levels"]["Level01"].erase("Title"); },
       "Levels/Level01/Title: missing"},
      {"level key pattern", [](Json& d) { d["Levels"]["Level1"] = d["Levels"]["Level10"]; },
       "Levels/Level1: level keys are"},
  };
  for (const Case& c : cases) {
    // A new source for each case keeps one break from leaking into the next.
    Json data = goodGameData();
    c.breakIt(data);
    const Problems problems = checkGameData(data);
    EXPECT_TRUE(mentions(problems, c.expected)) << c.rule << "\n" << joined(problems);
  }
}

// The sources are edited by hand, so a wrong type has to come back as a problem with a path. An
// exception would end the check at the first such value and hide the others.
TEST(DataGameDataCheck, WrongTypesAnywhereAreReportedNotThrown) {
  // Both outer and nested values are wrong: a number in place of a level, texts in place of
  // numbers, a list in place of a badge. The check has to test the type before it reads a value at
  // each of these levels.
  const Json odd = Json::parse(R"({
    "Levels": {"Level01": 5, "Level02": {"Title": 1, "HiddenItem": "yes", "StarsScores": "1,2",
                                          "TrickBadge": [], "AccumCountBadges": {"BadgeID": "x"},
                                          "Limited": "always"}},
    "Badges": [1, {"ID": 2}],
    "Ranks": ["x", {"Experience": "high"}],
    "SelectScreenItemsSequence": [7, {"Type": 3, "Tag": "one", "StarsCountForUnlock": "x"}]
  })");
  Problems problems;
  // The assignment sits inside the macro so that the result is still there for the assertions that
  // follow.
  EXPECT_NO_THROW(problems = checkGameData(odd));
  EXPECT_TRUE(mentions(problems, "Levels/Level01: must be a dictionary"));
  EXPECT_TRUE(mentions(problems, "Levels/Level02/HiddenItem: must be a boolean"));
  EXPECT_TRUE(mentions(problems, "SelectScreenItemsSequence/1/Tag: must be an integer"));
  // Here the top-level parts themselves have the wrong type, and "Ranks" and the sequence are
  // absent altogether. The result replaces the earlier list, so the next assertion sees this
  // call's problems alone.
  EXPECT_NO_THROW(problems = checkGameData(Json::parse(R"({"Levels": [], "Badges": {}})")));
  EXPECT_TRUE(mentions(problems, "Levels: must be a dictionary"));
  EXPECT_NO_THROW(problems = checkLanguages(
                      Json::parse(R"({"en": {"a": 1, "b": {"like1": 2}}, "ru": []})"), "en"));
  // No particular message is demanded of this broken language table; it is enough that the faults
  // are reported and not passed over in silence.
  EXPECT_FALSE(problems.empty());
}

Json goodLanguages() {
  // "ru" has the same keys as "en" and the same placeholders in the same order; just the wording
  // differs. "sec_variant" holds plural variants, and its keys are exactly like1, like2 and
  // like10. The cases below break one of these agreements at a time.
  return Json::parse(R"({
    "en": {"rank": "%@ %i: %@", "hold reset": "Hold for %i s", "sec_variant": {"like1": "second", "like2": "seconds", "like10": "seconds"}},
    "ru": {"rank": "%@ %i: %@", "hold reset": "Держите %i с", "sec_variant": {"like1": "секунда", "like2": "секунды", "like10": "секунд"}}
  })");
}

TEST(DataLanguagesCheck, AcceptsMatchingTables) {
  // "en" is the reference: the other tables are measured against its keys and placeholders.
  const Problems problems = checkLanguages(goodLanguages(), "en");
  EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(DataLanguagesCheck, NamesEachBrokenRule) {
  struct Case {
    const char* rule;
    std::function<void(Json&)> breakIt;
    const char* expected;
  };
  // Order counts as well as kind: "%i %@: %@" holds the same conversions as "%@ %i: %@", yet it
  // would hand a number to a text placeholder, since arguments are taken in order. The reference
  // table is checked too, as the empty English text shows. In "Держите %i с, 100%" the %i still
  // matches, and the last percent sign is what gets reported.
  const Case cases[] = {
      {"key missing", [](Json& t) { t["ru"].erase("hold reset"); }, "ru/hold reset: missing"},
      {"key unknown", [](Json& t) { t["ru"]["hold rset"] = "x"; },
       "ru/hold rset: is not a key of \"en\""},
      {"other conversion", [](Json& t) { t["ru"]["hold reset"] = "Держите %@ с"; },
       "ru/hold reset: placeholders differ"},
      {"conversions swapped", [](Json& t) { t["ru"]["rank"] = "%i %@: %@"; },
       "ru/rank: placeholders differ"},
      {"conversion dropped", [](Json& t) { t["ru"]["rank"] = "%@: %@"; },
       "ru/rank: placeholders differ"},
      {"variant missing", [](Json& t) { t["ru"]["sec_variant"].erase("like2"); },
       "ru/sec_variant/like2: missing"},
      {"variant extra", [](Json& t) { t["ru"]["sec_variant"]["like5"] = "x"; },
       "plural variants are exactly like1, like2 and like10"},
      {"text for variants", [](Json& t) { t["ru"]["sec_variant"] = "секунд"; },
       "ru/sec_variant: is a text where \"en\" has plural variants"},
      {"empty text", [](Json& t) { t["en"]["hold reset"] = ""; }, "en/hold reset: is empty"},
      {"real line break", [](Json& t) { t["ru"]["hold reset"] = "Держите\n%i с"; },
       "ru/hold reset: write line breaks as \\n"},
      {"lone percent", [](Json& t) { t["ru"]["hold reset"] = "Держите %i с, 100%"; },
       "holds a '%' that starts no conversion"},
      {"no reference", [](Json& t) { t.erase("en"); }, "the reference language \"en\" is missing"},
  };
  for (const Case& c : cases) {
    // The tables are built again for each case, because some breaks erase whole keys or languages.
    Json tables = goodLanguages();
    c.breakIt(tables);
    const Problems problems = checkLanguages(tables, "en");
    EXPECT_TRUE(mentions(problems, c.expected)) << c.rule << "\n" << joined(problems);
  }
}

TEST(DataSettingsCheck, SecretsStayEmptyAndAddressesAreHttps) {
  // Empty text, 0 and a list of zeros all count as "not filled in", one form for each type a
  // service identifier has here.
  const Json good =
      Json::parse(R"({"AnalyticsKey": "", "StoreAppID": 0, "AttributionPhone": [0, 0, 0, 0],
                                    "AdNetworkHost": "", "WebSiteURL": "https://brisklet.invalid/"})");
  EXPECT_TRUE(checkSettings(good).empty()) << joined(checkSettings(good));

  struct Case {
    const char* key;
    Json value;
  };
  // One value per case is filled. In the AttributionPhone row just the second number differs from
  // 0, so a check that looked at the first number alone would fail the test.
  const Case filled[] = {
      {"AnalyticsKey", "ABCDEFGHIJ0123456789"}, {"CrossPromotionSecret", "00ff"},
      {"CrossPromotionToken", "00ff"},          {"StoreAppID", 123456},
      {"AttributionPhone", {0, 7, 0, 0}},       {"AdNetworkHost", "ads.example"},
  };
  for (const Case& c : filled) {
    // Starting from the good settings leaves the filled key as the one change. The two
    // CrossPromotion keys are not in that source, so the assignment adds them: the rule has to
    // catch a key that is new to the file as well as one that was empty.
    Json settings = good;
    settings[c.key] = c.value;
    EXPECT_TRUE(mentions(checkSettings(settings), std::string(c.key) + ": service identifiers"))
        << c.key;
  }
  Json plain = good;
  // The same address with http in place of https, so the scheme alone decides.
  plain["WebSiteURL"] = "http://brisklet.invalid/";
  EXPECT_TRUE(mentions(checkSettings(plain), "WebSiteURL: must be an https address"));
}

TEST(DataCreditsCheck, NeedsTheVersionMarkAndWellFormedPictureLines) {
  // Both picture forms are accepted, with a link after the bar and without one. The last line
  // opens like a mark but lacks the closing "*>", so it counts as ordinary text and not as a
  // broken picture line.
  EXPECT_TRUE(
      checkCredits("Brisklet\nVersion <*version*>\n<*logo.png|https://x.invalid/*>\n<*frog.png*>\n"
                   "<*not a picture line\n")
          .empty());
  EXPECT_TRUE(mentions(checkCredits("Brisklet\n"), "has no <*version*> mark"));
  EXPECT_TRUE(mentions(checkCredits("<*version*>\n<*logo.png|http://x.invalid/*>"),
                       "credits line 2: a picture's link must be an https address"));
  // A picture is given by a plain file name; a path that leads out of the folder is refused.
  EXPECT_TRUE(
      mentions(checkCredits("<*version*>\n<*../logo.png*>"), "credits line 2: a picture line"));
  // The same line with .png passes above, so the ending is what is refused here.
  EXPECT_TRUE(
      mentions(checkCredits("<*version*>\n<*logo.jpg*>"), "credits line 2: a picture line"));
  // 0xC3 opens a two-byte UTF-8 sequence and needs a byte from 0x80 to 0xBF after it, but "(" is
  // 0x28. The version mark is present, so its absence cannot be what is reported.
  EXPECT_TRUE(mentions(checkCredits("<*version*>\n\xC3("), "is not valid UTF-8"));
}

TEST(DataPlistConversion, KeepsOrderAndTypesAndLeavesReviewNotesOut) {
  // The keys are out of alphabetical order on purpose of the comparison below: a container that
  // sorts would give a, b, c, d. Notes whose keys start with an underscore stand at the top and
  // inside "d", to show that they are left out at both depths.
  const Json source = Json::parse(
      R"({"b": 1, "_why": "for people", "a": 2.0, "c": [true, "x"], "d": {"_note": 1, "e": 3}})");
  const engine::plist::Value v = toPlistValue(source);
  ASSERT_TRUE(v.isDictionary());
  EXPECT_EQ(v.asDictionary().keys(), (std::vector<std::string>{"b", "a", "c", "d"}));
  EXPECT_TRUE(v["b"].isInteger());
  // 2.0 has no fraction but was written as a real and must stay one; turning it into an integer
  // would change the type the plist reader sees.
  EXPECT_TRUE(v["a"].isReal());
  EXPECT_TRUE(v["c"][0].isBoolean());
  EXPECT_EQ(v["c"][1].asString(), "x");
  EXPECT_EQ(v["d"].asDictionary().keys(), (std::vector<std::string>{"e"}));
}

// The step run on a small source folder of its own.
class DataStepRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder name, so the tests of this fixture do not work in one
    // another's files.
    root_ = std::filesystem::temp_directory_path() /
            ("bsk_data_step_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that ended before TearDown may have left. An old output file would
    // otherwise satisfy, or spoil, the checks on which files exist.
    std::filesystem::remove_all(root_);
    // The folders have to be there before write() is called, because opening a file for output
    // does not create them.
    std::filesystem::create_directories(root_ / "assets" / "data" / "languages");
    std::filesystem::create_directories(root_ / "assets" / "text");
    write("data/game_data.json", goodGameData().dump());
    // All five languages get the English table, so keys and placeholders agree by construction and
    // a test can spoil one language by overwriting its file.
    for (const char* code : {"en", "ru", "uk", "ja", "zh-Hant"}) {
      write(std::string("data/languages/") + code + ".json", goodLanguages()["en"].dump());
    }
    write("data/settings.json", R"({"AnalyticsKey": ""})");
    write("text/credits_en.txt", "Version <*version*>\n");
    // The step reads below "assets" and writes to a sibling folder, so a source can't be mistaken
    // for an output. The output folder starts empty: a file found there later was written by the
    // test's own buildData call.
    ctx_.sourceDir = root_ / "assets";
    ctx_.outDir = root_ / "resources";
    std::filesystem::create_directories(ctx_.outDir);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // `relative` is taken from the assets folder, and an existing file is replaced, which is how a
  // test swaps a good source for a bad one. Binary mode keeps "\n" as one byte on every platform.
  // The stream is a temporary, so the file is closed and complete when the statement ends. Its
  // folder must already exist; a failed open is not reported here.
  void write(const std::string& relative, const std::string& text) {
    std::ofstream(root_ / "assets" / relative, std::ios::binary) << text;
  }

  std::filesystem::path root_;
  // Carries the folders into buildData and the problems back out in `errors`. The test framework
  // makes a new fixture object for each test, so no errors carry over.
  AssetContext ctx_;
};

TEST_F(DataStepRun, WritesEveryOutputFromGoodSources) {
  // ASSERT stops the test here, since looking for the outputs of a failed build would just add
  // noise; the errors are printed instead.
  ASSERT_TRUE(buildData(ctx_)) << joined(ctx_.errors);
  // Existence is all that is tested here; the contents are covered by the tests of the checks and
  // of the conversion.
  for (const char* name : {"DefaultProperties.plist", "DefaultPropertiesHD.plist",
                           "Languages.plist", "Settings.plist", "credits_en.txt"}) {
    EXPECT_TRUE(std::filesystem::exists(ctx_.outDir / name)) << name;
  }
}

TEST_F(DataStepRun, MalformedSourceFailsWithTheFileNamedAndWritesNothingForIt) {
  // The text breaks off inside a dictionary, so it fails in the parser, before any rule of
  // checkGameData can apply.
  write("data/game_data.json", R"({"Levels": {"Level01": )");
  // This file is valid JSON and fails later, in the language check: "rank" has one placeholder
  // where the English text has three. Finding both errors after one buildData call shows that the
  // step does not stop at the first bad source.
  write(
      "data/languages/ru.json",
      R"({"rank": "%i", "hold reset": "Держите %i с", "sec_variant": {"like1": "a", "like2": "b", "like10": "c"}})");
  EXPECT_FALSE(buildData(ctx_));
  EXPECT_TRUE(mentions(ctx_.errors, "game_data.json: not valid JSON"));
  EXPECT_TRUE(mentions(ctx_.errors, "ru/rank: placeholders differ"));
  EXPECT_FALSE(std::filesystem::exists(ctx_.outDir / "DefaultProperties.plist"));
  // One faulty language holds back the whole Languages.plist, although the other four tables are
  // good.
  EXPECT_FALSE(std::filesystem::exists(ctx_.outDir / "Languages.plist"));
  // The sources that are good are still built.
  EXPECT_TRUE(std::filesystem::exists(ctx_.outDir / "Settings.plist"));
}

// ---- Tile maps: a good map in the map editor's layout passes, each rule fails alone -------------

Json property(const char* name, const char* type, Json value) {
  // `type` and `value` are passed separately and not compared, so a case can build a property that
  // contradicts itself, such as type "int" with the text "1".
  return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

Json tileset(int firstGid, const char* image, int collisionType) {
  // The set holds a single tile, so its firstgid is the number that stands for that tile in the
  // layer data. The image doubles as the name. Json::array says outright that "properties" is a
  // list with one entry; cases reach the collision type as properties[0].
  return {{"columns", 1},     {"firstgid", firstGid}, {"image", image},
          {"imageheight", 40}, {"imagewidth", 40},    {"margin", 0},
          {"name", image},    {"properties", Json::array({property("collisionType", "int", collisionType)})},
          {"spacing", 0},     {"tilecount", 1},       {"tileheight", 40},
          {"tilewidth", 40}};
}

// `sublevels` layers of 5 x 2 cells, as the map editor saves them: a leaf in the middle lane
// at the top, an urchin in the first lane at the bottom.
Json editorMap(int sublevels) {
  // Layer i gets id i, the name "sublevel i" and the sublevel property i, so the three agree until
  // a case changes one of them.
  Json layers = Json::array();
  for (int i = 1; i <= sublevels; ++i) {
    // Cells run row by row from the top, five to a row, and 0 is an empty cell. Index 2 is row 0,
    // column 2 with tile 1 (the leaf); index 5 is row 1, column 0 with tile 2 (the urchin). The
    // cases below quote these positions in their messages.
    layers.push_back({{"data", {0, 0, 1, 0, 0, 2, 0, 0, 0, 0}},
                      {"height", 2},
                      {"id", i},
                      {"name", "sublevel " + std::to_string(i)},
                      {"opacity", 1},
                      {"properties", Json::array({property("sublevel", "int", i)})},
                      {"type", "tilelayer"},
                      {"visible", true},
                      {"width", 5},
                      {"x", 0},
                      {"y", 0}});
  }
  // Several fields have to move together with the layers: width and height must equal those of
  // each layer, and nextlayerid must be above the highest id, hence sublevels + 1. The numbers in
  // the layer data must be the firstgid of one of the tile sets, here 1 and 2.
  return {{"compressionlevel", -1},
          {"height", 2},
          {"infinite", false},
          {"layers", layers},
          {"nextlayerid", sublevels + 1},
          {"nextobjectid", 1},
          {"orientation", "orthogonal"},
          {"renderorder", "right-down"},
          {"tiledversion", "1.10.2"},
          {"tileheight", 64},
          {"tilesets", {tileset(1, "level_22_leaf.png", 0), tileset(2, "level_22_urchin.png", 3)}},
          {"tilewidth", 96},
          {"type", "map"},
          {"version", "1.10"},
          {"width", 5}};
}

// Stands in for the picture names of the loaded sheets. It has to list both images used by
// editorMap, or the good map would be refused.
const std::set<std::string> kFrames = {"level_22_leaf.png", "level_22_urchin.png"};

TEST(DataTileMapCheck, AcceptsTheEditorsLayout) {
  EXPECT_TRUE(checkTileMap(editorMap(1)).empty()) << joined(checkTileMap(editorMap(1)));
  // The general check is content with one layer, but the ascent needs 10 to 20 sublevels, so its
  // good map has 12.
  EXPECT_TRUE(checkLevel22TileMap(editorMap(12), kFrames).empty()) << joined(checkLevel22TileMap(editorMap(12), kFrames));
}

TEST(DataTileMapCheck, NamesEachBrokenRule) {
  struct Case {
    const char* rule;
    std::function<void(Json&)> breakIt;
    const char* expected;
  };
  // The map has a single layer, which keeps paths at layers/0, and a layer's path also carries its
  // name. Erasing index 9 removes the last of the 5 x 2 = 10 cells. The flipped tile, 2147483649,
  // is 2^31 + 1: tile 1 with the top bit set. It is reported as a number that no tile set starts
  // at.
  const Case cases[] = {
      {"not a map", [](Json& m) { m = Json::array(); }, "map: must be a dictionary"},
      {"isometric", [](Json& m) { m["orientation"] = "isometric"; }, "orientation: must be \"orthogonal\""},
      {"drawn from the bottom", [](Json& m) { m["renderorder"] = "left-up"; }, "renderorder: must be \"right-down\""},
      {"infinite", [](Json& m) { m["infinite"] = true; }, "infinite: must be false"},
      {"no version", [](Json& m) { m.erase("version"); }, "version: missing"},
      {"a tile size of 0", [](Json& m) { m["tilewidth"] = 0; }, "tilewidth: must be a whole number above 0"},
      {"a real tile size", [](Json& m) { m["tileheight"] = 32.5; }, "tileheight: must be a whole number above 0"},
      {"no layers", [](Json& m) { m["layers"] = Json::array(); }, "layers: must be a list of layers"},
      {"tilesets a dictionary", [](Json& m) { m["tilesets"] = Json::object(); }, "tilesets: must be a list"},
      {"an external tile set", [](Json& m) { m["tilesets"][0] = {{"firstgid", 1}, {"source", "sea.tsx"}}; },
       "tilesets/0/source: external tile sets are not read by the game"},
      {"a set of several tiles", [](Json& m) { m["tilesets"][1]["tilecount"] = 4; },
       "tilesets/1/tilecount: must be 1"},
      {"two sets at one gid", [](Json& m) { m["tilesets"][1]["firstgid"] = 1; },
       "tilesets/1/firstgid: another tile set starts at 1"},
      {"no collision type", [](Json& m) { m["tilesets"][0]["properties"] = Json::array(); },
       "tilesets/0/properties: needs \"collisionType\""},
      {"a negative collision type", [](Json& m) { m["tilesets"][0]["properties"][0]["value"] = -1; },
       "tilesets/0/properties: needs \"collisionType\""},
      {"a property name that is a number", [](Json& m) { m["tilesets"][0]["properties"][0]["name"] = 5; },
       "tilesets/0/properties/0: must be {\"name\": text"},
      {"a value of another type",
       [](Json& m) { m["layers"][0]["properties"][0] = property("sublevel", "int", "1"); },
       "the value of \"sublevel\" is not of type \"int\""},
      {"properties as a dictionary", [](Json& m) { m["layers"][0]["properties"] = {{"sublevel", 1}}; },
       "layers/0 (\"sublevel 1\")/properties: must be a list"},
      {"no sublevel", [](Json& m) { m["layers"][0].erase("properties"); }, "needs \"sublevel\", an int"},
      {"an object layer", [](Json& m) { m["layers"][0]["type"] = "objectgroup"; }, "must be \"tilelayer\""},
      {"a layer of another size", [](Json& m) { m["layers"][0]["width"] = 4; },
       "a layer has the map's width and height"},
      {"data short of cells", [](Json& m) { m["layers"][0]["data"].erase(9); }, "10 cells expected, 9 given"},
      {"data compressed", [](Json& m) {
         // Compressed layers hold one text where a list of cells is expected. The message tells
         // the map's author how to save it instead of complaining about a type.
         m["layers"][0]["data"] = "eJxjYAAAAAQAAQ==";
         m["layers"][0]["encoding"] = "base64";
       },
       "save the layer data as CSV"},
      {"a flipped tile", [](Json& m) { m["layers"][0]["data"][2] = 2147483649; },
       "data (row 0, column 2): 2147483649 is no tile set's firstgid"},
      {"a negative cell", [](Json& m) { m["layers"][0]["data"][0] = -1; },
       "data (row 0, column 0): must be a whole number of 0 or more"},
      {"two layers with one id", [](Json& m) {
         // The copy keeps id 1, and both ids are below nextlayerid, so the clash between the two
         // layers is what remains to be reported.
         m["layers"].push_back(m["layers"][0]);
         m["nextlayerid"] = 3;
       },
       "another layer has id 1"},
      {"an id past nextlayerid", [](Json& m) { m["nextlayerid"] = 1; }, "must be below the map's nextlayerid"},
      {"nothing visible", [](Json& m) { m["layers"][0]["visible"] = false; }, "no layer is visible"},
      {"visible as a text", [](Json& m) { m["layers"][0]["visible"] = "yes"; }, "visible: must be true or false"},
      {"a layer moved", [](Json& m) { m["layers"][0]["x"] = 10; }, "layers/0 (\"sublevel 1\")/x: must be 0"},
      {"wrong types everywhere", [](Json& m) {
         // Several entries are spoiled at once and the number 42 is added as the third tile set.
         // Finding the message for index 2 shows that the check gets past the broken set at index
         // 0 and goes on to the end of the list.
         m["layers"][0] = {{"id", "one"}, {"name", 3}, {"data", {"a", nullptr}}, {"properties", "x"}};
         m["tilesets"][0] = {{"firstgid", "1"}, {"image", 7}, {"properties", {1, 2}}};
         m["tilesets"].push_back(42);
       },
       "tilesets/2: must be a dictionary"},
  };
  for (const Case& c : cases) {
    Json map = editorMap(1);
    c.breakIt(map);
    Problems problems;
    // Not throwing is demanded of every case, since a break may leave values of the wrong type or
    // no dictionary at all.
    EXPECT_NO_THROW(problems = checkTileMap(map)) << c.rule;
    EXPECT_TRUE(mentions(problems, c.expected)) << c.rule << "\n" << joined(problems);
  }
}

TEST(DataTileMapCheck, TheAscentsMapHasItsSublevelsLanesTypesAndPictures) {
  struct Case {
    const char* rule;
    std::function<void(Json&)> breakIt;
    const char* expected;
  };
  // The cases start from 10 sublevels, the smallest number allowed, so erasing or hiding one layer
  // leaves 9 and breaks the rule; 21 is one past the upper limit. The message for "art/rock.png"
  // names "rock.png": the folder is left out when the picture is looked up among the frames.
  const Case cases[] = {
      {"nine sublevels", [](Json& m) { m["layers"].erase(0); }, "9 sublevels with a visible layer; the ascent needs 10 to 20"},
      {"a hidden sublevel counts for none", [](Json& m) { m["layers"][3]["visible"] = false; }, "9 sublevels"},
      {"twenty-one sublevels", [](Json& m) { m = editorMap(21); }, "21 sublevels"},
      {"an unknown collision type", [](Json& m) { m["tilesets"][1]["properties"][0]["value"] = 6; },
       "tilesets/1/properties: collisionType 6 is none the ascent knows"},
      {"a picture no sheet has", [](Json& m) { m["tilesets"][0]["image"] = "art/rock.png"; },
       "tilesets/0/image: \"rock.png\" is no frame of the sheets the ascent loads"},
      {"four columns: no tile on a lane", [](Json& m) {
         // Layers, data and map all go to four columns and 4 x 2 = 8 cells, so the size rules
         // still hold and the lane rule is the one broken. The middle of column 2 lies at 2.5 / 4
         // = 0.625 of the width, while five equal lanes have their centres at 0.1, 0.3, 0.5, 0.7
         // and 0.9.
         for (Json& layer : m["layers"]) {
           layer["width"] = 4;
           layer["data"] = {0, 0, 1, 0, 0, 0, 0, 0};
         }
         m["width"] = 4;
       },
       "data (row 0, column 2): not on a lane centre"},
  };
  for (const Case& c : cases) {
    Json map = editorMap(10);
    c.breakIt(map);
    const Problems problems = checkLevel22TileMap(map, kFrames);
    EXPECT_TRUE(mentions(problems, c.expected)) << c.rule << "\n" << joined(problems);
  }
  // Fifteen columns, three a lane: the middle column of each lane is its centre.
  Json wide = editorMap(10);
  wide["width"] = 15;
  // Each layer shrinks to one row of 15 cells, and the map's own width and height are changed to
  // match. The tiles stand in columns 1, 4, 7, 10 and 13, that is 3 * lane + 1 for lanes 0 to 4.
  for (Json& layer : wide["layers"]) {
    layer["width"] = 15;
    layer["height"] = 1;
    layer["data"] = {0, 1, 0, 0, 2, 0, 0, 1, 0, 0, 2, 0, 0, 1, 0};
  }
  wide["height"] = 1;
  EXPECT_TRUE(checkLevel22TileMap(wide, kFrames).empty()) << joined(checkLevel22TileMap(wide, kFrames));
  // Column 0 belongs to the first lane, but that lane's centre is column 1. Being inside a lane is
  // thus not enough.
  wide["layers"][0]["data"][0] = 1;
  EXPECT_TRUE(mentions(checkLevel22TileMap(wide, kFrames), "(row 0, column 0): not on a lane centre"));
}

// The maze's map: 5 grids of 11 x 6 cells of 40 x 44 points, a candy in the top left cell of
// each, as the map editor saves them.
Json mazeMap() {
  // Five grids are the fewest the maze accepts, so a case that removes or hides one breaks the
  // count.
  Json layers = Json::array();
  for (int i = 1; i <= 5; ++i) {
    Json data = Json::array();
    // 11 x 6 gives 66 cells. The candy at index 0 is the one candy of its grid, so overwriting
    // that cell leaves the grid with none, and it keeps clear of the cells where the frog starts.
    for (int k = 0; k < 66; ++k) data.push_back(k == 0 ? 1 : 0);
    layers.push_back({{"data", data},
                      {"height", 6},
                      {"id", i},
                      {"name", "maze " + std::to_string(i)},
                      {"opacity", 1},
                      {"properties", Json::array({property("sublevel", "int", i)})},
                      {"type", "tilelayer"},
                      {"visible", true},
                      {"width", 11},
                      {"x", 0},
                      {"y", 0}});
  }
  // The fields that do not depend on the grid come from editorMap; the rest is replaced as a set,
  // with nextlayerid above the last id, 5. The cell size is close to the limits: 11 x 40 = 440
  // points fit the phone's 480, while the case with 44 gives 484. In height 6 x 44 = 264 passes
  // and the case with 46, 276 points, is refused.
  Json map = editorMap(1);
  map["layers"] = layers;
  map["nextlayerid"] = 6;
  map["width"] = 11;
  map["height"] = 6;
  map["tilewidth"] = 40;
  map["tileheight"] = 44;
  map["tilesets"] = {tileset(1, "level_24_candy_1.png", 1), tileset(2, "level_24_urchin.png", 2)};
  return map;
}

// Lists both pictures that mazeMap uses, for the same reason as kFrames.
const std::set<std::string> kMazeFrames = {"level_24_candy_1.png", "level_24_urchin.png"};

TEST(DataTileMapCheck, TheMazesMapHasItsGridsTypesPicturesCandiesAndRoom) {
  EXPECT_TRUE(checkLevel24TileMap(mazeMap(), kMazeFrames).empty()) << joined(checkLevel24TileMap(mazeMap(), kMazeFrames));
  // A cell of a layer's data, top row first: the frog starts in column 5 of row 1 (a tablet)
  // and of row 2 (a phone).
  const auto cell = [](Json& m, int layer, int column, int row) -> Json& {
    // Row 1, column 5 is index 1 * 11 + 5 = 16. The return type has to be a reference: the cases
    // assign to the result, and a copy would leave the map unchanged.
    return m["layers"][layer]["data"][row * 11 + column];
  };
  struct Case {
    const char* rule;
    std::function<void(Json&)> breakIt;
    const char* expected;
  };
  const Case cases[] = {
      {"four grids", [](Json& m) { m["layers"].erase(4); }, "4 sublevels with a visible layer; the maze needs 5 to 15"},
      {"a hidden grid counts for none", [](Json& m) { m["layers"][4]["visible"] = false; }, "4 sublevels"},
      {"sixteen grids",
       [](Json& m) {
         // Grids 6 to 16 are copies of the first one and bring the count to 16, one above the
         // limit. Each copy needs its own id to be a valid layer and its own sublevel value to
         // count as a further grid; without the latter it would be an alternative of the first.
         for (int n = 6; n <= 16; ++n) {
           Json layer = m["layers"][0];
           layer["id"] = n;
           layer["properties"][0]["value"] = n;
           m["layers"].push_back(layer);
         }
         m["nextlayerid"] = 17;
       },
       "16 sublevels"},
      {"a grid without a candy", [&](Json& m) { cell(m, 2, 0, 0) = 2; }, "layers/2 (\"maze 3\"): holds no candy"},
      {"an alternative without a candy",
       [](Json& m) {
         // A second layer with the same sublevel value is an alternative for that grid. This copy
         // keeps sublevel 2 and the name "maze 2", takes the free id 6 and loses its candy. The
         // original still has one, so the case shows that the candy rule holds for each layer and
         // not for the sublevel as a whole.
         Json other = m["layers"][1];
         other["id"] = 6;
         other["data"][0] = 0;
         m["layers"].push_back(other);
         m["nextlayerid"] = 7;
       },
       "layers/5 (\"maze 2\"): holds no candy"},
      {"the frog starts on an urchin (a tablet)", [&](Json& m) { cell(m, 0, 5, 1) = 2; },
       "layers/0 (\"maze 1\")/data (row 1, column 5): the frog starts here"},
      {"the frog starts on a candy (a phone)", [&](Json& m) { cell(m, 0, 5, 2) = 1; }, "(row 2, column 5): the frog starts"},
      {"an alternative of the first grid on the frog",
       [&](Json& m) {
         // The copy becomes layers/5, so the urchin can be placed through cell() only after
         // push_back. The original first grid stays good, which shows that an alternative of the
         // starting grid must also keep the frog's cell free.
         Json other = m["layers"][0];
         other["id"] = 6;
         m["layers"].push_back(other);
         m["nextlayerid"] = 7;
         cell(m, 5, 5, 2) = 2;
       },
       "layers/5 (\"maze 1\")/data (row 2, column 5): the frog starts here"},
      {"an unknown collision type", [](Json& m) { m["tilesets"][1]["properties"][0]["value"] = 4; },
       "tilesets/1/properties: collisionType 4 is none the maze knows"},
      {"a picture the sheet lacks", [](Json& m) { m["tilesets"][1]["image"] = "rock.png"; },
       "tilesets/1/image: \"rock.png\" is no frame of level_24"},
      {"too wide for the phone", [](Json& m) { m["tilewidth"] = 44; }, "width: the grid is wider than the phone's 480 points"},
      {"under the clock and the buttons", [](Json& m) { m["tileheight"] = 46; }, "height: the grid reaches under the heads-up"},
      {"and what every map needs", [](Json& m) { m["infinite"] = true; }, "infinite: must be false"},
  };
  for (const Case& c : cases) {
    Json map = mazeMap();
    c.breakIt(map);
    const Problems problems = checkLevel24TileMap(map, kMazeFrames);
    EXPECT_TRUE(mentions(problems, c.expected)) << c.rule << "\n" << joined(problems);
  }
  // These inputs lack even the outline of a map: null, a list, a number as the layers, texts as
  // flags and sizes. The maze's own rules read deep into layers and tile sets, so they too must
  // cope with whatever the general rules have already refused.
  for (const char* broken : {"null", "[]", R"({"layers": 3, "tilesets": [7]})",
                             R"({"layers": [{"visible": "yes", "properties": "x", "data": 3}], "tilewidth": "40"})"}) {
    Problems problems;
    EXPECT_NO_THROW(problems = checkLevel24TileMap(Json::parse(broken), kMazeFrames)) << broken;
    EXPECT_FALSE(problems.empty()) << broken;
  }
}

// Tile maps among the level files are checked before they are copied; text grids are copied.
TEST_F(DataStepRun, ABrokenTileMapFailsTheBuildNamingItAndIsNotCopied) {
  // SetUp makes no "levels" folder, and the test of good sources passes without it, so the folder
  // is optional for the step.
  std::filesystem::create_directories(root_ / "assets" / "levels");
  // The file name selects the ascent's rules: besides the general fault in the orientation, the
  // empty layer list is reported as 0 sublevels. Both errors carry the file name in front.
  write("levels/level22tiles.json", R"({"type": "map", "orientation": "isometric", "layers": []})");
  // A tile map with no rules of its own still goes through the general check, here failing on the
  // type of its layer.
  write("levels/other_tiles.json", R"({"type": "map", "layers": [{"type": "imagelayer"}]})");
  write("levels/level_grids.txt", "1 2 3\n");
  EXPECT_FALSE(buildData(ctx_));
  EXPECT_TRUE(mentions(ctx_.errors, "level22tiles.json: orientation: must be \"orthogonal\""));
  EXPECT_TRUE(mentions(ctx_.errors, "level22tiles.json: layers: 0 sublevels"));
  EXPECT_TRUE(mentions(ctx_.errors, "other_tiles.json: layers/0/type: must be \"tilelayer\""));
  EXPECT_FALSE(std::filesystem::exists(ctx_.outDir / "level22tiles.json"));
  EXPECT_FALSE(std::filesystem::exists(ctx_.outDir / "other_tiles.json"));
  // The text file is copied although the build as a whole returns false, so one bad map holds back
  // itself and not its neighbours.
  EXPECT_TRUE(std::filesystem::exists(ctx_.outDir / "level_grids.txt"));
}

TEST_F(DataStepRun, TheMazesMapGetsItsOwnRules) {
  std::filesystem::create_directories(root_ / "assets" / "levels");
  Json map = mazeMap();
  // Four grids are fine for the general check, so this map can fail just by the maze's rules,
  // which shows that the name level24tiles.json leads to them.
  map["layers"].erase(4);
  write("levels/level24tiles.json", map.dump());
  EXPECT_FALSE(buildData(ctx_));
  EXPECT_TRUE(mentions(ctx_.errors, "level24tiles.json: layers: 4 sublevels with a visible layer; the maze needs 5 to 15"))
      << joined(ctx_.errors);
  EXPECT_FALSE(std::filesystem::exists(ctx_.outDir / "level24tiles.json"));
}

}  // namespace
}  // namespace bsk::assets
