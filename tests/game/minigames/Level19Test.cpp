/*
 * Checks a game of matching toys to boxes, first through its static rules, then through the built
 * patterns file, and last through a live level driven by simulated touches and frames. A pattern
 * is a Grid of five rows: toy count, decoys, box count, toys asked for, bonus seconds. Most live
 * tests call enter, which fixes both random sources and swaps in their own patterns before the
 * level joins the scene; they then tap toys and run frames past the end of an animation. Time is
 * counted at 60 frames a second, so 18 frames are 0.3 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../storage/ScratchResources.h"
#include "MiniGameTestSupport.h"
#include "engine/actions/MoveActions.h"
#include "game/minigames/CustomEaseBackOut.h"
#include "game/minigames/Level19.h"
#include "game/minigames/TimeBonus.h"
#include "game/storage/LevelFile.h"

namespace {

using bsk::CustomEaseBackOut;
using bsk::Grid;
using bsk::Level19;
using bsk::Level19Toy;

TEST(Level19Rules, TheCustomEaseOvershootsItsEndByLessThanATenthOfAPercent) {
  EXPECT_NEAR(CustomEaseBackOut::backOut(0, 0.2f), 0, 1e-6);
  EXPECT_NEAR(CustomEaseBackOut::backOut(1, 0.2f), 1, 1e-6);
  float peak = 0;
  // The peak lies somewhere before the end, so the curve is sampled at 1001 points. For the usual
  // back-out curve the peak is 1 + 4s^3 / (27(s + 1)^2): an overshoot s of 0.2 gives about 1.0008,
  // and 1.70158 gives about 1.1.
  for (int i = 0; i <= 1000; ++i) peak = std::max(peak, CustomEaseBackOut::backOut(i / 1000.0f, 0.2f));
  EXPECT_GT(peak, 1.0f);
  EXPECT_LT(peak, 1.001f);
  // The engine's overshoot for comparison: about 10 %.
  float wide = 0;
  for (int i = 0; i <= 1000; ++i) wide = std::max(wide, CustomEaseBackOut::backOut(i / 1000.0f, 1.70158f));
  EXPECT_NEAR(wide, 1.1f, 0.01f);

  engine::Ptr<CustomEaseBackOut> ease = CustomEaseBackOut::actionWithAction(engine::MoveBy::create(0.4f, {10, 0}));
  ASSERT_TRUE(ease);
  EXPECT_FLOAT_EQ(ease->overshoot(), 0.2f);
  ease->setOvershoot(0.5f);
  // The cast shows that the reversed action is still this ease. Its overshoot is set to 0.5
  // beforehand because a reverse that fell back to the default 0.2 would otherwise pass unnoticed.
  auto back = engine::Ptr<CustomEaseBackOut>(dynamic_cast<CustomEaseBackOut*>(ease->reverse().get()));
  ASSERT_TRUE(back);
  EXPECT_FLOAT_EQ(back->overshoot(), 0.5f);
  EXPECT_FLOAT_EQ(back->duration(), 0.4f);
  EXPECT_EQ(CustomEaseBackOut::actionWithAction(nullptr), nullptr);
}

// The counts in the first and third rows set how long the second and fourth must be: three toys
// with decoys 5 and 6 is one decoy short. A count of 0 is reported like a missing one, while 0
// bonus seconds still plays.
TEST(Level19Rules, PatternsNeedTheirFiveRowsAndCounts) {
  struct Case {
    Grid pattern;
    const char* problem;  // "" for a pattern that plays
  };
  const Case cases[] = {
      {{{2}, {5, 6}, {2}, {1, 2}, {1}}, ""},
      {{{3}, {5, 6, 7, 8}, {1}, {20, 3}, {0}}, ""},  // longer lists are fine
      {{{2}, {5, 6}, {2}, {1, 2}}, "fewer than five rows"},
      {{{3}, {5, 6}, {2}, {1, 2}, {1}}, "fewer decoys than toys"},
      {{{2}, {5, 6}, {3}, {1, 2}, {1}}, "fewer toys asked for than boxes"},
      {{{0}, {}, {2}, {1, 2}, {1}}, "no toy count in its first row"},
      {{{2}, {5, 6}, {0}, {}, {1}}, "no box count in its third row"},
      {{{2}, {5, 6}, {2}, {1, 2}, {}}, "no bonus seconds in its fifth row"},
      {{{2}, {5, 6}, {2}, {1, 21}, {1}}, "toy 21 is not one of 1 to 20"},
      {{{2}, {5, 6}, {2}, {0, 2}, {1}}, "toy 0 is not one of 1 to 20"},
      {{{}, {5, 6}, {2}, {1, 2}, {1}}, "no toy count in its first row"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(Level19::patternProblem(cases[i].pattern), cases[i].problem) << i;
    // An empty problem text means playable, so both functions are held to the same table.
    EXPECT_EQ(Level19::isPlayable(cases[i].pattern), !*cases[i].problem) << i;
  }
}

TEST(Level19Rules, PatternsLeftOutAreNamedOnOneLogLine) {
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"2\n5 6\n1\n3\n1", ""},
      {"2\n5 6\n1\n3\n1\n---\n2\n5\n1\n3\n1", "the pattern at line 7 is left out: fewer decoys than toys"},
      {"2\n5 6\n1\n3", "holds no pattern that plays (and 1 more)"},
  };
  for (const auto& c : cases) {
    bsk::LevelFile file(Level19::kPatternsFile);
    Level19::checkPatterns(bsk::ResourceManager::parseGrids(c.text), file);
    EXPECT_EQ(file.line(), *c.line ? std::string("bsk: level file level19_patterns.txt: ") + c.line : "") << c.text;
  }
}

TEST(Level19Rules, SlotsDropSoundsAndTheLeftmostBox) {
  // Slots lie a fifth of the screen width apart and are centred as a group: on 480 points the step
  // is 96, so the last of four stands at 240 + 1.5 * 96 = 384.
  EXPECT_NEAR(Level19::slotX(480, 1, 0), 240, 1e-3);
  EXPECT_NEAR(Level19::slotX(480, 3, 0), 240 - 96, 1e-3);
  EXPECT_NEAR(Level19::slotX(480, 4, 3), 240 + 1.5f * 96, 1e-3);
  EXPECT_NEAR(Level19::slotX(1024, 2, 1), 512 + 102.4f, 1e-3);

  EXPECT_EQ(Level19::dropSound(1), "drop6.caf");
  EXPECT_EQ(Level19::dropSound(11), "drop2.caf");
  EXPECT_EQ(Level19::dropSound(20), "drop1.caf");
  // Numbers just outside 1 to 20 give an empty name instead of a sound file.
  EXPECT_EQ(Level19::dropSound(0), "");
  EXPECT_EQ(Level19::dropSound(21), "");

  std::vector<engine::Ptr<engine::Sprite>> boxes;
  // Tag 7 appears twice, at indexes 1 and 2, and the search must stop at the first. A tag that no
  // box wears gives -1.
  for (int tag : {4, 7, 7, 2}) {
    boxes.push_back(engine::create<engine::Sprite>());
    boxes.back()->setTag(tag);
  }
  EXPECT_EQ(Level19::boxForTag(boxes, 7), 1);
  EXPECT_EQ(Level19::boxForTag(boxes, 2), 3);
  EXPECT_EQ(Level19::boxForTag(boxes, Level19Toy::kDecoyTag), -1);
}

// The patterns the game ships with: all playable, rows that fit the belts, decoys that never
// show a toy a box of their row asks for (the right toy is the only one that fits), and the
// trick's toy 20 asked for after the first pattern.
TEST(Level19Patterns, TheBuiltPatternsFileIsPlayable) {
  // Without the variable the resources folder is looked for under the working directory.
  const char* binary = std::getenv("BSK_BINARY_DIR");
  const std::filesystem::path file =
      std::filesystem::path(binary ? binary : ".") / "resources" / Level19::kPatternsFile;
  const std::vector<Grid> patterns = bsk::ResourceManager::loadGrids(file);
  ASSERT_GE(patterns.size(), 8u) << file;
  bool trickToy = false;
  int boxes = 0;
  for (size_t p = 0; p < patterns.size(); ++p) {
    const Grid& pattern = patterns[p];
    // This must stop the test on failure, because the lines below read the first number of several
    // rows, and only a playable pattern is sure to have them.
    ASSERT_TRUE(Level19::isPlayable(pattern)) << "pattern " << p;
    EXPECT_LE(pattern[Level19::kToysRow][0], 5) << "pattern " << p;
    EXPECT_LE(pattern[Level19::kBoxesRow][0], 4) << "pattern " << p;
    // Stricter than the playable rule, which accepts a bonus of 0.
    EXPECT_GE(pattern[Level19::kBonusRow][0], 1) << "pattern " << p;
    // The whole row goes in, including numbers beyond the box count, so a decoy may not match a
    // surplus entry either.
    const std::set<int> asked(pattern[Level19::kAskedRow].begin(), pattern[Level19::kAskedRow].end());
    for (int decoy : pattern[Level19::kDecoysRow]) EXPECT_EQ(asked.count(decoy), 0u) << "pattern " << p;
    for (int decoy : pattern[Level19::kDecoysRow]) {
      EXPECT_GE(decoy, 1) << "pattern " << p;
      EXPECT_LE(decoy, Level19::kToyCount) << "pattern " << p;
    }
    if (p > 0 && asked.count(20)) trickToy = true;
    boxes += pattern[Level19::kBoxesRow][0];
  }
  EXPECT_TRUE(trickToy);
  EXPECT_GE(boxes, 32);  // the top score comes before the patterns come round again
}

// Sets up the sounds, sprite frames and touch helpers for a live level. The random sources are
// shared by the whole process, so a test that fixes them relies on TearDown to clear them again.
class Level19Test : public minigametest::MiniGameTest<Level19> {
 protected:
  // Toy 9 unlocks the trick here. The two shared patterns below ask for 1, 2 and 5, so they can't
  // unlock it by accident.
  engine::plist::Value gameData() const override { return minigametest::trickGameData("Level19", "trick-19", 9); }

  void SetUp() override {
    MiniGameTest::SetUp();
    for (int i = 1; i <= 6; ++i) writeSound("drop" + std::to_string(i) + ".caf", 0.1);
    for (const char* s : {"level19-error.caf", "time-pick.caf", "ribbit4.caf"}) writeSound(s, 0.2);
  }
  void TearDown() override {
    engine::rng::setRandSource({});
    engine::rng::setRandomSource({});
    MiniGameTest::TearDown();
  }

  static void addFrames() {
    for (int t = 1; t <= Level19::kToyCount; ++t) addFrame(numbered(Level19::kToyFrame, t), 44, 44);
    for (const char* box : {Level19::kBoxBackFrame, Level19::kBoxFrontFrame, Level19::kBoxLidFrame})
      addFrame(box, 64, 56);
    addFrame(Level19::kPlinthFrame, 56, 70);
    addFrame(bsk::Level19Transporter::kTopFrame, 300, 5);
    addFrame(bsk::Level19Transporter::kBottomFrame, 300, 4);
    addFrame(bsk::Level19Transporter::kBodyFrame, 290, 12);
    addFrame(bsk::Level19Transporter::kLegsFrame, 290, 18);
    addFrame(bsk::Level19Transporter::kMotorFrame, 40, 9);
    for (int i = 1; i <= 3; ++i) addFrame(numbered(Level19::kFrogArmFrames, i), 110, 70);
    for (int i = 1; i <= 3; ++i) addFrame(numbered(Level19::kTimeFrames, i), 40, 40);
  }
  static std::string numbered(const char* format, int i) {
    char name[64];
    std::snprintf(name, sizeof name, format, i);
    return name;
  }

  // The level on a phone with `patterns` in place of the file's. rand() answers `slot` (the
  // right toy's slot, modulo the row), random() 0 (every shuffle leaves its list as it is).
  void enter(std::vector<Grid> patterns, uint32_t slot = 0) {
    // The order matters: frames are registered before the level is created, and the patterns are
    // replaced before addChild, so the level never plays the file's own. The single frame
    // afterwards lets the first rows stand before a test looks at them.
    start(engine::DeviceProfile::phone());
    engine::rng::setRandSource([slot] { return slot; });
    engine::rng::setRandomSource([] { return 0u; });
    addFrames();
    level = engine::create<Level19>();
    ASSERT_TRUE(level);
    level->setTag(19);
    level->setPatterns(std::move(patterns));
    scene->addChild(level);
    runFrames(1);
  }

  // Toys are placed relative to their row's node, while touches come in world coordinates.
  engine::Vec2 toyAt(size_t slot) const {
    const Level19Toy& toy = *level->currentVariants()[slot];
    return toy.parent()->convertToWorldSpace(toy.position());
  }
  // Finds the toy whose tag is a box's number instead of the decoy tag. The answer is -1 for an
  // empty row, so tapRight and the casts to size_t need a row that stands.
  int rightSlot() const {
    for (size_t i = 0; i < level->currentVariants().size(); ++i)
      if (level->currentVariants()[i]->tag() != Level19Toy::kDecoyTag) return static_cast<int>(i);
    return -1;
  }
  void tapToy(size_t slot) {
    // Taken once, before the touch, because a tap can replace the row and leave another toy, or
    // none, in this slot.
    const engine::Vec2 p = toyAt(slot);
    down(p);
    up(p);
  }
  void tapRight() { tapToy(static_cast<size_t>(rightSlot())); }
  // Needs a row of at least two toys: slot 1 if the right toy is in slot 0, otherwise slot 0.
  void tapWrong() { tapToy(rightSlot() == 0 ? 1 : 0); }
  // How many lids a box wears.
  static int lids(const engine::Sprite& box) {
    // A lid is known by its display frame, not by a tag. If the frame isn't in the cache, the
    // count is 0.
    const engine::Ptr<engine::SpriteFrame> lid = engine::SpriteFrameCache::instance().spriteFrameByName(Level19::kBoxLidFrame);
    int n = 0;
    for (const auto& child : box.children()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
      n += sprite && lid && sprite->displayFrame() == lid ? 1 : 0;
    }
    return n;
  }
  static bool hasLid(const engine::Sprite& box) { return lids(box) > 0; }
};

// Three toys on the belt, two boxes asking for toys 1 and 2, and 2 bonus seconds. The decoys 11 to
// 13 differ from the toys asked for, so a decoy can't be mistaken for the right one.
const Grid kTwoBoxes{{3}, {11, 12, 13}, {2}, {1, 2}, {2}};
const Grid kOneBox{{2}, {14, 15}, {1}, {5}, {1}};

TEST_F(Level19Test, TheFirstRowsStandWithOneRightToyForTheFirstBoxAsked) {
  // rand() answers 2, and 2 modulo 3 toys puts the right toy in the last slot.
  enter({kTwoBoxes}, 2);
  ASSERT_EQ(level->currentBoxes().size(), 2u);
  EXPECT_EQ(level->currentBoxes()[0]->tag(), 1);
  EXPECT_EQ(level->currentBoxes()[1]->tag(), 2);
  EXPECT_EQ(level->chooseSequence(), (std::vector<int>{0, 1}));
  ASSERT_EQ(level->currentVariants().size(), 3u);
  EXPECT_EQ(rightSlot(), 2);
  EXPECT_EQ(level->currentVariants()[2]->tag(), 1);  // box 0 asks for toy 1
  EXPECT_EQ(level->currentVariants()[0]->tag(), Level19Toy::kDecoyTag);
  EXPECT_EQ(level->bonusTime(), 2);
  EXPECT_EQ(level->currentPatternNode()->position(), (engine::Vec2{0, 0}));
  EXPECT_FALSE(level->lockTouch());
  EXPECT_EQ(level->score(), 0);
  for (const auto& toy : level->currentVariants()) EXPECT_NE(toy->shadowSprite(), nullptr);
}

TEST_F(Level19Test, ARightToyScoresFliesIntoItsBoxAndBringsTheNextRowAtOnce) {
  enter({kTwoBoxes, kOneBox});
  // Held by its own pointer, because the next row replaces this one at once and the toy has left
  // its parent by the end of the flight.
  engine::Ptr<Level19Toy> toy = level->currentVariants()[static_cast<size_t>(rightSlot())];
  tapRight();
  EXPECT_TRUE(level->startFlag());
  EXPECT_EQ(level->score(), 1);
  EXPECT_EQ(level->currentChooseIndex(), 1);
  EXPECT_FALSE(level->lockTouch());
  // The flying toy now belongs to the boxes' node, no longer to the row it was picked from.
  EXPECT_EQ(toy->parent(), level->currentPatternNode());
  EXPECT_EQ(level->currentVariants()[static_cast<size_t>(rightSlot())]->tag(), 2);  // now box 1's toy

  runFrames(18);  // past the 0.2 s flight
  EXPECT_EQ(toy->parent(), nullptr);
  EXPECT_EQ(count("drop6.caf"), 1);  // toy 1's sound
  EXPECT_TRUE(hasLid(*level->currentBoxes()[0]));
  // 38 frames since the tap are 0.63 s, past the flight and the squashes (0.2 + 0.21 s). The box
  // comes to rest at 1.05, not at 1.
  runFrames(20);  // three squashes of 0.07 s
  EXPECT_NEAR(level->currentBoxes()[0]->scaleX(), 1.05f, 1e-3);
  EXPECT_FALSE(hasLid(*level->currentBoxes()[1]));
}

TEST_F(Level19Test, AWrongToyLocksMarksTheMistakeAndDrawsTheRowAgainForTheSameBox) {
  enter({kTwoBoxes});
  tapWrong();
  EXPECT_EQ(level->score(), 0);
  EXPECT_TRUE(level->lockTouch());
  EXPECT_TRUE(level->mistakeTrickBadge());
  EXPECT_EQ(count("level19-error.caf"), 1);
  const double time = level->timer();
  tapRight();  // refused while locked
  EXPECT_EQ(level->score(), 0);

  // 45 frames are 0.75 s, just past the cross. The lock outlasts it, so a tap can't hit a toy of
  // the new row while it is still growing.
  runFrames(45);  // the cross: 0.7 s
  EXPECT_EQ(level->currentChooseIndex(), 0);
  EXPECT_TRUE(level->lockTouch());  // while the new row pops up
  runFrames(26);
  EXPECT_FALSE(level->lockTouch());
  EXPECT_TRUE(level->mistakeTrickBadge());
  EXPECT_EQ(level->currentVariants()[static_cast<size_t>(rightSlot())]->tag(), 1);
  // 71 frames take about 1183 ms. The tolerance of 20 ms is little more than one frame, so a time
  // penalty for the mistake would show up here.
  EXPECT_NEAR(level->timer(), time - 71 * 1000.0 / 60, 20);  // the clock ran, nothing more
}

TEST_F(Level19Test, AFullRowAddsItsBonusThenTheNextPatternSlidesInAndTheFileStartsAgain) {
  enter({kTwoBoxes, kOneBox});
  tapRight();
  runFrames(30);
  tapRight();
  EXPECT_EQ(level->score(), 2);
  EXPECT_TRUE(level->lockTouch());
  // 31 frames take about 517 ms off 20000, and the 2 bonus seconds bring the clock to about 21483.
  // The bonus is added at the tap, before the toy lands.
  EXPECT_NEAR(level->timer(), 20000 - 31 * 1000.0 / 60 + 2000, 40);
  EXPECT_EQ(count("time-pick.caf"), 1);
  EXPECT_NE(level->getChildByTag(bsk::TimeBonus::kPlusLabelTag), nullptr);

  // The pattern changes only when the last toy has landed; until then the old boxes must stay as
  // its target.
  runFrames(14);  // the 0.2 s flight
  EXPECT_EQ(level->currentPatternIndex(), 1);
  EXPECT_EQ(level->currentChooseIndex(), 0);
  ASSERT_EQ(level->currentBoxes().size(), 1u);
  EXPECT_EQ(level->currentBoxes()[0]->tag(), 5);
  EXPECT_EQ(level->bonusTime(), 1);
  runFrames(30);
  EXPECT_FALSE(level->lockTouch());
  EXPECT_NEAR(level->currentPatternNode()->position().x, 0, 0.5f);
  // The belt ends its run a quarter of its own width to the left.
  EXPECT_NEAR(level->bottomTransporter()->bottomNode()->position().x,
              -0.25f * level->bottomTransporter()->bottomNode()->contentSize().width, 0.5f);

  // This fills the only box of the second and last pattern, so the index goes from 1 back to 0
  // while the score carries on from 2 to 3.
  tapRight();
  runFrames(40);
  EXPECT_EQ(level->currentPatternIndex(), 0);
  EXPECT_EQ(level->currentBoxes().size(), 2u);
  EXPECT_EQ(level->score(), 3);
}

TEST_F(Level19Test, OnlyTheRightSlotCountsEvenWhenADecoyShowsTheSameToy) {
  // Both slots show toy 5, but only slot 1 wears the tag of the box. The choice is judged by tag,
  // not by picture.
  enter({{{2}, {5, 5}, {1}, {5}, {1}}}, 1);
  ASSERT_EQ(level->currentVariants().size(), 2u);
  EXPECT_EQ(level->currentVariants()[0]->displayFrame(), level->currentVariants()[1]->displayFrame());
  tapToy(0);
  EXPECT_EQ(level->score(), 0);
  EXPECT_TRUE(level->mistakeTrickBadge());
}

TEST_F(Level19Test, TwoBoxesAskingForOneToyAlwaysTakeItIntoTheLeftmost) {
  enter({{{2}, {11, 12}, {2}, {3, 3}, {1}}, kOneBox});
  // Both boxes are held here because currentBoxes() lists the next pattern's boxes by the time the
  // lids are counted.
  const engine::Ptr<engine::Sprite> left = level->currentBoxes()[0];
  const engine::Ptr<engine::Sprite> right = level->currentBoxes()[1];
  tapRight();
  runFrames(30);
  tapRight();  // the row counts as full: two toys went in
  runFrames(18);
  EXPECT_EQ(lids(*left), 2);
  EXPECT_EQ(lids(*right), 0);
  EXPECT_EQ(level->currentPatternIndex(), 1);
}

TEST_F(Level19Test, TheTrickComesWithALaterRowAskingForItsToyOnlyWithoutMistakes) {
  const Grid trick{{2}, {11, 12}, {1}, {9}, {1}};
  enter({kOneBox, trick});
  ASSERT_NE(level->notAvailableTrickBadgeProperties(), nullptr);
  tapRight();
  runFrames(14);
  // The badge is unlocked as soon as the row asking for toy 9 arrives, before that toy is tapped.
  EXPECT_EQ(level->currentPatternIndex(), 1);
  EXPECT_EQ(level->unlockedBadgedID(), std::vector<std::string>{"trick-19"});
}

TEST_F(Level19Test, AMistakeEarlierInThePlayKeepsTheTrickLocked) {
  const Grid trick{{2}, {11, 12}, {1}, {9}, {1}};
  enter({kOneBox, trick});
  tapWrong();
  // 75 frames outlast the cross and the new row's growth, about 71 frames together, so the next
  // tap is accepted.
  runFrames(75);
  tapRight();
  runFrames(14);
  EXPECT_EQ(level->currentPatternIndex(), 1);
  // The mistake was made in the first pattern and still counts in the second: a new pattern
  // doesn't clear it.
  EXPECT_NE(level->notAvailableTrickBadgeProperties(), nullptr);
  EXPECT_TRUE(level->unlockedBadgedID().empty());
}

TEST_F(Level19Test, PausingHidesBothRowsAndResumingShowsThem) {
  enter({kTwoBoxes});
  level->paused(nullptr);
  EXPECT_FALSE(level->currentPatternNode()->isVisible());
  EXPECT_FALSE(level->currentVariantNode()->isVisible());
  level->resumed(nullptr);
  EXPECT_TRUE(level->currentPatternNode()->isVisible());
  EXPECT_TRUE(level->currentVariantNode()->isVisible());
}

TEST_F(Level19Test, AMissingPatternsFileIsNamedOnTheLog) {
  start(engine::DeviceProfile::phone());
  // Stands in for the resources before the level is created, since the file is read, and its
  // absence logged, during creation. That is also why enter isn't used: it would set patterns
  // afterwards.
  bsk::testing::ScratchResources resources;
  ::testing::internal::CaptureStderr();
  level = engine::create<Level19>();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "bsk: level file level19_patterns.txt: missing\n");
  ASSERT_TRUE(level);
  EXPECT_TRUE(level->patterns().empty());
}

TEST_F(Level19Test, WithoutPlayablePatternsTheBeltsStandEmptyAndTapsDoNothing) {
  // The first pattern has one decoy for two toys and the second has no rows, so setPatterns drops
  // both.
  enter({{{2}, {11}, {1}, {5}, {1}}, {}});
  EXPECT_TRUE(level->patterns().empty());
  EXPECT_TRUE(level->currentBoxes().empty());
  EXPECT_TRUE(level->currentVariants().empty());
  down({240, 200});
  // Called directly as well as through a touch, so the handler itself must cope with empty rows.
  // The clock still starts.
  level->tapAt({240, 200});
  EXPECT_EQ(level->score(), 0);
  EXPECT_TRUE(level->startFlag());
}

}  // namespace
