#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../storage/ScratchResources.h"
#include "MiniGameTestSupport.h"
#include "engine/core/Random.h"
#include "game/minigames/Level20.h"
#include "game/minigames/TimeBonus.h"

namespace {

using bsk::Level20;
using Layout = Level20::Layout;

constexpr float kFrogSide = 30;
constexpr float kBallWidth = 32, kBallHeight = 20;

void expectNear(engine::Vec2 a, engine::Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 0.01);
  EXPECT_NEAR(a.y, b.y, 0.01);
}

// ---- Files and rules, without nodes -------------------------------------------------------------

TEST(Level20Files, LayoutLinesSplitIntoFrogAndBallRowsByTokenPosition) {
  struct Case {
    const char* text;
    Level20::Layouts frogs;
    Level20::Layouts balls;
  };
  const std::vector<Case> cases = {
      {"2 1 1 2 0 0", {{{2, 1, 0}}}, {{{1, 2, 0}}}},
      // The file's first line is the first row; blocks are alternatives.
      {"1 2\n-1 0 3 3\n---\n4 4", {{{1}, {-1, 3}}, {{4}}}, {{{2}, {0, 3}}, {{4}}}},
      // Two separators make an empty token that takes a position: the pairs shift.
      {"1  2 3", {{{1, 2}}}, {{{3}}}},
      // A token that does not begin with an integer is dropped from its row.
      {"x 2 +3 -4z", {{{3}}}, {{{2, -4}}}},
      // A block ending with a line break has one more, empty, bottom row.
      {"1 1\n", {{{1}, {}}}, {{{1}, {}}}},
      {"", {{{}}}, {{{}}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Level20::parseLayouts(c.text, 0), c.frogs) << c.text;
    EXPECT_EQ(Level20::parseLayouts(c.text, 1), c.balls) << c.text;
  }
}

TEST(Level20Files, StageListTakesTheLastNumberOfEachBlock) {
  struct Case {
    const char* text;
    std::vector<int> stages;
  };
  const std::vector<Case> cases = {
      {"0\n---\n1\n---\n2", {0, 1, 2}},
      {"stage 7 file 3\n---\n5 4", {3, 4}},
      // A block without a number repeats the one before; the first one gives 0.
      {"none\n---\n2\n---\nnone", {0, 2, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(Level20::parseStageList(c.text), c.stages) << c.text;
}

TEST(Level20Files, WhatKeepsALayoutOrAStageFromPlayingIsNamedOnOneLogLine) {
  const struct {
    const char* text;
    const char* line;
  } layouts[] = {
      {"1 2 -1 0 0 1\n2 1", ""},
      {"1 2\n---\n9 1 2 2", "line 3: frog 9 is none of -1 to 8"},
      {"1 9", "line 1: ball 9 is none of 0 to 8"},
      {"1 1 2", "line 1 has fewer balls than frogs"},
      {"1 1\n---\n0 1 -1 0", "the layout at line 3 holds no frog, so the play stops there"},
  };
  for (const auto& c : layouts) {
    bsk::LevelFile file("level20_grid_0.txt");
    Level20::checkLayouts(Level20::parseLayouts(c.text, 0), Level20::parseLayouts(c.text, 1), file);
    EXPECT_EQ(file.line(), *c.line ? std::string("bsk: level file level20_grid_0.txt: ") + c.line : "") << c.text;
  }
  bsk::LevelFile list(Level20::kStageListFile);
  Level20::checkStageList({0, 1, 2, -1}, 2, list);
  EXPECT_EQ(list.line(), "bsk: level file level20_grids.txt: stage 3 names layout file 2, which is missing (and 1 more)");
}

TEST(Level20Files, MissingFilesGiveNothing) {
  EXPECT_TRUE(Level20::loadFrogs("/nonexistent/level20_grid_0.txt").empty());
  EXPECT_TRUE(Level20::loadPlatforms("/nonexistent/level20_grid_0.txt").empty());
  EXPECT_TRUE(Level20::loadGrids("/nonexistent/level20_grids.txt").empty());
}

TEST(Level20Rules, BonusSecondsByFrogCount) {
  const int expected[] = {1, 1, 1, 2, 2, 4, 4, 4, 4};  // 0 .. 8 frogs
  for (int frogs = 0; frogs <= 8; ++frogs) EXPECT_EQ(Level20::bonusSeconds(frogs), expected[frogs]) << frogs;
}

TEST(Level20Rules, CroakDelaysCompareOnceInTheOrderGiven) {
  struct Case {
    int drawn;
    std::vector<int> given;
    int delay;
  };
  const std::vector<Case> cases = {
      {3, {}, 3}, {3, {3}, 4}, {3, {3, 4}, 5},
      // Each earlier delay is compared once: 3 passes 4 before it becomes 4.
      {3, {4, 3}, 4}, {6, {1, 2}, 6},
  };
  for (const Case& c : cases) EXPECT_EQ(Level20::croakDelay(c.drawn, c.given), c.delay) << c.drawn;
}

TEST(Level20Rules, StandPointsCentreTheLayoutWithRowsFromTheBottom) {
  const engine::Size phone{480, 320};
  // Three rows of four on a phone: steps 33.6 x 28.8.
  const engine::Vec2 bottomLeft = Level20::standPoint(0, 0, 3, 4, phone, false);
  EXPECT_NEAR(bottomLeft.x, 240 - 1.5f * 33.6f, 1e-3);
  EXPECT_NEAR(bottomLeft.y, 160 - 28.8f, 1e-3);
  const engine::Vec2 top = Level20::standPoint(2, 3, 3, 4, phone, false);
  EXPECT_NEAR(top.x, 240 + 1.5f * 33.6f, 1e-3);
  EXPECT_NEAR(top.y, 160 + 28.8f, 1e-3);
  // The tall phone keeps the 480-point column step.
  const engine::Vec2 tall = Level20::standPoint(0, 1, 1, 2, {568, 320}, true);
  EXPECT_NEAR(tall.x, 284 + 16.8f, 1e-3);
  EXPECT_NEAR(tall.y, 160, 1e-3);
  const engine::Vec2 tablet = Level20::standPoint(0, 0, 1, 2, {1024, 768}, false);
  EXPECT_NEAR(tablet.x, 512 - 0.5f * 71.68f, 1e-3);
}

// Every layout of the game's own files can be sorted and needs at least one jump: each
// colour has a ball for every frog of it, some ball is free, not every frog starts on its
// colour, each line pairs its values; the stage list names files that exist.
TEST(Level20Files, TheBuiltLayoutFilesCanEachBeSorted) {
  const char* binary = std::getenv("BSK_BINARY_DIR");
  const std::filesystem::path folder = std::filesystem::path(binary ? binary : ".") / "resources";
  int files = 0;
  while (std::filesystem::exists(folder / ("level20_grid_" + std::to_string(files) + ".txt"))) ++files;
  ASSERT_GE(files, 2);
  const std::vector<int> stages = Level20::loadGrids(folder / "level20_grids.txt");
  ASSERT_FALSE(stages.empty());
  for (int stage : stages) EXPECT_TRUE(stage >= 0 && stage < files) << stage;

  for (int n = 0; n < files; ++n) {
    const std::filesystem::path path = folder / ("level20_grid_" + std::to_string(n) + ".txt");
    const Level20::Layouts frogs = Level20::loadFrogs(path);
    const Level20::Layouts balls = Level20::loadPlatforms(path);
    ASSERT_EQ(frogs.size(), balls.size()) << path;
    for (size_t m = 0; m < frogs.size(); ++m) {
      const std::string where = path.filename().string() + " layout " + std::to_string(m);
      ASSERT_EQ(frogs[m].size(), balls[m].size()) << where;
      std::map<int, int> frogsOf, ballsOf;
      int free = 0, placed = 0, misplaced = 0;
      for (size_t r = 0; r < frogs[m].size(); ++r) {
        EXPECT_FALSE(frogs[m][r].empty()) << where << ": an empty row (a line break at the end?)";
        ASSERT_EQ(frogs[m][r].size(), balls[m][r].size()) << where << " row " << r;
        for (size_t i = 0; i < frogs[m][r].size(); ++i) {
          const int f = frogs[m][r][i], b = balls[m][r][i];
          EXPECT_TRUE(f >= -1 && f <= 8) << where;
          EXPECT_TRUE(b >= 0 && b <= 8) << where;
          if (f == -1) continue;
          ++ballsOf[b];
          if (f == 0) ++free;
          if (f > 0) {
            ++frogsOf[f];
            ++placed;
            misplaced += f != b ? 1 : 0;
          }
        }
      }
      EXPECT_GE(placed, 1) << where;
      EXPECT_GE(free, 1) << where << ": no free ball, no frog can jump";
      EXPECT_GE(misplaced, 1) << where << ": sorted from the start";
      for (const auto& [colour, count] : frogsOf) EXPECT_GE(ballsOf[colour], count) << where << " colour " << colour;
    }
  }
}

// ---- The level ------------------------------------------------------------------------------------

class Level20Test : public minigametest::MiniGameTest<Level20> {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    resources = std::make_unique<bsk::testing::ScratchResources>();
    for (int i = 1; i <= 4; ++i) writeSound("ribbit" + std::to_string(i) + ".caf", 0.2);
    writeSound("time-pick.caf", 0.3);
    engine::rng::setRandomSource([] { return 0u; });  // the first layout of a file
    engine::rng::setRandSource([] { return 0u; });    // croak delays 1, 2, 3, ...
  }
  void TearDown() override {
    MiniGameTest::TearDown();
    engine::rng::setRandomSource({});
    engine::rng::setRandSource({});
    resources.reset();
  }

  void addFrames() {
    for (const char* format : Level20::kFrogFrameFormats)
      for (int i = 1; i <= 2; ++i) {
        char name[48];
        std::snprintf(name, sizeof name, format, i);
        addFrame(name, kFrogSide, kFrogSide);
      }
    for (const char* ball : Level20::kBallFrames) addFrame(ball, kBallWidth, kBallHeight);
    for (int i = 1; i <= 3; ++i) {
      addFrame("waves000" + std::to_string(i) + ".png", 40, 20);
      addFrame("time000" + std::to_string(i) + ".png", 30, 30);
    }
  }

  // Layout files 0, 1, ... and the stage list.
  void enter(const std::vector<std::string>& files, const std::string& stages) {
    start(engine::DeviceProfile::phone());
    addFrames();
    for (size_t n = 0; n < files.size(); ++n) resources->write("level20_grid_" + std::to_string(n) + ".txt", files[n]);
    if (!stages.empty()) resources->write("level20_grids.txt", stages);
    level = engine::create<Level20>();
    ASSERT_TRUE(level);
    scene->addChild(level);
    runFrames(10);  // everything has grown
  }

  void tap(engine::Vec2 p) {
    down(p);
    up(p);
  }
  void tapFrog(size_t k) { tap(level->frogs()[k]->position()); }

  size_t platformIndex(const bsk::Level20PlatformSprite* ball) const {
    for (size_t i = 0; i < level->platforms().size(); ++i)
      if (level->platforms()[i].get() == ball) return i;
    return SIZE_MAX;
  }
  size_t standingOn(size_t frog) const { return platformIndex(level->frogs()[frog]->platformSprite().get()); }
  int splashes() const {
    int n = 0;
    for (const auto& child : level->children())
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
          sprite && sprite->className() == "Sprite" && sprite->zOrder() == Level20::kWavesZ && sprite->displayFrame())
        ++n;
    return n;
  }

  std::unique_ptr<bsk::testing::ScratchResources> resources;
};

TEST_F(Level20Test, LaysOutBallsBottomRowFirstWithFrogsStandingOnThem) {
  // Top row: a red frog on a blue ball and a gap; bottom row: a free red ball, a blue frog on
  // a white ball.
  enter({"1 2 -1 0\n0 1 2 0"}, "0");
  ASSERT_EQ(level->platforms().size(), 3u);
  ASSERT_EQ(level->frogs().size(), 2u);
  const auto& balls = level->platforms();
  EXPECT_EQ(balls[0]->tag(), 1);  // bottom row, left
  EXPECT_EQ(balls[1]->tag(), 0);
  EXPECT_EQ(balls[2]->tag(), 2);  // top row
  EXPECT_FALSE(balls[0]->frogSprite());
  EXPECT_EQ(level->frogs()[0]->tag(), 2);  // placing order: the bottom row's blue frog first
  EXPECT_EQ(standingOn(0), 1u);
  EXPECT_EQ(standingOn(1), 2u);
  for (const auto& frog : level->frogs()) {
    EXPECT_EQ(frog->platformSprite()->frogSprite().get(), frog.get());
    EXPECT_EQ(frog->position(), frog->platformSprite()->frogPosition());
    EXPECT_FLOAT_EQ(frog->scale(), 1.0f);
  }
  // A ball floats 0.65 of its height under its stand point.
  EXPECT_NEAR(balls[0]->position().y, balls[0]->frogPosition().y - 0.65f * kBallHeight, 1e-3);
  EXPECT_EQ(balls[2]->frogPosition(), Level20::standPoint(1, 0, 2, 2, {480, 320}, false));
  EXPECT_EQ(level->timer(), 20000);
}

TEST_F(Level20Test, ATapBesideTheFrogsOnlyStartsTheClock) {
  enter({"1 2 2 1 0 0"}, "0");
  const engine::Vec2 before = level->frogs()[0]->position();
  tap({20, 20});
  EXPECT_TRUE(level->startFlag());
  runFrames(30);
  EXPECT_EQ(level->frogs()[0]->position(), before);
  EXPECT_LT(level->timer(), 20000);
  EXPECT_EQ(level->score(), 0);
}

TEST_F(Level20Test, AFrogJumpsToTheFirstFreeBallAndSplashesWhileUnsorted) {
  // Bottom row: two frogs on wrong balls, then free balls; the top row has a free ball too,
  // but the lowest row's leftmost free ball is taken.
  enter({"0 1\n2 1 1 2 0 2 0 0"}, "0");
  ASSERT_EQ(level->frogs().size(), 2u);
  const auto& balls = level->platforms();
  tapFrog(0);  // the blue frog
  EXPECT_EQ(standingOn(0), 2u);
  EXPECT_FALSE(balls[0]->frogSprite());
  EXPECT_EQ(balls[2]->frogSprite().get(), level->frogs()[0].get());
  runFrames(60);
  expectNear(level->frogs()[0]->position(), balls[2]->frogPosition());
  EXPECT_EQ(level->score(), 0);  // the red frog still stands on the blue ball
  EXPECT_EQ(splashes(), 0) << "the splash has played and gone";
  tapFrog(0);  // on the blue ball now, it goes on to the first free ball: its old one
  EXPECT_EQ(standingOn(0), 0u);
  EXPECT_EQ(splashes(), 1);
}

TEST_F(Level20Test, ATapChangesNothingWhenEveryBallCarriesAFrog) {
  enter({"1 2 2 1"}, "0");
  tapFrog(0);
  EXPECT_EQ(standingOn(0), 0u);
  EXPECT_EQ(standingOn(1), 1u);
  runFrames(30);
  expectNear(level->frogs()[0]->position(), level->platforms()[0]->frogPosition());
  EXPECT_EQ(splashes(), 0);
}

TEST_F(Level20Test, ASortingJumpScoresTheFrogsAddsTheBonusAndLaysOutTheNextStage) {
  // One red frog on a blue ball, a free red ball: one tap sorts it. The stage list runs
  // file 1, file 0, file 1, so the fourth stage is file 1 again.
  const std::string oneFrog = "1 2 0 1";
  const std::string threeFrogs = "1 2 2 1 3 3 0 0";
  enter({threeFrogs, oneFrog}, "1\n---\n0\n---\n1");
  ASSERT_EQ(level->frogs().size(), 1u);
  tapFrog(0);
  EXPECT_EQ(standingOn(0), 1u);
  EXPECT_EQ(level->score(), 0) << "scored only at the end of the jump";
  runFrames(12);  // 0.17 s: the jump has landed
  EXPECT_EQ(level->score(), 1);
  EXPECT_EQ(level->gridCounter(), 1);
  EXPECT_TRUE(level->frogs().empty());
  EXPECT_TRUE(level->platforms().empty());
  EXPECT_GT(level->timer(), 20000) << "1 s for one frog";
  EXPECT_LT(level->timer(), 21000);
  EXPECT_TRUE(level->getChildByTag(bsk::TimeBonus::kPlusLabelTag));
  tap(level->convertToWorldSpace({240, 160}));  // a tap while replacing finds no frog
  runFrames(6);                                  // 0.07 s later: stage 1, file 0
  ASSERT_EQ(level->frogs().size(), 3u);
  EXPECT_FALSE(level->gotoNextGrid());
  EXPECT_EQ(count("time-pick.caf"), 1);
  level->checkForNextGrid();  // the new layout is not sorted
  EXPECT_EQ(level->score(), 1);
}

TEST_F(Level20Test, TwoJumpsThatBothEndSortedScoreTheLayoutOnce) {
  // Red on blue, blue on red, then a free red and a free blue ball.
  enter({"1 2 2 1 0 1 0 2"}, "0");
  tapFrog(0);  // red -> the free red ball
  runFrames(1);
  tapFrog(1);  // blue -> the blue ball red has just left: sorted
  runFrames(12);
  EXPECT_EQ(level->score(), 2);
  EXPECT_GT(level->timer(), 20000);
  EXPECT_LT(level->timer(), 21000) << "one bonus";
  runFrames(10);
  EXPECT_EQ(level->score(), 2);
  EXPECT_EQ(level->frogs().size(), 2u) << "the stage was laid out again";
}

TEST_F(Level20Test, ATapOnAJumpingFrogRestartsItsJumpAndTheBallComesBackToRest) {
  enter({"1 2 0 0"}, "0");
  const auto& balls = level->platforms();
  tapFrog(0);  // onto the white ball
  runFrames(9);  // landing: the white ball dips
  tapFrog(0);    // back to the blue ball, from where it is
  EXPECT_EQ(standingOn(0), 0u);
  runFrames(8);
  tapFrog(0);  // and onto the white ball again while its dip still runs
  runFrames(60);
  expectNear(level->frogs()[0]->position(), balls[1]->frogPosition());
  for (const auto& ball : balls) expectNear(ball->position(), ball->restPosition());
}

TEST_F(Level20Test, FrogsCroakAfterTheirOwnDelays) {
  // rand() answers 0: the first frog waits 1 s, the second 1 + 1 = 2 s between croaks.
  enter({"1 2 2 1 0 0"}, "0");
  EXPECT_EQ(level->croakDelays(), (std::vector<int>{1, 2}));
  runFrames(55);  // 1.08 s after the layout: the first frog
  EXPECT_EQ(count("ribbit1.caf"), 1);
  runFrames(50);  // 1.9 s
  EXPECT_EQ(count("ribbit1.caf"), 1);
  EXPECT_EQ(count("ribbit2.caf"), 0);
  runFrames(36);  // 2.5 s: the second frog's first croak, the first frog's second
  EXPECT_EQ(count("ribbit1.caf"), 2);
  EXPECT_EQ(count("ribbit2.caf"), 1);
}

TEST_F(Level20Test, WithoutLayoutFilesThePlayOnlyRunsTheClock) {
  ::testing::internal::CaptureStderr();
  enter({}, "");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "bsk: level file level20_grid_0.txt: missing, so there is nothing to sort\n");
  EXPECT_TRUE(level->frogs().empty());
  EXPECT_TRUE(level->controlGrid().empty());
  tap({240, 160});
  EXPECT_TRUE(level->startFlag());
  runFrames(5);
  EXPECT_EQ(level->score(), 0);
}

TEST_F(Level20Test, AStageNamingAMissingFilePlaysAnExistingOne) {
  ::testing::internal::CaptureStderr();
  enter({"1 2 0 1"}, "5");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "bsk: level file level20_grids.txt: stage 1 names layout file 5, which is missing\n");
  EXPECT_EQ(level->frogs().size(), 1u);
}

}  // namespace
