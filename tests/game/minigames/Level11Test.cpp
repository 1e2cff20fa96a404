#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MiniGameTestSupport.h"
#include "engine/platform/Folders.h"
#include "game/minigames/Level11.h"
#include "game/storage/LevelFile.h"
#include "game/storage/StorageInterface.h"

namespace {

using bsk::Grid;
using bsk::Level11;
using bsk::RoadSprite;

// Phone layout: road (0, 69, 480, 133), lanes 44.33 high; a metre is 120 points.
constexpr float kLane = 133.0f / 3;
constexpr float kRoadY = 69;

class Level11Test : public minigametest::MiniGameTest<Level11> {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    savedResources = engine::Folders::shared().resourceFolder();
    engine::Folders::shared().setResourceFolder(folder.path());
    for (const char* s : {"time-pick.caf", "cone1.caf", "lane-change.caf", "speedup.caf"}) writeSound(s, 0.1);
  }
  void TearDown() override {
    MiniGameTest::TearDown();
    engine::Folders::shared().setResourceFolder(savedResources);
  }
  engine::plist::Value gameData() const override { return minigametest::trickGameData("Level11", "trick-11", 3); }

  // Frames of the real art's sizes, without pictures (the caches are emptied by the fixture).
  static void addFrames() {
    for (int i = 1; i <= 3; ++i) addFrame("skate-frog000" + std::to_string(i) + ".png", 80, 80);
    for (int i = 1; i <= 5; ++i) addFrame("cone" + std::to_string(i) + ".png", 34, 40);
    for (int i = 1; i <= 2; ++i) addFrame("speedup000" + std::to_string(i) + ".png", 56, 34);
    for (int i = 1; i <= 3; ++i) addFrame("time000" + std::to_string(i) + ".png", 40, 40);
    addFrame("skate-clock.png", 36, 36);
    addFrame("street0001.png", 30, 100);
    addFrame("line.png", 300, 5);
    addFrame("skate-bg1.png", 600, 144);
    addFrame("skate-bg2.png", 600, 144);
    for (const char* b : {"upbutton.png", "upbutton1.png", "downbutton.png", "downbutton1.png"}) addFrame(b, 64, 64);
  }

  // Enters the level on the phone. With `keepFiles` false the barrier files written by the
  // test are read; tests that lay their own grids pass none.
  void enter(const engine::DeviceProfile& device = engine::DeviceProfile::phone(), bool noGrids = true) {
    start(device);
    addFrames();
    level = engine::create<Level11>();
    ASSERT_TRUE(level);
    if (noGrids) level->setBarrierLevels({});
    level->setTag(11);
    bsk::StorageInterface::scoreCounterWithLevel("Level11");  // entered before: no help
    scene->addChild(level);
    runFrames(1);
  }

  // Lays `grid` with its lower-left corner at x on the road, 120-point cells.
  void lay(float x, const Grid& grid) { level->generateBarrierObjectAtPoint({x, kRoadY}, grid, {120, kLane}); }

  // The x at which a grid's column 0 must be laid so that, after one running frame at the
  // starting step (items move 7.2 points), its centre sits on the frog's collision centre.
  static constexpr float kOnTheFrog = 44.0f - 60.0f + 7.2f;

  std::filesystem::path savedResources;
};

TEST_F(Level11Test, NothingMovesBeforeTheFirstPress) {
  enter();
  lay(300, {{1}, {0}, {0}});
  const engine::Vec2 cone = level->roadItems()[0]->position();
  const engine::Vec2 bg = level->bgNode()->position();
  runFrames(30);
  EXPECT_EQ(level->roadItems()[0]->position(), cone);
  EXPECT_EQ(level->bgNode()->position(), bg);
  EXPECT_EQ(level->timer(), 20000);
  EXPECT_DOUBLE_EQ(level->totalWay(), 0);
  EXPECT_EQ(level->frog()->numberOfRunningActions(), 0u);
}

TEST_F(Level11Test, ThePressesChangeLanesWithinTheRoadAndTheFirstStartsTheRun) {
  struct Case {
    std::vector<int> presses;  // +1 up, -1 down
    double lane;
    int sounds;
  };
  const Case cases[] = {
      {{1}, 3, 1},
      {{1, 1}, 3, 1},         // up in the top lane: no sound, no move
      {{-1, -1, -1}, 1, 1},   // down in the bottom lane: likewise
      {{-1, 1, 1, -1}, 2, 4},
  };
  for (const Case& c : cases) {
    enter();
    for (int p : c.presses) p > 0 ? level->selectorUp() : level->selectorDown();
    EXPECT_TRUE(level->startFlag());
    EXPECT_DOUBLE_EQ(level->currentTrackNumber(), c.lane);
    EXPECT_EQ(count("lane-change.caf"), c.sounds);
    runFrames(10);
    EXPECT_NEAR(level->frog()->position().y, level->lanePosition(static_cast<int>(c.lane)).y, 1e-3);
    EXPECT_NEAR(level->frog()->position().x, -8, 1e-3);
    EXPECT_EQ(level->frog()->numberOfRunningActions(), 1u) << "the skate animation runs";
    level.reset();
  }
}

TEST_F(Level11Test, EachFrameAdvancesOneStepWhateverTheFrameTime) {
  enter();
  lay(300, {{1}, {0}, {0}});
  engine::Ptr<RoadSprite> cone(level->roadItems()[0]);  // held: it may leave the road
  const float coneX = cone->position().x;
  const float bgX = level->bgNode()->position().x;
  level->start();
  runFrames(10);
  EXPECT_NEAR(level->totalWay(), 36, 1e-6);  // 3.6 points of way a frame on the phone
  EXPECT_NEAR(cone->position().x, coneX - 72, 1e-3) << "road items move twice the step";
  EXPECT_NEAR(level->bgNode()->position().x, bgX - 18, 1e-3) << "the background half of it";
  director.step(0.5f);  // a long frame is still one step
  EXPECT_NEAR(level->totalWay(), 39.6, 1e-6);
  runFrames(334 - 11);
  EXPECT_EQ(level->score(), static_cast<int>(level->totalWay() / 120));
  EXPECT_EQ(level->score(), 10);
}

TEST_F(Level11Test, TheStartingStepScalesWithTheMetre) {
  struct Case {
    engine::DeviceProfile device;
    double metre;
  };
  const Case cases[] = {{engine::DeviceProfile::phone(), 120},
                        {engine::DeviceProfile::phoneTall(), 142},
                        {engine::DeviceProfile::tablet(), 240}};
  for (const Case& c : cases) {
    enter(c.device);
    EXPECT_DOUBLE_EQ(level->meterUnit(), c.metre);
    EXPECT_DOUBLE_EQ(level->speed(), c.metre * 0.03);
    level.reset();
  }
}

TEST_F(Level11Test, AGridIsLaidTopRowInTheTopLaneAndSetsTheWayToTheNext) {
  enter();
  // A code outside 1-7 places nothing; the last row decides the way to the next grid.
  lay(500, {{1, 0, 9}, {0, 6}, {7, 0, 0, 2}});
  std::vector<RoadSprite*> items = level->roadItems();
  ASSERT_EQ(items.size(), 4u);
  struct Expect {
    int type, row, z;
    float x, y;
  };
  const Expect expected[] = {
      {1, 3, 1, 560, kRoadY + 2.5f * kLane},
      {6, 2, 1, 680, kRoadY + 1.5f * kLane},
      {7, 1, 3, 560, kRoadY + 0.5f * kLane},
      {2, 1, 3, 920, kRoadY + 0.5f * kLane},
  };
  for (const Expect& e : expected) {
    auto it = std::find_if(items.begin(), items.end(), [&](RoadSprite* s) {
      return s->type() == e.type && std::abs(s->position().x - e.x) < 1e-3f;
    });
    ASSERT_NE(it, items.end()) << e.type;
    EXPECT_EQ((*it)->rowNumber(), e.row);
    EXPECT_EQ((*it)->zOrder(), e.z);
    EXPECT_NEAR((*it)->position().y, e.y, 1e-3);
    EXPECT_FLOAT_EQ((*it)->collisionRadius(), 0.3f * (*it)->contentSize().width);
  }
  EXPECT_DOUBLE_EQ(level->currentBarrierWay(), 4 * 120 * 0.5);
  EXPECT_EQ(level->roadBarriersLayer()->laterDeleted().size(), 4u) << "born off screen: kept until seen";
}

TEST_F(Level11Test, ABlankTextLineRaisesTheRowsAboveIt) {
  enter();
  lay(500, {{1}, {}, {0}, {0}});  // four rows: the cone is in a fourth, unreachable lane
  ASSERT_EQ(level->roadItems().size(), 1u);
  EXPECT_EQ(level->roadItems()[0]->rowNumber(), 4);
  EXPECT_NEAR(level->roadItems()[0]->position().y, kRoadY + 3.5f * kLane, 1e-3);
  EXPECT_DOUBLE_EQ(level->currentBarrierWay(), 60);
  lay(500, {});
  EXPECT_DOUBLE_EQ(level->currentBarrierWay(), 60) << "an empty grid changes nothing";
}

TEST_F(Level11Test, BarrierFilesPlayInOrderAndTheLastOneRepeats) {
  // Each grid is marked by the cone look of its single cone; one grid per file keeps the
  // shuffle out of it, and file 2's two grids are told apart only by count.
  enter();
  level->setBarrierLevels({{Grid{{1}, {0}, {0}}}, {Grid{{2}, {0}, {0}}, Grid{{2}, {0}, {0}}}, {Grid{{3}, {0}, {0}}}});
  std::vector<int> laid;
  level->start();
  for (int frame = 0; frame < 400 && laid.size() < 6; ++frame) {
    runFrames(1);
    for (RoadSprite* item : level->roadItems())  // laid this frame, just beyond the right edge
      if (item->position().x == 480 + 60) laid.push_back(item->type());
  }
  EXPECT_EQ(laid, (std::vector<int>{1, 2, 2, 3, 3, 3}));
  EXPECT_EQ(level->barrierLevelsCounter(), 2);
}

TEST_F(Level11Test, TheFirstGridOfTheFilesComesOnTheFirstRunningFrame) {
  folder.write("barriers_level1.txt", "0 1\n0 0\n0 0\n---\n0 0\n0 2\n0 0");
  folder.write("barriers_level2.txt", "3\n0\n0");
  enter(engine::DeviceProfile::phone(), false);
  ASSERT_EQ(level->barrierLevels().size(), 2u);
  EXPECT_EQ(level->barrierLevels()[0].size(), 2u);
  EXPECT_EQ(level->barrierLevels()[0][0].size(), 3u);
  level->start();
  runFrames(1);
  EXPECT_EQ(level->roadItems().size(), 1u);
  EXPECT_EQ(level->barriersCounter(), 1);
}

TEST_F(Level11Test, ARunWithoutBarrierFilesRollsOnEmpty) {
  ::testing::internal::CaptureStderr();
  enter(engine::DeviceProfile::phone(), false);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "bsk: level file barriers_level1.txt: missing, so the road has no barriers\n");
  EXPECT_TRUE(level->barrierLevels().empty());
  level->start();
  runFrames(120);
  EXPECT_TRUE(level->roadItems().empty());
  EXPECT_GT(level->score(), 0);
}

TEST_F(Level11Test, AConeInTheFrogsLaneIsHitOnceAndBrakes) {
  enter();
  lay(kOnTheFrog, {{0}, {1}, {0}});  // lane 2, the frog's
  engine::Ptr<RoadSprite> cone(level->roadItems()[0]);  // held: it may leave the road
  level->start();
  runFrames(1);
  EXPECT_TRUE(cone->isFirstCollision());
  EXPECT_TRUE(level->crash());
  EXPECT_EQ(count("cone1.caf"), 1);
  // The hit and the first braking frame: the step falls to about 0.0165 of a metre.
  const double brake = 120 * 0.0135 + 3.6 - 120 * 0.03;
  EXPECT_NEAR(level->decceleration(), brake - brake / 100, 1e-9);
  EXPECT_NEAR(level->deccelWay(), 12 - 0.12, 1e-9);
  runFrames(5);
  EXPECT_EQ(count("cone1.caf"), 1) << "one hit while it flies off";
  EXPECT_TRUE(level->roadBarriersLayer()->isChild(cone.get()));
  runFrames(120);
  EXPECT_DOUBLE_EQ(level->decceleration(), 0) << "braking is over after about 100 frames";
  EXPECT_DOUBLE_EQ(level->deccelWay(), 0);
  EXPECT_FALSE(level->roadBarriersLayer()->isChild(cone.get())) << "gone after its flight";
}

TEST_F(Level11Test, OnlyTheLaneCountedNowIsHitEvenWhileTheFrogStillOverlaps) {
  enter();
  lay(kOnTheFrog, {{0}, {1}, {0}});  // lane 2: on the frog's circle next frame
  engine::Ptr<RoadSprite> cone(level->roadItems()[0]);  // held: it may leave the road
  level->selectorDown();  // counted in lane 1 at once, though the frog has not moved yet
  runFrames(1);
  EXPECT_TRUE(level->frog()->position().y > level->lanePosition(1).y + 10);
  EXPECT_TRUE(cone->collisionWithSprite(*level->frog())) << "the circles do overlap";
  EXPECT_FALSE(cone->isFirstCollision());
  EXPECT_FALSE(level->crash());
}

TEST_F(Level11Test, ChangingIntoAnItemsLaneAsItPassesHitsIt) {
  enter();
  lay(kOnTheFrog + 5 * 7.2f, {{1}, {0}, {0}});  // lane 3, level with the frog in six frames
  engine::Ptr<RoadSprite> cone(level->roadItems()[0]);  // held: it may leave the road
  level->start();
  level->selectorUp();
  runFrames(9);
  EXPECT_TRUE(cone->isFirstCollision());
  EXPECT_TRUE(level->crash());
}

TEST_F(Level11Test, ASpeedUpBurstsThenFadesAndLeavesASmallGain) {
  enter();
  lay(kOnTheFrog, {{0}, {6}, {0}});
  level->start();
  runFrames(1);
  EXPECT_EQ(count("speedup.caf"), 1);
  EXPECT_NEAR(level->speed(), 3.72, 1e-9);
  EXPECT_DOUBLE_EQ(level->acceleration(), 2.4) << "full burst while more than 4.4 m are left";
  runFrames(400);
  EXPECT_DOUBLE_EQ(level->acceleration(), 0);
  EXPECT_DOUBLE_EQ(level->accelWay(), 0);
  EXPECT_NEAR(level->speed(), 3.72, 1e-9);
}

TEST_F(Level11Test, AConeDuringASpeedUpEndsItAndBrakes) {
  enter();
  lay(kOnTheFrog, {{0}, {6}, {0}});
  level->start();
  runFrames(1);
  const float next = static_cast<float>(2 * (level->speed() + level->acceleration()));  // items' next move
  lay(kOnTheFrog - 7.2f + next, {{0}, {1}, {0}});
  runFrames(1);
  EXPECT_TRUE(level->crash());
  EXPECT_DOUBLE_EQ(level->accelWay(), 0);
  EXPECT_DOUBLE_EQ(level->acceleration(), 0) << "ended in the frame of the hit";
  EXPECT_GT(level->decceleration(), 0);
}

TEST_F(Level11Test, ClocksAddFourSecondsAndTheCaptionJumpsToTheLatest) {
  enter();
  lay(kOnTheFrog, {{0}, {7}, {0}});
  engine::Ptr<RoadSprite> clock(level->roadItems()[0]);  // held: it leaves the road
  level->start();
  runFrames(1);
  EXPECT_FALSE(level->roadBarriersLayer()->isChild(clock.get()));
  EXPECT_EQ(count("time-pick.caf"), 1);
  const double afterFirst = level->timer();
  EXPECT_GT(afterFirst, 23900);
  EXPECT_TRUE(level->roadBarriersLayer()->isChild(level->bonusTimeLabel()));
  runFrames(10);
  lay(kOnTheFrog, {{0}, {7}, {0}});
  runFrames(1);
  EXPECT_EQ(count("time-pick.caf"), 2);
  EXPECT_NEAR(level->timer(), afterFirst + 4000 - 11 * 1000.0 / 60, 1);
  EXPECT_LT(level->bonusTimeLabel()->position().y, kRoadY + 1.5f * kLane + 20) << "rising anew from the second";
  runFrames(40);
  EXPECT_FALSE(level->roadBarriersLayer()->isChild(level->bonusTimeLabel())) << "removed after its rise";
  runFrames(30);
  EXPECT_EQ(level->roadBarriersLayer()->ignoredChildren().size(), 1u) << "the effects are gone: only the frog";
}

TEST_F(Level11Test, TheTrickNeedsItsScoreWithoutACone) {
  enter();
  level->start();
  level->setScore(0);
  while (level->score() < 3) runFrames(1);
  EXPECT_EQ(level->notAvailableTrickBadgeProperties(), nullptr) << "won at 3 m";
}

TEST_F(Level11Test, ACrashLosesTheTrick) {
  enter();
  lay(kOnTheFrog, {{0}, {1}, {0}});
  level->start();
  while (level->score() < 4) runFrames(1);
  EXPECT_NE(level->notAvailableTrickBadgeProperties(), nullptr);
}

TEST_F(Level11Test, TimeUpStopsTheFrogAndHandsTheMetresOver) {
  enter();
  level->selectorUp();
  level->setTimer(100);
  runFrames(10);
  EXPECT_TRUE(level->timedOut());
  EXPECT_EQ(level->frog()->numberOfRunningActions(), 0u);
  const double way = level->totalWay();
  runFrames(10);
  EXPECT_DOUBLE_EQ(level->totalWay(), way);
  runFrames(80);
  EXPECT_TRUE(level->handedOver());
}

TEST(Level11Data, WhatDoesNotLayOutAsMeantIsNamedOnOneLogLine) {
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"0 1 7\n6 0 0\n0 0 0", ""},
      {"0 1\n0 0\n0 0\n---\n0 1\n0 0", "the grid at line 5 has 2 rows, not one for each of the three lanes"},
      {"0 0\n0 8\n0 0", "line 2: 8 is no barrier code (0 to 7) and places nothing"},
  };
  for (const auto& c : cases) {
    bsk::LevelFile file("barriers_level1.txt");
    Level11::checkBarrierGrids(bsk::ResourceManager::parseGrids(c.text), file);
    EXPECT_EQ(file.line(), *c.line ? std::string("bsk: level file barriers_level1.txt: ") + c.line : "") << c.text;
  }
}

// The shipped barrier files: three lanes a grid, known codes only, no trailing blank line (it
// would make a fourth lane), and never a column of cones across all three lanes.
TEST(Level11Data, TheBarrierFilesAreThreeLanesAndAlwaysPassable) {
  const std::filesystem::path levels = std::filesystem::path(BSK_SOURCE_DIR) / "assets" / "levels";
  int files = 0;
  for (int i = 1; std::filesystem::exists(levels / ("barriers_level" + std::to_string(i) + ".txt")); ++i) {
    ++files;
    const std::vector<Grid> grids =
        bsk::ResourceManager::loadGrids(levels / ("barriers_level" + std::to_string(i) + ".txt"));
    ASSERT_FALSE(grids.empty()) << i;
    for (size_t g = 0; g < grids.size(); ++g) {
      const Grid& grid = grids[g];
      ASSERT_EQ(grid.size(), 3u) << "file " << i << " grid " << g;
      size_t columns = 0;
      for (const auto& row : grid) {
        EXPECT_FALSE(row.empty()) << "file " << i << " grid " << g;
        columns = std::max(columns, row.size());
        for (int code : row) EXPECT_TRUE(code >= 0 && code <= 7) << code;
      }
      for (size_t c = 0; c < columns; ++c) {
        int cones = 0;
        for (const auto& row : grid) cones += c < row.size() && row[c] >= 1 && row[c] <= 5 ? 1 : 0;
        EXPECT_LT(cones, 3) << "file " << i << " grid " << g << " column " << c;
      }
    }
  }
  EXPECT_GE(files, 1);
}

}  // namespace
