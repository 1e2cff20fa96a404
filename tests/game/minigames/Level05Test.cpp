#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiniGameTestSupport.h"
#include "game/minigames/Level05.h"
#include "game/storage/StorageInterface.h"

namespace {

using bsk::Level05;

// A small generator with a seed, so that every river of the invariant test is known.
struct Lcg {
  uint32_t state;
  uint32_t operator()() {
    state = state * 1664525u + 1013904223u;
    return state >> 1;
  }
};

class Level05Test : public minigametest::MiniGameTest<Level05> {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    for (const char* s : {"splash.caf", "step1.caf", "step11.caf", "time-pick.caf", "ribbit2.caf"}) writeSound(s, 0.1);
  }
  engine::plist::Value gameData() const override { return minigametest::trickGameData("Level05", "trick-05", 5); }

  // Every draw `draw`: 0 makes the river pad, water, pad, water, ... (clock cells are even,
  // so pads anyway).
  void enter(uint32_t draw = 0, const engine::DeviceProfile& device = engine::DeviceProfile::phone()) {
    start(device);
    engine::rng::setArc4Source([draw] { return draw; });
    level = engine::create<Level05>();
    ASSERT_TRUE(level);
    level->setTag(5);
    bsk::StorageInterface::scoreCounterWithLevel("Level05");  // entered before: no help
    scene->addChild(level);
    runFrames(1);
  }
};

TEST(Level05River, RowsKeepTheirInvariantsForManySeeds) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    engine::rng::setArc4Source(Lcg{seed});
    const std::vector<bool> row = Level05::generateRow(Level05::kCellCount);
    ASSERT_EQ(row.size(), static_cast<size_t>(Level05::kCellCount));
    EXPECT_TRUE(row[0]) << seed;
    int run = 0, waters = 0;
    for (size_t i = 0; i < row.size(); ++i) {
      if (row[i]) {
        ++run;
        EXPECT_LE(run, 4) << "seed " << seed << " cell " << i;
      } else {
        EXPECT_GT(run, 0) << "two waters at " << i << " seed " << seed;
        run = 0;
        ++waters;
      }
    }
    EXPECT_GT(waters, 200) << seed;  // about one cell in three or four
  }
  engine::rng::setArc4Source({});
}

TEST(Level05River, ThirtyClocksOnTheirCells) {
  const std::vector<int> expected{6,   12,  18,  24,  30,  36,  48,  56,  64,  72,  80,  90,  100, 110, 120,
                                  133, 146, 159, 180, 200, 240, 280, 320, 360, 400, 440, 480, 520, 560, 600};
  EXPECT_EQ(Level05::clockCells(), expected);
}

TEST(Level05River, PadPicturesAndStepSoundsChangeByZone) {
  struct Case {
    int cell, picture;
  };
  const Case cases[] = {{0, 1}, {1, 2}, {39, 2}, {40, 3}, {41, 4}, {199, 10}, {200, 11}, {201, 12}, {1000, 11}};
  for (const Case& c : cases) EXPECT_EQ(Level05::padPictureNumber(c.cell), c.picture) << c.cell;
}

TEST_F(Level05Test, TheRiverIsBuiltWithItsClocksAndAWindowOfVisibleCells) {
  enter();
  EXPECT_EQ(level->background3()->childrenCount(), static_cast<size_t>(Level05::kCellCount));
  EXPECT_EQ(level->background21()->childrenCount(), static_cast<size_t>(Level05::kCellCount));
  EXPECT_EQ(level->background5()->childrenCount(), static_cast<size_t>(Level05::kClockCount));
  EXPECT_TRUE(level->lilysFlags()[6]);
  EXPECT_TRUE(level->timeFlags()[6]);
  EXPECT_EQ(level->background3()->children()[6]->tag(), 0);  // the first clock
  EXPECT_TRUE(level->background3()->children()[4]->isVisible());
  EXPECT_FALSE(level->background3()->children()[6]->isVisible());
  EXPECT_TRUE(level->keyEnable());
  EXPECT_EQ(level->timer(), 20000);
}

TEST_F(Level05Test, AJumpOntoAPadScoresItsCellAndGivesInputBack) {
  enter();
  level->onButton2(nullptr);
  EXPECT_TRUE(level->startFlag());
  EXPECT_EQ(level->lilysIndex(), 2);
  EXPECT_EQ(level->score(), 2);
  EXPECT_FALSE(level->keyEnable());
  EXPECT_EQ(level->trickJumpsCount(), 2);
  EXPECT_TRUE(level->background3()->children()[6]->isVisible());  // 2 + 4 ahead
  level->onButton2(nullptr);  // refused while in the air, still sent onStart
  EXPECT_EQ(level->lilysIndex(), 2);
  runFrames(12);
  EXPECT_TRUE(level->keyEnable());
  EXPECT_EQ(count("step1.caf"), 1);
}

TEST_F(Level05Test, AFallReturnsToThePadBeforeTheGapAfterASecond) {
  enter();
  level->onButton2(nullptr);
  runFrames(12);
  level->onButton1(nullptr);  // into the water at cell 3
  EXPECT_EQ(level->score(), 3);
  EXPECT_EQ(level->trickJumpsCount(), 0);
  runFrames(12);
  EXPECT_EQ(count("splash.caf"), 1);
  EXPECT_FALSE(level->keyEnable());
  runFrames(50);  // past 1.0 s of run-loop time
  EXPECT_EQ(level->lilysIndex(), 2);
  EXPECT_EQ(level->score(), 2);
  runFrames(30);
  EXPECT_FALSE(level->keyEnable());  // 0.6 s after the return
  runFrames(10);
  EXPECT_TRUE(level->keyEnable());
}

TEST_F(Level05Test, TheTrickCountGrowsPerCellAndFallsToZero) {
  enter();
  level->onButton1(nullptr);  // water at cell 1
  EXPECT_EQ(level->trickJumpsCount(), 0);
  runFrames(110);
  for (int i = 0; i < 2; ++i) {
    level->onButton2(nullptr);
    runFrames(12);
  }
  EXPECT_EQ(level->trickJumpsCount(), 4);
  EXPECT_NE(level->notAvailableTrickBadgeProperties(), nullptr);
  // The fifth cell is reached by a jump into the water: the count is tested first, so the
  // badge is won, and then the fall takes the count back to 0.
  level->onButton1(nullptr);
  EXPECT_EQ(level->notAvailableTrickBadgeProperties(), nullptr);
  EXPECT_EQ(level->unlockedBadgedID(), std::vector<std::string>{"trick-05"});
  EXPECT_EQ(level->trickJumpsCount(), 0);
}

TEST_F(Level05Test, AClockPaysOnceAfterTheLanding) {
  enter();
  level->onStart();
  for (int i = 0; i < 3; ++i) {
    level->onButton2(nullptr);
    runFrames(12);
  }
  EXPECT_EQ(level->lilysIndex(), 6);
  EXPECT_FALSE(level->timeFlags()[6]);
  // 36 frames of clock ran; the bonus came 1/6 s after the landing.
  EXPECT_NEAR(level->timer(), 20000 - 36 * 1000.0 / 60 + 2000, 20);
  EXPECT_EQ(count("time-pick.caf"), 1);
}

TEST_F(Level05Test, StepSoundsAlternateBetweenTheirTwoTakes) {
  enter();
  EXPECT_EQ(level->getEffectName(), "step1.caf");
  EXPECT_EQ(level->getEffectName(), "step11.caf");
  EXPECT_EQ(level->getEffectName(), "step1.caf");
}

TEST_F(Level05Test, AReturnDueAfterTheLevelIsGoneNeverRuns) {
  enter();
  level->onButton1(nullptr);  // into the water at cell 1
  const engine::Weak<Level05> watch(level.get());
  level->removeFromParent();
  level.reset();
  ASSERT_EQ(watch.lock(), nullptr);  // freed: a call into it would be a use after free
  runFrames(70);                     // the 1.0 s return would be due here
  EXPECT_EQ(engine::RunLoop::main().pendingDelayedCalls(), 0u);
}

}  // namespace
