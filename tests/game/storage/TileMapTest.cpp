/*
 * Turns small JSON tile maps into TileGrid objects through ResourceManager::parseTiles and
 * loadTilesWithFile, then checks how GridNode converts between cells and points. parseTiles groups
 * the visible layers by sublevel, draws one layer for each sublevel and answers the grids in
 * ascending order. A map it cannot use yields no grids and a reason, which the file loader writes
 * to stderr. Results also depend on the device profile, the loaded sprite frames and the rand
 * source, which the fixture sets or clears around a test.
 */
#include <gtest/gtest.h>

#include <set>

#include "ScratchResources.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "game/storage/GridNode.h"
#include "game/storage/ResourceManager.h"

namespace bsk::testing {
namespace {

using engine::DeviceProfile;
using engine::Ptr;
using engine::Vec2;

class TileMapTest : public ::testing::Test {
 protected:
  // The phone profile is fixed here because it leaves tile sizes as the map gives them, while the
  // tablet profile doubles them.
  void SetUp() override { engine::Director::instance().reset(DeviceProfile::phone()); }
  void TearDown() override {
    engine::rng::setRandSource({});
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::Director::instance().reset();
  }
};

// A 3-row, 2-column layer: identifiers 5 and 7 name tilesets, 9 names none.
constexpr std::string_view kSmallMap = R"({
  "tilewidth": 32, "tileheight": 16,
  "tilesets": [
    {"firstgid": 5, "image": "../art/rock.png", "properties": {"collisionType": 2}},
    {"firstgid": 7, "image": "coin.png", "properties": {"collisionType": "4"}}
  ],
  "layers": [
    {"properties": {"sublevel": 1}, "visible": true, "width": 2, "height": 3, "data": [0, 5, 0, 0, 7, 9]}
  ]
})";

TEST_F(TileMapTest, LayerDataBecomesTilesCentredInCellsCountedFromTheBottom) {
  auto texture = engine::make<engine::Texture2D>(engine::Image(4, 4), true);
  // The frame is registered as "rock.png" although the map names "../art/rock.png": a tileset's
  // image is matched by its last path part, so images of the same file name in different folders
  // would share a frame.
  engine::SpriteFrameCache::instance().addSpriteFrame(
      engine::make<engine::SpriteFrame>(texture, engine::Rect{0, 0, 4, 4}), "rock.png");
  const auto grids = ResourceManager::parseTiles(kSmallMap);
  ASSERT_EQ(grids.size(), 1u);
  const TileGrid& grid = *grids[0];
  EXPECT_EQ(grid.tilesColumns, 2);
  EXPECT_EQ(grid.tilesRows, 3);
  EXPECT_FLOAT_EQ(grid.tilesItemWidth, 32);
  EXPECT_FLOAT_EQ(grid.tilesItemHeight, 16);
  EXPECT_FLOAT_EQ(grid.tilesWidth, 64);
  EXPECT_FLOAT_EQ(grid.tilesHeight, 48);

  // Of the six data entries, three are 0 and stay empty, and 9 equals no firstgid. It is not taken
  // as part of a range that starts at 7, so only 5 and 7 make tiles.
  ASSERT_EQ(grid.items.size(), 2u);
  const GridTile& rock = *grid.items[0];  // data row 0 (top), column 1
  EXPECT_EQ(rock.collisionType(), 2u);
  // Data rows run from the top, positions from the bottom. Data row 0 of 3 is row 2 from below, so
  // the centre lies at 2.5 * 16 = 40, and column 1 gives 1.5 * 32 = 48.
  EXPECT_EQ(rock.tilePosition(), Vec2(1.5f * 32, 2.5f * 16));
  EXPECT_EQ(rock.tileSize(), engine::Size(32, 16));
  ASSERT_TRUE(rock.spriteFrame());
  EXPECT_EQ(rock.spriteFrame()->name(), "rock.png");
  const GridTile& coin = *grid.items[1];  // data row 2 (bottom), column 0
  // This tileset writes its collision type as the text "4", which is read as the number.
  EXPECT_EQ(coin.collisionType(), 4u);
  EXPECT_EQ(coin.tilePosition(), Vec2(0.5f * 32, 0.5f * 16));
  EXPECT_FALSE(coin.spriteFrame());  // its sheet was not loaded
  EXPECT_NE(coin.description().find("collisionType = 4"), std::string::npos);
}

TEST_F(TileMapTest, TabletDoublesTheTileSize) {
  engine::Director::instance().reset(DeviceProfile::tablet());
  const auto grids = ResourceManager::parseTiles(
      R"({"tilewidth": 32, "tileheight": 32, "layers": [{"properties": {"sublevel": 1}, "visible": true,
          "width": 10, "height": 1, "data": [0,0,0,0,0,0,0,0,0,0]}]})");
  ASSERT_EQ(grids.size(), 1u);
  EXPECT_FLOAT_EQ(grids[0]->tilesItemWidth, 64);
  EXPECT_FLOAT_EQ(grids[0]->tilesWidth, 640);
  EXPECT_TRUE(grids[0]->items.empty());  // no tilesets: grids without tiles
}

// Properties may be a dictionary or a list of name and value pairs, and a sublevel may be a number
// or a text; these forms are sorted together.
TEST_F(TileMapTest, SublevelsComeInAscendingOrderAndInvisibleLayersNeverCount) {
  // Sublevels written 3, 1, 2 and "4" (a text); sublevel 5 has only an invisible layer.
  // Each layer's width tells them apart; a layer without a sublevel takes no part.
  const std::string map = R"({"tilewidth": 1, "tileheight": 1, "layers": [
      {"properties": {"sublevel": 3}, "visible": true, "width": 3, "height": 1, "data": [0, 0, 0]},
      {"properties": {"sublevel": 1}, "visible": true, "width": 1, "height": 1, "data": [0]},
      {"properties": {"sublevel": 5}, "visible": false, "width": 5, "height": 1, "data": [0, 0, 0, 0, 0]},
      {"properties": {"sublevel": 2}, "visible": true, "width": 2, "height": 1, "data": [0, 0]},
      {"properties": [{"name": "sublevel", "value": "4"}], "visible": true, "width": 4, "height": 1, "data": [0,0,0,0]},
      {"visible": true, "width": 9, "height": 1, "data": [0]}
  ]})";
  std::vector<int> widths;
  for (const auto& grid : ResourceManager::parseTiles(map)) widths.push_back(grid->tilesColumns);
  EXPECT_EQ(widths, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(TileMapTest, OneOfTheVisibleAlternativesIsDrawnWithRand) {
  const std::string map = R"({"tilewidth": 1, "tileheight": 1, "layers": [
      {"properties": {"sublevel": 1}, "visible": true, "width": 1, "height": 1, "data": [0]},
      {"properties": {"sublevel": 1}, "visible": false, "width": 9, "height": 1, "data": [0]},
      {"properties": {"sublevel": 1}, "visible": true, "width": 2, "height": 1, "data": [0]},
      {"properties": {"sublevel": "1"}, "visible": true, "width": 3, "height": 1, "data": [0]}
  ]})";
  std::set<int> chosen;
  // The draw is taken modulo the three visible alternatives, in the order written: r = 4 gives 4 %
  // 3 = 1, the second visible layer, of width 2. The hidden layer of width 9 takes no place in the
  // count. Six values go round twice.
  for (uint32_t r = 0; r < 6; ++r) {
    engine::rng::setRandSource([r] { return r; });
    const auto grids = ResourceManager::parseTiles(map);
    ASSERT_EQ(grids.size(), 1u);  // "1" and 1 are the same sublevel
    EXPECT_EQ(grids[0]->tilesColumns, static_cast<int>(r % 3) + 1);
    chosen.insert(grids[0]->tilesColumns);
  }
  EXPECT_EQ(chosen, (std::set<int>{1, 2, 3}));
}

TEST_F(TileMapTest, BrokenMapsGiveEmptyAnswers) {
  // The short map claims 1000000 * 1000000 cells, a product far beyond 32 bits, with just two data
  // entries. Reading has to be bounded by the entries, not by the claimed size, to end in
  // reasonable time. Data of the wrong type still leaves a grid, only without tiles.
  const struct {
    const char* label;
    std::string_view json;
    size_t grids;
    size_t tiles;
  } cases[] = {
      {"not JSON", "{layers", 0, 0},
      {"not an object", "[1, 2]", 0, 0},
      {"no layers", R"({"tilewidth": 8})", 0, 0},
      {"short data leaves cells empty",
       R"({"tilesets": [{"firstgid": 1}], "layers": [{"properties": {"sublevel": 1}, "visible": true,
           "width": 1000000, "height": 1000000, "data": [1, 1]}]})",
       1, 2},
      {"data of the wrong type",
       R"({"tilesets": [{"firstgid": 1}], "layers": [{"properties": {"sublevel": 1},
           "visible": true, "width": 2, "height": 1, "data": "11"}]})",
       1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto grids = ResourceManager::parseTiles(c.json);
    ASSERT_EQ(grids.size(), c.grids);
    if (c.grids) {
      EXPECT_EQ(grids[0]->items.size(), c.tiles);
    }
  }
}

// Files that do not hold what a tile map must: each gives no grids and a reason, never an
// exception (the reader once threw on a property name that was not a text).
TEST_F(TileMapTest, HostileMapsGiveNoGridsAndSayWhy) {
  // A valid layer that several cases place beside their faulty part, so that the expected reason
  // can come only from that part.
  const std::string layer = R"({"properties": {"sublevel": 1}, "visible": true, "width": 1, "height": 1, "data": [1]})";
  // One malformed part refuses the whole map, even with a good layer beside it. "visible" as the
  // text "true" does not count as visible, although a sublevel may be a text. The last case is
  // well-formed JSON, so the parser must get through 100000 nested lists without exhausting the
  // stack before the type check refuses it.
  const struct {
    const char* label;
    std::string json;
    const char* reason;
  } cases[] = {
      {"empty text", "", "not valid JSON"},
      {"cut short", R"({"layers": [{"properties": {"sub)", "not valid JSON"},
      {"a number", "42", "not a JSON dictionary"},
      {"a text", R"("layers")", "not a JSON dictionary"},
      {"layers a dictionary", R"({"layers": {"0": {}}})", "\"layers\" is not a list"},
      {"a layer that is a number", R"({"layers": [3]})", "layers[0] is not a dictionary"},
      {"tilesets a text", R"({"tilesets": "rock.png", "layers": [)" + layer + "]}", "\"tilesets\" is not a list"},
      {"a tileset that is null", R"({"tilesets": [null], "layers": [)" + layer + "]}", "tilesets[0] is not a dictionary"},
      {"a property name that is a number",
       R"({"layers": [{"properties": [{"name": 5, "type": "int", "value": 1}], "visible": true}]})",
       "layers[0]: a property without a text \"name\""},
      {"a property name that is a list",
       R"({"tilesets": [{"firstgid": 1, "properties": [{"name": ["collisionType"], "value": 2}]}], "layers": [)" +
           layer + "]}",
       "tilesets[0]: a property without a text \"name\""},
      {"a property without a name", R"({"layers": [{"properties": [{"value": 1}]}]})", "without a text \"name\""},
      {"a property that is a number", R"({"layers": [{"properties": [7]}]})", "without a text \"name\""},
      {"properties a text", R"({"layers": [{"properties": "sublevel=1"}]})", "neither a list nor a dictionary"},
      {"a negative tile size", R"({"tilewidth": -32, "layers": [)" + layer + "]}", "\"tilewidth\" is not a tile size"},
      {"a tile size in text", R"({"tileheight": "32", "layers": [)" + layer + "]}", "\"tileheight\" is not a tile size"},
      {"a tile size beyond any screen", R"({"tilewidth": 1e300, "layers": [)" + layer + "]}", "\"tilewidth\" is not a tile size"},
      {"no layers at all", R"({"tilewidth": 8})", "no \"layers\" list"},
      {"only hidden sublevels", R"({"layers": [{"properties": {"sublevel": 1}, "visible": false}]})",
       "no visible layer with a \"sublevel\""},
      {"visible written as a text", R"({"layers": [{"properties": {"sublevel": 1}, "visible": "true"}]})",
       "no visible layer with a \"sublevel\""},
      {"nested a hundred thousand deep", std::string(100000, '[') + std::string(100000, ']'), "not a JSON dictionary"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::string problem;
    std::vector<Ptr<TileGrid>> grids;
    EXPECT_NO_THROW(grids = ResourceManager::parseTiles(c.json, &problem));
    EXPECT_TRUE(grids.empty());
    EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
  }
}

TEST_F(TileMapTest, AMissingOrBrokenFileWritesOneLineNamingIt) {
  ScratchResources resources;
  resources.write("broken.json", R"({"layers": [{"properties": [{"name": null}]}]})");
  const struct {
    const char* file;
    const char* line;
  } cases[] = {
      {"broken.json", "bsk: tile map broken.json: layers[0]: a property without a text \"name\"; the play has no tiles\n"},
      {"missing.json", "bsk: tile map missing.json: not found among the resources; the play has no tiles\n"},
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(ResourceManager::loadTilesWithFile(c.file).empty());
    // Comparing the full captured text shows that exactly one line was written. It must be
    // collected before the next capture starts, since GoogleTest holds a single stderr capture at
    // a time.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
  }
  resources.write("good.json", kSmallMap);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ResourceManager::loadTilesWithFile("good.json").size(), 1u);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");  // a good map is read quietly
}

TEST_F(TileMapTest, LoadsFromTheResourceFolder) {
  ScratchResources resources;
  resources.write("level24tiles.json", kSmallMap);
  EXPECT_EQ(ResourceManager::loadTilesWithFile("level24tiles.json").size(), 1u);
  ::testing::internal::CaptureStderr();  // the two misses are logged
  EXPECT_TRUE(ResourceManager::loadTilesWithFile("missing.json").empty());
  // The file exists inside the folder, but a name that leads to the parent is not cut down to its
  // last part, unlike a tileset's image path.
  EXPECT_TRUE(ResourceManager::loadTilesWithFile("../level24tiles.json").empty());
  ::testing::internal::GetCapturedStderr();
}

// ---- GridNode --------------------------------------------------------------------------------

TEST_F(TileMapTest, GridNodeTakesTheGridsSizeAndConvertsCells) {
  auto grid = engine::make<TileGrid>();
  // The totals are set by hand to agree with the cells: 4 * 20 = 80 and 3 * 10 = 30.
  grid->tilesColumns = 4;
  grid->tilesRows = 3;
  grid->tilesItemWidth = 20;
  grid->tilesItemHeight = 10;
  grid->tilesWidth = 80;
  grid->tilesHeight = 30;
  auto node = GridNode::nodeWithTilesGrid(grid);
  ASSERT_TRUE(node);
  EXPECT_EQ(node->contentSize(), engine::Size(80, 30));
  EXPECT_EQ(node->anchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(node->tilesGrid(), grid);

  EXPECT_EQ(node->cellPosAtRow(0, 0), Vec2(10, 5));
  // The row comes first in the call, but the answer is x then y of the cell's centre: column 3
  // gives 3.5 * 20 = 70, row 2 gives 2.5 * 10 = 25.
  EXPECT_EQ(node->cellPosAtRow(2, 3), Vec2(70, 25));
  // A coordinate is divided by the cell size and truncated. A shared edge belongs to the higher
  // cell, as (20, 10) shows. Below zero the result moves up: -10 / 20 = -0.5 becomes 0, and -25 /
  // 20 = -1.25 becomes -1. An answer of 0 therefore does not prove that the point lies on the
  // grid.
  const struct {
    Vec2 point;
    int row, column;
  } cases[] = {
      {{10, 5}, 0, 0},     {{70, 25}, 2, 3},
      {{19.9f, 29}, 2, 0}, {{-10, -5}, 0, 0},  // half a cell outside: truncated towards zero
      {{20, 10}, 1, 1},    {{-25, -15}, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.point.x) + "," + ::testing::PrintToString(c.point.y));
    EXPECT_EQ(node->cellRowAtPos(c.point), c.row);
    EXPECT_EQ(node->cellColumnAtPos(c.point), c.column);
  }
}

TEST_F(TileMapTest, GridNodeWithoutAGridAnswersZero) {
  auto node = engine::create<GridNode>();
  ASSERT_TRUE(node);
  EXPECT_EQ(node->anchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(node->contentSize(), engine::Size());
  // With no grid set there is no cell size to work with, so both directions of the conversion
  // answer zero.
  EXPECT_EQ(node->cellPosAtRow(3, 4), Vec2());
  EXPECT_EQ(node->cellRowAtPos({100, 100}), 0);
  EXPECT_EQ(node->cellColumnAtPos({100, 100}), 0);
  // A grid of zero-sized cells (a map without tile sizes) does not divide by zero.
  node->setTilesGrid(engine::make<TileGrid>());
  EXPECT_EQ(node->cellRowAtPos({100, 100}), 0);
}

}  // namespace
}  // namespace bsk::testing
