/*
 * Checks a minigame in which candies thrown from the shore bounce off a movable platform towards a
 * frog's mouth, while falling clocks add time. Plain tests cover the stage lookup, flight and
 * platform arithmetic; the fixture then builds a level and drives it by touches, by direct calls
 * or by placing a candy or clock where a rule applies. A step with dt 0 evaluates a candy exactly
 * at its segment's start, which makes edge positions testable to the point. Results are read from
 * the level's state, its child nodes and the sounds played.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MiniGameTestSupport.h"
#include "engine/core/Concat.h"
#include "game/minigames/Level13.h"
#include "game/storage/StorageInterface.h"

namespace {

using bsk::Candy;
using bsk::Clock;
using bsk::Level13;

class Level13Test : public minigametest::MiniGameTest<Level13> {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    for (const char* s : {"hit.caf", "splash2.caf", "lick.caf", "time-pick.caf", "ribbit1.caf"}) writeSound(s, 0.2);
    // A constant draw of 0 makes every random choice repeatable in these tests.
    engine::rng::setArc4Source([] { return 0u; });
  }
  // The trick needs a count of 2, which is why one eaten candy is not enough in the tests below.
  engine::plist::Value gameData() const override { return minigametest::trickGameData("Level13", "trick-13", 2); }

  void enter(const engine::DeviceProfile& device = engine::DeviceProfile::phone()) {
    start(device);
    for (int i = 1; i <= 5; ++i) addFrame("candy_0" + std::to_string(i) + ".png", 36, 24);
    for (int i = 1; i <= 3; ++i) addFrame("flying-clock000" + std::to_string(i) + ".png", 50, 46);
    addFrame("platform_move_effect.png", 150, 40);
    addFrame("left_arrow.png", 64, 48);
    addFrame("right_arrow.png", 64, 48);
    level = engine::create<Level13>();
    ASSERT_TRUE(level);
    level->setTag(13);
    bsk::StorageInterface::scoreCounterWithLevel("Level13");  // entered before: no help
    scene->addChild(level);
    runFrames(1);
  }

  // A candy on its arc from the left shore, placed so that a frame of dt 0 puts it at `at`.
  Candy& candyAt(engine::Vec2 at) {
    engine::Ptr<Candy> candy = Candy::spriteWithSpriteFrameName("candy_01.png");
    // x0 and y0 are the start of the flight segment, which the next step measures from. The
    // position set further down is one point to the left and one above, so the step to the target
    // runs rightwards and downwards.
    candy->x0 = at.x;
    candy->y0 = at.y;
    candy->v = 20;
    candy->yk = Level13::kSegmentScale;
    candy->enable = true;
    candy->platformEnable = true;
    candy->state = 1;
    candy->setPosition(at.x - 1, at.y + 1);
    level->candyNode()->addChild(candy);
    // The reference stays valid only while the candy node holds the candy. A test that looks at a
    // candy after it may have been removed must take its own Ptr first.
    return *candy;
  }
  // Returns an owning pointer, so a clock can still be examined once it has left the tree.
  engine::Ptr<Clock> clockAt(engine::Vec2 at) {
    engine::Ptr<Clock> clock = Clock::spriteWithSpriteFrameName("flying-clock0001.png");
    clock->platformEnable = true;
    clock->setPosition(at);
    level->clocks()->addChild(clock);
    return clock;
  }
  // Keeps the order in which candies were added, so the last element is the one thrown last.
  std::vector<Candy*> candies() const {
    std::vector<Candy*> out;
    for (const auto& node : level->candyNode()->children()) out.push_back(dynamic_cast<Candy*>(node.get()));
    return out;
  }
  // Counts direct children of the level only. Candies and clocks in play sit in their own nodes,
  // so what is found here is the sinking copies.
  int levelChildrenOf(const std::string& className) const {
    int n = 0;
    for (const auto& node : level->children()) n += node->className() == className ? 1 : 0;
    return n;
  }
  engine::Vec2 arrowPoint(const bsk::MultiLayerButton* arrow) const { return arrow->position(); }
};

// ---- Rules ------------------------------------------------------------------------------------

TEST(Level13Rules, AStageOutsideTheTableReadsTheNearestRow) {
  EXPECT_EQ(&Level13::candyStage(0), &Level13::candyStage(1));
  EXPECT_EQ(&Level13::candyStage(-4), &Level13::candyStage(1));
  EXPECT_EQ(&Level13::candyStage(Level13::kStageCount + 1), &Level13::candyStage(Level13::kStageCount));
}

// A launch speed is worked out from two points and then fed back through the flight formula, which
// must arrive at the target. Doubling all distances leaves the speed unchanged, because a step
// also covers twice as much: 60 / 5 and 120 / 10 are both 12 steps.
TEST(Level13Rules, AnAimedSegmentPassesItsTargetOnBothDevices) {
  for (float k : {1.0f, 2.0f}) {
    const engine::Vec2 from{-30 * k, 238 * k}, to{30 * k, 188 * k};
    const float v = Level13::aimedLaunch(from, to, 0.3f, k);
    EXPECT_NEAR(v, -7.3889f, 1e-3) << k;  // 12 steps, coming down 50 points (k = 1)
    const engine::Vec2 at = Level13::flightPoint(from.x, from.y, v, 0.3f, 12, k);
    EXPECT_NEAR(at.x, to.x, 1e-3);
    EXPECT_NEAR(at.y, to.y, 1e-3);
  }
  // From the raft towards the mouth, whatever the distance.
  const engine::Vec2 raft{200, 110}, mouth{430, 229};
  const float v = Level13::aimedLaunch(raft, mouth, 0.3f, 1);
  // 230 points across at 5 a step are 46 steps, and the candy must have risen 119 points by then.
  const engine::Vec2 at = Level13::flightPoint(raft.x, raft.y, v, 0.3f, (mouth.x - raft.x) / 5, 1);
  EXPECT_NEAR(at.y, mouth.y, 1e-2);
}

// Values stay between 10 and 30. At either end the direction asked for is ignored: 30 goes to 25
// and 10 goes to 15 whichever way the flag points.
TEST(Level13Rules, LaunchesStepByFiveAndTurnBackAtTheEnds) {
  struct Case {
    float previous;
    bool up;
    float next;
  };
  const Case cases[] = {{20, true, 25}, {20, false, 15}, {30, true, 25},  {30, false, 25},
                        {10, true, 15}, {10, false, 15}, {25, true, 30}, {15, false, 10}};
  for (const Case& c : cases) EXPECT_EQ(Level13::nextLaunch(c.previous, c.up), c.next) << c.previous << c.up;
}

// At width 480 the limits are 144 and 336. A step that would overshoot lands on the limit: 334 + 5
// = 339 becomes 336, and 146 - 5 = 141 becomes 144.
TEST(Level13Rules, ThePlatformStaysBetweenThreeAndSevenTenthsOfTheWidth) {
  EXPECT_EQ(Level13::platformStep(240, 5, 480), 245);
  EXPECT_EQ(Level13::platformStep(334, 5, 480), 336);
  EXPECT_EQ(Level13::platformStep(146, -5, 480), 144);
  EXPECT_FLOAT_EQ(Level13::platformStep(710, 10, 1024), 716.8f);
}

// ---- Play ---------------------------------------------------------------------------------------

TEST_F(Level13Test, TheFirstTouchStartsTheClockAndTheFirstCandyComesInTheNextFrame) {
  enter();
  // Half a second without a touch must change nothing: no candy is thrown and the clock keeps its
  // full 20000 ms.
  runFrames(30);
  EXPECT_TRUE(level->candyNode()->children().empty());
  EXPECT_EQ(level->timer(), 20000);
  down({240, 200});
  up({240, 200});
  EXPECT_TRUE(level->startFlag());
  runFrames(1);
  ASSERT_EQ(candies().size(), 1u);
  EXPECT_EQ(candies()[0]->state, 0);
  EXPECT_LT(level->timer(), 20000);
  EXPECT_EQ(level->candyCount(), 1);
  // 111 frames since the touch are 1.85 s, just short of the next throw; the 15 after that reach
  // 2.1 s.
  runFrames(110);  // stage 1 throws every 2 s
  EXPECT_EQ(level->candyCount(), 1);
  runFrames(15);
  EXPECT_EQ(level->candyCount(), 2);
}

// Calls addCandy() directly, so stages advance by number of candies with no waiting for the throw
// interval.
TEST_F(Level13Test, FinishingAStageDropsItsClockAndTheLastCandyShowsTheNextStage) {
  enter();
  for (int i = 0; i < 2; ++i) level->addCandy();
  EXPECT_EQ(level->currentLevel(), 1);
  EXPECT_TRUE(level->clocks()->children().empty());
  level->addCandy();  // the third completes stage 1, whose clock column is 1
  EXPECT_EQ(level->currentLevel(), 2);
  EXPECT_EQ(level->candyCount(), 0);
  EXPECT_EQ(level->clocks()->children().size(), 1u);
  level->addCandy();  // stage 2 has one candy and no clock
  EXPECT_EQ(level->currentLevel(), 3);
  EXPECT_EQ(level->clocks()->children().size(), 1u);

  level->setCurrentLevel(10);
  // The tenth candy ends stage 10, and the stage moves on before the picture is chosen. That candy
  // therefore already shows stage 11's picture, while the one before it still shows the old one.
  for (int i = 0; i < 10; ++i) level->addCandy();
  EXPECT_EQ(level->currentLevel(), 11);
  EXPECT_EQ(candies().back()->displayFrame(),
            engine::SpriteFrameCache::instance().spriteFrameByName("candy_02.png"));
  EXPECT_EQ(candies()[candies().size() - 2]->displayFrame(),
            engine::SpriteFrameCache::instance().spriteFrameByName("candy_01.png"));

  level->setCurrentLevel(63);
  for (int i = 0; i < 8; ++i) level->addCandy();
  EXPECT_EQ(level->currentLevel(), 63);  // the last stage repeats
  EXPECT_EQ(level->bonusTime(), 1);
}

// The play goes through every row of the stage table: a stage ends with its candies, drops a
// clock where its row has one, throws its row's picture and pays its row's bonus for a clock;
// after the last stage the last one repeats.
TEST_F(Level13Test, ThePlayWalksTheStageTableRowByRow) {
  // The walk compares the level with the table itself, not with copied numbers, so changing a
  // row's values does not break it as long as the row has at least one candy.
  enter();
  auto frameOf = [](const bsk::CandyStage& row) {
    return engine::SpriteFrameCache::instance().spriteFrameByName(
        engine::concat("candy_0", std::to_string(static_cast<int>(row.image)), ".png"));
  };
  // Running total of the clocks due so far. No frame is stepped during the walk, so no clock falls
  // or leaves and the node's child count must match it.
  size_t clocks = 0;
  for (int stage = 1; stage <= Level13::kStageCount; ++stage) {
    SCOPED_TRACE(stage);
    ASSERT_EQ(level->currentLevel(), stage);
    const bsk::CandyStage& row = Level13::candyStage(stage);
    ASSERT_GE(row.candies, 1);
    // Throws all but the last candy of the stage; for a row with one candy the loop does not run
    // at all.
    for (int i = 1; i < row.candies; ++i) {
      level->addCandy();
      EXPECT_EQ(candies().back()->displayFrame(), frameOf(row));
    }
    EXPECT_EQ(level->currentLevel(), stage) << "one candy short of the stage";
    level->addCandy();
    clocks += row.clock == 1 ? 1 : 0;
    EXPECT_EQ(level->clocks()->children().size(), clocks);
    // Past the last row the expected stage stays the last one, so its own bonus and picture are
    // checked again.
    const int next = std::min(stage + 1, Level13::kStageCount);
    EXPECT_EQ(level->currentLevel(), next);
    EXPECT_EQ(level->bonusTime(), Level13::candyStage(next).bonus);
    EXPECT_EQ(candies().back()->displayFrame(), frameOf(Level13::candyStage(next)));
  }
}

// The reach is half the platform, edge included: an offset of 50 still bounces on the phone and 51
// does not, with 100 and 101 on the tablet.
TEST_F(Level13Test, ACandyBouncesWithinHalfThePlatformAndIsLostBeyond) {
  struct Case {
    const char* device;
    float offset;
    bool bounces;
  };
  const Case cases[] = {{"phone", 50, true},    {"phone", -50, true},   {"phone", 51, false},
                        {"phone", -51, false},  {"tablet", 100, true},  {"tablet", 101, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device) + " " + std::to_string(c.offset));
    const bool tablet = std::string(c.device) == "tablet";
    enter(tablet ? engine::DeviceProfile::tablet() : engine::DeviceProfile::phone());
    const float px = level->platformNode()->position().x;
    // Two points below the platform line, so the candy has just come down past it when the step is
    // evaluated.
    const engine::Vec2 at{px + c.offset, level->platformLine() - 2};
    Candy& candy = candyAt(at);
    // Keeps a lost candy alive after the level drops it, so that its parent can be checked below.
    engine::Ptr<Candy> held(&candy);
    director.step(0);  // dt 0: the candy stands exactly at its segment's start
    EXPECT_EQ(count("hit.caf"), c.bounces ? 1 : 0);
    EXPECT_EQ(count("splash2.caf"), c.bounces ? 0 : 1);
    EXPECT_EQ(level->candyLose(), !c.bounces);
    EXPECT_EQ(held->parent() != nullptr, c.bounces);  // a lost candy leaves at the end of the frame
    EXPECT_EQ(levelChildrenOf("Candy"), c.bounces ? 0 : 1);  // the sinking copy
    if (c.bounces) {
      // A bounce begins a new segment at the point of contact, with a launch speed aimed from
      // there at the frog's mouth.
      EXPECT_EQ(held->x0, at.x);
      EXPECT_EQ(held->y0, at.y);
      EXPECT_FLOAT_EQ(held->v, Level13::aimedLaunch(at, level->frogMouthPoint(), 0.3f, tablet ? 2 : 1));
    }
    level.reset();
  }
}

// The badge properties stay set while the trick is still open and become null once it is won, so
// null means success here.
TEST_F(Level13Test, TheTrickIsWonByEatingItsCountBeforeAnyCandyIsLost) {
  enter();
  ASSERT_NE(level->notAvailableTrickBadgeProperties(), nullptr);
  const float mouthX = level->frogMouthPoint().x;
  // One point beyond the mouth at mouth height, so a step with dt 0 is enough for the candy to be
  // eaten.
  candyAt({mouthX + 1, 229});
  director.step(0);
  EXPECT_NE(level->notAvailableTrickBadgeProperties(), nullptr);  // one is not enough
  candyAt({mouthX + 1, 229});
  director.step(0);
  EXPECT_EQ(level->score(), 2);
  EXPECT_EQ(count("lick.caf"), 2);
  EXPECT_TRUE(level->candyNode()->children().empty());
  EXPECT_EQ(level->notAvailableTrickBadgeProperties(), nullptr);
}

// Losing a candy sets the count back to 0 and also marks the play as spoilt. Three candies eaten
// afterwards exceed the 2 needed, yet the badge properties remain.
TEST_F(Level13Test, AFirstLostCandySpoilsTheTrickForTheRestOfThePlay) {
  enter();
  ASSERT_NE(level->notAvailableTrickBadgeProperties(), nullptr);
  candyAt({10, 50});  // comes down far left of the platform
  director.step(0);
  EXPECT_TRUE(level->candyLose());
  EXPECT_EQ(level->trickScoreCount(), 0);
  const float mouthX = level->frogMouthPoint().x;
  for (int i = 0; i < 3; ++i) {
    candyAt({mouthX + 1, 229});
    director.step(0);
  }
  EXPECT_EQ(level->score(), 3);
  EXPECT_EQ(level->trickScoreCount(), 3);  // counts up again, but the trick stays spoilt
  EXPECT_NE(level->notAvailableTrickBadgeProperties(), nullptr);
}

// The bonus is that of the stage being played when the clock is caught, not of the stage that
// dropped it. Nothing has been touched, so the timer is not running and 20000 + 4000 is exact.
TEST_F(Level13Test, ACaughtClockAddsTheCurrentStagesBonus) {
  enter();
  level->setCurrentLevel(46);
  for (int i = 0; i < 5; ++i) level->addCandy();  // stage 46 ends: its clock falls, stage 47 is worth 4 s
  ASSERT_EQ(level->clocks()->children().size(), 1u);
  EXPECT_EQ(level->bonusTime(), 4);
  for (auto* candy : candies()) candy->enable = false;  // out of the way
  engine::Node* clock = level->clocks()->children()[0].get();
  clock->setPosition(level->platformNode()->position().x + 50, 116);
  runFrames(1);  // falls 3 points, onto the platform line
  EXPECT_EQ(level->timer(), 24000);
  EXPECT_EQ(count("time-pick.caf"), 1);
  // Switching this off on the catch keeps the shrinking clock from paying again in later frames.
  EXPECT_FALSE(dynamic_cast<Clock*>(clock)->platformEnable);
  runFrames(20);  // it shrinks and goes, and is never lost
  EXPECT_TRUE(level->clocks()->children().empty());
  EXPECT_EQ(count("splash2.caf"), 0);
  EXPECT_EQ(level->timer(), 24000);
}

// Passing the platform line does not settle a clock's fate. It can still be caught until it
// reaches the water, if the platform is moved under it in time.
TEST_F(Level13Test, AClockBesideThePlatformIsCaughtLateOrLostInTheWater) {
  enter();
  const float px = level->platformNode()->position().x;
  engine::Ptr<Clock> late = clockAt({px + 80, 112});   // past the line, beside the platform
  engine::Ptr<Clock> lost = clockAt({px - 120, 100});  // reaches the water line in two frames
  runFrames(1);
  EXPECT_TRUE(late->platformEnable);
  // Moving the platform 40 points right brings the clock from 80 points off its middle to 40,
  // within reach; stage 1 then pays 5 s.
  level->platformNode()->setPosition(px + 40, level->platformNode()->position().y);
  runFrames(1);
  EXPECT_FALSE(late->platformEnable);
  EXPECT_EQ(level->timer(), 25000);
  EXPECT_EQ(lost->parent(), nullptr);
  EXPECT_EQ(count("splash2.caf"), 1);
  EXPECT_EQ(levelChildrenOf("Clock"), 1);  // the sinking copy
}

// The platform moves 5 points a frame whatever the time step, so 4 frames give 20. Each press uses
// its own touch id, since two arrows are held down at once.
TEST_F(Level13Test, ArrowsMoveThePlatformAFixedStepAFrameWithinItsLimits) {
  enter();
  const float x = level->platformNode()->position().x;
  down(arrowPoint(level->leftArrow()), 1);
  EXPECT_TRUE(level->startFlag());  // an arrow press starts the play too
  runFrames(4);
  EXPECT_EQ(level->platformNode()->position().x, x - 20);
  EXPECT_EQ(level->platformEffectOpacity(), 245);
  down(arrowPoint(level->rightArrow()), 2);  // the one pressed last moves it
  runFrames(2);
  EXPECT_EQ(level->platformNode()->position().x, x - 10);
  // Releasing the newer arrow does not hand control back to the older one. The left arrow has to
  // be let go and pressed again before it moves the platform.
  up(arrowPoint(level->rightArrow()), 2);  // releasing it stops the platform, the left still held
  runFrames(3);
  EXPECT_EQ(level->platformNode()->position().x, x - 10);
  runFrames(30);
  EXPECT_EQ(level->platformEffectOpacity(), 0);
  up(arrowPoint(level->leftArrow()), 1);
  down(arrowPoint(level->leftArrow()), 3);
  // 100 frames would carry it 500 points, far more than there is room for, so it must end at the
  // left limit of 144.
  runFrames(100);
  EXPECT_FLOAT_EQ(level->platformNode()->position().x, 0.3f * 480);
  up(arrowPoint(level->leftArrow()), 3);
}

// A candy 99 points left of the mouth is near enough to open it. Once the candy is disabled it no
// longer counts, and the next step returns the status to 0 although the candy has not moved.
TEST_F(Level13Test, ACandyNearTheMouthOpensItAndStopsTheOpeningRibbits) {
  enter();
  EXPECT_GT(level->frog()->numberOfRunningActions(), 0u);
  const engine::Vec2 mouth = level->frogMouthPoint();
  Candy& candy = candyAt({mouth.x - 99, mouth.y});
  candy.platformEnable = false;  // keeps it where it is
  director.step(0);
  EXPECT_EQ(level->frogStatus(), 1);
  candy.enable = false;
  director.step(0);
  EXPECT_EQ(level->frogStatus(), 0);
}

}  // namespace
