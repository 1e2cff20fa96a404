#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "BuildFolder.h"
#include "../storage/ScratchResources.h"
#include "MiniGameTestSupport.h"
#include "engine/core/Random.h"
#include "engine/platform/Folders.h"
#include "engine/render/ParticleSystem.h"
#include "game/minigames/Level22.h"
#include "game/storage/ResourceManager.h"
#include "game/storage/StorageInterface.h"

namespace {

using bsk::Level22;
using engine::DeviceProfile;
using engine::Vec2;

constexpr float kFrogWidth = 56, kFrogHeight = 64;
constexpr float kTileSide = 40;

// ---- Rules ------------------------------------------------------------------------------------

TEST(Level22Rules, FiveLanesSpanEveryScreenAndAMoveEndsOnTheNext) {
  // On the 480-point phone the lanes are the layout's 48 ... 432.
  for (int lane = 0; lane < 5; ++lane) EXPECT_FLOAT_EQ(Level22::laneCentre(lane, 480), 48 + 96.0f * lane);
  for (float width : {480.0f, 568.0f, 1024.0f}) {
    SCOPED_TRACE(width);
    for (int lane = 0; lane < 5; ++lane) {
      const float x = Level22::laneCentre(lane, width);
      EXPECT_EQ(Level22::laneAt(x, width), lane);
      EXPECT_EQ(Level22::laneAt(x - 0.4f, width), lane);
      EXPECT_EQ(Level22::laneAt(x + 1, width), std::nullopt);  // on its way
      // A move is a fifth of the width: it ends on the next lane, not between two.
      if (lane < 4) {
        EXPECT_EQ(Level22::laneAt(x + 0.2f * width, width), lane + 1);
      }
    }
    EXPECT_EQ(Level22::laneAt(Level22::laneCentre(0, width) - 0.2f * width, width), std::nullopt);
  }
  // Tiles laid out 480 points wide (a tablet doubles the tiles) spread onto the lanes.
  EXPECT_FLOAT_EQ(Level22::tileSpread(480, 480), 1);
  EXPECT_FLOAT_EQ(144 * Level22::tileSpread(568, 480), Level22::laneCentre(1, 568));
  EXPECT_FLOAT_EQ(288 * Level22::tileSpread(1024, 960), Level22::laneCentre(1, 1024));
  EXPECT_FLOAT_EQ(Level22::tileSpread(480, 0), 1);  // a map without tile sizes
}

TEST(Level22Rules, BoostsSpeedUpWithoutLimitAndObstaclesSlowDownToOne) {
  float step = Level22::kStartScrollStep;
  for (int i = 0; i < 10; ++i) step = Level22::boostedStep(step);
  EXPECT_FLOAT_EQ(step, 7.5f);
  EXPECT_FLOAT_EQ(Level22::slowedStep(Level22::kStartScrollStep), 1.0f);
  EXPECT_FLOAT_EQ(Level22::slowedStep(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(Level22::slowedStep(7.5f), 6.0f);
  // The swim goes 0.02 s a frame faster a boost, down to 0.005 s, and back to 0.045 s at most.
  EXPECT_NEAR(Level22::fasterSwim(0.045f), 0.025f, 1e-6);
  EXPECT_NEAR(Level22::fasterSwim(0.025f), 0.005f, 1e-6);
  EXPECT_NEAR(Level22::fasterSwim(0.005f), 0.005f, 1e-6);
  EXPECT_NEAR(Level22::slowerSwim(0.035f), 0.045f, 1e-6);
  EXPECT_NEAR(Level22::slowerSwim(0.005f), 0.025f, 1e-6);
}

TEST(Level22Rules, AnObstacleIsMetHeadOnFromBelowAndKnockedAwayFromTheFrog) {
  struct Case {
    Vec2 toFrog;
    bool headOn;
    float direction;
  };
  const Case cases[] = {
      {{0, -1}, true, -1},      {{-0.6f, -0.8f}, true, 1}, {{0.6f, -0.8f}, true, -1},
      {{-0.8f, -0.6f}, false, 1}, {{0.8f, 0.6f}, false, -1}, {{0, 1}, false, -1},
      {{-0.7071f, -0.7071f}, false, 1},  // as much beside as below: from the side
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Level22::isHeadOn(c.toFrog), c.headOn) << c.toFrog.x << "," << c.toFrog.y;
    EXPECT_EQ(Level22::knockDirection(c.toFrog), c.direction) << c.toFrog.x << "," << c.toFrog.y;
  }
}

// ---- The level --------------------------------------------------------------------------------

// A sublevel as rows of five cells, the top row first: '.' is empty, a digit a tile of that
// collision type (its picture "tile_N.png", 40 points square).
using Sublevel = std::vector<std::string>;

std::string tileMap(const std::vector<Sublevel>& sublevels, int tileHeight = 64) {
  std::string tilesets;
  for (int type = 0; type <= 7; ++type) {
    tilesets += std::string(type ? "," : "") + R"({"firstgid": )" + std::to_string(type + 1) +
                R"(, "image": "tiles/tile_)" + std::to_string(type) +
                R"(.png", "properties": [{"name": "collisionType", "type": "int", "value": )" +
                std::to_string(type) + "}]}";
  }
  std::string layers;
  for (size_t s = 0; s < sublevels.size(); ++s) {
    std::string data;
    for (const std::string& row : sublevels[s])
      for (char cell : row) data += std::string(data.empty() ? "" : ",") + (cell == '.' ? "0" : std::to_string(cell - '0' + 1));
    layers += std::string(s ? "," : "") + R"({"properties": [{"name": "sublevel", "type": "int", "value": )" +
              std::to_string(s + 1) + R"(}], "visible": true, "width": 5, "height": )" +
              std::to_string(sublevels[s].size()) + R"(, "data": [)" + data + "]}";
  }
  return R"({"tilewidth": 96, "tileheight": )" + std::to_string(tileHeight) + R"(, "tilesets": [)" + tilesets +
         R"(], "layers": [)" + layers + "]}";
}

class Level22Test : public minigametest::MiniGameTest<Level22> {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    resources = std::make_unique<bsk::testing::ScratchResources>();
    engine::rng::setRandomSource([] { return 0u; });
    engine::rng::setRandSource([] { return 0u; });
  }
  void TearDown() override {
    MiniGameTest::TearDown();
    resources.reset();
    engine::rng::setRandomSource({});
    engine::rng::setRandSource({});
  }

  void writeMap(const std::vector<Sublevel>& sublevels, int tileHeight = 64) {
    resources->write(Level22::kTileMapFile, tileMap(sublevels, tileHeight));
  }

  void enter(const DeviceProfile& device = DeviceProfile::phone()) {
    start(device);
    for (int i = 1; i <= 4; ++i) addFrame("frog_swim000" + std::to_string(i) + ".png", kFrogWidth, kFrogHeight);
    addFrame("level_22_frog_1.png", kFrogWidth, kFrogHeight);
    addFrame("level_22_left_button.png", 64, 64);
    addFrame("level_22_right_button.png", 64, 64);
    for (const char* fish : {"fish_010001.png", "fish_020001.png", "fish_030001.png"}) addFrame(fish, 48, 30);
    for (int type = 0; type <= 7; ++type) addFrame("tile_" + std::to_string(type) + ".png", kTileSide, kTileSide);
    level = engine::create<Level22>();
    ASSERT_TRUE(level);
    level->setTag(22);
    bsk::StorageInterface::scoreCounterWithLevel("Level22");  // entered before: no help
    scene->addChild(level);
    runFrames(1);
  }

  void press(bsk::MultiLayerButton* button, int64_t id) { down(button->position(), id); }
  void release(bsk::MultiLayerButton* button, int64_t id) { up(button->position(), id); }
  // Starts the play with a tap on the right button that ends in the same frame (no move).
  void startPlay() {
    press(level->rightButton(), 9);
    release(level->rightButton(), 9);
  }
  std::optional<int> frogLane() const { return Level22::laneAt(level->frog()->position().x, level->ws().width); }

  // The tiles of the chunks on stage, oldest chunk first.
  std::vector<bsk::Level22InteractiveSprite*> tilesOnStage() const {
    std::vector<bsk::Level22InteractiveSprite*> tiles;
    for (const auto& chunk : level->liveTileNodes())
      for (const auto& node : chunk->children())
        if (auto* tile = dynamic_cast<bsk::Level22InteractiveSprite*>(node.get())) tiles.push_back(tile);
    return tiles;
  }
  // Puts the newest chunk so that, once it has fallen a frame, its bottom row's tiles touch
  // the frog from just above (the frog's box reaches 0.55 x 64 x (1 + 0.65) / 2 up from its
  // foot; a 40-point tile's box half that).
  void bottomRowAboveTheFrog() {
    engine::Node& chunk = *level->liveTileNodes().back();
    const float frogBox = level->frog()->collisionBoxRect().center().y;
    chunk.setPosition(chunk.position().x, frogBox + 20 - 32 + level->speedTilesNodesMoveDelta());
  }

  std::unique_ptr<bsk::testing::ScratchResources> resources;
};

TEST_F(Level22Test, BeforeTheFirstPressNothingScrollsButFishAndBubblesMove) {
  writeMap({{".....", "..3.."}});
  enter();
  ASSERT_EQ(level->liveTileNodes().size(), 1u);
  engine::Node& chunk = *level->liveTileNodes().front();
  EXPECT_EQ(chunk.position(), Vec2(240, 320));  // its bottom edge on the top of the screen
  EXPECT_EQ(chunk.anchorPoint(), Vec2(0.5f, 0));
  EXPECT_EQ(level->frog()->position(), Vec2(240, 112));
  EXPECT_EQ(level->fishNode()->children().size(), 10u);
  const Vec2 fish = level->fishNode()->children().front()->position();
  runFrames(120);
  EXPECT_FALSE(level->startFlag());
  EXPECT_EQ(chunk.position(), Vec2(240, 320));
  EXPECT_EQ(level->layerGradient()->position(), Vec2());
  EXPECT_DOUBLE_EQ(level->timer(), Level22::kPlayMilliseconds);
  EXPECT_EQ(level->timerLabel()->string(), "10000.00");
  EXPECT_NE(level->fishNode()->children().front()->position(), fish);
  int bubbles = 0;
  for (const auto& node : level->children()) bubbles += dynamic_cast<engine::ParticleSystem*>(node.get()) ? 1 : 0;
  EXPECT_GE(bubbles, 2);  // the first emitter and the next frame's

  startPlay();
  runFrames(2);
  EXPECT_TRUE(level->startFlag());
  EXPECT_LT(level->timer(), Level22::kPlayMilliseconds);
  EXPECT_FLOAT_EQ(chunk.position().y, 320 - 2 * Level22::kStartScrollStep);
  EXPECT_FLOAT_EQ(level->layerGradient()->position().y, -2 * Level22::kStartScrollStep / 5);
  EXPECT_EQ(frogLane(), 2) << "a tap that ends in its frame moves nothing";
}

// The frog once moved by 0.2 of the width from lanes fixed for 480 points, so on the wider
// screens its first move left it between lanes for good.
TEST_F(Level22Test, AHeldButtonMovesOneLaneOnEveryDevice) {
  for (const DeviceProfile& device : DeviceProfile::all()) {
    SCOPED_TRACE(std::string(device.name));
    writeMap({{"....."}});
    enter(device);
    EXPECT_EQ(frogLane(), 2);
    press(level->rightButton(), 1);
    runFrames(30);  // held well past the 0.15 s move
    EXPECT_EQ(frogLane(), 3);
    EXPECT_TRUE(level->rightButtonFlag());
    EXPECT_FLOAT_EQ(level->frog()->rotation(), 45);
    release(level->rightButton(), 1);
    EXPECT_FALSE(level->rightButtonFlag());
    runFrames(45);
    EXPECT_FLOAT_EQ(level->frog()->rotation(), 0);
    for (int expected : {4, 4}) {  // the rightmost lane keeps it
      press(level->rightButton(), 1);
      runFrames(20);
      release(level->rightButton(), 1);
      EXPECT_EQ(frogLane(), expected);
    }
    for (int expected : {3, 2, 1, 0, 0}) {
      press(level->leftButton(), 2);
      runFrames(20);
      release(level->leftButton(), 2);
      runFrames(1);
      EXPECT_EQ(frogLane(), expected);
    }
    EXPECT_FLOAT_EQ(level->frog()->position().x, Level22::laneCentre(0, device.screenPoints.width));
    level->removeFromParent(true);
    level.reset();
  }
}

TEST_F(Level22Test, ButtonsHeldTogetherOrDuringAMoveEndOnALane) {
  writeMap({{"....."}});
  enter();
  // Both held in a middle lane: both moves start in the same frame; the frog ends on a lane.
  press(level->leftButton(), 1);
  press(level->rightButton(), 2);
  runFrames(2);
  EXPECT_TRUE(level->leftButtonFlag());
  EXPECT_TRUE(level->rightButtonFlag());
  runFrames(20);
  ASSERT_TRUE(frogLane());
  EXPECT_TRUE(*frogLane() == 1 || *frogLane() == 3) << *frogLane();
  release(level->leftButton(), 1);
  release(level->rightButton(), 2);
  runFrames(1);
  const int from = *frogLane();

  // A press while the frog swims between lanes waits for it to arrive.
  press(level->rightButton(), 3);
  runFrames(4);
  EXPECT_EQ(frogLane(), std::nullopt);
  press(level->leftButton(), 4);
  runFrames(4);
  EXPECT_FALSE(level->leftButtonFlag());
  runFrames(30);
  EXPECT_EQ(frogLane(), from) << "right, then back left once it had arrived";
  EXPECT_TRUE(level->leftButtonFlag());
}

TEST_F(Level22Test, ChunksFollowInMapOrderAndLeaveHalfAScreenBelow) {
  // Two sublevels of two rows (128 points), then the first again.
  writeMap({{"0....", "....."}, {"....0", "....."}});
  enter();
  startPlay();
  const float step = Level22::kStartScrollStep;
  // Chunk 0 starts at the top edge; its top edge reaches it after 128 / 2.5 frames.
  runFrames(51);
  EXPECT_EQ(level->liveTileNodes().size(), 1u);
  runFrames(1);
  ASSERT_EQ(level->liveTileNodes().size(), 2u);
  EXPECT_EQ(level->currentTilesGridIndex(), 1);
  // The new chunk started at the top edge and moved in the pass that made it.
  EXPECT_FLOAT_EQ(level->liveTileNodes()[1]->position().y, 320 - step);
  runFrames(52);
  ASSERT_EQ(level->liveTileNodes().size(), 3u);
  EXPECT_EQ(level->currentTilesGridIndex(), 0);  // round again
  // Chunk 0 goes once its top edge is half a screen below the bottom: 320 + 128 + 160 points.
  engine::Ptr<engine::Node> first = level->liveTileNodes().front();
  const int framesLeft = static_cast<int>(std::ceil((first->position().y + 128 + 160) / step));
  runFrames(framesLeft - 1);
  EXPECT_EQ(level->liveTileNodes().front(), first);
  runFrames(1);
  EXPECT_NE(level->liveTileNodes().front(), first);
  EXPECT_EQ(first->parent(), nullptr);
}

TEST_F(Level22Test, TilesLieOnTheLanesOfEveryDevice) {
  for (const DeviceProfile& device : DeviceProfile::all()) {
    SCOPED_TRACE(std::string(device.name));
    writeMap({{"01234", "5...7"}});
    enter(device);
    const float w = device.screenPoints.width;
    const std::vector<bsk::Level22InteractiveSprite*> tiles = tilesOnStage();
    ASSERT_EQ(tiles.size(), 7u);
    const int lanes[] = {0, 1, 2, 3, 4, 0, 4};
    for (size_t i = 0; i < tiles.size(); ++i) {
      const Vec2 world = tiles[i]->parent()->convertToWorldSpace(tiles[i]->position());
      EXPECT_NEAR(world.x, Level22::laneCentre(lanes[i], w), 1e-3) << i;
    }
    // Rows keep the map's tile height, doubled on a tablet.
    const float row = device.isTablet() ? 128 : 64;
    EXPECT_FLOAT_EQ(tiles[0]->position().y - tiles[5]->position().y, row);
    EXPECT_FLOAT_EQ(level->liveTileNodes().front()->contentSize().height, 2 * row);
    level->removeFromParent(true);
    level.reset();
  }
}

TEST_F(Level22Test, WhatTheFrogTouchesByCollisionType) {
  struct Case {
    char type;
    bool hidden;
    float step;   // the scroll step afterwards
    bool turned;  // an obstacle knocked aside
  };
  const Case cases[] = {
      {'0', false, 2.5f, false}, {'1', true, 2.5f, false}, {'2', true, 2.5f, false}, {'3', false, 1.0f, true},
      {'4', true, 2.5f, false},  {'5', true, 3.0f, false}, {'6', false, 2.5f, false}, {'7', false, 2.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.type));
    writeMap({{std::string("..") + c.type + ".."}});
    enter();
    startPlay();
    bottomRowAboveTheFrog();
    bsk::Level22InteractiveSprite& tile = *tilesOnStage().front();
    runFrames(1);
    EXPECT_EQ(!tile.isVisible(), c.hidden);
    EXPECT_FLOAT_EQ(level->speedTilesNodesMoveDelta(), c.step);
    EXPECT_EQ(tile.tag() == Level22::kKnockedTag, c.turned);
    if (c.type == '5') {
      EXPECT_NEAR(level->swimFrameSeconds(), 0.025f, 1e-6);
    }
    level->removeFromParent(true);
    level.reset();
  }
}

TEST_F(Level22Test, AnObstacleCountsOnceAndSlowsOnlyWhenMetHeadOn) {
  writeMap({{"..3.."}});
  enter();
  startPlay();
  level->setSpeedTilesNodesMoveDelta(5);
  bottomRowAboveTheFrog();
  bsk::Level22InteractiveSprite& obstacle = *tilesOnStage().front();
  const float x = obstacle.position().x;
  runFrames(1);
  EXPECT_FLOAT_EQ(level->speedTilesNodesMoveDelta(), 3.5f);  // head-on: 1.5 slower
  EXPECT_EQ(obstacle.tag(), Level22::kKnockedTag);
  runFrames(30);  // still over the frog, drifting aside: never counted again
  EXPECT_FLOAT_EQ(level->speedTilesNodesMoveDelta(), 3.5f);
  // Knocked away from the frog (here straight above it: to the left), turning as it goes.
  EXPECT_LT(obstacle.position().x, x);
  EXPECT_NE(obstacle.rotation(), 0);
  level->removeFromParent(true);
  level.reset();

  // From the side: the frog swims into an obstacle level with it in the next lane.
  writeMap({{"...3."}});
  enter();
  startPlay();
  level->setSpeedTilesNodesMoveDelta(0);  // the water stands while the frog swims over
  engine::Node& chunk = *level->liveTileNodes().front();
  chunk.setPosition(chunk.position().x, level->frog()->collisionBoxRect().center().y - 32);
  bsk::Level22InteractiveSprite& side = *tilesOnStage().front();
  press(level->rightButton(), 1);
  runFrames(20);
  EXPECT_EQ(side.tag(), Level22::kKnockedTag);
  EXPECT_FLOAT_EQ(level->speedTilesNodesMoveDelta(), 0) << "a side hit does not slow the water";
  EXPECT_GT(side.position().x, Level22::laneCentre(3, 480)) << "knocked to the right, away from the frog";
}

TEST_F(Level22Test, TheWaterStopsNineScreensDownWhileThePlantsSlideOn) {
  writeMap({{"....."}});
  enter();
  startPlay();
  engine::Node* plants = level->getChildByTag(Level22::kPlantsTag);
  ASSERT_TRUE(plants);
  // A step from where it stops: it slides while |y| (whole points) + 50 is at most nine
  // screens, a fifth of the scroll step a frame.
  level->layerGradient()->setPosition(0, -(9 * 320 - 50) + 1);
  runFrames(10);
  EXPECT_FLOAT_EQ(level->layerGradient()->position().y, -(9 * 320 - 50) - 1);
  const float plantsY = plants->position().y;
  runFrames(10);
  EXPECT_FLOAT_EQ(level->layerGradient()->position().y, -(9 * 320 - 50) - 1);
  EXPECT_EQ(level->fishNode()->position(), level->layerGradient()->position());
  EXPECT_NEAR(plants->position().y, plantsY - 10 * (2.5f / 20 + 0.0001f * 320), 1e-3);
}

TEST_F(Level22Test, AMissingOrBrokenMapGivesAnEmptyPlayAndOneLogLine) {
  const struct {
    const char* label;
    std::optional<std::string> file;
  } cases[] = {
      {"missing", std::nullopt},
      {"not a map", std::string("[1, 2")},
      {"a property name that is a number", std::string(R"({"layers": [{"properties": [{"name": 1}]}]})")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::filesystem::remove(resources->path() / Level22::kTileMapFile);
    if (c.file) resources->write(Level22::kTileMapFile, *c.file);
    ::testing::internal::CaptureStderr();
    enter();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("bsk: tile map level22tiles.json: "), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_TRUE(level->liveTileNodes().empty());
    press(level->rightButton(), 1);
    runFrames(60);
    EXPECT_TRUE(level->liveTileNodes().empty());
    EXPECT_EQ(frogLane(), 3);  // the rest of the play goes on
    level->removeFromParent(true);
    level.reset();
  }
}

// Chunks no taller than the step once made the frame add chunks for ever.
TEST_F(Level22Test, ChunksLowerThanTheStepAddOneAFrameAndTheFrameEnds) {
  writeMap({{"..0.."}}, /*tileHeight=*/0);
  enter();
  startPlay();
  runFrames(10);
  EXPECT_LE(level->liveTileNodes().size(), 11u);
  EXPECT_GE(level->liveTileNodes().size(), 10u);
}

// The map that ships: its sublevels, every tile on a lane on every device.
TEST_F(Level22Test, TheShippedMapKeepsItsTilesOnTheLanes) {
  engine::Folders::shared().setResourceFolder(bsk::test::builtResources());
  for (const DeviceProfile& device : DeviceProfile::all()) {
    SCOPED_TRACE(std::string(device.name));
    director.reset(device);
    const auto grids = bsk::ResourceManager::loadTilesWithFile(Level22::kTileMapFile);
    ASSERT_GE(grids.size(), 10u);
    ASSERT_LE(grids.size(), 20u);
    const float w = device.screenPoints.width;
    std::set<unsigned> types;
    for (const auto& grid : grids) {
      EXPECT_FALSE(grid->items.empty());
      const float spread = Level22::tileSpread(w, grid->tilesWidth);
      for (const auto& tile : grid->items) {
        EXPECT_TRUE(Level22::laneAt(tile->tilePosition().x * spread, w)) << tile->description();
        types.insert(tile->collisionType());
      }
    }
    EXPECT_EQ(types, (std::set<unsigned>{0, 1, 2, 3, 4, 5}));
  }
}

}  // namespace
