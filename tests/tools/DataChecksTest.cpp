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

bool mentions(const Problems& problems, const std::string& text) {
  for (const std::string& p : problems) {
    if (p.find(text) != std::string::npos) return true;
  }
  return false;
}

std::string joined(const Problems& problems) {
  std::string all;
  for (const std::string& p : problems) all += p + "\n";
  return all;
}

TEST(DataFormatConversions, ListsConversionsInOrderAsWritten) {
  struct Case {
    const char* text;
    std::vector<std::string> expected;
  };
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
  for (const Case& c : cases) EXPECT_EQ(formatConversions(c.text), c.expected) << c.text;
}

TEST(DataDates, AcceptOnlyTheGameDataPatternWithFieldsInRange) {
  struct Case {
    const char* text;
    bool valid;
  };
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

TEST(DataGameDataCheck, AcceptsAGoodSource) {
  const Problems problems = checkGameData(goodGameData());
  EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(DataGameDataCheck, NamesEachBrokenRule) {
  struct Case {
    const char* rule;
    std::function<void(Json&)> breakIt;
    const char* expected;
  };
  const Case cases[] = {
      {"thresholds fall",
       [](Json& d) {
         d["Levels"]["Level01"]["StarsScores"] = {10, 30, 20};
       },
       "Levels/Level01/StarsScores: thresholds must be positive and strictly ascending"},
      {"threshold is a real",
       [](Json& d) {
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
         d["Levels"]["Level10"]["Limited"] = {{"begin", "01.12.2026, 00:00:00"}};
       },
       "Levels/Level10/Limited/end"},
      {"missing title", [](Json& d) { d["Levels"]["Level01"].erase("Title"); },
       "Levels/Level01/Title: missing"},
      {"level key pattern", [](Json& d) { d["Levels"]["Level1"] = d["Levels"]["Level10"]; },
       "Levels/Level1: level keys are"},
  };
  for (const Case& c : cases) {
    Json data = goodGameData();
    c.breakIt(data);
    const Problems problems = checkGameData(data);
    EXPECT_TRUE(mentions(problems, c.expected)) << c.rule << "\n" << joined(problems);
  }
}

TEST(DataGameDataCheck, WrongTypesAnywhereAreReportedNotThrown) {
  const Json odd = Json::parse(R"({
    "Levels": {"Level01": 5, "Level02": {"Title": 1, "HiddenItem": "yes", "StarsScores": "1,2",
                                          "TrickBadge": [], "AccumCountBadges": {"BadgeID": "x"},
                                          "Limited": "always"}},
    "Badges": [1, {"ID": 2}],
    "Ranks": ["x", {"Experience": "high"}],
    "SelectScreenItemsSequence": [7, {"Type": 3, "Tag": "one", "StarsCountForUnlock": "x"}]
  })");
  Problems problems;
  EXPECT_NO_THROW(problems = checkGameData(odd));
  EXPECT_TRUE(mentions(problems, "Levels/Level01: must be a dictionary"));
  EXPECT_TRUE(mentions(problems, "Levels/Level02/HiddenItem: must be a boolean"));
  EXPECT_TRUE(mentions(problems, "SelectScreenItemsSequence/1/Tag: must be an integer"));
  EXPECT_NO_THROW(problems = checkGameData(Json::parse(R"({"Levels": [], "Badges": {}})")));
  EXPECT_TRUE(mentions(problems, "Levels: must be a dictionary"));
  EXPECT_NO_THROW(problems = checkLanguages(
                      Json::parse(R"({"en": {"a": 1, "b": {"like1": 2}}, "ru": []})"), "en"));
  EXPECT_FALSE(problems.empty());
}

Json goodLanguages() {
  return Json::parse(R"({
    "en": {"rank": "%@ %i: %@", "hold reset": "Hold for %i s", "sec_variant": {"like1": "second", "like2": "seconds", "like10": "seconds"}},
    "ru": {"rank": "%@ %i: %@", "hold reset": "Держите %i с", "sec_variant": {"like1": "секунда", "like2": "секунды", "like10": "секунд"}}
  })");
}

TEST(DataLanguagesCheck, AcceptsMatchingTables) {
  const Problems problems = checkLanguages(goodLanguages(), "en");
  EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(DataLanguagesCheck, NamesEachBrokenRule) {
  struct Case {
    const char* rule;
    std::function<void(Json&)> breakIt;
    const char* expected;
  };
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
    Json tables = goodLanguages();
    c.breakIt(tables);
    const Problems problems = checkLanguages(tables, "en");
    EXPECT_TRUE(mentions(problems, c.expected)) << c.rule << "\n" << joined(problems);
  }
}

TEST(DataSettingsCheck, SecretsStayEmptyAndAddressesAreHttps) {
  const Json good =
      Json::parse(R"({"AnalyticsKey": "", "StoreAppID": 0, "AttributionPhone": [0, 0, 0, 0],
                                    "AdNetworkHost": "", "WebSiteURL": "https://brisklet.invalid/"})");
  EXPECT_TRUE(checkSettings(good).empty()) << joined(checkSettings(good));

  struct Case {
    const char* key;
    Json value;
  };
  const Case filled[] = {
      {"AnalyticsKey", "ABCDEFGHIJ0123456789"}, {"CrossPromotionSecret", "00ff"},
      {"CrossPromotionToken", "00ff"},          {"StoreAppID", 123456},
      {"AttributionPhone", {0, 7, 0, 0}},       {"AdNetworkHost", "ads.example"},
  };
  for (const Case& c : filled) {
    Json settings = good;
    settings[c.key] = c.value;
    EXPECT_TRUE(mentions(checkSettings(settings), std::string(c.key) + ": service identifiers"))
        << c.key;
  }
  Json plain = good;
  plain["WebSiteURL"] = "http://brisklet.invalid/";
  EXPECT_TRUE(mentions(checkSettings(plain), "WebSiteURL: must be an https address"));
}

TEST(DataCreditsCheck, NeedsTheVersionMarkAndWellFormedPictureLines) {
  EXPECT_TRUE(
      checkCredits("Brisklet\nVersion <*version*>\n<*logo.png|https://x.invalid/*>\n<*frog.png*>\n"
                   "<*not a picture line\n")
          .empty());
  EXPECT_TRUE(mentions(checkCredits("Brisklet\n"), "has no <*version*> mark"));
  EXPECT_TRUE(mentions(checkCredits("<*version*>\n<*logo.png|http://x.invalid/*>"),
                       "credits line 2: a picture's link must be an https address"));
  EXPECT_TRUE(
      mentions(checkCredits("<*version*>\n<*../logo.png*>"), "credits line 2: a picture line"));
  EXPECT_TRUE(
      mentions(checkCredits("<*version*>\n<*logo.jpg*>"), "credits line 2: a picture line"));
  EXPECT_TRUE(mentions(checkCredits("<*version*>\n\xC3("), "is not valid UTF-8"));
}

TEST(DataPlistConversion, KeepsOrderAndTypesAndLeavesReviewNotesOut) {
  const Json source = Json::parse(
      R"({"b": 1, "_why": "for people", "a": 2.0, "c": [true, "x"], "d": {"_note": 1, "e": 3}})");
  const engine::plist::Value v = toPlistValue(source);
  ASSERT_TRUE(v.isDictionary());
  EXPECT_EQ(v.asDictionary().keys(), (std::vector<std::string>{"b", "a", "c", "d"}));
  EXPECT_TRUE(v["b"].isInteger());
  EXPECT_TRUE(v["a"].isReal());
  EXPECT_TRUE(v["c"][0].isBoolean());
  EXPECT_EQ(v["c"][1].asString(), "x");
  EXPECT_EQ(v["d"].asDictionary().keys(), (std::vector<std::string>{"e"}));
}

// The step run on a small source folder of its own.
// A small maze map as the map editor writes it: 5 grids of 11 x 6 cells, a candy in the top
// left cell of each.
Json goodMazeMap() {
  Json map = Json::parse(R"({
    "compressionlevel": -1, "height": 6, "infinite": false, "nextlayerid": 6, "nextobjectid": 1,
    "orientation": "orthogonal", "renderorder": "right-down", "tiledversion": "1.10.2",
    "tileheight": 44, "tilewidth": 40, "type": "map", "version": "1.10", "width": 11,
    "tilesets": [
      {"columns": 1, "firstgid": 1, "image": "art/candy.png", "imageheight": 44, "imagewidth": 40,
       "margin": 0, "name": "candy", "spacing": 0, "tilecount": 1, "tileheight": 44, "tilewidth": 40,
       "properties": [{"name": "collisionType", "type": "int", "value": 1}]},
      {"columns": 1, "firstgid": 2, "image": "urchin.png", "imageheight": 44, "imagewidth": 40,
       "margin": 0, "name": "urchin", "spacing": 0, "tilecount": 1, "tileheight": 44, "tilewidth": 40,
       "properties": [{"name": "collisionType", "type": "int", "value": 2}]}
    ],
    "layers": []
  })");
  for (int n = 1; n <= 5; ++n) {
    Json data = Json::array();
    for (int k = 0; k < 66; ++k) data.push_back(k == 0 ? 1 : 0);
    map["layers"].push_back({{"data", data},
                             {"height", 6},
                             {"id", n},
                             {"name", "maze " + std::to_string(n)},
                             {"opacity", 1},
                             {"properties", Json::parse(R"([{"name": "sublevel", "type": "int", "value": )" +
                                                        std::to_string(n) + "}]")},
                             {"type", "tilelayer"},
                             {"visible", true},
                             {"width", 11},
                             {"x", 0},
                             {"y", 0}});
  }
  return map;
}

const std::set<std::string> kMazeFrames = {"candy.png", "urchin.png"};

TEST(DataLevel24TilesCheck, AcceptsAGoodMap) {
  const Problems problems = checkLevel24Tiles(goodMazeMap(), kMazeFrames);
  EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(DataLevel24TilesCheck, NamesEachBrokenRule) {
  // Cells of a layer's data, top row first: the frog starts in column 5 of rows 1 and 2 (on
  // a tablet and on a phone).
  const auto cell = [](Json& d, int layer, int column, int row) -> Json& {
    return d["layers"][layer]["data"][row * 11 + column];
  };
  struct Case {
    const char* rule;
    std::function<void(Json&)> breakIt;
    const char* expected;
  };
  const Case cases[] = {
      {"four grids", [](Json& d) { d["layers"].erase(4); }, "make 4 grids, not 5 to 15"},
      {"an invisible layer is no grid", [](Json& d) { d["layers"][4]["visible"] = false; }, "make 4 grids"},
      {"sixteen grids",
       [](Json& d) {
         for (int n = 6; n <= 16; ++n) {
           Json layer = d["layers"][0];
           layer["id"] = n;
           layer["properties"][0]["value"] = n;
           d["layers"].push_back(layer);
         }
         d["nextlayerid"] = 17;
       },
       "make 16 grids"},
      {"a grid without a candy", [&](Json& d) { cell(d, 2, 0, 0) = 2; }, "layers/2 (maze 3): holds no candy"},
      {"the frog starts on an urchin (tablet)", [&](Json& d) { cell(d, 0, 5, 1) = 2; },
       "the frog starts in column 5, row 1"},
      {"the frog starts on a candy (phone)", [&](Json& d) { cell(d, 0, 5, 2) = 1; },
       "the frog starts in column 5, row 2"},
      {"an unknown collision type", [](Json& d) { d["tilesets"][1]["properties"][0]["value"] = 4; },
       "tilesets/1/collisionType: must be 0 (scenery)"},
      {"collision type written as a text",
       [](Json& d) { d["tilesets"][1]["properties"][0] = {{"name", "collisionType"}, {"type", "string"}, {"value", "2"}}; },
       "tilesets/1/collisionType: must be an int property"},
      {"no collision type", [](Json& d) { d["tilesets"][0]["properties"] = Json::array(); },
       "tilesets/0: has no property \"collisionType\""},
      {"properties as a plain dictionary", [](Json& d) { d["tilesets"][0]["properties"] = {{"collisionType", 1}}; },
       "tilesets/0/properties: must be a list of {name, type, value}"},
      {"a picture the sheet lacks", [](Json& d) { d["tilesets"][1]["image"] = "tiles/rock.png"; },
       "\"rock.png\" is no frame of level_24"},
      {"a tile set of several tiles", [](Json& d) { d["tilesets"][1]["tilecount"] = 4; },
       "tilesets/1/tilecount: must be 1"},
      {"two tile sets share a first id", [](Json& d) { d["tilesets"][1]["firstgid"] = 1; },
       "tilesets/1/firstgid: is used twice"},
      {"a cell names no tile set", [&](Json& d) { cell(d, 3, 10, 5) = 3; }, "layers/3 (maze 4)/data/65"},
      {"short data", [](Json& d) { d["layers"][1]["data"].erase(0); }, "layers/1 (maze 2)/data: must hold width x height"},
      {"a layer of another size", [](Json& d) { d["layers"][1]["width"] = 10; }, "must be as wide and as high as the map"},
      {"no sublevel", [](Json& d) { d["layers"][0]["properties"] = Json::array(); }, "has no property \"sublevel\""},
      {"an object layer", [](Json& d) { d["layers"][0]["type"] = "objectgroup"; }, "layers/0 (maze 1)/type"},
      {"two layers share an id", [](Json& d) { d["layers"][1]["id"] = 1; }, "layers/1 (maze 2)/id: is used twice"},
      {"an id the editor would give again", [](Json& d) { d["nextlayerid"] = 5; }, "must be below the map's nextlayerid"},
      {"too wide for the phone", [](Json& d) { d["tilewidth"] = 44; }, "is wider than the phone's 480 points"},
      {"under the clock and the buttons", [](Json& d) { d["tileheight"] = 46; }, "reaches under the heads-up display"},
      {"an infinite map", [](Json& d) { d["infinite"] = true; }, "infinite: must be false"},
      {"isometric", [](Json& d) { d["orientation"] = "isometric"; }, "orientation: must be \"orthogonal\""},
      {"no editor version", [](Json& d) { d.erase("tiledversion"); }, "map/tiledversion: missing"},
  };
  for (const Case& c : cases) {
    Json map = goodMazeMap();
    c.breakIt(map);
    const Problems problems = checkLevel24Tiles(map, kMazeFrames);
    EXPECT_TRUE(mentions(problems, c.expected)) << c.rule << "\n" << joined(problems);
  }
  for (const Json& broken : {Json(), Json::array(), Json::parse(R"({"layers": 3, "tilesets": [7]})")})
    EXPECT_FALSE(checkLevel24Tiles(broken, kMazeFrames).empty()) << broken.dump();
}

class DataStepRun : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("bsk_data_step_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "assets" / "data" / "languages");
    std::filesystem::create_directories(root_ / "assets" / "text");
    write("data/game_data.json", goodGameData().dump());
    for (const char* code : {"en", "ru", "uk", "ja", "zh-Hant"}) {
      write(std::string("data/languages/") + code + ".json", goodLanguages()["en"].dump());
    }
    write("data/settings.json", R"({"AnalyticsKey": ""})");
    write("text/credits_en.txt", "Version <*version*>\n");
    ctx_.sourceDir = root_ / "assets";
    ctx_.outDir = root_ / "resources";
    std::filesystem::create_directories(ctx_.outDir);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  void write(const std::string& relative, const std::string& text) {
    std::ofstream(root_ / "assets" / relative, std::ios::binary) << text;
  }

  std::filesystem::path root_;
  AssetContext ctx_;
};

TEST_F(DataStepRun, WritesEveryOutputFromGoodSources) {
  ASSERT_TRUE(buildData(ctx_)) << joined(ctx_.errors);
  for (const char* name : {"DefaultProperties.plist", "DefaultPropertiesHD.plist",
                           "Languages.plist", "Settings.plist", "credits_en.txt"}) {
    EXPECT_TRUE(std::filesystem::exists(ctx_.outDir / name)) << name;
  }
}

TEST_F(DataStepRun, MalformedSourceFailsWithTheFileNamedAndWritesNothingForIt) {
  write("data/game_data.json", R"({"Levels": {"Level01": )");
  write(
      "data/languages/ru.json",
      R"({"rank": "%i", "hold reset": "Держите %i с", "sec_variant": {"like1": "a", "like2": "b", "like10": "c"}})");
  EXPECT_FALSE(buildData(ctx_));
  EXPECT_TRUE(mentions(ctx_.errors, "game_data.json: not valid JSON"));
  EXPECT_TRUE(mentions(ctx_.errors, "ru/rank: placeholders differ"));
  EXPECT_FALSE(std::filesystem::exists(ctx_.outDir / "DefaultProperties.plist"));
  EXPECT_FALSE(std::filesystem::exists(ctx_.outDir / "Languages.plist"));
  // The sources that are good are still built.
  EXPECT_TRUE(std::filesystem::exists(ctx_.outDir / "Settings.plist"));
}

TEST_F(DataStepRun, ABrokenMazeMapFailsTheBuildAndIsNotCopiedWhileOtherLevelFilesAre) {
  std::filesystem::create_directories(root_ / "assets" / "levels");
  write("levels/level24tiles.json", R"({"type": "map", "layers": []})");
  write("levels/level17_grids.txt", "1 2\n");
  EXPECT_FALSE(buildData(ctx_));
  EXPECT_TRUE(mentions(ctx_.errors, "level24tiles.json: layers: must be a non-empty list")) << joined(ctx_.errors);
  EXPECT_FALSE(std::filesystem::exists(ctx_.outDir / "level24tiles.json"));
  EXPECT_TRUE(std::filesystem::exists(ctx_.outDir / "level17_grids.txt"));
}

}  // namespace
}  // namespace bsk::assets
