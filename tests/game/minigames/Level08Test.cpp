/*
 * Moves the frog over a grid of logs by touches and checks which jumps are allowed, what eating
 * candies brings and how new sets are dealt. Touches pass through the level's real menus, where a
 * candy and the log under it can both answer one touch, so two tests make sure that only one jump
 * or one sign follows. The helper tapLog() also waits for the landing; tests that look at the
 * moment of the jump send the touch themselves. With every draw at 0, a set takes the lowest logs
 * that the frog is not on.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MiniGameTestSupport.h"
#include "game/minigames/Level08.h"
#include "game/storage/StorageInterface.h"

namespace {

using bsk::Level08;
using bsk::MenuItem;

class Level08Test : public minigametest::MiniGameTest<Level08> {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    for (const char* s : {"wood-jump.caf", "lick.caf", "time-pick.caf", "wrong.mp3", "ribbit2.caf", "swallowing.caf"})
      writeSound(s, 0.1);
    engine::rng::setArc4Source([] { return 0u; });  // each set takes the first free logs
  }
  engine::plist::Value gameData() const override { return minigametest::trickGameData("Level08", "trick-08", 2); }

  void enter(const engine::DeviceProfile& device = engine::DeviceProfile::phone(),
             const std::vector<std::string>& moreFrames = {}) {
    start(device);
    // At 28 points high, a candy still covers a point 10 below its middle, which the tests with
    // one touch on two items rely on.
    for (int kind = 1; kind <= 8; ++kind) addFrame("candy_0" + std::to_string(kind) + ".png", 40, 28);
    for (const std::string& name : moreFrames) addFrame(name, 40, 40);
    level = engine::create<Level08>();
    ASSERT_TRUE(level);
    level->setTag(8);
    bsk::StorageInterface::scoreCounterWithLevel("Level08");  // entered before: no help
    scene->addChild(level);
    runFrames(1);
  }

  std::vector<MenuItem*> candies() const {
    std::vector<MenuItem*> out;
    for (const auto& node : level->candyMenu()->children()) out.push_back(dynamic_cast<MenuItem*>(node.get()));
    return out;
  }
  // A candy carries its log's number as its tag, and a disabled one no longer counts. Being a set,
  // the result has fewer than three entries if two candies share a log.
  std::set<int> candyLogs() const {
    std::set<int> logs;
    for (MenuItem* c : candies())
      if (c->enable()) logs.insert(c->tag());
    return logs;
  }
  void tapLog(int log) {
    down(level->tapPoint(log));
    up(level->tapPoint(log));
    // 8 frames are 0.133 s, so the frog has landed and eaten when this returns.
    runFrames(8);  // the jump lasts 0.095 s
  }
};

TEST(Level08Rules, TheFrogReachesItsNeighboursDiagonalsIncluded) {
  // The logs lie in rows of four, so log 5 is row 1, column 1 and its neighbours span columns 0 to
  // 2 of rows 0 to 2. A log also reaches itself. Log 4 is not a neighbour of log 3, although the
  // numbers are adjacent.
  const std::set<int> fromFive = {0, 1, 2, 4, 5, 6, 8, 9, 10};
  const std::set<int> fromCorner = {0, 1, 4, 5};
  for (int to = 0; to < Level08::kLogCount; ++to) {
    EXPECT_EQ(Level08::canJump(5, to), fromFive.contains(to)) << to;
    EXPECT_EQ(Level08::canJump(0, to), fromCorner.contains(to)) << to;
  }
  // Log 3 is two columns and one row from log 5, hence the root of 4 + 1; log 7 is two columns
  // along in the same row.
  EXPECT_FLOAT_EQ(Level08::logDistance(5, 3), std::sqrt(5.0f));
  EXPECT_FLOAT_EQ(Level08::logDistance(5, 7), 2);
}

TEST_F(Level08Test, SetsAvoidTheFrogsLogNeverShareALogAndCycleTheirKinds) {
  enter();
  EXPECT_EQ(candyLogs(), (std::set<int>{1, 2, 3}));
  uint32_t next = 7;
  engine::rng::setArc4Source([&next] { return next = next * 1103515245u + 12345u; });
  for (int set = 0; set < 9; ++set) {
    // Must be read before initLevel(), which deals this kind and then moves the index on.
    const int kind = level->candyTypeIndex();
    level->initLevel();
    ASSERT_EQ(candies().size(), 3u);
    EXPECT_EQ(candyLogs().size(), 3u);
    EXPECT_FALSE(candyLogs().contains(level->currentIndex()));
    EXPECT_EQ(candies()[0]->sprite()->displayFrame(),
              engine::SpriteFrameCache::instance().spriteFrameByName("candy_0" + std::to_string(kind) + ".png"));
    // Set-up dealt kind 1, so the nine rounds go through 2 to 8, then 1 and 2, and pass the wrap
    // from 8 to 1.
    EXPECT_EQ(level->candyTypeIndex(), kind == 8 ? 1 : kind + 1);
  }
}

TEST_F(Level08Test, ATapTooFarShowsTheSignAndStartsTheClockOnly) {
  enter();
  tapLog(2);  // two columns away from log 0
  EXPECT_EQ(level->currentIndex(), 0);
  EXPECT_EQ(count("wrong.mp3"), 1);
  EXPECT_TRUE(level->startFlag());
  EXPECT_TRUE(level->keyEnable());
  EXPECT_EQ(level->frog()->position(), level->frogPoint(0));
}

TEST_F(Level08Test, EatingTheThirdCandyAddsASecondAndDealsTheNextKind) {
  enter();
  tapLog(1);
  EXPECT_EQ(level->currentIndex(), 1);
  EXPECT_EQ(level->frog()->position(), level->frogPoint(1));
  EXPECT_EQ(level->score(), 1);
  EXPECT_EQ(count("lick.caf"), 1);
  tapLog(2);
  EXPECT_EQ(level->score(), 2);
  const double before = level->timer();
  tapLog(3);
  EXPECT_EQ(level->score(), 3);
  EXPECT_EQ(count("time-pick.caf"), 1);
  // The value was read before the tap, so the 8 frames of the jump, 133 ms, are taken off the
  // added second.
  EXPECT_NEAR(level->timer(), before + 1000 - 8 * 1000.0 / 60, 1);
  EXPECT_EQ(candyLogs(), (std::set<int>{0, 1, 2}));  // the new set, off log 3
  EXPECT_EQ(level->candyTypeIndex(), 3);
}

TEST_F(Level08Test, OneTouchOnACandyInsideItsLogsTargetMakesOneJump) {
  enter();
  // 10 points under the candy of log 1 lies in its box and in log 1's target: both items fire.
  const engine::Vec2 candy = level->candyPoint(1) - engine::Vec2{0, 10};
  down(candy);
  up(candy);
  // The first item to fire locks the keys, and the second finds them locked.
  EXPECT_FALSE(level->keyEnable());
  runFrames(8);
  EXPECT_EQ(level->score(), 1);
  EXPECT_EQ(count("wood-jump.caf"), 1);
  EXPECT_TRUE(level->keyEnable());
}

TEST_F(Level08Test, OneTouchOnAFarCandyInsideItsLogsTargetShowsOneSign) {
  enter();
  // Log 2 is two columns from the frog's log 0; its candy and its target both lie under this
  // point, and both items fire for the one touch.
  const engine::Vec2 candy = level->candyPoint(2) - engine::Vec2{0, 10};
  down(candy);
  up(candy);
  EXPECT_EQ(count("wrong.mp3"), 1);
  int signs = 0;
  // A sign is recognised by its place: a sprite directly on the level at the tapped log's point.
  // No frame runs after the touch, so a second sign would still be there to count.
  for (const auto& child : level->children())
    if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get()); sprite && sprite->position() == level->tapPoint(2))
      ++signs;
  EXPECT_EQ(signs, 1);
  EXPECT_TRUE(level->keyEnable());
  // The next touch is judged again.
  tapLog(1);
  EXPECT_EQ(level->currentIndex(), 1);
}

TEST_F(Level08Test, AJumpInPlaceEatsNothingAndTheFrogIdlesAgain) {
  enter();
  tapLog(0);
  EXPECT_EQ(level->currentIndex(), 0);
  EXPECT_EQ(count("wood-jump.caf"), 1);
  EXPECT_EQ(level->score(), 0);
  EXPECT_EQ(candyLogs().size(), 3u);
  EXPECT_EQ(count("ribbit2.caf"), 0);  // the jump stopped the idle loop before its first ribbit
  // With the 8 frames of the tap this makes 78, or 1.3 s. The ribbit is due at about 0.095 + 1 +
  // 0.1 = 1.2 s.
  runFrames(70);  // 1 s after the landing the idle loop runs again: its first ribbit comes 0.1 s in
  EXPECT_EQ(count("ribbit2.caf"), 1);
}

TEST_F(Level08Test, TheFrogShowsItsIdleAndJumpAnimations) {
  std::vector<std::string> frames;
  char name[40];
  for (int i = 1; i <= 12; ++i) {
    std::snprintf(name, sizeof name, "logs_frog_0100%02d.png", i);
    frames.push_back(name);
  }
  for (int i = 1; i <= 3; ++i) {
    std::snprintf(name, sizeof name, "frog_idle_small0%03d.png", i);
    frames.push_back(name);
  }
  enter(engine::DeviceProfile::phone(), frames);
  auto& cache = engine::SpriteFrameCache::instance();
  // Compares with the frame cached under the name, so the name must be one that was passed to
  // enter() above.
  auto shows = [&](const std::string& frame) { return level->frog()->displayFrame() == cache.spriteFrameByName(frame); };

  runFrames(3);
  EXPECT_TRUE(shows("frog_idle_small0002.png") || shows("frog_idle_small0003.png")) << "the idle loop does not run";
  down(level->tapPoint(0));
  up(level->tapPoint(0));
  // Two frames, 0.033 s, stay well inside the jump of 0.095 s. Which picture is up then is left
  // open, so any of the twelve will do.
  runFrames(2);
  bool jumpFrame = false;
  for (int i = 1; i <= 12; ++i) {
    std::snprintf(name, sizeof name, "logs_frog_0100%02d.png", i);
    jumpFrame = jumpFrame || shows(name);
  }
  EXPECT_TRUE(jumpFrame) << "the jump shows none of its frames";
}

}  // namespace
