#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "MiniGameTestSupport.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/minigames/Level09.h"
#include "game/minigames/TimeBonus.h"
#include "game/storage/StorageInterface.h"

namespace {

using bsk::Level09;
using Row = Level09::Row;

TEST(Level09Patterns, EveryRowUsesOneParityAndEveryPatternHasOneClock) {
  for (int p = 0; p < Level09::kPatterns; ++p) {
    int clocks = 0;
    for (int position = 0; position < Level09::kRowNodes; ++position) {
      const Row& row = Level09::cycleRow(p, position);
      // Position 0 is the pattern's row 8, position 9 the default row: rows of an even
      // number (positions 0, 2, ... 8) use the even cells, so every jump aside lands on a used cell.
      const int used = position % 2 == 0 ? 0 : 1;
      for (int j = 0; j < Level09::kCells; ++j) {
        const int code = row[static_cast<size_t>(j)];
        EXPECT_EQ(code != Level09::kEmpty, j % 2 == used) << "pattern " << p << " position " << position << " cell " << j;
        clocks += code == Level09::kClock ? 1 : 0;
      }
    }
    EXPECT_EQ(clocks, 1) << "pattern " << p;
  }
  EXPECT_EQ(Level09::cycleRow(0, 0), (Row{1, 0, 2, 0, 1, 0, 2}));  // pattern 0's row 8, climbed first
  EXPECT_EQ(Level09::cycleRow(1, 7), (Row{0, 1, 0, 3, 0, 1, 0}));  // pattern 1's row 1, no plain stick
  EXPECT_EQ(Level09::cycleRow(5, 8), (Row{2, 0, 1, 0, 1, 0, 1}));  // pattern 5's row 0, climbed last
  EXPECT_EQ(Level09::cycleRow(3, 9), Level09::kDefaultStickRow);
}

TEST(Level09Rules, CellsRowsAndLooksFollowTheDevice) {
  const float phone[] = {-145, -97, -48, 0, 48, 97, 145};
  const float tablet[] = {-291, -194, -97, 0, 97, 194, 291};
  for (int j = 0; j < Level09::kCells; ++j) {
    EXPECT_FLOAT_EQ(Level09::cellX(j, 480, false), 240 + phone[j]) << j;
    EXPECT_FLOAT_EQ(Level09::cellX(j, 568, false), 284 + phone[j]) << j;
    EXPECT_FLOAT_EQ(Level09::cellX(j, 1024, true), 512 + tablet[j]) << j;
  }
  EXPECT_EQ(Level09::rowSpacing(320, false), 90);
  EXPECT_EQ(Level09::rowSpacing(768, true), 244);
  const std::pair<int, int> looks[] = {{0, 1}, {50, 1}, {51, 2}, {100, 2}, {101, 3}, {500, 3}};
  for (auto [landings, look] : looks) EXPECT_EQ(Level09::stickLook(landings), look) << landings;
  EXPECT_EQ(Level09::cellFrame(Level09::kEmpty, 2), "4pixels.png");
  EXPECT_EQ(Level09::cellFrame(Level09::kBroken, 3), "stick_broken.png");
  EXPECT_EQ(Level09::cellFrame(Level09::kClock, 2), "stick_03_02.png");
}

TEST(Level09Rules, AFallenFrogComesBackOnAStickOfTheRightParity) {
  const std::pair<Row, int> cases[] = {
      {{1, 0, 2, 0, 1, 0, 2}, 2},  // the first plain stick
      {{0, 1, 0, 3, 0, 2, 0}, 5},  // a plain stick before the clock stick
      {{0, 1, 0, 3, 0, 1, 0}, 3},  // none plain: the clock stick, never the empty cell 0
      {{0, 1, 0, 1, 0, 1, 0}, 1},  // nothing to stand on: still a cell of the row's parity
      {{0, 0, 0, 0, 0, 0, 0}, -1},
  };
  for (const auto& [row, cell] : cases) EXPECT_EQ(Level09::recoveryCell(row), cell);
}

class Level09Test : public minigametest::MiniGameTest<Level09> {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    for (const char* s : {Level09::kJumpSound, Level09::kMissSound, Level09::kRibbitSound, "time-pick.caf"})
      writeSound(s, 0.1);
  }
  engine::plist::Value gameData() const override { return minigametest::trickGameData("Level09", "trick-09", 3); }

  void enter(const engine::DeviceProfile& device = engine::DeviceProfile::phone()) {
    start(device);
    for (int look = 1; look <= 3; ++look) addFrame("stick_03_0" + std::to_string(look) + ".png", 14, 64);
    addFrame(Level09::kBrokenFrame, 14, 64);
    addFrame(Level09::kEmptyFrame, 2, 2);
    addFrame("jumpbutton_up_left.png", 64, 64);
    addFrame("jumpbutton_up_right.png", 64, 64);
    level = engine::create<Level09>();
    ASSERT_TRUE(level);
    level->setTag(9);
    bsk::StorageInterface::scoreCounterWithLevel("Level09");  // entered before: no help
    scene->addChild(level);
    runFrames(1);
  }

  bool tablet() const { return director.device().isTablet(); }
  float rowBase() const { return Level09::kRowBase[tablet()]; }

  // A press of a jump button, and the frames to the landing test and a little after.
  void press(int direction, int frames = 14) {
    const auto& items = level->menu()->children();
    down(items[direction < 0 ? 0 : 1]->position());
    up(items[direction < 0 ? 0 : 1]->position());
    runFrames(frames);
  }
  void waitForKey() {
    for (int i = 0; i < 90 && !level->keyEnable(); ++i) runFrames(1);
  }

  Row codesOf(int rowIndex) const {
    Row codes{};
    for (int j = 0; j < Level09::kCells; ++j) codes[static_cast<size_t>(j)] = level->cell(rowIndex, j)->code();
    return codes;
  }
  // The row the next jump goes to.
  int nextRow() const { return level->currentLineIndex() % Level09::kRowNodes; }
  // One jump towards a stick of the next row when one is in reach, else to the left when
  // possible; then the frames until the next jump may start.
  void climb() {
    const Row next = codesOf(nextRow());
    const int x = level->currentXIndex();
    auto standsOn = [&next](int cell) {
      return cell >= 0 && cell < Level09::kCells && next[static_cast<size_t>(cell)] >= Level09::kPlain;
    };
    press(standsOn(x - 1) || (!standsOn(x + 1) && x > 0) ? -1 : 1);
    waitForKey();
    // Wherever it landed, the frog stands on the row it jumped to, at the frog's height.
    ASSERT_NE(level->currentRow(), nullptr);
    EXPECT_FLOAT_EQ(level->currentRow()->position().y, rowBase());
    EXPECT_FLOAT_EQ(level->frog()->position().y, Level09::kFrogY[tablet()]);
    EXPECT_GE(level->currentLineIndex(), 1);
    EXPECT_LE(level->currentLineIndex(), Level09::kRowNodes);
  }

  std::string frameOf(const bsk::Stick& stick) const {
    for (const char* name : {"stick_03_01.png", "stick_03_02.png", "stick_03_03.png"})
      if (stick.displayFrame() == engine::SpriteFrameCache::instance().spriteFrameByName(name)) return name;
    return "";
  }

  // Draws for the patterns, in turn (the clouds drew theirs at set-up).
  void drawPatterns(std::vector<uint32_t> patterns) {
    engine::rng::setArc4Source([queue = std::deque<uint32_t>(patterns.begin(), patterns.end())]() mutable {
      if (queue.empty()) return 0u;
      const uint32_t next = queue.front();
      queue.pop_front();
      return next;
    });
  }
};

TEST_F(Level09Test, TheLatticeStartsWithPatternZeroAboveTheFrogOnEveryDevice) {
  for (const engine::DeviceProfile& device : engine::DeviceProfile::all()) {
    SCOPED_TRACE(std::string(device.name));
    enter(device);
    const float w = device.screenPoints.width, spacing = static_cast<float>(Level09::rowSpacing(device.screenPoints.height, tablet()));
    for (int n = 0; n < Level09::kRowNodes; ++n) {
      EXPECT_FLOAT_EQ(level->row(n)->position().y, rowBase() + spacing * static_cast<float>(n + 1));
      EXPECT_EQ(codesOf(n), Level09::cycleRow(0, n)) << n;
      EXPECT_FLOAT_EQ(level->cell(n, 6)->position().x, Level09::cellX(6, w, tablet()));
    }
    EXPECT_EQ(level->frog()->position(), (engine::Vec2{w / 2, Level09::kFrogY[tablet()]}));
    EXPECT_EQ(level->currentXIndex(), 3);
    // Pattern 0's clock is its row 6, cell 4: the third row up.
    EXPECT_EQ(level->clockSprite()->opacity(), 255);
    EXPECT_EQ(level->clockSprite()->position(),
              (engine::Vec2{Level09::cellX(4, w, tablet()), level->row(2)->position().y + Level09::kClockLift[tablet()]}));
    EXPECT_EQ(level->previousClockSprite()->opacity(), 0);
    const auto& buttons = level->menu()->children();
    const engine::Vec2 left = tablet() ? engine::Vec2{128, 84} : engine::Vec2{60, 35};
    const engine::Vec2 right = tablet() ? engine::Vec2{896, 84} : engine::Vec2{w - 60, 35};
    EXPECT_NEAR(buttons[0]->position().x, left.x, 0.01f);
    EXPECT_NEAR(buttons[1]->position().x, right.x, 0.01f);
    EXPECT_NEAR(buttons[1]->position().y, right.y, 0.01f);
    EXPECT_EQ(level->timer(), 20000);
  }
}

TEST_F(Level09Test, ALandingScoresAndScrollsAndAFallPutsTheFrogBackOnTheRow) {
  enter();
  press(+1);  // from cell 3 onto cell 4 of "1 0 2 0 1 0 2": a broken stick
  EXPECT_EQ(count(Level09::kMissSound), 1);
  EXPECT_EQ(level->score(), 0);
  EXPECT_FALSE(level->keyEnable());
  EXPECT_TRUE(level->startFlag());
  EXPECT_FLOAT_EQ(level->row(0)->position().y, rowBase());  // the rows went down one
  runFrames(20);  // 0.3 s after the test the frog and the stick have dropped 200 points
  EXPECT_FLOAT_EQ(level->frog()->position().y, 126 - 200);
  EXPECT_FLOAT_EQ(level->cell(0, 4)->position().y, -200);
  press(-1, 0);  // refused while falling
  EXPECT_EQ(level->currentLineIndex(), 1);
  waitForKey();
  EXPECT_EQ(level->currentXIndex(), 2);  // the row's first plain stick
  EXPECT_EQ(level->frog()->position(), (engine::Vec2{Level09::cellX(2, 480, false), 126}));
  EXPECT_EQ(count(Level09::kJumpSound), 1);

  press(+1);  // onto cell 3 of "0 1 0 2 0 2 0"
  EXPECT_EQ(level->score(), 1);
  EXPECT_EQ(level->sticksCount(), 1);
  EXPECT_EQ(level->trickJumpsCount(), 1);
  EXPECT_TRUE(level->keyEnable());
  EXPECT_EQ(count(Level09::kJumpSound), 2);
  EXPECT_FLOAT_EQ(level->row(1)->position().y, rowBase());
  EXPECT_FLOAT_EQ(level->background3()->position().y, -180);
}

TEST_F(Level09Test, TheButtonsAtTheEdgesDoNothingAndOthersStartTheClockEvenWhenRefused) {
  enter();
  drawPatterns({1});  // the row after pattern 0 is pattern 1's row 8, "2 0 1 0 2 0 2"
  auto expectRefused = [this](int direction) {
    level->setStartFlag(false);
    const int line = level->currentLineIndex();
    press(direction);
    EXPECT_FALSE(level->startFlag());
    EXPECT_EQ(level->currentLineIndex(), line);
  };
  // Along pattern 0's sticks to cell 6, back to cell 0.
  for (int d : {-1, +1, +1, +1, +1}) press(d);
  ASSERT_EQ(level->currentXIndex(), 6);
  expectRefused(+1);
  for (int d : {-1, -1, -1, -1, -1, -1}) press(d);
  ASSERT_EQ(level->currentXIndex(), 0);
  ASSERT_EQ(level->score(), 11);
  expectRefused(-1);
  press(+1, 1);
  level->setStartFlag(false);
  press(+1, 1);  // while the first jump is in the air: refused, but the clock runs
  EXPECT_TRUE(level->startFlag());
  EXPECT_EQ(level->currentXIndex(), 1);
}

TEST_F(Level09Test, TheClockStickAddsTwoSecondsAndHidesItsPicture) {
  enter();
  press(-1);
  press(+1);
  const double before = level->timer();
  press(+1);  // cell 4 of pattern 0's row 6: the clock stick
  EXPECT_EQ(level->score(), 3);
  EXPECT_EQ(count(bsk::TimeBonus::kSound), 1);
  EXPECT_NEAR(level->timer(), before + 2000 - 14 * 1000.0 / 60, 1);
  EXPECT_EQ(level->clockSprite()->opacity(), 0);
}

TEST_F(Level09Test, AFallOnARowWithoutAPlainStickLeavesTheFrogOnItsClockStick) {
  enter();
  // The first two rows as pattern 1 ends: "0 1 0 3 0 1 0", then "1 0 2 0 1 0 1".
  for (int j = 0; j < Level09::kCells; ++j) {
    level->cell(0, j)->setTag(Level09::cycleRow(1, 7)[static_cast<size_t>(j)]);
    level->cell(1, j)->setTag(Level09::cycleRow(1, 8)[static_cast<size_t>(j)]);
  }
  press(-1);  // cell 2: empty
  EXPECT_EQ(count(Level09::kMissSound), 1);
  waitForKey();
  EXPECT_EQ(level->currentXIndex(), 3);
  EXPECT_FLOAT_EQ(level->frog()->position().x, Level09::cellX(3, 480, false));
  EXPECT_EQ(count(bsk::TimeBonus::kSound), 0);  // put back, not landed on it: no bonus
  press(-1);  // cell 2 of the next row: a stick, not a second fall
  EXPECT_EQ(count(Level09::kMissSound), 1);
  EXPECT_EQ(level->score(), 1);
}

TEST_F(Level09Test, OnATabletANewClockStaysShownWhenTheFrogTakesTheOldOne) {
  enter(engine::DeviceProfile::tablet());
  level->setTimer(1e9);
  drawPatterns({1, 0});  // pattern 1 (its clock is climbed 8th) and then pattern 0 (3rd)
  // On a tablet a row is recycled six rows ahead of the frog: the jump to pattern 1's clock
  // stick (the 18th) recycles the row of pattern 0's clock.
  for (int jump = 1; jump < 18; ++jump) climb();
  ASSERT_EQ(level->currentPatternIndex(), 0);
  ASSERT_EQ(codesOf(nextRow()), Level09::cycleRow(1, 7));
  ASSERT_TRUE(level->currentXIndex() == 2 || level->currentXIndex() == 4);
  const double before = level->timer();
  press(level->currentXIndex() == 2 ? +1 : -1, 1);
  engine::Sprite* newClock = level->clockSprite();
  engine::Sprite* oldClock = level->previousClockSprite();
  EXPECT_EQ(newClock->opacity(), 255);
  EXPECT_EQ(oldClock->opacity(), 255);
  runFrames(13);
  EXPECT_EQ(oldClock->opacity(), 0);
  EXPECT_EQ(newClock->opacity(), 255);
  EXPECT_NEAR(level->timer(), before + 2000 - 14 * 1000.0 / 60, 1);
  // The new picture stands over pattern 0's clock stick, and the frog takes it there too.
  for (int jump = 19; jump <= 23; ++jump) climb();
  EXPECT_EQ(newClock->opacity(), 0);
}

TEST_F(Level09Test, RecycledRowsTakeTheLookOfTheLandingsSoFar) {
  enter();
  level->setTimer(1e9);
  drawPatterns({});  // pattern 0 every time
  int recycled = 0, lastPosition = level->currentMaxLineIndex();
  while (level->sticksCount() < 125) {
    const int landings = level->sticksCount();
    climb();
    if (level->currentMaxLineIndex() == lastPosition) continue;
    lastPosition = level->currentMaxLineIndex();
    ++recycled;
    // The row this jump recycled is the highest; its sticks show the look of the landings
    // made before the jump.
    engine::Node* top = level->row(0);
    for (int n = 1; n < Level09::kRowNodes; ++n)
      if (level->row(n)->position().y > top->position().y) top = level->row(n);
    const char* look = landings <= 50 ? "stick_03_01.png" : landings <= 100 ? "stick_03_02.png" : "stick_03_03.png";
    for (int j = 0; j < Level09::kCells; ++j) {
      if (const bsk::Stick* stick = level->cell(top->tag(), j); stick->code() >= Level09::kPlain) {
        EXPECT_EQ(frameOf(*stick), look) << landings << " landings, cell " << j;
      }
    }
  }
  EXPECT_GE(recycled, 100);
}

TEST_F(Level09Test, TheTrickNeedsAStreakOfLandingsThatAFallBreaks) {
  enter();
  ASSERT_NE(level->notAvailableTrickBadgeProperties(), nullptr);
  press(-1);  // cell 2: landed
  press(+1);  // cell 3: landed
  EXPECT_EQ(level->trickJumpsCount(), 2);
  press(-1);  // cell 2 of "1 0 1 0 3 0 2": broken
  waitForKey();
  EXPECT_EQ(level->trickJumpsCount(), 0);
  EXPECT_NE(level->notAvailableTrickBadgeProperties(), nullptr);
  for (int i = 0; i < 3; ++i) climb();
  EXPECT_EQ(level->trickJumpsCount(), 3);
  EXPECT_EQ(level->notAvailableTrickBadgeProperties(), nullptr);
  EXPECT_EQ(level->unlockedBadgedID(), (std::vector<std::string>{"trick-09"}));
}

}  // namespace
