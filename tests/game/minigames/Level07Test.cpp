/*
 * Builds towers by dropping floors at chosen offsets and checks which boxes land, how the range
 * for the next floor moves, and what happens to score, clock, view and badge. The helper dropAt()
 * carries most tests: it replaces the swing by a fixed position, so the result depends on the
 * offset and not on timing. Its 40 frames cover the fall and the scroll, after which the current
 * floor is the next one to drop. Touches and the end of the time are tested on the level as it
 * swings, without that helper.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiniGameTestSupport.h"
#include "game/minigames/Level07.h"
#include "game/storage/StorageInterface.h"

namespace {

using bsk::Level07;

class Level07Test : public minigametest::MiniGameTest<Level07> {
 protected:
  // The 2 is the number of full floors that wins the badge in these tests.
  engine::plist::Value gameData() const override { return minigametest::trickGameData("Level07", "trick-07", 2); }

  void enter(const engine::DeviceProfile& device = engine::DeviceProfile::phone()) {
    start(device);
    for (const char* s : {"level_1.caf", "level_miss.caf", "time-pick.caf"}) writeSound(s, 0.1);
    engine::rng::setArc4Source([] { return 0u; });  // every floor starts at the right edge
    level = engine::create<Level07>();
    ASSERT_TRUE(level);
    level->setTag(7);
    bsk::StorageInterface::scoreCounterWithLevel("Level07");  // entered before: no help
    scene->addChild(level);
    runFrames(1);
  }

  // Stops the swing with the floor's boxes `shift` points right of the screen's middle, drops
  // it and waits for the landing and the scroll.
  void dropAt(float shift) {
    engine::Node* floor = level->currentFloor();
    // The swing must stop first, or its action would move the floor away from the position set
    // next.
    floor->stopAllActions();
    // The boxes keep their own places inside the floor, 100 to 380 on a phone, so the floor's x is
    // the shift itself and 0 puts them exactly over the base.
    floor->setPosition(shift, floor->position().y);
    level->dropFloor();
    runFrames(40);
  }
  int boxesOf(engine::Node* floor) const { return static_cast<int>(floor->childrenCount()); }
};

TEST(Level07Rules, TheSwingQuickensToAFloorOfSevenTenths) {
  struct Case {
    int floors;
    float seconds;
  };
  // Each floor takes 0.95 of the time before it: 1.9 * 0.95 = 1.805 for the second, 0.7169 for the
  // twentieth. The next would be 0.681, so from 21 on the lower limit holds.
  const Case cases[] = {{1, 1.9f}, {2, 1.805f}, {20, 0.7169f}, {21, 0.7f}, {40, 0.7f}};
  for (const Case& c : cases) EXPECT_NEAR(Level07::swingSeconds(c.floors), c.seconds, 0.0005) << c.floors;
}

TEST_F(Level07Test, TheBaseAndTheFirstRangeFitEachDevice) {
  struct Case {
    engine::DeviceProfile device;
    int landingY, leftX, rightX;
    float baseLeft, baseY, step, hookY;
  };
  // The range reaches one box beyond the base on both sides. On a phone the base boxes stand at
  // 100 to 380 with a step of 40, which gives 60 and 420; on a tablet 232 - 80 = 152 and 792 + 80
  // = 872. The landing height is one box above the base: 50 + 40 = 90, or 100 + 80 = 180.
  const Case cases[] = {
      {engine::DeviceProfile::phone(), 90, 60, 420, 100, 50, 40, 240},
      {engine::DeviceProfile::phoneTall(), 90, 104, 464, 144, 50, 40, 240},
      {engine::DeviceProfile::tablet(), 180, 152, 872, 232, 100, 80, 608},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device.name));
    enter(c.device);
    EXPECT_EQ(level->landingY(), c.landingY);
    EXPECT_EQ(level->leftX(), c.leftX);
    EXPECT_EQ(level->rightX(), c.rightX);
    EXPECT_EQ(level->floorsCount(), 1);
    ASSERT_EQ(level->floors()->childrenCount(), 2u);  // the base and the swinging floor
    engine::Node* base = level->floors()->children()[0].get();
    ASSERT_EQ(boxesOf(base), 8);
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(base->children()[static_cast<size_t>(i)]->position().x, c.baseLeft + c.step * static_cast<float>(i));
      EXPECT_EQ(base->children()[static_cast<size_t>(i)]->position().y, c.baseY);
    }
    EXPECT_EQ(boxesOf(level->currentFloor()), 8);
    EXPECT_EQ(level->currentFloor()->position().y, c.hookY);
    EXPECT_EQ(level->hook()->position().y, c.hookY);
    EXPECT_EQ(level->clouds()->childrenCount(), 8u);
    level->removeFromParent();
    level.reset();
  }
}

TEST_F(Level07Test, FloorsLandOnTheBaseThenOnEachOtherThenTheViewScrolls) {
  enter();
  dropAt(0);
  EXPECT_EQ(level->score(), 8);
  EXPECT_EQ(level->floorsCount(), 2);
  EXPECT_EQ(level->landingY(), 130);
  engine::Node* first = level->floors()->children()[1].get();
  EXPECT_EQ(first->position().y, 90);
  dropAt(0);
  EXPECT_EQ(level->floorsCount(), 3);
  EXPECT_EQ(level->landingY(), 130);  // from here on the tower scrolls instead
  // The second landing moved everything down by one box: the first floor from 90 to 50, the base
  // and the background from 0 to -40.
  EXPECT_NEAR(first->position().y, 50, 0.01);
  EXPECT_NEAR(level->floors()->children()[0]->position().y, -40, 0.01);
  EXPECT_NEAR(level->background2()->position().y, -40, 0.01);
  dropAt(0);
  EXPECT_NEAR(level->floors()->children()[3]->position().y, 90, 0.01);  // landed at 130, scrolled once
  EXPECT_EQ(level->score(), 24);
}

TEST_F(Level07Test, BoxesOnTheEdgeOfTheRangeLandAndTheRangeFollowsTheLanded) {
  struct Case {
    float shift;
    int landed, leftX, rightX;
  };
  // The base range is [60, 420]; the floor's boxes start 100 .. 380.
  const Case cases[] = {
      {-40, 8, 20, 380},   // the leftmost box exactly on leftX lands
      {-41, 7, 59, 379},   // one point further it falls
      {40, 8, 100, 460},   // the rightmost exactly on rightX
      {-320, 1, 20, 100},  // only the last box is in range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shift);
    enter();
    dropAt(c.shift);
    EXPECT_EQ(level->score(), c.landed);
    EXPECT_EQ(level->boxCount(), c.landed);
    EXPECT_EQ(level->leftX(), c.leftX);
    EXPECT_EQ(level->rightX(), c.rightX);
    // The next floor gets as many boxes as landed, so a tower can narrow but not widen.
    EXPECT_EQ(boxesOf(level->currentFloor()), c.landed);
    level->removeFromParent();
    level.reset();
  }
}

TEST_F(Level07Test, AFloorThatMissesIsLostAndTheNextRepeatsIt) {
  enter();
  // Puts the boxes at -900 to -620, all left of the range, so the whole floor is lost while range,
  // height and box count stay as they were.
  dropAt(-1000);
  EXPECT_EQ(count("level_miss.caf"), 1);
  EXPECT_EQ(level->score(), 0);
  EXPECT_EQ(level->floorsCount(), 1);
  EXPECT_EQ(level->boxCount(), 8);
  EXPECT_EQ(level->landingY(), 90);
  EXPECT_EQ(level->leftX(), 60);
  EXPECT_EQ(boxesOf(level->currentFloor()), 8);
  EXPECT_TRUE(level->keyEnable());
  EXPECT_TRUE(level->dustNode()->children().empty());
}

TEST_F(Level07Test, EverySecondFloorBuiltAddsASecond) {
  enter();
  std::vector<int> bonusAfter;
  for (int floor = 1; floor <= 4; ++floor) {
    const double before = level->timer();
    // The floors count runs 2, 3, 4, 5 over the four drops, since the base counts as the first.
    dropAt(0);
    // 40 frames of clock ran; a bonus adds 1000 ms on top.
    if (level->timer() > before - 40 * 1000.0 / 60 + 500) bonusAfter.push_back(level->floorsCount());
  }
  EXPECT_EQ(bonusAfter, (std::vector<int>{3, 5}));
}

TEST_F(Level07Test, TheTrickNeedsItsCountOfFullFloors) {
  enter();
  dropAt(0);
  EXPECT_NE(level->notAvailableTrickBadgeProperties(), nullptr);
  dropAt(0);
  EXPECT_EQ(level->unlockedBadgedID(), std::vector<std::string>{"trick-07"});

  level->removeFromParent();
  level.reset();
  enter();
  dropAt(-41);  // seven boxes: no later floor can have eight
  dropAt(0);
  dropAt(0);
  // Shows that both later floors did land, so the badge is missing because they were not full and
  // not because they missed.
  EXPECT_EQ(level->floorsCount(), 4);
  EXPECT_TRUE(level->unlockedBadgedID().empty());
}

TEST_F(Level07Test, ATouchWhileAFloorFallsIsClaimedAndIgnored) {
  enter();
  engine::Touch touch(1, {240, 160});
  down({240, 160});
  up({240, 160});
  EXPECT_TRUE(level->startFlag());
  EXPECT_FALSE(level->keyEnable());
  // Kept to tell the floor in the air from the one that replaces it after the landing.
  engine::Node* falling = level->currentFloor();
  runFrames(5);
  EXPECT_TRUE(level->touchBegan(touch));  // claimed
  EXPECT_EQ(level->currentFloor(), falling);
  EXPECT_FALSE(level->keyEnable());
  runFrames(40);
  EXPECT_TRUE(level->keyEnable());
  EXPECT_NE(level->currentFloor(), falling);
}

TEST_F(Level07Test, TimeUpStopsTheFloorAndTheHookWhereTheyAre) {
  enter();
  level->onStart();
  // 10 ms is less than one frame of about 16.7 ms, so the time runs out within the two frames
  // below.
  level->setTimer(10);
  runFrames(2);
  ASSERT_TRUE(level->timedOut());
  EXPECT_EQ(level->currentFloor()->numberOfRunningActions(), 0u);
  EXPECT_EQ(level->hook()->numberOfRunningActions(), 0u);
  const engine::Vec2 at = level->currentFloor()->position();
  runFrames(10);
  EXPECT_EQ(level->currentFloor()->position(), at);
}

}  // namespace
