/*
 * Plays the fruit belt level through its buttons and checks the belt, the score, the clock and the
 * trick badge after a counted number of frames. The fixture fixes the random draws and registers a
 * belt picture of known width, because the distances on the belt follow from that width. Most
 * tests press the button that matches the head fruit, then run 7 frames so that the belt has moved
 * and the buttons answer again before the next press. Two rule tests need no scene: one draws
 * fruit types from a bare level, the other calls the slot formula directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiniGameTestSupport.h"
#include "game/minigames/Level06.h"
#include "game/minigames/TimeBonus.h"
#include "game/storage/StorageInterface.h"
#include "game/text/TextFormat.h"

namespace {

using bsk::Level06;

struct Lcg {
  uint32_t state;
  uint32_t operator()() {
    state = state * 1664525u + 1013904223u;
    // The state wraps at 32 bits. With an odd factor and an odd addend its lowest bit just flips
    // at every step, so that bit is shifted out before a draw is used.
    return state >> 1;
  }
};

class Level06Test : public minigametest::MiniGameTest<Level06> {
 protected:
  engine::plist::Value gameData() const override { return minigametest::trickGameData("Level06", "trick-06", 3); }

  // arc4random always answers `draw`: 0 deals the belt 1, 2, 1, 2, 1, 2 and every new fruit
  // takes the other of the two.
  void enter(const engine::DeviceProfile& device = engine::DeviceProfile::phone(), uint32_t draw = 0) {
    start(device);
    for (const char* s : {"lick.caf", "swallowing.caf", "chewinng_1.caf", "ribbit1.caf", "time-pick.caf"})
      writeSound(s, 0.1);
    const bool tablet = device.isTablet();
    // The belt needs a picture with a real size, because slots are a fifth of its width apart: 350
    // / 5 = 70 on a phone and 700 / 5 = 140 on a tablet.
    addFrame(Level06::kBeltFrame, tablet ? 700 : 350, tablet ? 128 : 64);
    engine::rng::setArc4Source([draw] { return draw; });
    level = engine::create<Level06>();
    ASSERT_TRUE(level);
    level->setTag(6);
    bsk::StorageInterface::scoreCounterWithLevel("Level06");  // entered before: no help
    scene->addChild(level);
    runFrames(1);
  }

  // Plain pointers in child order, which do not keep a fruit alive. A test that looks at a fruit
  // after it has left the belt must hold a Ptr of its own, as the tests of the drop do.
  std::vector<engine::Node*> fruits() const {
    std::vector<engine::Node*> out;
    for (const engine::Ptr<engine::Node>& f : level->fruitsNode()->children()) out.push_back(f.get());
    return out;
  }
  std::vector<float> fruitXs() const {
    std::vector<float> xs;
    for (engine::Node* f : fruits()) xs.push_back(f->position().x);
    return xs;
  }
  void press(int type) { level->buttonOnTap(level->button(type)); }
  // The button of the fruit at the head of the belt.
  void pressRight() { press(level->headFruit()->tag()); }
};

// Rules on a level that is made but never initialised; it still unloads its sounds when it goes.
class Level06Rules : public ::testing::Test {
 protected:
  // The random source and the audio engine are shared by the whole process, so they are put back
  // here; otherwise the seeded generator would go on feeding the tests that follow.
  void TearDown() override {
    engine::rng::setArc4Source({});
    bsk::AudioFacade::end();
    engine::AudioEngine::setShared(nullptr);
  }
};

TEST_F(Level06Rules, FruitsNeverRepeatAndComeFromFiveTypes) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    engine::rng::setArc4Source(Lcg{seed});
    auto level = engine::make<Level06>();  // not initialised: the draw needs no nodes
    // 0 is not a fruit type, so the first draw cannot clash with it.
    int previous = 0;
    // Six counters let the types 1 to 5 be used as indices directly; counter 0 stays unused.
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 200; ++i) {
      const int type = level->getFruitType();
      ASSERT_GE(type, 1);
      ASSERT_LE(type, 5);
      ASSERT_NE(type, previous) << "seed " << seed << " draw " << i;
      EXPECT_EQ(level->previousFruitType(), type);
      ++seen[static_cast<size_t>(type)];
      previous = type;
    }
    for (int type = 1; type <= 5; ++type) EXPECT_GT(seen[static_cast<size_t>(type)], 0) << seed;
  }
}

TEST_F(Level06Rules, SlotsAreAFifthOfTheBeltApart) {
  struct Case {
    float beltX, width;
    std::vector<int> xs;
  };
  // Slot 1 lies 0.92 of the width left of the belt's x: 480 - 322 = 158 for a width of 350, and
  // 1024 - 644 = 380 for 700. Each further slot adds a fifth of the width. Slots 6 and 7 fall
  // beyond the belt's x, for example 508 and 578 against 480.
  const Case cases[] = {
      {480, 350, {158, 228, 298, 368, 438, 508, 578}},
      {568, 350, {246, 316, 386, 456, 526, 596, 666}},
      {1024, 700, {380, 520, 660, 800, 940, 1080, 1220}},
  };
  for (const Case& c : cases)
    for (int slot = 1; slot <= 7; ++slot)
      EXPECT_EQ(Level06::slotX(slot, c.beltX, c.width), c.xs[static_cast<size_t>(slot - 1)]) << c.beltX << " " << slot;
}

TEST_F(Level06Test, TheSceneIsLaidOutForEachDevice) {
  struct Case {
    engine::DeviceProfile device;
    engine::Vec2 frog, belt;
    float fruitY, firstSlot, step;
    std::vector<float> buttonXs;
    float buttonY;
  };
  // The tall phone keeps the phone's layout and shifts frog and buttons by half the extra width,
  // (568 - 480) / 2 = 44. The tablet stretches them by 1024 / 480 in x and 768 / 320 = 2.4 in y.
  // The belt has its own heights, and the fruits sit 40 points above its position, or 80 on the
  // tablet.
  const Case cases[] = {
      {engine::DeviceProfile::phone(), {95, 133}, {480, 200}, 240, 158, 70, {70, 155, 240, 325, 410}, 30},
      {engine::DeviceProfile::phoneTall(), {139, 133}, {568, 200}, 240, 246, 70, {114, 199, 284, 369, 454}, 30},
      {engine::DeviceProfile::tablet(), {95 * 2.1333334f, 133 * 2.4f}, {1024, 464}, 544, 380, 140,
       {70 * 2.1333334f, 155 * 2.1333334f, 240 * 2.1333334f, 325 * 2.1333334f, 410 * 2.1333334f}, 72},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device.name));
    enter(c.device);
    EXPECT_NEAR(level->frog()->position().x, c.frog.x, 0.01);
    EXPECT_NEAR(level->frog()->position().y, c.frog.y, 0.01);
    EXPECT_EQ(level->konveer()->position(), c.belt);
    ASSERT_EQ(fruits().size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(fruits()[i]->position().x, c.firstSlot + c.step * static_cast<float>(i));
      EXPECT_EQ(fruits()[i]->position().y, c.fruitY);
    }
    for (int type = 1; type <= 5; ++type) {
      ASSERT_NE(level->button(type), nullptr);
      EXPECT_NEAR(level->button(type)->position().x, c.buttonXs[static_cast<size_t>(type - 1)], 0.01);
      EXPECT_NEAR(level->button(type)->position().y, c.buttonY, 0.01);
    }
    EXPECT_TRUE(level->keyEnable());
    EXPECT_EQ(level->timer(), 20000);
    EXPECT_FALSE(level->startFlag());
    // The level is taken down before the next case starts another device.
    level->removeFromParent();
    level.reset();
  }
}

TEST_F(Level06Test, AWrongButtonStartsTheClockAndChangesNothingElse) {
  enter();
  ASSERT_EQ(level->headFruit()->tag(), 1);
  const std::vector<float> before = fruitXs();
  // Counts the sounds of every name, so a wrong press that played anything at all would show.
  const size_t soundsBefore = played().size();
  press(3);
  EXPECT_TRUE(level->startFlag());
  EXPECT_TRUE(level->keyEnable());
  EXPECT_EQ(level->score(), 0);
  runFrames(10);
  EXPECT_EQ(fruitXs(), before);
  EXPECT_EQ(played().size(), soundsBefore);
  EXPECT_LT(level->timer(), 20000);
}

TEST_F(Level06Test, AMatchScoresMovesTheBeltOneSlotAndLocksTheButtonsForAStep) {
  enter();
  const std::vector<float> slots = fruitXs();
  // The Ptr keeps the eaten fruit alive after the belt lets it go, so its missing parent and its
  // last position can still be read.
  engine::Ptr<engine::Node> eaten(level->headFruit());
  const engine::Vec2 from = eaten->position();
  pressRight();
  EXPECT_EQ(level->score(), 1);
  EXPECT_EQ(level->fruitsCount(), 1);
  EXPECT_FALSE(level->keyEnable());
  EXPECT_EQ(fruits().size(), 7u);  // the new fruit in slot 7, the eaten one still dropping
  pressRight();                    // during the lock: ignored
  EXPECT_EQ(level->score(), 1);
  runFrames(7);  // an action counts time from its second frame: 6 x 1/60 s > 0.0952381 s
  EXPECT_TRUE(level->keyEnable());
  EXPECT_EQ(eaten->parent(), nullptr);
  EXPECT_NEAR(eaten->position().x, from.x - 70, 0.01);
  EXPECT_NEAR(eaten->position().y, from.y - 90, 0.01);
  ASSERT_EQ(fruits().size(), 6u);
  // The whole belt moved by one slot, so the second fruit now stands where the head was and the
  // new one has come from slot 7 to slot 6.
  for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(fruitXs()[i], slots[i], 0.01) << i;
  for (size_t i = 1; i < 6; ++i) EXPECT_NE(fruits()[i]->tag(), fruits()[i - 1]->tag());
  runFrames(10);
  // One lick for two presses: the press made during the lock was silent as well.
  EXPECT_EQ(count("lick.caf"), 1);
}

TEST_F(Level06Test, TheFrogSitsThenLicksAndChewsOnAMatch) {
  for (int i : {1, 2, 14, 15, 16, 80, 81}) addFrame(bsk::TextFormat::frameName("fruit-frog0%03d.png", i), 100, 100);
  enter();
  runFrames(3);
  EXPECT_EQ(level->frog()->frameName(), "fruit-frog0081.png");  // the idle clip from frame 80
  pressRight();
  runFrames(2);
  EXPECT_EQ(level->frog()->frameName(), "fruit-frog0002.png");  // the lick, at 1/105 s a frame
  runFrames(4);
  EXPECT_EQ(level->frog()->frameName(), "fruit-frog0016.png");  // chewing: the lick has ended
}

TEST_F(Level06Test, OnATabletTheDropIsNinetyPointsToo) {
  enter(engine::DeviceProfile::tablet());
  engine::Ptr<engine::Node> eaten(level->headFruit());
  const engine::Vec2 from = eaten->position();
  pressRight();
  runFrames(7);
  // The sideways part of the drop is one slot of the device, 140 here against 70 on a phone, while
  // the 90 points down are not scaled.
  EXPECT_NEAR(eaten->position().x, from.x - 140, 0.01);
  EXPECT_NEAR(eaten->position().y, from.y - 90, 0.01);
  EXPECT_NEAR(fruits()[0]->position().x, 380, 0.01);
}

TEST_F(Level06Test, APressBeforeTheEatenFruitIsGoneIsJudgedAgainstTheNewHead) {
  enter();
  const int eatenType = level->headFruit()->tag();
  pressRight();
  // Ends the lock by hand with no frame run, so the eaten fruit is still a child of the belt when
  // the next press comes.
  level->onKeyEnable();  // the lock may end a frame before the drop does
  ASSERT_EQ(fruits().size(), 7u);
  press(eatenType);  // the fruit already eaten is not the head any more
  EXPECT_EQ(level->score(), 1);
  EXPECT_NE(level->headFruit()->tag(), eatenType);
  pressRight();
  EXPECT_EQ(level->score(), 2);
  runFrames(12);
  // 6 fruits at the start, 2 added and 2 dropped. A drop that removed whatever came first, and not
  // its own fruit, would take one off the belt.
  EXPECT_EQ(fruits().size(), 6u);  // each drop took away its own fruit only
}

TEST_F(Level06Test, EveryTenthMatchAddsThreeSeconds) {
  enter();
  for (int match = 1; match <= 20; ++match) {
    // No frame runs between this reading and the check, so the bonus stands alone in the
    // difference and the tolerance can be tiny.
    const double before = level->timer();
    pressRight();
    EXPECT_EQ(level->score(), match);
    const bool bonus = match % 10 == 0;
    EXPECT_NEAR(level->timer(), before + (bonus ? 3000 : 0), 0.001) << match;
    EXPECT_EQ(level->fruitsCount(), match % 10) << match;
    if (bonus) {
      // Holds at match 20 too: the nodes of the first bonus have gone by then, 70 frames later.
      EXPECT_EQ(level->clockBackground()->childrenCount(), 3u);  // clock, "+3", seconds word
    }
    runFrames(7);
  }
  EXPECT_EQ(count(bsk::TimeBonus::kSound), 2);
}

TEST_F(Level06Test, TheTrickBadgeIsJudgedOneSecondAfterTheFirstPress) {
  enter();
  for (int i = 0; i < 3; ++i) {
    pressRight();
    runFrames(7);
  }
  // The third match came at frame 14 and 21 frames have run, about 0.35 s, so the count is already
  // reached but the badge is still open. The 45 frames below bring the total to 66, or 1.1 s.
  EXPECT_NE(level->notAvailableTrickBadgeProperties(), nullptr);
  runFrames(45);  // past 1 s
  EXPECT_EQ(level->unlockedBadgedID(), std::vector<std::string>{"trick-06"});
}

TEST_F(Level06Test, ThreeMatchesTooSlowWinNoTrick) {
  enter();
  for (int i = 0; i < 3; ++i) {
    pressRight();
    // The presses fall on frames 0, 40 and 80. The judgement at 1 s, about frame 60, sees two
    // matches, and the one at 1.33 s comes too late to count.
    runFrames(40);  // the third match comes 80 frames after the first
  }
  EXPECT_TRUE(level->unlockedBadgedID().empty());
  EXPECT_NE(level->notAvailableTrickBadgeProperties(), nullptr);
}

}  // namespace
