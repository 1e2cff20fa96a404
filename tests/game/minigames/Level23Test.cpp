#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../storage/ScratchResources.h"
#include "MiniGameTestSupport.h"
#include "engine/core/Random.h"
#include "game/minigames/Level23.h"
#include "game/minigames/TimeBonus.h"
#include "game/storage/LevelFile.h"

namespace {

using bsk::Level23;
using bsk::Level23Grids;

constexpr float kWindowWidth = 56, kWindowHeight = 50;
constexpr float kFigureSide = 40;

TEST(Level23Files, EveryLineIsAStageOfFiveFields) {
  struct Case {
    const char* text;
    std::vector<Level23Grids> stages;
  };
  const std::vector<Case> cases = {
      {"4 6 1 3 2", {{4, 6, 1, 3, 2}}},
      {"4 6 1 3 2\n2 3 5 1 0\n---\n1 1 2 1 0", {{4, 6, 1, 3, 2}, {2, 3, 5, 1, 0}, {1, 1, 2, 1, 0}}},
      // A token that does not begin with an integer leaves its field 0; later tokens are ignored.
      {"2 3 x 4 5 6 7", {{2, 3, 0, 4, 5}}},
      // Fewer tokens leave the rest 0; lines without windows (an empty line at the end, a
      // double separator that shifts the fields) are no stages.
      {"2 2 1\n", {{2, 2, 1, 0, 0}}},
      {"2  2 1 1 1", {}},
      {"", {}},
      // Found by fuzzing: a 99 x 99 grid laid out ten thousand windows a stage (the play
      // hung), and a count of two billion built a pool of as many entries.
      {"99 99 1 1 1\n8 12 1 1 1\n9 1 1 1 1\n1 13 1 1 1", {{8, 12, 1, 1, 1}}},
      {"4 6 1 2147483647 -3", {{4, 6, 1, Level23::kMaxFigures, 0}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Level23::parseGrid(c.text), c.stages) << c.text;
  EXPECT_TRUE(Level23::loadGrid("/nonexistent/level23_grids.txt").empty());
}

TEST(Level23Files, WhatKeepsAStageFromPlayingIsNamedOnOneLogLine) {
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"4 6 1 3 2\n---\n4 6 5 0 1", ""},
      {"4 6 1 3 2\n4 6 1", "line 2 has fewer than five fields (and 1 more)"},
      {"4 6 1 3 2\n---\n0 6 1 3 2", "line 3 has no windows and is left out"},
      {"4 6 7 3 2", "line 1 has no bandits to shoot"},
      {"4 6 2 0 2", "line 1 has no bandits to shoot"},
      {"", "holds no stage (and 2 more)"},
  };
  for (const auto& c : cases) {
    bsk::LevelFile file(Level23::kStageFile);
    Level23::parseGrid(c.text, &file);
    EXPECT_EQ(file.line(), *c.line ? std::string("bsk: level file level23_grids.txt: ") + c.line : "") << c.text;
  }
}

TEST(Level23Files, TheBuiltStageFileFitsTheFacade) {
  const char* binary = std::getenv("BSK_BINARY_DIR");
  const std::filesystem::path file = std::filesystem::path(binary ? binary : ".") / "resources" / "level23_grids.txt";
  const std::vector<Level23Grids> stages = Level23::loadGrid(file);
  ASSERT_GE(stages.size(), 5u);
  bool kinds[6] = {};
  for (const Level23Grids& s : stages) {
    // Every stage lines up with the permanent 4 x 6 facade and has bandits to shoot.
    EXPECT_EQ(s.rowsCount, Level23::kFacadeRows);
    EXPECT_EQ(s.columnsCount, Level23::kFacadeColumns);
    EXPECT_TRUE(s.banditosType >= 1 && s.banditosType <= 5) << s.banditosType;
    EXPECT_GE(s.banditosCount, 1);
    EXPECT_LE(s.banditosCount + s.civiliansCount + (s.banditosType == 5 ? 1 : 0), s.rowsCount * s.columnsCount);
    if (s.banditosType >= 1 && s.banditosType <= 5) kinds[s.banditosType] = true;
  }
  for (int type = 1; type <= 5; ++type) EXPECT_TRUE(kinds[type]) << "no stage of type " << type;
}

TEST(Level23Rules, WindowPointsCentreTheGrid) {
  // A phone: steps 72 x 60.8, every window 0.2 of the closed picture's height lower.
  const engine::Vec2 p = Level23::windowPoint(0, 0, 4, 6, {480, 320}, false, kWindowHeight);
  EXPECT_NEAR(p.x, 240 - 2.5f * 72, 1e-3);
  EXPECT_NEAR(p.y, 160 - 1.5f * 60.8f - 10, 1e-3);
  const engine::Vec2 top = Level23::windowPoint(3, 5, 4, 6, {480, 320}, false, kWindowHeight);
  EXPECT_NEAR(top.x, 240 + 2.5f * 72, 1e-3);
  EXPECT_NEAR(top.y, 160 + 1.5f * 60.8f - 10, 1e-3);
  // The tall phone keeps the 480-point column step.
  EXPECT_NEAR(Level23::windowPoint(0, 0, 1, 2, {568, 320}, true, 0).x, 284 - 36, 1e-3);
  EXPECT_NEAR(Level23::windowPoint(0, 0, 1, 2, {1024, 768}, false, 0).x, 512 - 76.8f, 1e-3);
}

class Level23Test : public minigametest::MiniGameTest<Level23> {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    resources = std::make_unique<bsk::testing::ScratchResources>();
    engine::rng::setRandSource([] { return 0u; });    // civilians of kind 1
    engine::rng::setRandomSource([] { return 0u; });  // shuffles leave the order
    picks(std::make_shared<std::vector<uint32_t>>());
  }
  void TearDown() override {
    MiniGameTest::TearDown();
    engine::rng::setRandSource({});
    engine::rng::setRandomSource({});
    resources.reset();
  }

  // The pool picks of the arrangement, in order; 0 (the pool's first entry) after them.
  void picks(std::shared_ptr<std::vector<uint32_t>> values) {
    auto next = std::make_shared<size_t>(0);
    engine::rng::setArc4Source([values, next] { return *next < values->size() ? (*values)[(*next)++] : 0u; });
  }

  void addFrames() {
    for (const char* name : {Level23::kWindowClosedFrame, Level23::kWindowBackFrame, "window_0.png", "window_1.png",
                             "window_2.png"})
      addFrame(name, kWindowWidth, kWindowHeight);
    for (int k = 1; k <= 12; ++k) addFrame("level_23_frog_" + std::to_string(k) + ".png", kFigureSide, kFigureSide);
    for (int k = 1; k <= 6; ++k) addFrame("level_23_mobster_" + std::to_string(k) + ".png", kFigureSide, kFigureSide);
    addFrame(Level23::kSpawnedFrame, 34, 38);
    addFrame(Level23::kDynamitePropFrame, 24, 26);
    addFrame(Level23::kBoomFrame, 40, 40);
    addFrame("frog-hd-pop0001.png", 40, 40);
    addFrame("frog-hd-pop0002.png", 40, 40);
  }

  void enter(const std::string& stages) {
    start(engine::DeviceProfile::phone());
    addFrames();
    if (!stages.empty()) resources->write("level23_grids.txt", stages);
    level = engine::create<Level23>();
    ASSERT_TRUE(level);
    scene->addChild(level);
    runFrames(10);
  }
  // Enters and opens the windows with a first touch beside every window.
  void enterAndStart(const std::string& stages) {
    enter(stages);
    tap({5, 5});
    runFrames(12);
  }

  void tap(engine::Vec2 p) {
    down(p);
    up(p);
  }
  engine::Sprite* window(int row, int column) const {
    return level->windowsGrid()[static_cast<size_t>(row)][static_cast<size_t>(column)].get();
  }
  void tapWindow(int row, int column) { tap(level->convertToWorldSpace(window(row, column)->position())); }
  int figuresOfKind(int kind) const {
    return static_cast<int>(std::count_if(level->frogsSprites().begin(), level->frogsSprites().end(),
                                          [kind](const auto& f) { return f->tag() == kind; }));
  }

  std::unique_ptr<bsk::testing::ScratchResources> resources;
};

TEST_F(Level23Test, ArrangesThePoolInPickOrderAndDropsWhatDoesNotFit) {
  // One boss, two guards, two civilians, then empty cells; the picks take the pool's first.
  enter("3 3 5 2 2\n1 2 1 5 0");
  EXPECT_EQ(level->generatedFrogsGrid(),
            (std::vector<std::vector<int>>{{600, 500, 500}, {1, 1, -1}, {-1, -1, -1}}));
  EXPECT_FALSE(level->canKickCap());
  // The facade's 24 windows and backs, then the stage's 9 windows, 9 backs and 5 figures.
  EXPECT_EQ(level->windowsSprites().size(), 9u);
  EXPECT_EQ(level->frogsSprites().size(), 5u);
  EXPECT_EQ(level->windowsGrid().size(), 3u);
  EXPECT_EQ(window(2, 0)->tag(), 600) << "the file's first row is the top row";
  EXPECT_EQ(level->frogsSprites()[0]->frogIndex_I(), 1) << "placed from the bottom row up";
  level->generateFrogsGrid(1);
  EXPECT_EQ(level->generatedFrogsGrid(), (std::vector<std::vector<int>>{{100, 100}}));
}

TEST_F(Level23Test, TheFirstTouchOpensTheWindowsWithoutShooting) {
  enter("1 1 1 1 0");
  const auto& figure = level->frogsSprites().at(0);
  EXPECT_FALSE(level->startFlag());
  EXPECT_FLOAT_EQ(figure->scale(), 0.5f);
  tapWindow(0, 0);  // right on the bandit
  EXPECT_TRUE(level->levelStarted());
  EXPECT_TRUE(level->startFlag());
  EXPECT_EQ(level->frogsSprites().size(), 1u);
  EXPECT_EQ(level->score(), 0);
  EXPECT_TRUE(figure->isVisible());
  EXPECT_FLOAT_EQ(figure->scale(), 1.0f);
  EXPECT_EQ(figure->zOrder(), Level23::kFigureZ);
  runFrames(5);
  EXPECT_EQ(level->windowsSprites().size(), 1u) << "the stage did not end";
}

TEST_F(Level23Test, CiviliansAreSparedAndTheLastBanditEndsTheStageWithASecond) {
  enterAndStart("1 3 1 1 1");  // a bandit, a civilian, an empty window
  tapWindow(0, 1);
  EXPECT_EQ(level->score(), 0);
  EXPECT_EQ(level->frogsSprites().size(), 2u);
  const double before = level->timer();
  down(level->convertToWorldSpace(window(0, 0)->position()));
  EXPECT_EQ(level->score(), 1);
  EXPECT_EQ(level->windowsSprites().size(), 3u) << "the stage ends when the touch is lifted";
  up(level->convertToWorldSpace({5, 5}));
  EXPECT_TRUE(level->windowsSprites().empty());
  EXPECT_TRUE(level->frogsSprites().empty());
  tap({5, 5});  // a touch while closing ends nothing more
  runFrames(12);  // the first window closes (3 frames) and waits 0.1 s
  ASSERT_EQ(level->frogsSprites().size(), 2u) << "the next stage is placed";
  EXPECT_GT(level->timer(), before + 1000 - 12 * 1000.0 / 60 - 20);
  EXPECT_LT(level->timer(), before + 2000 - 12 * 1000.0 / 60) << "one bonus";
  EXPECT_TRUE(level->getChildByTag(bsk::TimeBonus::kPlusLabelTag));
  EXPECT_FALSE(level->wasNinja());
  EXPECT_EQ(level->gridCounter(), 0) << "one stage, played again";
}

TEST_F(Level23Test, TheBossFallsOnlyAfterItsGuards) {
  enterAndStart("1 3 5 1 0");  // boss, guard, empty
  tapWindow(0, 0);
  EXPECT_EQ(level->score(), 0);
  EXPECT_EQ(figuresOfKind(Level23::kBoss), 1);
  tapWindow(0, 1);
  EXPECT_EQ(level->score(), 1);
  EXPECT_TRUE(level->canKickCap());
  tapWindow(0, 0);
  EXPECT_EQ(level->score(), 2);
  EXPECT_TRUE(level->windowsSprites().empty()) << "the stage ended";
}

TEST_F(Level23Test, ABossWithoutGuardsInItsGridCanBeShot) {
  struct Case {
    const char* stage;
    const char* why;
  };
  for (const Case& c : {Case{"1 2 5 0 0", "no guard asked for"}, Case{"1 1 5 2 0", "the guards did not fit"}}) {
    enterAndStart(c.stage);
    EXPECT_TRUE(level->canKickCap()) << c.why;
    tapWindow(0, 0);
    EXPECT_EQ(level->score(), 1) << c.why;
    level.reset();
  }
}

TEST_F(Level23Test, AJumperUsesUpOneEmptyWindowPerTapAndMakesTheBonusThreeSeconds) {
  enterAndStart("1 3 2 1 0");  // jumper, empty, empty
  tapWindow(0, 0);
  EXPECT_TRUE(level->wasNinja());
  EXPECT_EQ(level->score(), 0);
  EXPECT_EQ(window(0, 1)->tag(), Level23::kJumpedInto);
  runFrames(20);
  const engine::Vec2 first = window(0, 1)->position();
  EXPECT_NEAR(level->frogsSprites()[0]->position().x, first.x, 0.01);
  tapWindow(0, 1);
  EXPECT_EQ(window(0, 2)->tag(), Level23::kJumpedInto);
  runFrames(20);
  const double before = level->timer();
  tapWindow(0, 2);  // no empty window is left
  EXPECT_EQ(level->score(), 1);
  EXPECT_TRUE(level->windowsSprites().empty());
  runFrames(12);
  EXPECT_GT(level->timer(), before + 3000 - 13 * 1000.0 / 60 - 20);
}

TEST_F(Level23Test, DynamiteTakesItsSideNeighboursOnly) {
  // Top row: dynamite, dynamite, empty; bottom row: empty, empty, dynamite (diagonal to the
  // second one).
  picks(std::make_shared<std::vector<uint32_t>>(std::vector<uint32_t>{0, 0, 1, 1, 1, 0}));
  enterAndStart("2 3 3 3 0");
  ASSERT_EQ(level->generatedFrogsGrid(), (std::vector<std::vector<int>>{{300, 300, -1}, {-1, -1, 300}}));
  tapWindow(1, 0);
  EXPECT_EQ(level->score(), 2);
  EXPECT_EQ(window(1, 0)->tag(), Level23::kEmpty);
  EXPECT_EQ(window(1, 1)->tag(), Level23::kEmpty);
  EXPECT_EQ(window(0, 2)->tag(), Level23::kDynamite);
  EXPECT_EQ(figuresOfKind(Level23::kDynamite), 1);
  // The emptied windows take a jumper or spawned bandits later: they count as empty.
}

TEST_F(Level23Test, ASpawnerFillsTheEmptyWindowsAroundItThatExist) {
  enterAndStart("2 2 4 1 0");  // top row: spawner, empty; bottom row: empty, empty
  tapWindow(1, 0);
  EXPECT_EQ(level->score(), 1);
  EXPECT_EQ(figuresOfKind(Level23::kSpawner), 0);
  EXPECT_EQ(figuresOfKind(Level23::kSpawned), 3);
  EXPECT_EQ(level->tempWindows().size(), 3u);
  for (auto [r, c] : {std::pair{1, 1}, std::pair{0, 0}, std::pair{0, 1}}) {
    EXPECT_EQ(window(r, c)->tag(), Level23::kEmpty) << "a filled window still counts as empty";
    EXPECT_FALSE(window(r, c)->parent());
  }
  runFrames(3);
  tap(level->convertToWorldSpace(level->frogsSprites()[0]->position()));
  EXPECT_EQ(level->score(), 2);
  EXPECT_EQ(figuresOfKind(Level23::kSpawned), 2);
  // Shoot the rest: the stage ends, and the next one comes although the first window of the
  // list was taken off the stage by a spawned bandit.
  while (!level->frogsSprites().empty()) tap(level->convertToWorldSpace(level->frogsSprites()[0]->position()));
  EXPECT_EQ(level->score(), 4);
  runFrames(12);
  EXPECT_EQ(figuresOfKind(Level23::kSpawner), 1);
}

TEST_F(Level23Test, WithoutAStageFileTapsGainNothing) {
  ::testing::internal::CaptureStderr();
  enterAndStart("");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "bsk: level file level23_grids.txt: missing\n");
  EXPECT_TRUE(level->loadedGridsFromFile().empty());
  const double before = level->timer();
  for (int i = 0; i < 5; ++i) tap({240, 160});
  runFrames(12);
  EXPECT_LT(level->timer(), before);
  EXPECT_EQ(level->score(), 0);
}

}  // namespace
