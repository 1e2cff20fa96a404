/*
 * Tests the game of tapping numbered asteroids in ascending order: first its static dealing rules,
 * then a running level. The rule tests call dealNumbers, dealPlaces and placePoint without a
 * level. Most tests on a running level begin with enter(), let 20 frames pass so that the delayed
 * set shows, and tap by rank: asteroidsIndexes() turns a rank into a place and placePoint turns
 * that place into a touch point. The random source and the run loop's delayed calls outlive a
 * single level, so a test that replaces the source clears it again, and several tests count the
 * pending calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "MiniGameTestSupport.h"
#include "game/minigames/Asteroid.h"
#include "game/minigames/Level02.h"
#include "game/minigames/TimeBonus.h"

namespace {

using bsk::Level02;

// The asteroid frames' side in points at content scale 1 (tools/assets/art/Level02Sheets.cpp);
// a tablet shows the "-hd" frames, twice as large in points.
constexpr float kAsteroidSide = 64;

class Level02Test : public minigametest::MiniGameTest<Level02> {
 protected:
  // Frames and sounds are in place before the level is created. On return the first set is dealt
  // but still waits for its delayed call, so a test that wants to tap runs 20 frames (0.33 s)
  // first. A failed ASSERT leaves only this helper; the test body goes on.
  void enter() {
    for (int i = 1; i <= 9; ++i) addFrame("asteroid_0" + std::to_string(i) + ".png", kAsteroidSide, kAsteroidSide);
    writeSound("correct.mp3", 0.2);
    writeSound("wrong.mp3", 0.2);
    writeSound(bsk::TimeBonus::kSound, 0.2);
    level = engine::create<Level02>();
    ASSERT_TRUE(level);
    scene->addChild(level);
  }
  engine::Vec2 at(int place) const { return Level02::placePoint(director.winSize(), place); }
  // Taps the set's asteroid of rank `i` (0 = the smallest number).
  void tapRank(size_t i) {
    // The place is looked up again for each tap, because a finished or wrongly tapped set is
    // replaced by a new deal.
    const engine::Vec2 p = at(level->asteroidsIndexes()[i]);
    down(p);
    up(p);
  }
  int enabledItems() const {
    int n = 0;
    // Goes through all places, not just the dealt ones, so an item enabled outside the set would
    // be counted too.
    for (int p = 0; p < Level02::kPlaceCount; ++p) n += level->itemAt(p)->enable() ? 1 : 0;
    return n;
  }
};

TEST(Level02Numbers, EverySetAscendsWithinItsStagesRanges) {
  for (uint32_t seed = 0; seed < 300; ++seed) {
    uint32_t state = seed * 2654435761u + 1;
    // A repeatable generator whose uint32_t state wraps modulo 2^32. The lambda holds `state` by
    // reference, so it must be replaced before `state` goes out of scope: the next round installs
    // a new one, and the empty source after the loop removes the last.
    engine::rng::setArc4Source([&state] { return state = state * 1664525u + 1013904223u; });
    for (int number = 1; number <= Level02::kStageCount; ++number) {
      const Level02::Stage& row = Level02::stage(number);
      const std::vector<int> n = Level02::dealNumbers(number);
      ASSERT_EQ(static_cast<int>(n.size()), row.asteroids) << number;
      EXPECT_GE(n[0], 1);
      EXPECT_LE(n[0], 9);
      EXPECT_TRUE(std::is_sorted(n.begin(), n.end()));
      EXPECT_EQ(std::set<int>(n.begin(), n.end()).size(), n.size());
      EXPECT_LE(n.back(), Level02::kMaxNumber) << number;
      if (row.numbering == Level02::Numbering::ByTens) {
        // Number i lies in its own ten, for example 20 to 29 for i = 2. The tens do not overlap,
        // so the set ascends by itself.
        for (size_t i = 1; i < n.size(); ++i) {
          EXPECT_GE(n[i], 10 * static_cast<int>(i));
          EXPECT_LE(n[i], 10 * static_cast<int>(i) + 9);
        }
      } else {
        // The step limit is what keeps a long set in range. With 11 asteroids q is 8: the second
        // number is at most 9 + 8 = 17 and nine more steps of at most 8 end at 89.
        const int q = Level02::kMaxNumber / row.asteroids;
        EXPECT_GE(n[1], 10);
        EXPECT_LE(n[1], 9 + q);
        for (size_t i = 2; i < n.size(); ++i) {
          EXPECT_GE(n[i] - n[i - 1], 1);
          EXPECT_LE(n[i] - n[i - 1], q);
        }
      }
    }
  }
  engine::rng::setArc4Source({});
}

TEST(Level02Numbers, TheLargestDrawsStayWithinEightyNine) {
  engine::rng::setArc4Source([] { return 0xFFFFFFFFu; });
  // 0xFFFFFFFF mod 8 = 7: stage 9 steps by 8 after a second number of 17.
  const std::vector<int> n = Level02::dealNumbers(9);
  EXPECT_EQ(n[1], 17);
  // Stage 9 has 11 numbers, so nine steps follow the second one: 17 + 72 = 89.
  EXPECT_EQ(n.back(), 17 + 9 * 8);
  // Zero draws give the smallest set. Stage 1 takes the bottom of each ten, while stage 7 climbs
  // by the smallest step of 1 after 10.
  engine::rng::setArc4Source([] { return 0u; });
  EXPECT_EQ(Level02::dealNumbers(1), (std::vector<int>{1, 10, 20}));
  EXPECT_EQ(Level02::dealNumbers(7), (std::vector<int>{1, 10, 11, 12, 13, 14, 15, 16, 17}));
  engine::rng::setArc4Source({});
}

TEST(Level02Places, DealtPlacesAreDistinctAndBoxesNeverShareATouch) {
  for (int k = 3; k <= 11; ++k) {
    const std::vector<int> places = Level02::dealPlaces(k);
    EXPECT_EQ(static_cast<int>(places.size()), k);
    EXPECT_EQ(std::set<int>(places.begin(), places.end()).size(), places.size());
    for (int p : places) {
      EXPECT_GE(p, 0);
      EXPECT_LT(p, Level02::kPlaceCount);
    }
  }
  for (const engine::DeviceProfile& device : engine::DeviceProfile::all()) {
    const float side = kAsteroidSide * (device.isTablet() ? 2.0f : 1.0f);
    for (int a = 0; a < Level02::kPlaceCount; ++a) {
      for (int b = a + 1; b < Level02::kPlaceCount; ++b) {
        const engine::Vec2 pa = Level02::placePoint(device.screenPoints, a);
        const engine::Vec2 pb = Level02::placePoint(device.screenPoints, b);
        // Two equal squares meet when their centres are at most one side apart on both axes. The
        // <= counts touching edges as well: at side 64, centres 64 apart in the same row would
        // fail.
        const bool overlap = std::abs(pa.x - pb.x) <= side && std::abs(pa.y - pb.y) <= side;
        EXPECT_FALSE(overlap) << device.name << " places " << a << " and " << b;
      }
    }
  }
}

TEST_F(Level02Test, ASetShowsThreeTenthsAfterTheDealAndNotBefore) {
  enter();
  ASSERT_EQ(level->asteroidsIndexes().size(), 3u);
  EXPECT_EQ(enabledItems(), 0);
  down(at(level->asteroidsIndexes()[0]));  // nothing to hit yet
  EXPECT_EQ(level->tapIndex(), 0);
  EXPECT_FALSE(level->startFlag());
  runFrames(20);
  EXPECT_EQ(enabledItems(), 3);
  for (size_t i = 0; i < 3; ++i) {
    // Indexes and numbers run in parallel by rank, so the label at the place of rank i must show
    // number i.
    EXPECT_EQ(level->labelAt(level->asteroidsIndexes()[i])->string(), std::to_string(level->asteroidsNumbers()[i]));
  }
}

TEST_F(Level02Test, RightTapsScoreAndTheLastAddsThreeSecondsAndTheNextSet) {
  enter();
  runFrames(20);
  tapRank(0);
  EXPECT_TRUE(level->startFlag());
  tapRank(1);
  EXPECT_EQ(level->score(), 2);
  EXPECT_EQ(count("correct.mp3"), 2);
  // No frame runs between this reading and the last tap, so the clock cannot count down and the
  // bonus can be compared exactly.
  const double before = level->timer();
  tapRank(2);
  EXPECT_EQ(level->score(), 3);
  EXPECT_DOUBLE_EQ(level->timer(), before + 3000);
  EXPECT_EQ(level->currentLevel(), 1);
  EXPECT_EQ(level->currentSublevels(), 2);
  auto* plus = level->clockBackground()->getChildByTag(bsk::TimeBonus::kPlusLabelTag);
  ASSERT_NE(plus, nullptr);
  EXPECT_EQ(plus->position(), (engine::Vec2{512, 738}));
  // The second set of stage 1, then stage 2 with four asteroids.
  runFrames(20);
  for (size_t i = 0; i < 3; ++i) tapRank(i);
  EXPECT_EQ(level->currentLevel(), 2);
  EXPECT_EQ(level->asteroidsIndexes().size(), 4u);
}

TEST_F(Level02Test, AWrongTapScoresNothingAndDealsTheSameStageAgain) {
  enter();
  runFrames(20);
  tapRank(0);
  tapRank(2);  // skips the second
  EXPECT_EQ(level->score(), 1);
  EXPECT_EQ(count("wrong.mp3"), 1);
  EXPECT_EQ(level->currentLevel(), 1);
  EXPECT_EQ(level->currentSublevels(), 1);
  // A wrong tap restarts the order at rank 0 but keeps the point already earned.
  EXPECT_EQ(level->tapIndex(), 0);
  EXPECT_EQ(enabledItems(), 0);  // the new set shows 0.3 s later
  runFrames(20);
  EXPECT_EQ(enabledItems(), 3);
}

TEST_F(Level02Test, TheHundredthSetOfTheLastStageEndsThePlayAtOnce) {
  enter();
  level->setCurrentLevel(9);
  level->setCurrentSublevels(100);
  // Deals again with the stage and set number just written, in place of the set that enter()
  // dealt.
  level->initLevel();
  runFrames(20);
  ASSERT_EQ(level->asteroidsIndexes().size(), 11u);
  for (size_t i = 0; i < 11; ++i) tapRank(i);
  EXPECT_EQ(level->score(), 11);
  EXPECT_TRUE(level->handedOver());
  // Nothing is pending, so no further set was scheduled after the last one.
  EXPECT_EQ(engine::RunLoop::main().pendingDelayedCalls(), 0u);
}

TEST_F(Level02Test, NumbersHideWhilePausedEvenWhenTheSetShowsDuringThePause) {
  enter();
  // Paused before the set shows: the delayed call still runs (the run loop does not pause).
  level->paused(nullptr);
  runFrames(20);
  EXPECT_EQ(enabledItems(), 3);
  // The items themselves are enabled during the pause; only the number labels are held back, so
  // the order cannot be read while the clock stands.
  for (const auto& label : level->numbers()->children()) EXPECT_FALSE(label->isVisible());
  level->resumed(nullptr);
  for (const auto& label : level->numbers()->children()) EXPECT_TRUE(label->isVisible());
}

TEST_F(Level02Test, APendingShowNeverRunsIntoALevelThatLeftOrIsGone) {
  enter();
  EXPECT_EQ(engine::RunLoop::main().pendingDelayedCalls(), 1u);
  level->removeFromParent();  // leaves the stage: the call is cancelled
  EXPECT_EQ(engine::RunLoop::main().pendingDelayedCalls(), 0u);
  // A level that deals off stage and is then dropped: its waiting call neither keeps it alive
  // nor runs into it, and goes when it comes due.
  engine::Ptr<Level02> offStage = engine::create<Level02>();
  // Called directly because this level is not added to a scene, so leaving the stage cannot cancel
  // its call.
  offStage->initLevel();
  EXPECT_EQ(engine::RunLoop::main().pendingDelayedCalls(), 1u);
  const engine::Weak<Level02> gone(offStage.get());
  offStage.reset();
  // The fixture drops its only strong pointer, so an empty weak one proves that the waiting call
  // holds no strong reference.
  EXPECT_EQ(gone.lock(), nullptr);
  level.reset();
  // Half a second, well past the 0.3 s delay, so the orphaned call comes due and leaves the queue.
  runFrames(30);
  EXPECT_EQ(engine::RunLoop::main().pendingDelayedCalls(), 0u);
}

TEST_F(Level02Test, TheFrogFloatsAtTheMiddleAndCroaksTwiceEveryCycle) {
  writeSound("space-ribbit1.caf", 0.3);
  writeSound("space-ribbit2.caf", 0.3);
  enter();
  engine::Node* frog = level->floatingFrog();
  ASSERT_NE(frog, nullptr);
  EXPECT_EQ(frog->position(), (engine::Vec2{512, 0.45f * 768}));
  EXPECT_EQ(frog->childrenCount(), 4u);
  runFrames(60 * 5);
  int croaks = 0;
  for (const std::string& f : played()) croaks += f.starts_with("space-ribbit") ? 1 : 0;
  EXPECT_EQ(croaks, 0);
  runFrames(60 * 2 + 10);  // past 5.6 s and 6.9 s
  // played() still lists the earlier sounds, so the count starts again from zero instead of adding
  // to the first.
  croaks = 0;
  for (const std::string& f : played()) croaks += f.starts_with("space-ribbit") ? 1 : 0;
  EXPECT_EQ(croaks, 2);
}

// Counts activations. It is an engine::Ref held by a Ptr, so the test can destroy the target while
// the item still exists.
struct AsteroidCatcher : engine::Ref {
  void hit(engine::MenuItem* /*item*/) { ++hits; }
  int hits = 0;
};

TEST_F(Level02Test, TheUnusedAsteroidItemCarriesItsNumberSpinsAndCallsItsTarget) {
  engine::Ptr<AsteroidCatcher> catcher = engine::make<AsteroidCatcher>();
  engine::Ptr<bsk::Asteroid> asteroid = bsk::Asteroid::itemWithTarget(catcher.get(), &AsteroidCatcher::hit);
  ASSERT_TRUE(asteroid);
  ASSERT_NE(asteroid->label(), nullptr);
  EXPECT_EQ(asteroid->label()->string(), "19");
  EXPECT_EQ(asteroid->label()->position(), (engine::Vec2{32, 32}));
  EXPECT_EQ(asteroid->numberOfRunningActions(), 1u);
  asteroid->activate();
  EXPECT_EQ(catcher->hits, 1);
  catcher.reset();
  asteroid->activate();  // a gone target: nothing
}

}  // namespace
