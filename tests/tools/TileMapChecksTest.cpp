// The tile-map checks of the level files: a good map in the map editor's layout passes, and
// each rule is shown failing on a map that breaks only it.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "tools/assets/DataChecks.h"

namespace bsk::assets {
namespace {

// Looks for a fragment in each message, so a test can give just the telling part. Further problems
// in the list do not matter.
bool mentions(const Problems& problems, const std::string& text) {
  for (const std::string& p : problems) {
    if (p.find(text) != std::string::npos) return true;
  }
  return false;
}

// One problem a line, for the text shown when an expectation fails.
std::string joined(const Problems& problems) {
  std::string all;
  for (const std::string& p : problems) all += p + "\n";
  return all;
}

// The value is not compared with the type, which lets a case below build an "int" holding the text
// "1".
Json property(const char* name, const char* type, Json value) {
  return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

// A set of a single 40 x 40 tile, so firstGid is the one cell value that stands for it.
// "collisionType" is its only property, which is why the cases reach it as properties/0.
Json tileset(int firstGid, const char* image, int collisionType) {
  return {{"columns", 1},     {"firstgid", firstGid}, {"image", std::string("tiles/") + image},
          {"imageheight", 40}, {"imagewidth", 40},    {"margin", 0},
          {"name", image},    {"properties", Json::array({property("collisionType", "int", collisionType)})},
          {"spacing", 0},     {"tilecount", 1},       {"tileheight", 40},
          {"tilewidth", 40}};
}

// `sublevels` layers of 5 x 2 cells, as the map editor saves them: a leaf in the middle lane
// at the top, an urchin in the first lane at the bottom.
Json editorMap(int sublevels) {
  Json layers = Json::array();
  for (int i = 1; i <= sublevels; ++i) {
    // Cells run row by row, five to a row: index 2 is row 0, column 2 with gid 1, the leaf; index
    // 5 is row 1, column 0 with gid 2, the urchin.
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
  // Layer ids run from 1 to `sublevels`, so nextlayerid is one more, and width and height repeat
  // those of the layers. A case that changes one of these must change its partner too, unless the
  // mismatch is what it tests.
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

// Bare file names, without the "tiles/" folder that the tile sets put before them.
const std::set<std::string> kFrames = {"level_22_leaf.png", "level_22_urchin.png"};

// One sublevel is enough for the general check, but the ascent's own check wants 10 to 20, hence
// the 12.
TEST(DataTileMapCheck, AcceptsTheEditorsLayout) {
  EXPECT_TRUE(checkTileMap(editorMap(1)).empty()) << joined(checkTileMap(editorMap(1)));
  EXPECT_TRUE(checkLevel22TileMap(editorMap(12), kFrames).empty()) << joined(checkLevel22TileMap(editorMap(12), kFrames));
}

TEST(DataTileMapCheck, NamesEachBrokenRule) {
  // `rule` labels a failure, `breakIt` edits a good map in place, and `expected` is a fragment
  // that one of the reported problems must contain.
  struct Case {
    const char* rule;
    std::function<void(Json&)> breakIt;
    const char* expected;
  };
  // Most paths in the expected texts count from 0, so "tilesets/1" is the urchin's set. The
  // flipped tile's 2147483649 is 2^31 + 1, gid 1 with the top bit set, which equals no firstgid.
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
         // The data becomes a text instead of a list of cells, so the expected message asks for
         // another way of saving and does not count cells.
         m["layers"][0]["data"] = "eJxjYAAAAAQAAQ==";
         m["layers"][0]["encoding"] = "base64";
       },
       "save the layer data as CSV"},
      {"a flipped tile", [](Json& m) { m["layers"][0]["data"][2] = 2147483649; },
       "data (row 0, column 2): 2147483649 is no tile set's firstgid"},
      {"a negative cell", [](Json& m) { m["layers"][0]["data"][0] = -1; },
       "data (row 0, column 0): must be a whole number of 0 or more"},
      {"two layers with one id", [](Json& m) {
         // The copy keeps id 1. Raising nextlayerid to 3, as two layers would have left it, keeps
         // the repeated id as the point of the case.
         m["layers"].push_back(m["layers"][0]);
         m["nextlayerid"] = 3;
       },
       "another layer has id 1"},
      {"an id past nextlayerid", [](Json& m) { m["nextlayerid"] = 1; }, "must be below the map's nextlayerid"},
      {"nothing visible", [](Json& m) { m["layers"][0]["visible"] = false; }, "no layer is visible"},
      {"visible as a text", [](Json& m) { m["layers"][0]["visible"] = "yes"; }, "visible: must be true or false"},
      {"a layer moved", [](Json& m) { m["layers"][0]["x"] = 10; }, "layers/0 (\"sublevel 1\")/x: must be 0"},
      {"wrong types everywhere", [](Json& m) {
         // Several values get the wrong type at once. The good map has two tile sets, so the
         // pushed 42 is number 2, and finding it named proves that the check went on past the
         // broken ones before it.
         m["layers"][0] = {{"id", "one"}, {"name", 3}, {"data", {"a", nullptr}}, {"properties", "x"}};
         m["tilesets"][0] = {{"firstgid", "1"}, {"image", 7}, {"properties", {1, 2}}};
         m["tilesets"].push_back(42);
       },
       "tilesets/2: must be a dictionary"},
  };
  for (const Case& c : cases) {
    // A fresh map for each case, so that one breakage does not carry over into the next.
    Json map = editorMap(1);
    c.breakIt(map);
    Problems problems;
    // Malformed input must be reported as a problem, not thrown. After a throw the list stays
    // empty, so the next expectation fails as well.
    EXPECT_NO_THROW(problems = checkTileMap(map)) << c.rule;
    EXPECT_TRUE(mentions(problems, c.expected)) << c.rule << "\n" << joined(problems);
  }
}

// These rules belong to the ascent alone: the number of visible sublevels, known collision types,
// pictures found in kFrames, and tiles on lane centres.
TEST(DataTileMapCheck, TheAscentsMapHasItsSublevelsLanesTypesAndPictures) {
  struct Case {
    const char* rule;
    std::function<void(Json&)> breakIt;
    const char* expected;
  };
  // The cases start from ten sublevels, the fewest allowed, so erasing or hiding a single one
  // already gives 9. The picture case expects "rock.png" for "art/rock.png", as the message names
  // the file without its folder.
  const Case cases[] = {
      {"nine sublevels", [](Json& m) { m["layers"].erase(0); }, "9 sublevels with a visible layer; the ascent needs 10 to 20"},
      {"a hidden sublevel counts for none", [](Json& m) { m["layers"][3]["visible"] = false; }, "9 sublevels"},
      {"twenty-one sublevels", [](Json& m) { m = editorMap(21); }, "21 sublevels"},
      {"an unknown collision type", [](Json& m) { m["tilesets"][1]["properties"][0]["value"] = 6; },
       "tilesets/1/properties: collisionType 6 is none the ascent knows"},
      {"a picture no sheet has", [](Json& m) { m["tilesets"][0]["image"] = "art/rock.png"; },
       "tilesets/0/image: \"rock.png\" is no frame of the sheets the ascent loads"},
      {"four columns: no tile on a lane", [](Json& m) {
         // Each layer shrinks to 4 x 2 with eight cells, its leaf still at row 0, column 2. The
         // sizes agree, so the tile's place is what breaks the rule.
         for (Json& layer : m["layers"]) {
           layer["width"] = 4;
           layer["data"] = {0, 0, 1, 0, 0, 0, 0, 0};
         }
         // The map's width has to follow the layers, or the size rule would be broken too.
         m["width"] = 4;
       },
       "data (row 0, column 2): not on a lane centre"},
  };
  for (const Case& c : cases) {
    // Ten is the lower limit, which leaves the map good until breakIt runs.
    Json map = editorMap(10);
    c.breakIt(map);
    const Problems problems = checkLevel22TileMap(map, kFrames);
    EXPECT_TRUE(mentions(problems, c.expected)) << c.rule << "\n" << joined(problems);
  }
  // Fifteen columns, three a lane: the middle column of each lane is its centre.
  Json wide = editorMap(10);
  wide["width"] = 15;
  for (Json& layer : wide["layers"]) {
    layer["width"] = 15;
    layer["height"] = 1;
    // Fifteen cells in one row, with tiles at columns 1, 4, 7, 10 and 13, that is 3 * lane + 1 for
    // lanes 0 to 4.
    layer["data"] = {0, 1, 0, 0, 2, 0, 0, 1, 0, 0, 2, 0, 0, 1, 0};
  }
  // Goes with the layers' height of 1; the map would otherwise still claim 2 rows.
  wide["height"] = 1;
  EXPECT_TRUE(checkLevel22TileMap(wide, kFrames).empty()) << joined(checkLevel22TileMap(wide, kFrames));
  // Column 0 is in the first lane but beside its centre, column 1, so this one tile turns the good
  // map into a bad one.
  wide["layers"][0]["data"][0] = 1;
  EXPECT_TRUE(mentions(checkLevel22TileMap(wide, kFrames), "(row 0, column 0): not on a lane centre"));
}

}  // namespace
}  // namespace bsk::assets
