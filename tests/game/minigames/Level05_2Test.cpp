/*
 * Checks the second river level with fixed random draws: the clock cells and pad pictures are
 * asked for directly, while jumps, the time bonus and falls are played by pressing the buttons and
 * running frames until the landing or the return is due.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MiniGameTestSupport.h"
#include "game/minigames/Level05_2.h"

namespace {

using bsk::Level05_2;

class Level05_2Test : public minigametest::MiniGameTest<Level05_2> {
 protected:
  void enter() {
    start(engine::DeviceProfile::phone());
    engine::rng::setArc4Source([] { return 0u; });  // pad, water, pad, water, ...
    level = engine::create<Level05_2>();
    ASSERT_TRUE(level);
    scene->addChild(level);
    runFrames(1);
  }
};

TEST(Level05_2River, TwentyOneClocksInZonesOfThirty) {
  const std::vector<int> expected{5, 10, 15, 20, 25, 30, 36, 42, 48, 54, 60, 67, 74, 81, 88, 100, 110, 120, 135, 150, 180};
  EXPECT_EQ(Level05_2::clockCells(), expected);
  EXPECT_EQ(Level05_2::padPictureNumber(29), 2);
  EXPECT_EQ(Level05_2::padPictureNumber(30), 3);
  EXPECT_EQ(Level05_2::padPictureNumber(150), 11);
}

TEST_F(Level05_2Test, TheClockIsTenSecondsAndAClockPaysOnce) {
  enter();
  EXPECT_EQ(level->timer(), 10000);
  EXPECT_EQ(level->background5()->childrenCount(), static_cast<size_t>(Level05_2::kClockCount));
  // Cell 5 holds the first clock; from 0: 2, 4, then one more is water (5 is a clock pad).
  level->onButton2(nullptr);
  runFrames(12);
  level->onButton2(nullptr);
  runFrames(12);
  level->onButton1(nullptr);
  EXPECT_EQ(level->lilysIndex(), 5);
  // The flag falls with the press itself, while the time is paid later, within the frames run
  // below.
  EXPECT_FALSE(level->timeFlags()[5]);
  const double before = level->timer();
  runFrames(12);
  // 12 frames cost 200 ms and the clock pays 2000, so the timer should stand about 1800 above the
  // value read after the press.
  EXPECT_NEAR(level->timer(), before - 12 * 1000.0 / 60 + 2000, 20);
}

TEST_F(Level05_2Test, AFallComesBackOneCell) {
  enter();
  level->onButton1(nullptr);  // cell 1 is water
  EXPECT_EQ(level->score(), 1);
  runFrames(64);
  EXPECT_EQ(level->lilysIndex(), 0);
  EXPECT_EQ(level->score(), 0);
}

}  // namespace
