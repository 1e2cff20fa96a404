/*
 * Checks a side-scrolling flight in four layers: the item and pattern tables, a simulated best
 * flight over the whole course, the plain rules for speed, height and box overlap, and finally the
 * running level. The level keeps a ring of 35 x 14 cells that scroll left, and a cell that leaves
 * the screen returns at the far end showing the next pattern. The level tests seldom wait for the
 * course: they turn a cell into the item they need, put it on the frog and run one frame. The
 * course and the clock stand still until the first touch, so most of them begin with one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "MiniGameTestSupport.h"
#include "engine/core/Random.h"
#include "game/minigames/CosmoAsteroid.h"
#include "game/minigames/Level16.h"
#include "game/minigames/Level16ItemTypeTable.h"
#include "game/minigames/Level16PatternTable.h"
#include "game/minigames/TimeBonus.h"
#include "game/storage/StorageInterface.h"

namespace {

using bsk::Level16;
using bsk::Level16Collision;
using bsk::Level16ItemTypeTable;
using bsk::Level16PatternTable;
using bsk::PatternItem;

// ---- The tables ----------------------------------------------------------------------------------

TEST(Level16Tables, ItemTypesKeepTheirBoxesFramesAndKinds) {
  // Samples from each kind of item, with the sizes in phone points; the level doubles them on a
  // tablet.
  struct Case {
    int type, width, height;
    const char* frame;
    Level16Collision kind;
  };
  const Case cases[] = {
      {1, 24, 23, "cosmo_candy_01.png", Level16Collision::Candy},
      {8, 24, 23, "cosmo_candy_08.png", Level16Collision::Candy},
      {9, 30, 30, "speed_bonus.png", Level16Collision::Booster},
      {10, 20, 20, "cosmo_bonus1.png", Level16Collision::Booster},
      {11, 30, 30, "cosmo_clock.png", Level16Collision::Clock},
      {14, 75, 36, "cosmo_air_object_03.png", Level16Collision::Obstacle},
      {16, 110, 42, "cosmo_air_object_05.png", Level16Collision::Obstacle},
      {20, 42, 110, "cosmo_air_object_a04.png", Level16Collision::Obstacle},
      {24, 42, 110, "cosmo_air_object_b04.png", Level16Collision::Obstacle},
      {28, 42, 85, "cosmo_air_object_c04.png", Level16Collision::Obstacle},
      {35, 80, 80, "cosmo_ground_decor_07.png", Level16Collision::Scenery},
      {40, 80, 80, "cosmo_ground_object_05.png", Level16Collision::Scenery},
      {41, 100, 100, "spaceship.png", Level16Collision::Scenery},
      {42, 66, 62, "sputnik.png", Level16Collision::Sputnik},
  };
  for (const Case& c : cases) {
    const bsk::Level16ItemType& t = Level16ItemTypeTable::at(c.type);
    EXPECT_EQ(t.width, c.width) << c.type;
    EXPECT_EQ(t.height, c.height) << c.type;
    EXPECT_STREQ(t.frame, c.frame) << c.type;
    EXPECT_EQ(t.collision, c.kind) << c.type;
  }
  // Every obstacle family a..c has the frames 01..04 at types 17..28.
  for (int type = 12; type <= 28; ++type) EXPECT_EQ(Level16ItemTypeTable::at(type).collision, Level16Collision::Obstacle);
  // A type outside the table gives an entry with an empty frame name instead of reading past the
  // end.
  EXPECT_STREQ(Level16ItemTypeTable::at(43).frame, "");
  EXPECT_STREQ(Level16ItemTypeTable::at(-1).frame, "");
}

// Walks every cell of the 53 patterns and sorts it by type, checking the rows each kind may stand
// in. The totals tie together: 1594 candies, 255 scenery, 183 obstacles, 38 boosters, 31 clocks
// and one sputnik make the 2102 filled cells.
TEST(Level16Tables, TheCourseHasItsCharacter) {
  std::map<std::string, int> kinds;
  int clockPatterns = 0, sputniks = 0;
  for (int p = 0; p < Level16PatternTable::kPatterns; ++p) {
    int clocks = 0, obstacles = 0, lastColumn = 0;
    for (int r = 0; r < Level16PatternTable::kRows; ++r)
      for (int c = 0; c < Level16PatternTable::kColumns; ++c) {
        const int t = Level16PatternTable::at(p, r, c);
        ASSERT_GE(t, 0);
        ASSERT_LE(t, 42);
        // Type 0 is an empty place and counts as nothing.
        if (t == 0) continue;
        lastColumn = std::max(lastColumn, c);
        ++kinds["cells"];
        if (t <= 8) {
          ++kinds["candies"];
          EXPECT_LE(r, 11) << p;
        } else if (t == 9) {
          ++kinds["boosters"];
          EXPECT_TRUE(r >= 1 && r <= 11) << p;
        } else if (t == 11) {
          ++clocks;
          EXPECT_LE(r, 10) << p;
        } else if (t >= 29 && t <= 40) {
          ++kinds["scenery"];
          EXPECT_GE(r, 11) << p;
        } else if (t == 41) {
          // The spaceship counts as scenery but has no row limit, since it stands at row 6 in the
          // first pattern, above the ground rows.
          ++kinds["scenery"];
        } else if (t == 42) {
          ++sputniks;
          EXPECT_EQ(p, 23);
          EXPECT_EQ(r, 4);
          EXPECT_EQ(c, 15);
        } else {
          // Only 10 and 12 to 28 can get here. Types 10 and 16 exist in the item table but are not
          // laid on the course, so what is counted below is an obstacle.
          EXPECT_NE(t, 10) << p;
          EXPECT_NE(t, 16) << p;
          ++obstacles;
        }
      }
    kinds["obstacles"] += obstacles;
    kinds["clocks"] += clocks;
    // Adds one for a pattern with any clock, however many it has: 29 patterns with one and pattern
    // 29 with two give 30 patterns and 31 clocks.
    clockPatterns += clocks > 0;
    // Pattern 29 must have exactly two clocks; any other may have one or none, so a second one
    // fails here.
    EXPECT_EQ(clocks, p == 29 ? 2 : clocks > 0 ? 1 : 0) << p;
    if (p <= 10) {
      EXPECT_LE(obstacles, 1) << p;
    }
    if (p == 25 || p == 26 || p == 40) {
      EXPECT_EQ(obstacles, 18) << p;
    }
    if (p >= 37 && p <= 39) {
      EXPECT_TRUE(obstacles >= 8 && obstacles <= 12) << p;
    }
    // A pattern takes up all 35 columns of the ring whatever it holds, so this rules out a long
    // empty stretch at its end.
    EXPECT_GE(lastColumn, 28) << p;
  }
  EXPECT_EQ(kinds["cells"], 2102);
  EXPECT_EQ(kinds["candies"], 1594);
  EXPECT_EQ(kinds["scenery"], 255);
  EXPECT_EQ(kinds["obstacles"], 183);
  EXPECT_EQ(kinds["boosters"], 38);
  EXPECT_EQ(kinds["clocks"], 31);
  EXPECT_EQ(clockPatterns, 30);
  EXPECT_EQ(sputniks, 1);
  EXPECT_EQ(Level16PatternTable::at(53, 0, 0), 0);  // outside: empty
}

// The keys are row and column, with row 0 at the top. Any cell not in the map must be empty, so a
// stray item fails as surely as a missing one.
TEST(Level16Tables, TheFirstScreenIsLaidOutCellByCell) {
  const std::map<std::pair<int, int>, int> first = {{{3, 17}, 1},  {{3, 22}, 1},  {{5, 11}, 1},  {{5, 28}, 1},
                                                    {{6, 0}, 41},  {{7, 5}, 1},   {{7, 34}, 1},  {{12, 12}, 34},
                                                    {{13, 5}, 35}, {{13, 22}, 30}, {{13, 28}, 32}};
  for (int r = 0; r < Level16PatternTable::kRows; ++r)
    for (int c = 0; c < Level16PatternTable::kColumns; ++c) {
      const auto it = first.find({r, c});
      EXPECT_EQ(Level16PatternTable::at(0, r, c), it == first.end() ? 0 : it->second) << r << "," << c;
    }
  int candies = 0;
  for (const auto& row : Level16PatternTable::table()[0]) candies += std::count_if(row.begin(), row.end(), [](int t) { return t >= 1 && t <= 8; });
  EXPECT_EQ(candies, 6);
}

// The best flight the course allows: the frog meets every clock and every booster and
// nothing else, flown frame by frame with the level's own rules from the first touch. The
// clock is read on (without its time-up) until the sputnik comes within the trick line.
struct BestFlight {
  double secondsAtTheSputnik;  // the clock when the sputnik arrives
  double lowestSeconds;        // the lowest the clock falls on the way, that moment included
  int clocks;                  // clock items met on the way
};

// Flies the course without a level: every frame runs the clock down, steps the speed, moves the
// course and then tests the items. On a phone the sputnik starts at 100 + 25 x 15 + 875 x 23 =
// 20600 and has to come down to 144. At the cruising 210 points a second that takes about 97 s,
// against 20 s on the clock, so the clock items have to make up the rest.
BestFlight bestFlightToTheSputnik(float windowWidth, bool tablet) {
  const float f = tablet ? 2.0f : 1.0f, dt = 1.0f / 60;
  const float ring = static_cast<float>(Level16::kColumns) * Level16::kCellSpacingX * f;
  const float frogX = tablet ? 280.0f : 140.0f;
  struct Item {
    float x;  // at the first touch
    Level16Collision kind;
    int width;
    bool met = false;
  };
  std::vector<Item> items;
  for (int p = 0; p < Level16PatternTable::kPatterns; ++p)
    for (int r = 0; r < Level16PatternTable::kRows; ++r)
      for (int c = 0; c < Level16PatternTable::kColumns; ++c) {
        const bsk::Level16ItemType& type = Level16ItemTypeTable::at(Level16PatternTable::at(p, r, c));
        // Candies, obstacles and scenery are left out because they add no time and the best flight
        // avoids the obstacles.
        if (type.collision != Level16Collision::Clock && type.collision != Level16Collision::Booster &&
            type.collision != Level16Collision::Sputnik)
          continue;
        // Pattern p starts p ring lengths further right, just as the level's wrapping cells would
        // show it.
        const float x = (100 + Level16::kCellSpacingX * static_cast<float>(c)) * f + ring * static_cast<float>(p);
        items.push_back({x, type.collision, static_cast<int>(static_cast<float>(type.width) * f)});
      }
  double seconds = Level16::kStartTime / 1000, lowest = seconds;
  // The start speed is not doubled on a tablet, so a tablet flight spends its first second and a
  // half getting up to 600.
  float v = Level16::kCruiseSpeed, flown = 0;
  int clocks = 0;
  // Ten minutes of frames is a bound that ends the loop if the sputnik cannot be reached.
  for (int frame = 0; frame < 60 * 60 * 10; ++frame) {
    seconds -= dt;
    // Taken before this frame's clock items pay out, so a bonus cannot hide that the time had
    // already run out.
    lowest = std::min(lowest, seconds);
    v = Level16::steppedSpeed(v, Level16::kCruiseSpeed * f, f, dt);
    flown += Level16::kCourseRate * v * dt;
    // A booster's speed is held back until all items are tested and first moves the course in the
    // next frame.
    float newV = v;
    for (Item& item : items) {
      const float x = item.x - flown;
      if (item.kind == Level16Collision::Sputnik) {
        // The sputnik needs no contact: the flight ends once it is within 0.3 of the window's
        // width, 144 points on a 480-point phone.
        if (x <= Level16::kTrickLine * windowWidth) return {seconds, lowest, clocks};
        continue;
      }
      // Best case: the frog flies at the item's height.
      if (item.met || !Level16::boxesMeet({frogX, 0}, tablet, {x, 0}, item.width, item.width)) continue;
      // An item overlaps the frog for many frames, and without this mark a clock would pay in each
      // of them.
      item.met = true;
      if (item.kind == Level16Collision::Booster) {
        newV = Level16::kBoostSpeed * f;
      } else {
        seconds += Level16::kBonusSeconds;
        ++clocks;
      }
    }
    v = newV;
  }
  ADD_FAILURE() << "the sputnik never came";
  return {0, 0, clocks};
}

// The lowest value matters as well as the last: a clock that dips below zero and is refilled later
// would still have ended a real play.
TEST(Level16Tables, AFlightThatTakesEveryClockReachesTheSputnikWithTimeLeft) {
  const struct {
    const char* device;
    float width;
    bool tablet;
  } cases[] = {{"phone", 480, false}, {"phone-tall", 568, false}, {"tablet", 1024, true}};
  for (const auto& c : cases) {
    const BestFlight best = bestFlightToTheSputnik(c.width, c.tablet);
    EXPECT_GT(best.lowestSeconds, 0) << c.device << ": the clock runs out on the way to the sputnik (lowest "
                                     << best.lowestSeconds << " s, " << best.clocks << " clocks met)";
    EXPECT_GT(best.secondsAtTheSputnik, 0) << c.device;
  }
}

// ---- Rules -----------------------------------------------------------------------------------------

TEST(Level16Rules, ATabletAcceleratesToItsCruiseInASecondAndAHalf) {
  float v = 300;
  for (int i = 0; i < 45; ++i) v = Level16::steppedSpeed(v, 600, 2, 1.0f / 60);
  EXPECT_NEAR(v, 450, 0.1);
  for (int i = 0; i < 44; ++i) v = Level16::steppedSpeed(v, 600, 2, 1.0f / 60);
  EXPECT_NEAR(v, 596.67, 0.1);
  // At cruise it keeps within one frame's steps of it.
  for (int i = 0; i < 60; ++i) {
    // A step may carry the speed a little past cruise and the next one brings it back, so the
    // check is a band and not an exact 600.
    v = Level16::steppedSpeed(v, 600, 2, 1.0f / 60);
    EXPECT_TRUE(v > 589 && v < 604) << v;
  }
  // A booster's 590 on a phone falls back at 300 a second; a hit's 100 climbs at 100 a second.
  EXPECT_NEAR(Level16::steppedSpeed(590, 300, 1, 0.5f), 440, 1e-3);
  EXPECT_NEAR(Level16::steppedSpeed(100, 300, 1, 0.5f), 150, 1e-3);
  // Exactly at cruise the speed is left alone, which lets the level tests count on a steady 3.5
  // points a frame.
  EXPECT_FLOAT_EQ(Level16::steppedSpeed(300, 300, 1, 1.0f / 60), 300);
}

// The bounce has a fixed speed, 200 on a phone and 350 on a tablet, however hard the landing:
// falls at 400 and at about 300 both leave at 200. At the ceiling the frog keeps its place and
// loses its speed.
TEST(Level16Rules, TheFrogBouncesOffTheFloorEvenThrustingAndStopsAtTheCeiling) {
  struct Case {
    bool tablet, thrust;
    float y, vy;
    float expectY, expectVy;
  };
  const Case cases[] = {
      {false, true, 50, -400, 50, 200},   // below the floor: put back, bounced up
      {false, false, 51, -300, 50, 200},
      {true, true, 130, -600, 130, 350},
      {false, true, 280, 300, 281, 0},   // past 320 - 39: stopped under the ceiling
      {true, false, 689, 300, 690, 0},   // 768 - 78
  };
  for (const Case& c : cases) {
    const Level16::Flight f =
        Level16::steppedFlight(c.y, c.vy, c.thrust, c.tablet, c.tablet ? 768.0f : 320.0f, 1.0f / 60);
    EXPECT_FLOAT_EQ(f.y, c.expectY) << c.y;
    EXPECT_FLOAT_EQ(f.vy, c.expectVy) << c.y;
  }
  // Free flight: thrust 25 against gravity 9, x 50 a second.
  const Level16::Flight up = Level16::steppedFlight(150, 0, true, false, 320, 0.1f);
  EXPECT_NEAR(up.vy, 80, 1e-3);
  EXPECT_NEAR(up.y, 158, 1e-3);
}

// The edges count as meeting. Sideways on a phone the reach is 20 + 12 = 32; with a true half of
// 12.5 the box at 132.5 would meet too. On a tablet it is 40 + 24 = 64.
TEST(Level16Rules, BoxesMeetWithIntegerHalves) {
  // The frog's box is 20 / 40 wide either side; a 25-point cell has halves of 12.
  EXPECT_TRUE(Level16::boxesMeet({100, 100}, false, {132, 100}, 25, 25));
  EXPECT_FALSE(Level16::boxesMeet({100, 100}, false, {132.5f, 100}, 25, 25));
  EXPECT_TRUE(Level16::boxesMeet({100, 100}, false, {100, 148}, 25, 25));  // 36 + 12
  EXPECT_FALSE(Level16::boxesMeet({100, 100}, false, {100, 148.5f}, 25, 25));
  EXPECT_TRUE(Level16::boxesMeet({100, 100}, true, {164, 100}, 48, 46));
  EXPECT_FALSE(Level16::boxesMeet({100, 100}, true, {164.5f, 100}, 48, 46));
}

// The patterns run from 0 to 52 and then start over. The shadow is full size with the frog on the
// floor at 50 and 0.3 of it at the phone's ceiling of 281.
TEST(Level16Rules, PatternsFollowOneAnotherAndStartAgain) {
  EXPECT_EQ(Level16::nextPatternIndex(0), 1);
  EXPECT_EQ(Level16::nextPatternIndex(51), 52);
  EXPECT_EQ(Level16::nextPatternIndex(52), 0);
  EXPECT_FLOAT_EQ(Level16::shadowScale(50, 320), 1.0f);
  EXPECT_FLOAT_EQ(Level16::shadowScale(281, 320), 0.3f);
}

// ---- The level ----------------------------------------------------------------------------------

class Level16Test : public minigametest::MiniGameTest<Level16> {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    writeSound("jet-loop.caf", 1.0);
    for (const char* s : {"coin1.caf", "bonus1.caf", "bonus2.caf", "time-pick.caf", "space-ribbit1.caf", "space-ribbit2.caf"})
      writeSound(s, 0.2);
  }
  // The 2 is the most candies the trick allows: the sputnik tests win with two and lose with
  // three.
  engine::plist::Value gameData() const override { return minigametest::trickGameData("Level16", "trick-16", 2); }

  void enter(const engine::DeviceProfile& device = engine::DeviceProfile::phone()) {
    start(device);
    level = engine::create<Level16>();
    ASSERT_TRUE(level);
    level->setTag(16);
    bsk::StorageInterface::scoreCounterWithLevel("Level16");  // entered before: no help
    scene->addChild(level);
    runFrames(1);
  }

  // The cell of column c and pattern row r (row 0 at the top).
  PatternItem* cell(int column, int row) const {
    const auto& cells = level->patternItems()->children();
    // The children are stored column by column, each from the bottom up, so column 17 and row 3
    // give 17 x 14 + 10 = 248. The collision order test depends on this order.
    return static_cast<PatternItem*>(cells[static_cast<size_t>(column * 14 + (13 - row))].get());
  }
  // Makes `c` an enabled item of `kind` under the frog, for the next frame.
  void arm(PatternItem* c, Level16Collision kind, int type) {
    c->setCollisionType(static_cast<int>(kind));
    c->setType(type);
    c->setEnable(true);
    c->setVisible(true);
    // Sets the box as well, because a cell that has been empty keeps whatever box it had before.
    // The 30 points overlap the frog even after the frame's scrolling.
    c->setWidth(30);
    c->setHeight(30);
    c->setPosition(level->frogNode()->position());
  }
  // Counts how often the jet loop was started, not how many loops are playing now.
  int loops() const {
    int n = 0;
    for (const engine::AudioCall& call : audio->calls(engine::AudioCallKind::PlayEffect))
      n += call.file == "jet-loop.caf" && call.params.loop ? 1 : 0;
    return n;
  }
};

// Ten rows up from the bottom, the candy of row 3 stands at 70 + 45 x 10 = 520. Only cells that
// show an item take its doubled box.
TEST_F(Level16Test, TheRingShowsTheFirstPatternAndEmptyCellsKeepTheirBox) {
  enter(engine::DeviceProfile::tablet());
  ASSERT_EQ(level->patternItems()->children().size(), 490u);
  PatternItem* candy = cell(17, 3);
  EXPECT_EQ(candy->type(), 1);
  EXPECT_TRUE(candy->isVisible());
  EXPECT_TRUE(candy->enable());
  EXPECT_EQ(candy->width(), 48);  // 24 x 2
  EXPECT_EQ(candy->height(), 46);
  EXPECT_EQ(candy->position(), (engine::Vec2{200 + 50 * 17, 70 + 45 * 10}));
  PatternItem* empty = cell(1, 1);
  EXPECT_EQ(empty->type(), 0);
  EXPECT_FALSE(empty->isVisible());
  EXPECT_FALSE(empty->enable());
  EXPECT_EQ(empty->width(), 20);  // not doubled: it never showed an item
  EXPECT_EQ(empty->height(), 20);
  EXPECT_EQ(cell(0, 6)->type(), 41);  // the spaceship at the frog's start
}

TEST_F(Level16Test, WithoutATouchNothingMovesAndTheClockStands) {
  enter();
  const engine::Vec2 c = cell(17, 3)->position();
  const engine::Vec2 frog = level->frogNode()->position();
  const float back = level->background1()->position().x;
  runFrames(60);
  EXPECT_EQ(cell(17, 3)->position(), c);
  EXPECT_EQ(level->frogNode()->position(), frog);
  EXPECT_EQ(level->background1()->position().x, back);
  EXPECT_EQ(level->timer(), 20000);
}

// One flag holds the thrust for all fingers: any new touch sets it and clears vy, and any lifted
// finger drops it. The loop id shows whether the jet is playing, so a second touch starts no
// second loop and a second lift stops nothing.
TEST_F(Level16Test, HoldingThrustsWithOneJetLoopAndLiftingAnyFingerEndsIt) {
  enter();
  const float y0 = level->frogNode()->position().y;
  down({300, 200}, 1);
  EXPECT_TRUE(level->startFlag());
  EXPECT_TRUE(level->touchBeganFlag());
  runFrames(20);
  EXPECT_GT(level->frogNode()->position().y, y0);
  EXPECT_GT(level->vy(), 0);
  down({200, 100}, 2);  // a second finger: the loop is not started again, vy starts over
  EXPECT_EQ(level->vy(), 0);
  EXPECT_EQ(loops(), 1);
  up({200, 100}, 2);
  EXPECT_FALSE(level->touchBeganFlag());  // finger 1 is still down, yet the thrust is off
  EXPECT_EQ(level->jetLoopSoundId(), 0u);
  EXPECT_EQ(stops(), 1);
  runFrames(30);
  EXPECT_LT(level->vy(), 0);  // falling
  up({300, 200}, 1);
  EXPECT_EQ(stops(), 1);  // nothing left to stop
}

TEST_F(Level16Test, CellsWrapOneByOneIntoTheNextPatternAndAfterTheLastComesTheFirst) {
  enter();
  down({300, 200});
  PatternItem* a = cell(3, 5);
  PatternItem* b = cell(4, 5);
  const float bx = b->position().x;
  // The frame's move of 3.5 takes the cell 2.5 points past its own width, and it returns one ring
  // length to the right, 35 x 25 = 875.
  a->setPosition(-a->width() + 1.0f, a->position().y);  // leaves the left edge this frame (3.5 points)
  runFrames(1);
  EXPECT_EQ(a->currentPatternIndex(), 1);
  EXPECT_NEAR(a->position().x, -a->width() + 1.0f - 3.5f + 875, 0.01);
  EXPECT_EQ(b->currentPatternIndex(), 0);  // its neighbour waits its turn
  EXPECT_NEAR(b->position().x, bx - 3.5f, 0.01);
  EXPECT_EQ(a->type(), Level16PatternTable::at(1, 5, 3));

  // The last pattern is set by hand, as flying through all 53 would take minutes.
  a->setCurrentPatternIndex(52);
  a->setPosition(-a->width() - 1.0f, a->position().y);
  runFrames(1);
  EXPECT_EQ(a->currentPatternIndex(), 0);
}

// The kind and the box stay those of the item shown before, so a cell's kind alone does not tell
// that it shows anything; enable does.
TEST_F(Level16Test, ACellRefreshedToAnEmptyPlaceKeepsItsKindAndBoxButIsOff) {
  enter();
  PatternItem* c = cell(17, 3);  // a candy in pattern 0
  c->setCurrentPatternIndex(0);
  c->setY(0);  // row 0, column 17 of pattern 0 is empty
  // A hit obstacle is left at scale 0 and opacity 0. If a refresh did not restore both, the cell's
  // next item would be invisible.
  c->setScale(0.2f);
  c->setOpacity(10);
  level->updatePatternItem(c);
  EXPECT_EQ(c->type(), 0);
  EXPECT_EQ(c->collisionType(), static_cast<int>(Level16Collision::Candy));
  EXPECT_EQ(c->width(), 24);
  EXPECT_FALSE(c->isVisible());
  EXPECT_FALSE(c->enable());
  EXPECT_EQ(c->opacity(), 255);
  EXPECT_EQ(c->scale(), 1);
}

TEST_F(Level16Test, ACandyScoresOnceWithASoundAndAFlash) {
  enter();
  down({300, 200});
  PatternItem* candy = cell(17, 3);
  candy->setPosition(level->frogNode()->position() + engine::Vec2{10, 5});
  runFrames(1);
  EXPECT_EQ(level->candyCount(), 1);
  EXPECT_EQ(level->score(), 1);
  EXPECT_FALSE(candy->enable());
  EXPECT_EQ(count("coin1.caf"), 1);
  // The cell still overlaps the frog in these frames, drifting from 6.5 points right of it to 11
  // left, so only its cleared enable flag keeps the count at one.
  runFrames(5);
  EXPECT_EQ(level->candyCount(), 1);
  EXPECT_EQ(level->trickScoreCount(), 1);
}

// Both items take effect, with their own sound and their own node, but each also sets the speed
// and the last one handled wins. Changing the order of the cells would change the result.
TEST_F(Level16Test, ABoosterAndAHitInOneFrameLeaveTheSpeedToTheLaterCell) {
  struct Case {
    Level16Collision first, second;
    float expected;
  };
  const Case cases[] = {
      {Level16Collision::Booster, Level16Collision::Obstacle, 100},
      {Level16Collision::Obstacle, Level16Collision::Booster, 590},
  };
  for (const Case& c : cases) {
    enter();
    down({300, 200});
    // Child order runs up each column from the bottom: row 3 comes before row 2.
    arm(cell(2, 3), c.first, c.first == Level16Collision::Booster ? 9 : 12);
    arm(cell(2, 2), c.second, c.second == Level16Collision::Booster ? 9 : 12);
    runFrames(1);
    EXPECT_FLOAT_EQ(level->v(), c.expected);
    EXPECT_EQ(level->cosmoAsteroidsNode()->children().size(), 1u);  // debris for the obstacle
    EXPECT_EQ(level->effectNode()->children().size(), 1u);  // a flash for the booster only
    EXPECT_EQ(count("bonus1.caf"), 1);
    EXPECT_EQ(count("bonus2.caf"), 1);
    // Takes the level off the scene before the next round puts a new one there.
    level->removeFromParent();
    level.reset();
  }
}

TEST_F(Level16Test, AnObstacleVanishesAtOnceAndTumblesAwayAsDebris) {
  enter(engine::DeviceProfile::tablet());
  down({300, 200});
  PatternItem* rock = cell(5, 5);
  arm(rock, Level16Collision::Obstacle, 14);
  runFrames(1);
  EXPECT_FLOAT_EQ(level->v(), 200);  // 100 x 2
  // The cell itself is hidden at once but stays in the ring, because it has to come back with the
  // next pattern. What is seen tumbling is a separate node.
  EXPECT_EQ(rock->scale(), 0);
  EXPECT_EQ(rock->opacity(), 0);
  ASSERT_EQ(level->cosmoAsteroidsNode()->children().size(), 1u);
  engine::Node* debris = level->cosmoAsteroidsNode()->children()[0].get();
  EXPECT_EQ(debris->className(), "CosmoAsteroid");
  // Read after the frame of the hit, so the 30 frames below are a clean half second: 210 / 2 = 105
  // points and 100 / 2 = 50 degrees.
  const engine::Vec2 p = debris->position();
  const float turn = debris->rotation();
  runFrames(30);
  EXPECT_NEAR(debris->position().x, p.x + 105, 0.5);  // 210 a second to the right
  EXPECT_NEAR(debris->rotation() - turn, 50, 0.5);    // 100 degrees a second
}

TEST_F(Level16Test, AClockItemAddsSixSecondsAtTheTopOfTheScreen) {
  enter();
  down({300, 200});
  arm(cell(6, 6), Level16Collision::Clock, 11);
  const double before = level->timer();
  runFrames(1);
  // The frame's own 16.7 ms are taken off as well as the 6000 ms added.
  EXPECT_NEAR(level->timer(), before - 1000.0 / 60 + 6000, 1);
  EXPECT_EQ(count("time-pick.caf"), 1);
  engine::Node* plus = level->clockBackground()->getChildByTag(bsk::TimeBonus::kPlusLabelTag);
  ASSERT_NE(plus, nullptr);
  // The label sits at the middle of the 480-point screen, not where the clock item was met.
  EXPECT_NEAR(plus->position().x, 240, 0.01);
  EXPECT_NEAR(plus->position().y, 290 + 15, 0.01);
}

// Eats `candies`, then lets the sputnik come within the left 30 %; whether the trick was won.
bool flyPastTheSputnik(Level16& level, int candies, PatternItem* candy, PatternItem* sputnik,
                       const std::function<void()>& frame, const std::function<void(PatternItem*)>& arm) {
  EXPECT_NE(level.notAvailableTrickBadgeProperties(), nullptr);
  for (int i = 0; i < candies; ++i) {
    // The same cell serves each time: being eaten disables it, and arming enables it and puts it
    // back on the frog.
    arm(candy);
    frame();
  }
  EXPECT_EQ(level.trickScoreCount(), candies);
  sputnik->setCollisionType(static_cast<int>(Level16Collision::Sputnik));
  sputnik->setEnable(false);  // neither enable nor visibility matters
  // At 3.5 points a frame the sputnik goes from 148 to 144.5 and then 141, so the line at 144 is
  // crossed in the second frame and not the first.
  sputnik->setPosition(148, sputnik->position().y);
  frame();  // 144.5: not yet within 0.3 x 480
  EXPECT_NE(level.notAvailableTrickBadgeProperties(), nullptr);
  frame();  // 141
  return level.notAvailableTrickBadgeProperties() == nullptr;
}

// Two candies are exactly the limit, which still counts as few enough.
TEST_F(Level16Test, TheTrickComesWhenTheSputnikPassesWithFewCandies) {
  enter();
  down({300, 200});
  EXPECT_TRUE(flyPastTheSputnik(
      *level, 2, cell(8, 2), cell(20, 4), [this] { runFrames(1); },
      [this](PatternItem* c) { arm(c, Level16Collision::Candy, 1); }));
}

TEST_F(Level16Test, TheTrickIsLostWithOneCandyTooMany) {
  enter();
  down({300, 200});
  EXPECT_FALSE(flyPastTheSputnik(
      *level, 3, cell(8, 2), cell(20, 4), [this] { runFrames(1); },
      [this](PatternItem* c) { arm(c, Level16Collision::Candy, 1); }));
}

// The finger never lifts here, yet the thrust does not come back by itself: it takes a new touch,
// which starts the loop a second time.
TEST_F(Level16Test, PausingStopsTheJetAndResumingLeavesTheThrustOff) {
  enter();
  down({300, 200});
  ASSERT_NE(level->jetLoopSoundId(), 0u);
  level->paused(nullptr);
  EXPECT_EQ(level->jetLoopSoundId(), 0u);
  EXPECT_EQ(stops(), 1);
  level->resumed(nullptr);
  EXPECT_FALSE(level->touchBeganFlag());
  down({300, 200}, 2);
  EXPECT_EQ(loops(), 2);
}

TEST_F(Level16Test, AtTimeUpAHeldFingersJetPlaysOnUntilTheLevelLeaves) {
  enter();
  down({300, 200});
  // With 10 ms left, the first frame of 16.7 ms uses up the time.
  level->setTimer(10);
  runFrames(2);
  EXPECT_TRUE(level->timedOut());
  EXPECT_NE(level->jetLoopSoundId(), 0u);
  EXPECT_EQ(stops(), 0);
  const engine::Vec2 frog = level->frogNode()->position();
  runFrames(10);
  EXPECT_EQ(level->frogNode()->position(), frog) << "the flight stops";
  // Leaving the scene is what stops the loop here. Without that the sound would outlive the level,
  // as the time-up does not end it.
  level->removeFromParent(true);
  EXPECT_EQ(level->jetLoopSoundId(), 0u);
  EXPECT_EQ(stops(), 1);
}

TEST_F(Level16Test, StarsTakeTheirSixDrawsInOrder) {
  // Draw i (from 1) answers i / 16 of the range: a1 = 1 % 3, r3 = 2/16, a2 = 3 % 3, r4 = 4/16,
  // r1 = 5/16, r2 = 6/16 for the first star of the first backdrop half.
  uint32_t draws = 0;
  engine::rng::setRandSource([&draws] { return ++draws * 0x08000000u; });
  start(engine::DeviceProfile::phone());
  level = engine::create<Level16>();
  // Takes the counting source out at once, so that nothing after the creation adds to the 6 x 50 x
  // 2 = 600 draws.
  engine::rng::setRandSource({});
  ASSERT_TRUE(level);
  EXPECT_EQ(draws, 6u * 50 * 2);
  // Without pictures the halves have no size, so every star sits at the origin: check the order
  // with a node of a size.
  draws = 0;
  engine::rng::setRandSource([&draws] { return ++draws * 0x08000000u; });
  engine::Ptr<engine::Node> node = engine::create<engine::Node>();
  node->setContentSize({160, 320});
  level->generateStarsOnNode(node.get());
  engine::rng::setRandSource({});
  ASSERT_EQ(node->children().size(), 50u);
  // The fifth draw gives x and the sixth gives y: 160 x 5 / 16 = 50 and 320 x 6 / 16 = 120.
  // Swapping any draws in the generator would move the star.
  EXPECT_NEAR(node->children()[0]->position().x, 160 * 5.0 / 16, 1e-3);
  EXPECT_NEAR(node->children()[0]->position().y, 320 * 6.0 / 16, 1e-3);
}

}  // namespace
