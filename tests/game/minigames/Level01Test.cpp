/*
 * Checks the Level01 frog game from its static stage table up to a whole play driven by touches.
 * The table tests call static functions directly, while the fixture tests put a real level into a
 * scene, read its frogs back from the level's child nodes and tap at their positions. Popping the
 * last frog of a grid replaces the grid at once, so frog pointers taken earlier belong to the old
 * one and need care. Later stages are reached by setting the stage number and then calling
 * initLevel(), which deals that stage's grid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MiniGameTestSupport.h"
#include "game/level/Frog.h"
#include "game/level/FrogWithHelmet.h"
#include "game/level/FrogWithHelmet3.h"
#include "game/minigames/Level01.h"
#include "game/minigames/TimeBonus.h"

namespace {

using bsk::Level01;
using Kind = bsk::Level01::FrogKind;

// Adds frog-grid helpers to the shared mini-game fixture. Tests call enter() before grid(), tap()
// or clearGrid(), since these work on the level it creates.
class Level01Test : public minigametest::MiniGameTest<Level01> {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    // A counter instead of the system's randomness: every draw is known.
    engine::rng::setArc4Source([this] { return draws_++; });
  }

  // Can be called more than once in a test, to start over on another device or with a new level.
  // The draw counter is not reset here, so a second level continues with later draws.
  void enter(const engine::DeviceProfile& device = engine::DeviceProfile::tablet()) {
    start(device);
    level = engine::create<Level01>();
    ASSERT_TRUE(level);
    scene->addChild(level);
  }

  // Returns the frogs in child order, which the position tests rely on: bottom row first, left to
  // right. The pointers own nothing, so they must not be used once a new grid has been dealt
  // unless something else holds the frogs.
  std::vector<bsk::Frog*> grid() const {
    std::vector<bsk::Frog*> frogs;
    for (const auto& node : level->frogs()->children()) frogs.push_back(dynamic_cast<bsk::Frog*>(node.get()));
    return frogs;
  }
  // The frog may be gone after the touch comes down (its grid cleared): its position is
  // taken first.
  void tap(const bsk::Frog& frog, int64_t id = 1) {
    const engine::Vec2 at = frog.position();
    down(at, id);
    up(at, id);
  }
  // Pops every frog of the grid, with as many taps as each needs.
  void clearGrid() {
    // Held here: the last pop deals the next grid and drops these frogs from the level.
    const std::vector<engine::Ptr<engine::Node>> frogs = level->frogs()->children();
    for (const engine::Ptr<engine::Node>& node : frogs) {
      auto* frog = dynamic_cast<bsk::Frog*>(node.get());
      const engine::Vec2 at = frog->position();
      // Three taps are the most a frog here needs (FrogWithHelmet). Stopping as soon as the frog
      // is disabled matters after the last pop, because a further tap at this spot could hit a
      // frog of the newly dealt grid.
      for (int i = 0; i < 3 && frog->enable(); ++i) {
        down(at);
        up(at);
      }
    }
  }

  uint32_t draws_ = 0;
};

TEST(Level01Table, EveryStageHoldsItsFrogsAndOnlyOneHelmetKind) {
  for (int number = 1; number <= Level01::kStageCount; ++number) {
    const Level01::Stage& row = Level01::stage(number);
    EXPECT_EQ(row.frogs, row.columns * row.rows) << number;
    EXPECT_LE(row.helmets + row.lightHelmets, row.frogs) << number;
    if (number < Level01::kFirstHelmetStage) {
      EXPECT_EQ(row.helmets, 0) << number;
    }
    // Light helmets may appear in stages 5 to 8 only.
    if (number < 5 || number > 8) {
      EXPECT_EQ(row.lightHelmets, 0) << number;
    }
    // A stage normally has a single grid; the last one, 24, repeats for 999.
    EXPECT_EQ(row.grids, number == 24 ? 999 : 1) << number;
  }
  EXPECT_EQ(Level01::stage(20).helmets, 8);
  EXPECT_EQ(Level01::stage(24).frogs, 32);
}

TEST(Level01Table, DealtKindsFollowTheStagesHelmetCounts) {
  struct Case {
    int stage;
    int plain, helmet, light;
  };
  const Case cases[] = {{1, 4, 0, 0},   {4, 9, 0, 0},   {5, 9, 0, 1},    {8, 12, 0, 3},
                        {9, 6, 2, 0},   {20, 0, 8, 0},  {23, 16, 12, 0}, {24, 12, 20, 0}};
  for (const Case& c : cases) {
    // No fixture here, so the places are not predictable; only the number of each kind is
    // compared. Stage 24, for example, gives 12 plain and 20 helmeted, which add up to its 32
    // frogs.
    const std::vector<Kind> kinds = Level01::dealKinds(c.stage);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Kind::Plain), c.plain) << c.stage;
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Kind::Helmet), c.helmet) << c.stage;
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Kind::LightHelmet), c.light) << c.stage;
  }
}

TEST_F(Level01Test, HelmetsGoToRandomFreePlaces) {
  // Stage 9: 8 frogs, 2 helmets. Draws 0 and 1 take place 0, then place 1 of the rest (2).
  draws_ = 0;
  const std::vector<Kind> kinds = Level01::dealKinds(9);
  const std::vector<Kind> expected{Kind::Helmet, Kind::Plain, Kind::Helmet, Kind::Plain,
                                   Kind::Plain,  Kind::Plain, Kind::Plain,  Kind::Plain};
  EXPECT_EQ(kinds, expected);
}

TEST_F(Level01Test, GridStepsAndPositionsByDevice) {
  struct Case {
    engine::DeviceProfile device;
    engine::Vec2 steps;
  };
  // The tablet steps are 0.12 of its 1024 width and 0.18 of its 768 height. The tall phone keeps
  // the phone's 57.6 instead of growing with its width, as 0.12 of 568 would be 68.16.
  const Case cases[] = {{engine::DeviceProfile::phone(), {57.6f, 57.6f}},
                        {engine::DeviceProfile::phoneTall(), {57.6f, 57.6f}},
                        {engine::DeviceProfile::tablet(), {122.88f, 138.24f}}};
  for (const Case& c : cases) {
    enter(c.device);
    const engine::Size w = c.device.screenPoints;
    const engine::Vec2 steps = Level01::gridSteps(w);
    EXPECT_NEAR(steps.x, c.steps.x, 1e-3) << c.device.name;
    EXPECT_NEAR(steps.y, c.steps.y, 1e-3) << c.device.name;
    // The first grid: 2 x 2 plain frogs, centred, bottom row first.
    const std::vector<bsk::Frog*> frogs = grid();
    ASSERT_EQ(frogs.size(), 4u);
    for (bsk::Frog* frog : frogs) EXPECT_EQ(frog->className(), "Frog");
    // With two columns and two rows, each frog sits half a step from the centre: on the tablet the
    // first is at 512 - 61.44 = 450.56 and 384 - 69.12 = 314.88. Index 1 is its right-hand
    // neighbour and index 2 starts the upper row.
    EXPECT_NEAR(frogs[0]->position().x, w.width / 2 - steps.x / 2, 1e-3);
    EXPECT_NEAR(frogs[0]->position().y, w.height / 2 - steps.y / 2, 1e-3);
    EXPECT_NEAR(frogs[1]->position().x, w.width / 2 + steps.x / 2, 1e-3);
    EXPECT_NEAR(frogs[2]->position().y, w.height / 2 + steps.y / 2, 1e-3);
    // The widest grid (8 columns) stays on the screen with room for a frog's half.
    const engine::Vec2 left = Level01::frogPosition(w, steps, 8, 4, 0, 0);
    // The arguments after the steps are columns, rows, column and row, both counted from 0, so 7
    // and 3 name the last place of an 8 by 4 grid.
    const engine::Vec2 top = Level01::frogPosition(w, steps, 8, 4, 7, 3);
    EXPECT_GT(left.x, 27);
    EXPECT_LT(top.x, w.width - 27);
    level->removeFromParent();
  }
}

TEST_F(Level01Test, FrogsGrowInAndTheClockWaitsForTheFirstTouch) {
  enter();
  bsk::Frog* frog = grid().front();
  EXPECT_FLOAT_EQ(frog->frogSprite()->scale(), 0.5f);
  runFrames(30);
  EXPECT_FLOAT_EQ(frog->frogSprite()->scale(), 1.0f);
  EXPECT_DOUBLE_EQ(level->timer(), 20000);
  EXPECT_FALSE(level->startFlag());
  down({5, 5});  // beside every frog: still starts the clock
  EXPECT_TRUE(level->startFlag());
  EXPECT_EQ(level->score(), 0);
}

TEST_F(Level01Test, EachPopScoresAndTheLastOneAddsASecondAndDealsTheNextStage) {
  writeSound("pop.caf", 0.08);
  writeSound(bsk::TimeBonus::kSound, 0.2);
  enter();
  const std::vector<bsk::Frog*> frogs = grid();
  // Leaves one frog standing, so the grid is not replaced and the pointers stay usable for the
  // repeated tap below.
  for (size_t i = 0; i + 1 < frogs.size(); ++i) tap(*frogs[i]);
  EXPECT_EQ(level->score(), 3);
  EXPECT_EQ(count("pop.caf"), 3);
  tap(*frogs[0]);  // popped already: nothing
  EXPECT_EQ(level->score(), 3);
  const double before = level->timer();
  tap(*frogs.back());
  EXPECT_EQ(level->score(), 4);
  // No frame runs between reading the timer and this check, so the difference is exactly the bonus
  // of 1000 milliseconds.
  EXPECT_DOUBLE_EQ(level->timer(), before + 1000);
  EXPECT_EQ(count(bsk::TimeBonus::kSound), 1);
  EXPECT_EQ(level->currentLevel(), 2);
  EXPECT_EQ(level->currentSublevel(), 1);
  EXPECT_EQ(grid().size(), 6u);
  // The "+1" label at the top centre (tablet: 512, 708 + 30).
  auto* plus = level->clockBackground()->getChildByTag(bsk::TimeBonus::kPlusLabelTag);
  ASSERT_NE(plus, nullptr);
  EXPECT_EQ(plus->position(), (engine::Vec2{512, 738}));
}

TEST_F(Level01Test, HelmetFrogsScoreOnlyOnTheirLastTap) {
  struct Case {
    int stage;
    const char* className;
    int taps;
  };
  // Every frog of stage 20 wears the three-tap helmet, while stage 5 has just one two-tap frog
  // among ten, hence the search by class name.
  for (const Case& c : {Case{20, "FrogWithHelmet", 3}, Case{5, "FrogWithHelmet3", 2}}) {
    enter();
    level->setCurrentLevel(c.stage);
    level->initLevel();
    bsk::Frog* helmeted = nullptr;
    for (bsk::Frog* frog : grid()) {
      if (frog->className() == c.className) helmeted = frog;
    }
    ASSERT_NE(helmeted, nullptr) << c.className;
    // Runs one time fewer than the taps needed: twice for the three-tap frog, once for the two-tap
    // one. The frog has to stay enabled and unscored until the final tap.
    for (int i = 1; i < c.taps; ++i) {
      tap(*helmeted);
      EXPECT_EQ(level->score(), 0) << c.className << " tap " << i;
      EXPECT_TRUE(helmeted->enable());
    }
    tap(*helmeted);
    EXPECT_EQ(level->score(), 1) << c.className;
    // Still valid to read, because the stage's other frogs are unpopped and the grid has not been
    // replaced.
    EXPECT_FALSE(helmeted->enable());
    level->removeFromParent();
  }
}

TEST_F(Level01Test, AThirdFingerIsIgnoredAndCancelledOrLiftedFingersCountDown) {
  enter();
  const std::vector<bsk::Frog*> frogs = grid();
  down(frogs[0]->position(), 1);
  down(frogs[1]->position(), 2);
  down(frogs[2]->position(), 3);  // claimed and ignored
  // The ignored finger is counted too, so that its own lift later balances the count.
  EXPECT_EQ(level->touchCount(), 3);
  EXPECT_EQ(level->score(), 2);
  EXPECT_TRUE(frogs[2]->enable());
  up(frogs[0]->position(), 1);
  director.touchDispatcher().touchesCancelled({{2, director.convertToUI(frogs[1]->position())}});
  // A lift and a cancel each take one off: 3 - 2 leaves the third finger.
  EXPECT_EQ(level->touchCount(), 1);
  up(frogs[2]->position(), 3);
  EXPECT_EQ(level->touchCount(), 0);
  // Now a finger plays again.
  tap(*frogs[2]);
  EXPECT_EQ(level->score(), 3);
  // An end that was never counted (it went down while paused) leaves the count at 0.
  level->touchEnded(*engine::make<engine::Touch>(9, engine::Vec2{}));
  EXPECT_EQ(level->touchCount(), 0);
}

TEST_F(Level01Test, ResumingForgetsTheFingersThatWereDown) {
  enter();
  down({5, 5}, 1);
  down({6, 6}, 2);
  EXPECT_EQ(level->touchCount(), 2);
  level->paused(nullptr);
  level->resumed(nullptr);
  // Without this reset, fingers whose end never arrived during the pause would stay counted, and
  // the next touch would be ignored as a third finger.
  EXPECT_EQ(level->touchCount(), 0);
}

TEST_F(Level01Test, FrogsRibbitBeforeTheClockStarts) {
  writeSound("ribbit1.caf", 0.3);
  writeSound("ribbit2.caf", 0.3);
  writeSound("ribbit3.caf", 0.3);
  writeSound("ribbit4.caf", 0.3);
  enter();
  runFrames(120);
  int ribbits = 0;
  // Counts the numbered ribbits only; the plain "ribbit.caf" shares the prefix and is left out.
  for (const std::string& file : played()) ribbits += file.starts_with("ribbit") && file != "ribbit.caf" ? 1 : 0;
  EXPECT_GT(ribbits, 1);
  EXPECT_DOUBLE_EQ(level->timer(), 20000);
  EXPECT_GT(level->ribbitTimer(), 0);
  EXPECT_LE(level->ribbitTimer(), 1.0);
}

TEST_F(Level01Test, AfterTheLastGridOfTheLastStageThePlayEndsAtOnce) {
  enter();
  level->setCurrentLevel(24);
  // Marks the grid about to be dealt as the last of the stage's 999, so clearing it leaves nothing
  // to deal.
  level->setCurrentSublevel(999);
  level->initLevel();
  EXPECT_EQ(grid().size(), 32u);
  clearGrid();
  // One point per frog, however many taps it took: 12 plain and 20 helmeted frogs need 12 + 60 =
  // 72 taps but score 32.
  EXPECT_EQ(level->score(), 32);
  // Checked without running a frame, so the hand-over must happen within the last pop itself.
  EXPECT_TRUE(level->handedOver());
  // Nothing more counts once the play is over.
  const std::vector<bsk::Frog*> frogs = grid();
  ASSERT_FALSE(frogs.empty());
  for (bsk::Frog* frog : frogs) EXPECT_FALSE(frog->enable());
}

TEST_F(Level01Test, AtTimeUpTheRibbitsAndTapsStop) {
  writeSound("ribbit1.caf", 0.3);
  writeSound("ribbit2.caf", 0.3);
  writeSound("ribbit3.caf", 0.3);
  writeSound("ribbit4.caf", 0.3);
  enter();
  down({5, 5});
  up({5, 5});
  // The touch beside the frogs started the clock; 20 seconds at 60 frames each, plus five frames
  // to be surely past the end.
  runFrames(20 * 60 + 5);
  ASSERT_TRUE(level->timedOut());
  const size_t sounds = played().size();
  const double ribbitTimer = level->ribbitTimer();
  runFrames(120);
  EXPECT_EQ(played().size(), sounds);
  // An unchanged value shows that the ribbit countdown itself has stopped, not merely that no
  // sound came due.
  EXPECT_DOUBLE_EQ(level->ribbitTimer(), ribbitTimer);
  const bsk::Frog* frog = grid().front();
  tap(*frog);
  EXPECT_EQ(level->score(), 0);
  EXPECT_TRUE(frog->enable());
}

TEST_F(Level01Test, TheGridStaysCentredOnTheTallPhone) {
  enter(engine::DeviceProfile::phoneTall());
  level->setCurrentLevel(24);
  level->initLevel();
  const std::vector<bsk::Frog*> frogs = grid();
  ASSERT_EQ(frogs.size(), 32u);
  // Half the tall phone's width is 284, and the eight columns span seven steps, so the outer frogs
  // sit 3.5 steps, or 201.6, to either side: at 82.4 and 485.6.
  EXPECT_NEAR(frogs.front()->position().x, 284 - 57.6f * 3.5f, 1e-3);
  EXPECT_NEAR(frogs[7]->position().x, 284 + 57.6f * 3.5f, 1e-3);
}

}  // namespace
