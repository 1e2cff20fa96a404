#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <string>

#include "MiniGameTestSupport.h"
#include "engine/core/Random.h"
#include "game/minigames/Level14.h"
#include "game/minigames/Level14StageTable.h"
#include "game/storage/StorageInterface.h"

namespace {

using bsk::Level14;
using bsk::Level14StageTable;

// Every stage asks for a bubble at least and shows a picture the art has (1..8, or 0 for the
// clock); the stages run 1 to 60 and start again, and a number outside reads stage 1.
TEST(Level14Stages, EveryStageIsPlayableAndTheyStartAgainAfterTheLast) {
  for (const bsk::Level14Stage& s : Level14StageTable::stages()) {
    EXPECT_GE(s.bubbles, 1);
    EXPECT_TRUE(s.picture >= 0 && s.picture <= 8);
  }
  EXPECT_EQ(Level14StageTable::nextStage(59), 60);
  EXPECT_EQ(Level14StageTable::nextStage(60), 1);
  EXPECT_EQ(&Level14StageTable::stage(0), &Level14StageTable::stage(1));
  EXPECT_EQ(&Level14StageTable::stage(61), &Level14StageTable::stage(1));
}

TEST(Level14Rules, AKickNeedsATouchStrictlyInsideTheRadius) {
  EXPECT_TRUE(Level14::kicks({100, 100}, {169.9f, 100}, false));
  EXPECT_FALSE(Level14::kicks({100, 100}, {170, 100}, false));
  EXPECT_TRUE(Level14::kicks({100, 100}, {100, 239.9f}, true));
  EXPECT_FALSE(Level14::kicks({100, 100}, {100, 240}, true));
}

TEST(Level14Rules, TheBallFallsBouncesOffWallsAndFloorWithDamping) {
  // Free flight: gravity first, then a third of each speed.
  Level14::Ball b = Level14::stepBall(200, 150, 6, 2, false, 480);
  EXPECT_FLOAT_EQ(b.vy, 0.4f);
  EXPECT_FLOAT_EQ(b.x, 202);
  EXPECT_NEAR(b.y, 150 + 0.4f / 3, 1e-4);
  EXPECT_FLOAT_EQ(b.vx, static_cast<float>(0.97 * 6.0));
  EXPECT_FLOAT_EQ(b.rotation, 2);
  EXPECT_EQ(b.wall, 0);
  EXPECT_FALSE(b.floor);
  // The right wall: reversed, damped, back on the margin line in the same frame.
  b = Level14::stepBall(428, 150, 30, 2, false, 480);
  EXPECT_EQ(b.wall, 1);
  EXPECT_FLOAT_EQ(b.x, 430);
  EXPECT_FLOAT_EQ(b.vx, static_cast<float>(0.97 * static_cast<double>(static_cast<float>(-0.8 * 30.0))));
  b = Level14::stepBall(110, 150, -40, 2, true, 1024);
  EXPECT_EQ(b.wall, -1);
  EXPECT_FLOAT_EQ(b.x, 100);
  EXPECT_GT(b.vx, 0);
  // The floor (60 on a phone, 120 on a tablet): up again at 0.8 of the speed.
  b = Level14::stepBall(200, 61, 0, -10, false, 480);
  EXPECT_TRUE(b.floor);
  EXPECT_FLOAT_EQ(b.y, 60);
  EXPECT_FLOAT_EQ(b.vy, static_cast<float>(-0.8 * static_cast<double>(-10 - 1.6f)));
  EXPECT_FLOAT_EQ(Level14::squashDepth(6), 0.01f);
  EXPECT_FLOAT_EQ(Level14::squashDepth(40), 0.05f);
}

class Level14Test : public minigametest::MiniGameTest<Level14> {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    for (const char* s : {"kick1.caf", "kick2.caf", "kick3.caf", "zorb1.caf", "zorb2.caf", "level14-eat1.caf",
                          "level14-eat2.caf", "level14-eat3.caf", "level14-eat4.caf", "time-pick.caf"})
      writeSound(s, 0.2);
  }
  engine::plist::Value gameData() const override { return minigametest::trickGameData("Level14", "trick-14", 2); }

  void enter(const engine::DeviceProfile& device = engine::DeviceProfile::phone()) {
    start(device);
    level = engine::create<Level14>();
    ASSERT_TRUE(level);
    level->setTag(14);
    bsk::StorageInterface::scoreCounterWithLevel("Level14");  // entered before: no help
    scene->addChild(level);
    runFrames(1);
    park();
  }
  // Takes the bubble far out of the ball's way (a new bubble may come up anywhere).
  void park() {
    level->clockSprite()->stopAllActions();
    level->clockSprite()->setPosition(-1000, -1000);
  }
  // Puts the bubble onto the ball for the next frame.
  void bubbleOnBall() {
    level->clockSprite()->stopAllActions();
    level->clockSprite()->setPosition(level->frog()->position());
  }
};

TEST_F(Level14Test, AFarTouchStartsTheClockWithoutAKickAndTheFloorLosesTheTrick) {
  enter();
  const engine::Vec2 start = level->frog()->position();
  EXPECT_NEAR(start.y, 64, 1e-3);
  runFrames(30);
  EXPECT_EQ(level->frog()->position(), start);  // nothing moves before the first touch
  down({400, 280});
  EXPECT_TRUE(level->startFlag());
  EXPECT_FLOAT_EQ(level->vy(), 2);  // not kicked
  EXPECT_EQ(count("kick1.caf") + count("kick2.caf") + count("kick3.caf"), 0);
  runFrames(10);
  EXPECT_TRUE(level->loseBall());
  EXPECT_FLOAT_EQ(level->frog()->position().y, 60);
}

TEST_F(Level14Test, AKickReplacesTheSpeedAwayFromTheFinger) {
  enter(engine::DeviceProfile::tablet());
  level->setSpeed(5, -20);
  const engine::Vec2 ball = level->frog()->position();
  down(ball + engine::Vec2{30, -10});
  EXPECT_FLOAT_EQ(level->vy(), 60);
  EXPECT_FLOAT_EQ(level->vx(), -30);
  down(ball, 2);  // at the centre: straight up
  EXPECT_FLOAT_EQ(level->vx(), 0);
  EXPECT_EQ(count("kick1.caf") + count("kick2.caf") + count("kick3.caf"), 2);
}

TEST_F(Level14Test, StageOneGivesPointsAndTheClockBubbleOfStageTwoGivesFiveSeconds) {
  enter();
  down({400, 280});
  EXPECT_FALSE(level->clockFlag());
  for (int i = 0; i < 3; ++i) {
    level->setSpeed(0, 0);
    bubbleOnBall();
    runFrames(1);
    if (i < 2) park();
  }
  EXPECT_EQ(level->score(), 3);
  EXPECT_EQ(level->currentLevel(), 2);
  EXPECT_EQ(level->candyCount(), 0);
  EXPECT_TRUE(level->clockFlag());
  const double before = level->timer();
  level->setSpeed(0, 0);
  bubbleOnBall();
  runFrames(1);
  EXPECT_EQ(level->score(), 3);
  EXPECT_NEAR(level->timer(), before - 1000.0 / 60 + 5000, 1);
  EXPECT_EQ(level->currentLevel(), 3);
  EXPECT_EQ(count("time-pick.caf"), 1);
}

// The play goes through every row of the stage table: each stage lasts its bubbles, a clock
// bubble (picture 0) pays seconds where any other pays a point, and after the last stage the
// first comes again.
TEST_F(Level14Test, ThePlayWalksTheStageTableRowByRow) {
  enter();
  down({400, 280});
  int points = 0;
  for (int stage = 1; stage <= Level14StageTable::kStages; ++stage) {
    SCOPED_TRACE(stage);
    const bsk::Level14Stage& row = Level14StageTable::stage(stage);
    for (int bubble = 0; bubble < row.bubbles; ++bubble) {
      ASSERT_EQ(level->currentLevel(), stage);
      EXPECT_EQ(level->clockFlag(), row.picture == 0);
      const double before = level->timer();
      level->setSpeed(0, 0);
      bubbleOnBall();
      runFrames(1);
      points += row.picture == 0 ? 0 : 1;
      EXPECT_EQ(level->score(), points);
      if (row.picture == 0) {
        EXPECT_GT(level->timer(), before + 4000);
      }
      park();
    }
  }
  EXPECT_EQ(level->currentLevel(), 1);
}

TEST_F(Level14Test, BubblesAlternateHalvesAndTheStagesStartAgainAfterTheLast) {
  enter();
  EXPECT_TRUE(level->leftRightBuble());  // the first one on the right
  for (bool right : {false, true, false, true}) {
    level->addClock();
    EXPECT_EQ(level->leftRightBuble(), right);
    const float x = level->clockSprite()->position().x, y = level->clockSprite()->position().y;
    EXPECT_TRUE(right ? x >= 240 && x < 432 : x >= 48 && x < 240) << x;
    EXPECT_TRUE(y >= 128 && y < 224) << y;
  }
  park();
  level->setCurrentLevel(60);
  down({400, 280});
  level->setSpeed(0, 0);
  bubbleOnBall();
  runFrames(1);
  EXPECT_EQ(level->currentLevel(), 1);
  EXPECT_FALSE(level->leftRightBuble());
  EXPECT_LT(level->clockSprite()->position().x, 0.5f * 480);
}

TEST_F(Level14Test, TheTrickNeedsBubblesBeforeTheFirstFloorContact) {
  enter();
  ASSERT_NE(level->notAvailableTrickBadgeProperties(), nullptr);
  const engine::Vec2 ball = level->frog()->position();
  down(ball);  // kicked up: the ball is in the air for a while
  runFrames(5);
  bubbleOnBall();
  runFrames(1);
  park();
  EXPECT_NE(level->notAvailableTrickBadgeProperties(), nullptr);
  bubbleOnBall();
  runFrames(1);
  EXPECT_EQ(level->trickScoreCount(), 2);
  EXPECT_EQ(level->notAvailableTrickBadgeProperties(), nullptr);
}

TEST_F(Level14Test, AfterAFloorContactTheTrickIsGoneForThePlay) {
  enter();
  down({400, 280});
  runFrames(10);
  ASSERT_TRUE(level->loseBall());
  down(level->frog()->position(), 2);
  for (int i = 0; i < 3; ++i) {
    runFrames(2);
    bubbleOnBall();
    runFrames(1);
    park();
  }
  EXPECT_FALSE(level->frog()->position().y <= 60);  // still in the air
  EXPECT_GE(level->trickScoreCount(), 2);
  EXPECT_NE(level->notAvailableTrickBadgeProperties(), nullptr);
}

TEST_F(Level14Test, AHardLandingSquashesAndASoftOneIsSilent) {
  enter();
  down({400, 280});
  runFrames(10);  // settled
  const int bumps = count("zorb1.caf") + count("zorb2.caf");
  level->setSpeed(0, -2);  // rebound (2 + 1.6) x 0.8 = 2.9: no sound
  level->frog()->setPosition(level->frog()->position().x, 60.5f);
  runFrames(1);
  EXPECT_EQ(count("zorb1.caf") + count("zorb2.caf"), bumps);
  level->setSpeed(0, -20);  // rebound 17.3: a bump and the deepest squash
  level->frog()->setPosition(level->frog()->position().x, 61);
  runFrames(1);
  EXPECT_EQ(count("zorb1.caf") + count("zorb2.caf"), bumps + 1);
  runFrames(7);  // 0.1 s into the squash (an action counts from its second frame)
  EXPECT_NEAR(level->frog()->scaleX(), 0.95f, 0.005);
}

}  // namespace

namespace {

class Level14Teardown : public minigametest::MiniGameTest<Level14> {};

TEST_F(Level14Teardown, TheEffectsPreloadedAreUnloadedWhenTheLevelGoes) {
  start(engine::DeviceProfile::phone());
  level = engine::create<Level14>();
  ASSERT_TRUE(level);
  level.reset();
  std::vector<std::string> unloaded;
  for (const engine::AudioCall& call : audio->calls(engine::AudioCallKind::UnloadEffect)) unloaded.push_back(call.file);
  for (const char* file : {"kick1.caf", "kick3.caf", "zorb2.caf", "level14-eat4.caf", "time-pick.caf"})
    EXPECT_NE(std::find(unloaded.begin(), unloaded.end(), file), unloaded.end()) << file;
}

}  // namespace
