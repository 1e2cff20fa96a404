#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../storage/ScratchResources.h"
#include "MiniGameTestSupport.h"
#include "game/minigames/FrogSprite.h"
#include "game/minigames/Level17.h"
#include "game/minigames/TimeBonus.h"
#include "game/storage/LevelFile.h"

namespace {

using bsk::FrogSprite;
using bsk::Grid;
using bsk::Level17;

constexpr float kFrogSide = 56;  // points, the art's size

TEST(Level17Rules, CroakDelaysMakeOnePassOverTheEarlierOnes) {
  struct Case {
    std::vector<int> drawn;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {{3, 3, 3}, {3, 4, 5}},
      {{4, 3, 3}, {4, 3, 4}},  // the pass has gone by the 4 when the 3 becomes 4
      {{1, 2, 1}, {1, 2, 3}},
      {{6, 6}, {6, 7}},
  };
  for (const Case& c : cases) {
    std::vector<int> delays;
    std::vector<int> got;
    for (int d : c.drawn) got.push_back(Level17::croakDelay(delays, d));
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(delays, c.expected);
  }
}

TEST(Level17Rules, GridStepsFollowTheDevice) {
  struct Case {
    engine::Size window;
    bool tall;
    float columns, rows;
  };
  const Case cases[] = {
      {{480, 320}, false, 67.2f, 57.6f},
      {{568, 320}, true, 67.2f, 57.6f},  // the tall phone keeps the 480-point spacing
      {{1024, 768}, false, 143.36f, 138.24f},
  };
  for (const Case& c : cases) {
    const engine::Vec2 steps = Level17::gridSteps(c.window, c.tall);
    EXPECT_NEAR(steps.x, c.columns, 1e-3) << c.window.width;
    EXPECT_NEAR(steps.y, c.rows, 1e-3) << c.window.width;
  }
}

TEST(Level17Rules, RowsAreCentredOneByOne) {
  const engine::Size window{480, 320};
  const engine::Vec2 steps{67.2f, 57.6f};
  // Three rows: the bottom row's centre is half a grid below the middle.
  EXPECT_NEAR(Level17::cellPosition(window, steps, 3, 0, 4, 0).y, 160 - 57.6f, 1e-3);
  EXPECT_NEAR(Level17::cellPosition(window, steps, 3, 2, 4, 0).y, 160 + 57.6f, 1e-3);
  // A row of 4 and a row of 1 are each centred on the middle of the screen.
  EXPECT_NEAR(Level17::cellPosition(window, steps, 3, 0, 4, 0).x, 240 - 1.5f * 67.2f, 1e-3);
  EXPECT_NEAR(Level17::cellPosition(window, steps, 3, 0, 4, 3).x, 240 + 1.5f * 67.2f, 1e-3);
  EXPECT_NEAR(Level17::cellPosition(window, steps, 3, 1, 1, 0).x, 240, 1e-3);
}

// The grids the game ships with: enough of them, only colours 0..8, every colour of a grid
// an even number of times (so every grid can be cleared), and a size that fits the screen.
TEST(Level17Grids, TheBuiltGridsFileIsPlayable) {
  const char* binary = std::getenv("BSK_BINARY_DIR");
  const std::filesystem::path file =
      std::filesystem::path(binary ? binary : ".") / "resources" / Level17::kGridsFile;
  const std::vector<Grid> grids = bsk::ResourceManager::loadGrids(file);
  ASSERT_GE(grids.size(), 12u) << file;
  int pairs = 0;
  for (size_t g = 0; g < grids.size(); ++g) {
    const Grid& grid = grids[g];
    EXPECT_GE(grid.size(), 1u) << "grid " << g;
    EXPECT_LE(grid.size(), 4u) << "grid " << g;
    std::map<int, int> counts;
    for (const bsk::GridRow& row : grid) {
      EXPECT_LE(row.size(), 6u) << "grid " << g;
      for (int cell : row) {
        EXPECT_GE(cell, 0) << "grid " << g;
        EXPECT_LE(cell, Level17::kColourCount) << "grid " << g;
        if (cell > 0) ++counts[cell];
      }
    }
    EXPECT_FALSE(counts.empty()) << "grid " << g;
    for (const auto& [colour, n] : counts) {
      EXPECT_EQ(n % 2, 0) << "grid " << g << " colour " << colour;
      pairs += n / 2;
    }
  }
  EXPECT_GE(pairs, 40);  // more than the best player pops before the grids come round again
}

TEST(Level17Grids, ABrokenGridsFileIsNamedOnOneLogLine) {
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"1 1 0\n2 2", ""},
      {"1 9 1", "line 1: 9 is no frog colour (0 to 8)"},
      {"1 1\n---\n0 0\n", "the grid at line 3 holds no frog, so the play stops there"},
      {"1 1\n\n2 1 1", "the grid at line 1 has an odd number of colour 2 frogs, so it is never cleared"},
      {"0\n---\n", "holds no frog at all (and 2 more)"},
  };
  for (const auto& c : cases) {
    bsk::LevelFile file(Level17::kGridsFile);
    Level17::checkGrids(bsk::ResourceManager::parseGrids(c.text), file);
    EXPECT_EQ(file.line(), *c.line ? std::string("bsk: level file level17_grids.txt: ") + c.line : "") << c.text;
  }
}

class Level17Test : public minigametest::MiniGameTest<Level17> {
 protected:
  engine::plist::Value gameData() const override { return minigametest::trickGameData("Level17", "trick-17", 4); }

  void SetUp() override {
    MiniGameTest::SetUp();
    for (const char* s : {"ribbit1.caf", "ribbit2.caf", "ribbit3.caf", "ribbit4.caf", "pop.caf", "time-pick.caf"})
      writeSound(s, 0.2);
  }

  static void addFrames() {
    for (const Level17::Colour& colour : Level17::kColours)
      for (int i = 1; i <= 3; ++i) addFrame(numbered(colour.frames, i), kFrogSide, kFrogSide);
    for (int i = 1; i <= 4; ++i) addFrame(numbered(Level17::kPopFrames, i), kFrogSide, kFrogSide);
    for (int i = 1; i <= 3; ++i) addFrame(numbered(Level17::kTimeFrames, i), 40, 40);
  }
  static std::string numbered(const char* format, int i) {
    char name[64];
    std::snprintf(name, sizeof name, format, i);
    return name;
  }

  // The level on a phone with `grids` in place of the file's, grid 0 laid out and grown.
  void enter(std::vector<Grid> grids, const engine::DeviceProfile& device = engine::DeviceProfile::phone()) {
    start(device);
    addFrames();
    level = engine::create<Level17>();
    ASSERT_TRUE(level);
    level->setTag(17);
    scene->addChild(level);
    level->setGrids(std::move(grids));
    level->placeFrogsAtGridNumber(0);
    runFrames(30);  // the frogs have grown
  }

  engine::Vec2 at(size_t frog) const { return level->frogs()[frog]->position(); }

  // Two fingers going down together, and both coming up.
  void pair(engine::Vec2 a, engine::Vec2 b) {
    director.touchDispatcher().touchesBegan({{1, director.convertToUI(a)}, {2, director.convertToUI(b)}});
    director.touchDispatcher().touchesEnded({{1, director.convertToUI(a)}, {2, director.convertToUI(b)}});
  }
};

TEST_F(Level17Test, TheGridIsLaidOutFromTheBottomRowUpWithItsColoursAsTags) {
  enter({{{1, 2}, {}, {3, 0, 4}}});
  ASSERT_EQ(level->frogs().size(), 4u);
  // The bottom row (3 _ 4) comes first; the blank middle row keeps its place.
  EXPECT_EQ(level->frogs()[0]->tag(), 3);
  EXPECT_EQ(level->frogs()[1]->tag(), 4);
  EXPECT_EQ(level->frogs()[2]->tag(), 1);
  EXPECT_NEAR(at(2).y - at(0).y, 2 * 57.6f, 1e-3);
  EXPECT_NEAR(at(1).x - at(0).x, 2 * 67.2f, 1e-3);
  EXPECT_NEAR(at(2).x, 240 - 33.6f, 1e-3);  // the top row of two is centred on its own
  for (const auto& frog : level->frogs()) {
    ASSERT_TRUE(frog->bounceNode());
    EXPECT_EQ(frog->bounceNode()->contentSize(), (engine::Size{2 * kFrogSide, 2 * kFrogSide}));
  }
  EXPECT_FALSE(level->startFlag());
}

TEST_F(Level17Test, ASameColourPairPopsBothForTwoPointsAndAnEmptyGridBringsTheNextWithASecond) {
  enter({{{1, 2, 1, 2}}, {{5, 5}}});
  pair(at(0), at(2));
  EXPECT_EQ(level->score(), 2);
  EXPECT_TRUE(level->startFlag());
  EXPECT_EQ(count("pop.caf"), 1);
  ASSERT_EQ(level->frogs().size(), 2u);
  EXPECT_EQ(level->frogs()[0]->tag(), 2);
  EXPECT_EQ(level->gridCounter(), 0);

  pair(at(1), at(0));
  EXPECT_EQ(level->score(), 4);
  EXPECT_EQ(level->gridCounter(), 1);
  EXPECT_NEAR(level->timer(), 21000, 1);  // no running frame since the clock started
  EXPECT_EQ(count("time-pick.caf"), 1);
  ASSERT_EQ(level->frogs().size(), 2u);
  EXPECT_EQ(level->frogs()[0]->tag(), 5);
  EXPECT_NE(level->getChildByTag(bsk::TimeBonus::kPlusLabelTag), nullptr);

  // After the last grid the first comes again.
  runFrames(30);
  pair(at(0), at(1));
  EXPECT_EQ(level->gridCounter(), 0);
  EXPECT_EQ(level->frogs().size(), 4u);
}

TEST_F(Level17Test, DifferentColoursOrOneFrogUnderBothFingersPopNothing) {
  enter({{{1, 6, 1, 6}}});  // green and green2 are two colours
  pair(at(0), at(1));
  pair(at(2), at(2));
  EXPECT_EQ(level->score(), 0);
  EXPECT_EQ(level->frogs().size(), 4u);
  EXPECT_EQ(count("pop.caf"), 0);
  EXPECT_TRUE(level->startFlag());  // a touch starts the clock, hit or miss
}

TEST_F(Level17Test, AFingerChoosesTheNearestFrogInsideTouchAreasAndTiesGoToTheLaterFrog) {
  enter({{{1, 2, 1}}});
  const std::vector<engine::Ptr<FrogSprite>>& frogs = level->frogs();
  const engine::Size window{480, 320};
  const engine::Vec2 a = at(0), b = at(1);
  // 40 points right of the first frog: beside its picture but inside its touch area, and
  // nearer to it than to the second frog.
  EXPECT_EQ(Level17::frogAt(frogs, {a.x + 20, a.y}, window), frogs[0].get());
  EXPECT_EQ(Level17::frogAt(frogs, {a.x - 40, a.y}, window), frogs[0].get());
  (void)b;
  // At equal distance the later frog wins (whole-point places keep the tie exact).
  frogs[0]->setPosition({100, 100});
  frogs[1]->setPosition({160, 100});
  EXPECT_EQ(Level17::frogAt(frogs, {130, 100}, window), frogs[1].get());
  EXPECT_EQ(Level17::frogAt(frogs, {129, 100}, window), frogs[0].get());
  frogs[0]->setPosition(a);
  frogs[1]->setPosition(b);
  EXPECT_EQ(Level17::frogAt(frogs, {a.x - 60, a.y}, window), nullptr);  // beyond the area
  EXPECT_EQ(Level17::frogAt(frogs, {a.x, a.y + 57}, window), nullptr);

  // A pair by fingers beside the pictures pops.
  pair({a.x - 40, a.y}, {at(2).x + 40, a.y});
  EXPECT_EQ(level->score(), 2);
}

TEST_F(Level17Test, OnlyTheTwoOldestFingersCountAndAnyFingerUpStartsAfresh) {
  enter({{{1, 2, 1, 2}}});
  auto& touches = director.touchDispatcher();
  touches.touchesBegan({{1, director.convertToUI(at(0))}});
  EXPECT_EQ(level->touches().size(), 1u);
  touches.touchesBegan({{2, director.convertToUI(at(1))}});  // green and blue: nothing
  touches.touchesBegan({{3, director.convertToUI(at(2))}});  // a third green counts for nothing
  EXPECT_EQ(level->touches().size(), 3u);
  EXPECT_EQ(level->score(), 0);
  touches.touchesEnded({{3, director.convertToUI(at(2))}});
  EXPECT_TRUE(level->touches().empty());
  // Finger 1 stays on the first green; a new pair forms from the next two fingers.
  touches.touchesBegan({{4, director.convertToUI(at(2))}});
  EXPECT_EQ(level->score(), 0);
  touches.touchesBegan({{5, director.convertToUI(at(0))}});
  EXPECT_EQ(level->score(), 2);
}

TEST_F(Level17Test, ACancelledOrPausedFingerNeverPairsWithALaterOne) {
  enter({{{1, 2, 1, 2}}});
  auto& touches = director.touchDispatcher();
  touches.touchesBegan({{1, director.convertToUI(at(0))}});
  touches.touchesCancelled({{1, director.convertToUI(at(0))}});
  EXPECT_TRUE(level->touches().empty());
  down(at(2), 2);  // one finger alone pops nothing
  EXPECT_EQ(level->score(), 0);

  level->resumed(nullptr);  // a finger lifted while paused never reported its end
  EXPECT_TRUE(level->touches().empty());
  down(at(0), 3);
  EXPECT_EQ(level->score(), 0);
}

TEST_F(Level17Test, TheTrickCountsOnlyWithinTheFirstFiveSeconds) {
  enter({{{1, 1, 2, 2, 3, 3}}});
  ASSERT_NE(level->notAvailableTrickBadgeProperties(), nullptr);
  pair(at(0), at(1));
  runFrames(60 * 3);
  EXPECT_NEAR(level->trickTimer(), 3.0f, 0.05f);
  pair(at(0), at(1));  // 4 points at 3 s
  EXPECT_EQ(level->notAvailableTrickBadgeProperties(), nullptr);
  EXPECT_EQ(level->unlockedBadgedID(), std::vector<std::string>{"trick-17"});
}

TEST_F(Level17Test, TheTrickScoreReachedLateEarnsNothing) {
  enter({{{1, 1, 2, 2, 3, 3}}});
  pair(at(0), at(1));
  runFrames(60 * 5 + 6);
  EXPECT_GT(level->trickTimer(), 5.0f);
  pair(at(0), at(1));
  EXPECT_EQ(level->score(), 4);
  EXPECT_NE(level->notAvailableTrickBadgeProperties(), nullptr);
  EXPECT_TRUE(level->unlockedBadgedID().empty());
}

TEST_F(Level17Test, FrogsCroakAfterTheirOwnDelays) {
  engine::rng::setRandSource([] { return 0u; });  // every draw 1 s: delays 1 and 2
  enter({{{4, 4}}});
  const int before = count("ribbit1.caf");
  runFrames(36);  // 0.5 s since they grew in, 1.1 s in all
  EXPECT_EQ(count("ribbit1.caf"), before + 1);
  runFrames(60);  // 2.1 s
  EXPECT_EQ(count("ribbit1.caf"), before + 2);
  engine::rng::setRandSource({});
}

TEST_F(Level17Test, WithoutAGridsFileTheLevelStandsEmptyAndTouchesDoNothing) {
  start(engine::DeviceProfile::phone());
  addFrames();
  bsk::testing::ScratchResources resources;
  ::testing::internal::CaptureStderr();
  level = engine::create<Level17>();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "bsk: level file level17_grids.txt: missing\n");
  ASSERT_TRUE(level);
  scene->addChild(level);
  EXPECT_TRUE(level->grids().empty());
  EXPECT_TRUE(level->frogs().empty());
  pair({100, 100}, {200, 100});
  level->nextGrid();  // no grids: nothing to lay out, no crash
  level->placeFrogsAtGridNumber(3);
  EXPECT_TRUE(level->frogs().empty());
  EXPECT_EQ(level->score(), 0);
}

TEST_F(Level17Test, AGridOfUnknownColoursHoldsOnlyItsKnownFrogs) {
  enter({{{9, 1, -2, 1}}});
  ASSERT_EQ(level->frogs().size(), 2u);
  pair(at(0), at(1));
  EXPECT_EQ(level->score(), 2);
}

TEST_F(Level17Test, OnATabletTheColumnsAre0Point14OfTheWidth) {
  enter({{{1, 1}}}, engine::DeviceProfile::tablet());
  EXPECT_NEAR(at(1).x - at(0).x, 143.36f, 1e-3);
  EXPECT_NEAR(at(0).x, 512 - 71.68f, 1e-3);
}

}  // namespace
