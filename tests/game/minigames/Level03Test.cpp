/*
 * Tests the frog grid in which each tap switches a frog between two colours and a grid of one
 * colour is won. The static rules (dealing, cell positions, choice of the touched frog, points)
 * are tested without a level; the other tests tap real frogs at their positions and read flags,
 * score and clock. Flags and frogs are matched by index throughout. A win deals the next grid at
 * once, so tests read what they need from the old grid before the winning tap. Frogs start at
 * scale 0 and can be hit only after some frames have run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MiniGameTestSupport.h"
#include "game/minigames/Level03.h"

namespace {

using bsk::Level03;

class Level03Test : public minigametest::MiniGameTest<Level03> {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    for (int i = 1; i <= 4; ++i) writeSound("ribbit" + std::to_string(i) + ".caf", 0.2);
    for (const char* s : {"splat_1.caf", "splat_2.caf", "time-pick.caf"}) writeSound(s, 0.2);
  }

  // Frog frames of the four colours, 56 points square (the art's size) unless told.
  void addFrogFrames(float side = 56) {
    for (const char* colour : Level03::kColours) {
      for (int i = 1; i <= Level03::kRibbitFrameCount; ++i) {
        char name[48];
        // The precision pads the number to four digits, so frame 1 ends in 0001.png. snprintf cuts
        // a name that is too long instead of writing past the buffer.
        std::snprintf(name, sizeof name, "color-%s%.4i.png", colour, i);
        addFrame(name, side, side);
      }
      addFrame(std::string(colour) + "-splat-hd.png", 70, 70);
    }
  }

  void enter(const engine::DeviceProfile& device = engine::DeviceProfile::phone()) {
    start(device);
    addFrogFrames();
    level = engine::create<Level03>();
    ASSERT_TRUE(level);
    scene->addChild(level);
    // Half a second. A tap before the frogs have grown would miss them, as a later test shows.
    runFrames(30);  // the frogs have grown
  }

  // Child k of frogs() is the frog of flag k; the tests rely on that order. The pointers are not
  // owning, so they should not be used after a win has replaced the grid.
  std::vector<engine::Node*> grid() const {
    std::vector<engine::Node*> frogs;
    for (const auto& node : level->frogs()->children()) frogs.push_back(node.get());
    return frogs;
  }
  void tap(engine::Vec2 p) {
    down(p);
    up(p);
  }
  // Taps every frog whose colour flag is `value`.
  void switchAll(bool value) {
    // Works on copies, because each tap changes the level's flags. The grid becomes one colour
    // exactly at the last matching frog, so no old frog pointer is used after the win.
    const std::vector<bool> flags = level->flags();
    const std::vector<engine::Node*> frogs = grid();
    for (size_t k = 0; k < flags.size(); ++k)
      if (flags[k] == value) tap(frogs[k]->position());
  }
  // How many sounds whose name starts with `prefix` have been played.
  int count(const std::string& prefix) const {
    const auto files = played();
    return static_cast<int>(
        std::count_if(files.begin(), files.end(), [&](const std::string& f) { return f.rfind(prefix, 0) == 0; }));
  }
};

TEST(Level03Rules, EveryDealHasBothColoursWithTheMinorityAtMostHalf) {
  for (int stage = 1; stage <= Level03::kStageCount; ++stage) {
    const Level03::Stage& row = Level03::kStages[static_cast<size_t>(stage - 1)];
    const int n = row.columns * row.rows;
    for (int round = 0; round < 50; ++round) {
      const std::vector<bool> flags = Level03::dealFlags(n);
      ASSERT_EQ(static_cast<int>(flags.size()), n);
      const int yes = static_cast<int>(std::count(flags.begin(), flags.end(), true));
      const int minority = std::min(yes, n - yes);
      // A minority of 0 would be a grid already of one colour, with nothing left to switch.
      EXPECT_GE(minority, 1) << "stage " << stage;
      EXPECT_LE(minority, n / 2) << "stage " << stage;
    }
  }
  EXPECT_EQ(Level03::kStages.back().grids, 999);
  EXPECT_EQ(Level03::kStages[10].columns * Level03::kStages[10].rows, 21);
}

TEST(Level03Rules, TheFlipsMayLandOnOnePlace) {
  // The bit, then n / 2 positions: 0 (bit 0), then position 1 twice.
  std::vector<uint32_t> draws{0, 1, 1};
  size_t next = 0;
  engine::rng::setArc4Source([&] { return draws[next++ % draws.size()]; });
  EXPECT_EQ(Level03::dealFlags(4), (std::vector<bool>{false, true, false, false}));
  engine::rng::setArc4Source({});
}

TEST(Level03Rules, GridCellsFollowTheDevice) {
  struct Case {
    engine::Size win;
    bool tall;
    float sx, sy;
  };
  // 57.6 is 0.12 of 480 and 0.18 of 320; the tablet's values are the same shares of 1024 and 768.
  // On the tall phone the column step stays at 57.6, although 0.12 of 568 would be 68.16.
  const Case cases[] = {
      {{480, 320}, false, 57.6f, 57.6f},
      {{568, 320}, true, 57.6f, 57.6f},
      {{1024, 768}, false, 122.88f, 138.24f},
  };
  for (const Case& c : cases) {
    // A 3 x 2 grid: cell 0 bottom left, cell 5 top right, centred in the window.
    const engine::Vec2 first = Level03::cellPoint(0, 3, 2, c.win, c.tall);
    const engine::Vec2 last = Level03::cellPoint(5, 3, 2, c.win, c.tall);
    // Cell 5 is column 2 of row 1, hence two column steps but only one row step from cell 0.
    EXPECT_NEAR(last.x - first.x, 2 * c.sx, 1e-3) << c.win.width;
    EXPECT_NEAR(last.y - first.y, c.sy, 1e-3) << c.win.width;
    EXPECT_NEAR((first.x + last.x) / 2, c.win.width / 2, 1e-3);
    EXPECT_NEAR((first.y + last.y) / 2, c.win.height / 2, 1e-3);
  }
}

TEST(Level03Rules, NearestCandidateWinsAndTiesGoToTheLaterFrog) {
  const std::vector<engine::Vec2> centres{{0, 0}, {10, 0}, {20, 0}};
  EXPECT_EQ(Level03::nearestCandidate(centres, {true, true, true}, {9, 0}, 100), 1);
  // Frog 1 is only 2 away but is no candidate, so the choice is between frog 0 at 12 and frog 2 at
  // 8.
  EXPECT_EQ(Level03::nearestCandidate(centres, {true, false, true}, {12, 0}, 100), 2);  // 12 vs 8
  EXPECT_EQ(Level03::nearestCandidate(centres, {true, true, false}, {5, 0}, 100), 1);  // a tie
  EXPECT_EQ(Level03::nearestCandidate(centres, {false, false, false}, {5, 0}, 100), -1);
}

TEST(Level03Rules, AWonGridPaysTheDealtCountOfItsColour) {
  // The flags only decide which colour won; the points come from the counts passed in, here 1 for
  // the first colour and 2 for the second. A mixed grid pays 0.
  EXPECT_EQ(Level03::winningPoints({true, true, true}, 1, 2), 1);
  EXPECT_EQ(Level03::winningPoints({false, false, false}, 1, 2), 2);
  EXPECT_EQ(Level03::winningPoints({true, false, true}, 1, 2), 0);
}

TEST_F(Level03Test, TheFirstGridIsDealtBeforeTheSceneShows) {
  start(engine::DeviceProfile::phone());
  addFrogFrames();
  level = engine::create<Level03>();
  ASSERT_TRUE(level);
  // create() alone has dealt the grid: the level is in no scene and no frame has run.
  EXPECT_EQ(level->frogs()->childrenCount(), 4u);
  EXPECT_EQ(level->flags().size(), 4u);
  EXPECT_EQ(level->firstColorCount() + level->secondColorCount(), 4);
  EXPECT_NE(level->firstColorName(), level->secondColorName());
  EXPECT_EQ(level->timer(), 20000);
  EXPECT_EQ(level->splatsGreen()->childrenCount(), 4u);
  EXPECT_EQ(level->splatsOrange()->childrenCount(), 4u);
}

TEST_F(Level03Test, SwitchingTheMinorityWinsWithTheMajorityCountAndASecond) {
  enter();
  const std::vector<bool> flags = level->flags();
  const int yes = static_cast<int>(std::count(flags.begin(), flags.end(), true));
  // An even 2 to 2 split counts true as the minority. With one true and three false, the single
  // tap leaves all four in the second colour and pays that colour's dealt count, 3.
  const bool minority = yes * 2 <= static_cast<int>(flags.size());
  // Read before the taps, since the win deals a new grid with new counts.
  const int expected = minority ? level->secondColorCount() : level->firstColorCount();
  switchAll(minority);
  EXPECT_EQ(level->score(), expected);
  EXPECT_TRUE(level->startFlag());
  EXPECT_NEAR(level->timer(), 21000, 1);  // no running frame yet since the first switch
  EXPECT_EQ(level->currentLevel(), 2);
  EXPECT_EQ(level->frogs()->childrenCount(), 6u);
  EXPECT_EQ(count("time-pick"), 1);
}

TEST_F(Level03Test, SwitchingTheMajorityWinsWithTheMinorityCount) {
  enter();
  const std::vector<bool> flags = level->flags();
  const int yes = static_cast<int>(std::count(flags.begin(), flags.end(), true));
  // Strict, so an even split picks false here, the opposite side from the minority test. With
  // three true and one false, three taps win only 1 point.
  const bool majority = yes * 2 > static_cast<int>(flags.size());
  const int expected = majority ? level->secondColorCount() : level->firstColorCount();
  switchAll(majority);
  EXPECT_EQ(level->score(), expected);
}

TEST_F(Level03Test, AFrogSwitchedTwiceIsBackAndScoresNothing) {
  enter();
  const std::vector<bool> before = level->flags();
  // A frog of the larger colour: switching it can never make the grid one colour and win.
  const int yes = static_cast<int>(std::count(before.begin(), before.end(), true));
  const bool larger = yes * 2 >= static_cast<int>(before.size());
  const size_t k = static_cast<size_t>(std::find(before.begin(), before.end(), larger) - before.begin());
  const engine::Vec2 at = grid()[k]->position();
  tap(at);
  EXPECT_NE(level->flags()[k], before[k]);
  EXPECT_EQ(count("splat_"), 1);
  tap(at);
  EXPECT_EQ(level->flags(), before);
  EXPECT_EQ(level->score(), 0);
  EXPECT_EQ(level->currentLevel(), 1);
}

TEST_F(Level03Test, ATouchBesideEveryFrogNeitherSwitchesNorStartsTheClock) {
  enter();
  const std::vector<bool> before = level->flags();
  // Near the window's corner, well away from the small centred grid.
  tap({5, 5});
  EXPECT_EQ(level->flags(), before);
  EXPECT_FALSE(level->startFlag());
  EXPECT_EQ(count("splat_"), 0);
}

TEST_F(Level03Test, AFrogStillAtScaleZeroIsNotHit) {
  start(engine::DeviceProfile::phone());
  addFrogFrames();
  level = engine::create<Level03>();
  scene->addChild(level);
  const std::vector<bool> before = level->flags();
  tap(grid()[0]->position());  // no frame has run: every frog is at scale 0
  EXPECT_EQ(level->flags(), before);
  EXPECT_FALSE(level->startFlag());
}

TEST_F(Level03Test, WhereFrogPicturesOverlapOnlyTheNearerFrogSwitches) {
  // Every draw 8: the grid is {first, second, second, second}; switching frog 1 wins nothing.
  engine::rng::setArc4Source([] { return 8u; });
  start(engine::DeviceProfile::phone());
  // Half of 120 is 60, more than the 57.6 between neighbouring cells, so the touch lies inside
  // both pictures.
  addFrogFrames(120);  // every frog's picture covers its neighbours' centres
  level = engine::create<Level03>();
  scene->addChild(level);
  runFrames(30);
  const std::vector<bool> before = level->flags();
  const std::vector<engine::Node*> frogs = grid();
  // A point a little right of the middle between frogs 0 and 1 (the bottom row).
  const engine::Vec2 a = frogs[0]->position(), b = frogs[1]->position();
  // The middle is 28.8 from each centre; 3 points to the right makes it 25.8 from frog 1 and 31.8
  // from frog 0.
  tap({(a.x + b.x) / 2 + 3, a.y});
  std::vector<bool> expected = before;
  expected[1] = !expected[1];
  EXPECT_EQ(level->flags(), expected);
}

TEST_F(Level03Test, TheLastGridOfTheLastStageEndsThePlay) {
  enter();
  level->setCurrentLevel(Level03::kStageCount);
  // The last stage has 999 grids, so nextLevel() finds no grid left to deal.
  level->setCurrentSublevel(999);
  level->nextLevel();
  EXPECT_TRUE(level->handedOver());
}

TEST_F(Level03Test, TheRibbitSoundFollowsOnlyWhileTheLevelLives) {
  // Every draw 9: ribbits come a whole second apart.
  engine::rng::setArc4Source([] { return 9u; });
  enter();
  // Ribbits may already have sounded while enter() ran its frames, so the test compares against
  // this count.
  const int before = count("ribbit");
  level->setRibbitTimer(0);
  runFrames(1);
  runFrames(15);  // 0.25 s: past the 0.2 s delay
  EXPECT_EQ(count("ribbit"), before + 1);

  // A ribbit whose level is gone before its sound is due stays silent.
  level->setRibbitTimer(0);
  runFrames(1);
  // Taken after the ribbit has started but before its sound is due, so a sound from the removed
  // level would raise it.
  const int after = count("ribbit");
  level->removeFromParent();
  level.reset();
  runFrames(15);
  EXPECT_EQ(count("ribbit"), after);
}

}  // namespace
