/*
 * Checks a bath-rubbing minigame in two ways: its static arithmetic on plain numbers, and a whole
 * level placed in a scene and driven by touches and stepped frames. Sounds and picture frames are
 * put in place before the level is created, and the tests then read the result back from getters,
 * child lists and counts of sounds played. Where an outcome depends on chance, fixed draws replace
 * the random source, so a hop, a scale or a sound can be worked out by hand. Frames run at 60 a
 * second, which turns the frame counts below into seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiniGameTestSupport.h"
#include "engine/core/Random.h"
#include "game/level/PauseMenu.h"
#include "game/minigames/Level12.h"
#include "game/minigames/TimeBonus.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LocalizedLabel.h"
#include "game/text/TextFormat.h"

namespace {

using bsk::Level12;
using bsk::MenuItem;

// The box spans x from 230 up to but not including 280, and y from 110 up to but not including
// 160. Each outside point fails on one axis only, so a wrong comparison at a single edge shows up
// by itself.
TEST(Level12Rules, TheRubbingBoxHoldsItsLeftAndBottomEdgesButNotItsRightAndTop) {
  const engine::Rect box{230, 110, 50, 50};
  struct Case {
    float x, y;
    bool inside;
  };
  for (const Case& c : {Case{230, 110, true}, Case{279.9f, 159.9f, true}, Case{280, 130, false},
                        Case{250, 160, false}, Case{229.9f, 130, false}, Case{250, 109.9f, false}})
    EXPECT_EQ(Level12::boxContains(box, {c.x, c.y}), c.inside) << c.x << " " << c.y;
}

// The new distance is added to the running length first and the sum is then cut to an integer.
// Short moves can therefore vanish: 49 + 0.9 stays 49, however often it is repeated, while 49 +
// 1.03 gives 50.
TEST(Level12Rules, RubbedLengthKeepsWholePointsOfTheSum) {
  EXPECT_EQ(Level12::rubbedLength(0, {0, 0}, {3, 4}), 5);
  EXPECT_EQ(Level12::rubbedLength(10, {0, 0}, {1, 1}), 11);  // 11.41
  EXPECT_EQ(Level12::rubbedLength(49, {0, 0}, {0.9f, 0}), 49);
  EXPECT_EQ(Level12::rubbedLength(49, {0, 0}, {0.5f, 0.9f}), 50);  // 49 + 1.03
}

// At width 480 the draw is reduced modulo 240 and 120 is taken off, so offsets run from -120 to
// 119. 0xFFFFFFFF modulo 240 is 15, giving -105; an unsigned subtraction would turn such left hops
// into huge positive numbers. Width 0 must give 0 without ever dividing by zero.
TEST(Level12Rules, TheHopGoesAsFarLeftAsRightOfTheBrush) {
  struct Case {
    uint32_t draw;
    float width;
    int offset;
  };
  // The draw modulo int(w/2), less w/4, in signed arithmetic: a small draw hops left.
  for (const Case& c : {Case{0, 480, -120}, Case{119, 480, -1}, Case{120, 480, 0}, Case{239, 480, 119},
                        Case{240, 480, -120}, Case{0xFFFFFFFFu, 480, 15 - 120}, Case{0, 568, -142},
                        Case{283, 568, 141}, Case{0, 1024, -256}, Case{511, 1024, 255}, Case{7, 0, 0}})
    EXPECT_EQ(Level12::hopOffset(c.draw, c.width), c.offset) << c.draw << " " << c.width;
}

// The scale is the draw modulo 50, plus 50, in hundredths: 123 leaves 23, so 0.73. It stays
// between 0.5 and 0.99.
TEST(Level12Rules, BubbleScalesAndTapTargets) {
  EXPECT_FLOAT_EQ(Level12::bubbleScale(0), 0.5f);
  EXPECT_FLOAT_EQ(Level12::bubbleScale(49), 0.99f);
  EXPECT_FLOAT_EQ(Level12::bubbleScale(50), 0.5f);
  EXPECT_FLOAT_EQ(Level12::bubbleScale(123), 0.73f);
  // The tap target is 55 points times the scale, or 110 when the flag is true, cut to a whole
  // number: 55 * 0.5 = 27.5 gives 27, and 110 * 0.99 = 108.9 gives 108.
  EXPECT_EQ(Level12::bubbleTargetSide(0.5f, false), 27);
  EXPECT_EQ(Level12::bubbleTargetSide(0.99f, false), 54);
  EXPECT_EQ(Level12::bubbleTargetSide(0.5f, true), 55);
  EXPECT_EQ(Level12::bubbleTargetSide(0.99f, true), 108);
}

class Level12Test : public minigametest::MiniGameTest<Level12> {
 protected:
  // The numbered files cover the results a draw can select, five rub sounds and four pop sounds,
  // so a test can tell from the file name which one was chosen.
  void SetUp() override {
    MiniGameTest::SetUp();
    writeSound("shower-loop.caf", 1.5);
    writeSound("time-pick.caf", 0.3);
    for (int i = 1; i <= 5; ++i) writeSound("bath" + std::to_string(i) + ".caf", 0.3);
    for (int i = 1; i <= 4; ++i) writeSound("bubble-pop" + std::to_string(i) + ".caf", 0.1);
  }

  // The level on stage on `device`, entered before (no help picture), with the bubble's
  // picture and its 17-frame pop loaded.
  void enter(const engine::DeviceProfile& device = engine::DeviceProfile::phone()) {
    start(device);
    for (int i = 1; i <= 17; ++i) addFrame(bsk::TextFormat::frameName("bubble%04d.png", i), 60, 60);
    addFrame("brush.png", 120, 80);
    level = engine::create<Level12>();
    ASSERT_TRUE(level);
    level->setTag(12);
    // Counted before the level joins the scene, because joining is the moment when a first entry
    // would bring up the help and pause the play.
    bsk::StorageInterface::scoreCounterWithLevel("Level12");
    scene->addChild(level);
    runFrames(1);
  }

  // A finger drawn from `from` to `to` (layer points) as one move.
  void stroke(engine::Vec2 from, engine::Vec2 to, int64_t id = 1) {
    down(from, id);
    // The move carries the same id as the press and goes through the dispatcher in UI coordinates,
    // so the level receives the whole distance as one event instead of many small ones.
    director.touchDispatcher().touchesMoved({{id, director.convertToUI(to)}});
    up(to, id);
  }

  // Children that are not MenuItems are skipped and the child order is kept, so the last element
  // is the bubble added last; raiseBubble relies on that.
  std::vector<MenuItem*> bubbleItems() const {
    std::vector<MenuItem*> items;
    for (const auto& child : level->bubbles()->children())
      if (auto* item = dynamic_cast<MenuItem*>(child.get())) items.push_back(item);
    return items;
  }

  // One bubble raised with the given draws: the sound, the scale, the hop; rand() gives 100.
  MenuItem* raiseBubble(uint32_t sound, uint32_t scale, uint32_t hop) {
    // addBubble must ask for its draws in exactly this order: sound, scale, hop. The position is
    // kept inside the mutable lambda and wraps after the third draw.
    std::vector<uint32_t> draws{sound, scale, hop};
    size_t next = 0;
    engine::rng::setArc4Source([draws, next]() mutable { return draws[next++ % draws.size()]; });
    engine::rng::setRandSource([] { return 100u; });
    level->addBubble();
    // Emptying both sources ends the fixed draws here, so they do not reach into the frames a test
    // runs afterwards.
    engine::rng::setArc4Source({});
    engine::rng::setRandSource({});
    return bubbleItems().back();
  }
};

// The box starts 10 points left of the brush point, level with it, and is 50 on a side. The tall
// phone only shifts x by 44, while the tablet doubles the measures: 512 - 20 = 492, side 100.
TEST_F(Level12Test, TheSceneStandsOnTheBrushPointOfEachDevice) {
  struct Case {
    engine::DeviceProfile device;
    engine::Vec2 centre, brush;
    engine::Rect box;
  };
  for (const Case& c : {Case{engine::DeviceProfile::phone(), {240, 192}, {240, 110}, {230, 110, 50, 50}},
                        Case{engine::DeviceProfile::phoneTall(), {284, 192}, {284, 110}, {274, 110, 50, 50}},
                        Case{engine::DeviceProfile::tablet(), {512, 384}, {512, 220}, {492, 220, 100, 100}}}) {
    SCOPED_TRACE(std::string(c.device.name));
    // The level of the previous device is let go before enter() starts the next one.
    level.reset();
    enter(c.device);
    EXPECT_EQ(level->sceneCentre(), c.centre);
    EXPECT_EQ(level->brushPoint(), c.brush);
    EXPECT_EQ(level->rubbingBox(), c.box);
    EXPECT_EQ(level->bath()->position(), c.centre);
    EXPECT_EQ(level->frog()->position(), c.brush);
    EXPECT_EQ(level->shower()->position(), c.brush);
    EXPECT_FLOAT_EQ(level->shower()->scale(), 0.9f);
    EXPECT_EQ(level->background()->position(), c.centre) << "raised with the scene";
  }
}

// A move counts by where it ends, not where it starts: the first two strokes begin inside the box
// and add nothing, while the last one begins far outside and counts in full.
TEST_F(Level12Test, RubbingInsideTheBoxRaisesABubbleOnceTheStrokesPassARubStep) {
  enter();
  stroke({232, 120}, {232, 170});  // ends above the box: nothing
  EXPECT_EQ(level->length(), 0);
  stroke({232, 112}, {232, 162});
  EXPECT_EQ(level->length(), 0) << "the top edge is outside";
  stroke({232, 111}, {272, 141});  // exactly 50: not more than a rub step
  EXPECT_EQ(level->length(), 50);
  EXPECT_TRUE(bubbleItems().empty());
  EXPECT_TRUE(level->startFlag());
  // The 50 points survive the lifting of the finger, so one more makes 51 and passes the step. The
  // length then returns to 0, not to the remainder.
  stroke({275, 141}, {274, 141});  // left over from the last stroke, plus one
  EXPECT_EQ(level->length(), 0);
  EXPECT_EQ(level->score(), 1);
  ASSERT_EQ(bubbleItems().size(), 1u);

  // 90 points exceed the step of 50 but raise a single bubble, and the 40 beyond it are dropped.
  stroke({150, 140}, {240, 140});  // from far outside, ends inside: the whole 90 counts
  EXPECT_EQ(level->score(), 2);
  EXPECT_EQ(level->length(), 0);
  int rubs = 0;
  // The sound draw is not fixed in this test, so the plays of all five files are added up.
  for (int i = 1; i <= 5; ++i) rubs += count("bath" + std::to_string(i) + ".caf");
  EXPECT_EQ(rubs, 2);
}

// The step is 100 here: 60 + 40 reaches it without passing, and one more point makes 101 and
// raises the bubble. Calling rub() directly leaves touch handling out of it.
TEST_F(Level12Test, RubbingOnTheTabletTakesTwiceTheDistance) {
  enter(engine::DeviceProfile::tablet());
  level->rub({500, 230}, {500, 290});
  EXPECT_EQ(level->length(), 60);
  level->rub({500, 290}, {500, 250});
  EXPECT_EQ(level->length(), 100);
  EXPECT_TRUE(bubbleItems().empty());
  level->rub({500, 250}, {501, 250});
  EXPECT_EQ(level->length(), 0);
  EXPECT_EQ(level->score(), 1);
  EXPECT_EQ(bubbleItems().size(), 1u);
}

TEST_F(Level12Test, ABubbleHopsOffTheBrushThenDriftsOutAtTheTop) {
  enter();
  // 7 modulo 5 is 2, which picks the third sound; (30 + 50) / 100 is the scale 0.8; 0 - 120 is the
  // hop. The tap target below is 55 * 0.8 = 44.
  MenuItem* bubble = raiseBubble(7, 30, 0);  // "bath3.caf", scale 0.8, hop 120 points left
  EXPECT_EQ(count("bath3.caf"), 1);
  EXPECT_EQ(bubble->position(), level->brushPoint());
  EXPECT_FLOAT_EQ(bubble->scaleX(), 0.8f);
  EXPECT_EQ(bubble->width(), 44);
  EXPECT_EQ(bubble->height(), 44);
  EXPECT_TRUE(bubble->enable());

  runFrames(10);  // the first frame starts the actions: halfway through the 0.3 s hop
  // Controls (-40, 16) and (-60, 25), end (-120, 50): at one half 3/8, 3/8 and 1/8 of them.
  EXPECT_NEAR(bubble->position().x, 240 - 52.5, 1);
  EXPECT_NEAR(bubble->position().y, 110 + 21.625, 1);
  // One starting frame plus 18 make up the full 0.3 s, so the bubble should now be at the end of
  // the curve.
  runFrames(9);
  EXPECT_NEAR(bubble->position().x, 240 - 120, 2);
  EXPECT_NEAR(bubble->position().y, 110 + 50, 2);
  EXPECT_EQ(bubble->width(), 44) << "the wobble leaves the tap target alone";
  EXPECT_NE(bubble->scaleX(), bubble->scaleY()) << "it wobbles";

  // The hop and a 6 s drift take 1 + 18 + 360 = 379 frames. This stops at 373, with the bubble
  // still there, and the next 8 frames go past the end and remove it.
  runFrames(60 * 6 - 6);  // nearly at the end of the drift: high up and towards x3
  ASSERT_EQ(bubbleItems().size(), 1u);
  EXPECT_GT(bubble->position().y, 320);
  EXPECT_NEAR(bubble->position().x, 100, 15);
  runFrames(8);
  EXPECT_TRUE(bubbleItems().empty());
}

// The blot lives in a separate node from the bubble, so it outlasts the pop and fades on its own
// time.
TEST_F(Level12Test, APopScoresLeavesAFadingBlotAndTakesNoSecondTap) {
  enter();
  MenuItem* bubble = raiseBubble(0, 30, 120);  // no hop aside
  runFrames(19);
  const engine::Vec2 at = bubble->position();
  // Read just before the tap, because the wobble keeps changing the scale and the blot is sized
  // from its value at that moment.
  const float scaleX = bubble->scaleX();
  engine::rng::setArc4Source([] { return 6u; });  // & 3 is 2
  down(at);
  up(at);
  engine::rng::setArc4Source({});
  EXPECT_EQ(level->score(), 1);
  EXPECT_EQ(level->bubbleCount(), 1);
  EXPECT_EQ(count("bubble-pop3.caf"), 1);
  EXPECT_FALSE(bubble->enable());
  ASSERT_EQ(level->bubblesPop()->children().size(), 1u);
  engine::Node* blot = level->bubblesPop()->children()[0].get();
  EXPECT_EQ(blot->position(), at);
  EXPECT_FLOAT_EQ(blot->scaleX(), 0.9f * scaleX);

  runFrames(5);
  EXPECT_EQ(bubble->position(), at) << "a popping bubble stops drifting";
  down(at);
  up(at);
  EXPECT_EQ(level->score(), 1) << "disabled while it pops";
  // With the 5 frames above this makes 45, or 0.75 s, which is past the pop but well short of the
  // blot's 3 s; 150 more bring it to 3.25 s.
  runFrames(40);  // 17 frames at 1/30 s: 0.567 s
  EXPECT_TRUE(bubbleItems().empty());
  EXPECT_EQ(level->bubblesPop()->children().size(), 1u);
  runFrames(150);
  EXPECT_TRUE(level->bubblesPop()->children().empty()) << "the blot is gone after 3 s";
}

// Both bubbles share one path and so lie on the same spot. There is no release here: the press
// alone pops them, and the touch is not used up by the first one it meets.
TEST_F(Level12Test, OneTapPopsEveryBubbleUnderIt) {
  enter();
  raiseBubble(0, 49, 120);
  raiseBubble(0, 49, 120);
  runFrames(2);
  const engine::Vec2 at = bubbleItems()[0]->position();
  down(at);
  EXPECT_EQ(level->score(), 2);
  EXPECT_EQ(level->bubbleCount(), 2);
}

// The pop counter returns to 0 on the eleventh pop, so the bonus comes again at 22, while the
// score keeps growing.
TEST_F(Level12Test, EveryEleventhPopAddsThreeSeconds) {
  enter();
  level->onStart();
  std::vector<MenuItem*> popped;
  for (int pop = 1; pop <= 22; ++pop) {
    MenuItem* bubble = raiseBubble(0, 0, 120);
    // No frame runs inside the loop, so the clock stands still and any difference in the timer is
    // the bonus alone, in milliseconds.
    const double before = level->timer();
    level->onBubble(bubble);
    const bool bonus = pop == 11 || pop == 22;
    EXPECT_EQ(level->timer(), before + (bonus ? 3000 : 0)) << pop;
    EXPECT_EQ(level->bubbleCount(), pop % 11) << pop;
    if (pop == 11) {
      auto* plus = dynamic_cast<bsk::LocalizedLabel*>(
          level->clockBackground()->getChildByTag(bsk::TimeBonus::kPlusLabelTag));
      ASSERT_NE(plus, nullptr);
      EXPECT_EQ(plus->string(), "+3");
    }
  }
  EXPECT_EQ(count("time-pick.caf"), 2);
  EXPECT_EQ(level->score(), 22);
}

// The point lies well outside the rubbing box, so the start of the clock does not depend on
// rubbing.
TEST_F(Level12Test, ATouchAnywhereStartsTheClock) {
  enter();
  down({60, 60});
  EXPECT_TRUE(level->startFlag());
  up({60, 60});
  runFrames(30);
  EXPECT_LT(level->timer(), 20000);
}

TEST_F(Level12Test, TheShowerStartsLatePausesWithThePlayAndStopsWhenTheLevelLeaves) {
  enter();
  ASSERT_NE(level->showerEffect(), nullptr);
  EXPECT_TRUE(level->showerEffect()->isLooping());
  EXPECT_FALSE(level->showerEffect()->isPlaying());
  runFrames(20);  // 0.3 s
  EXPECT_TRUE(level->showerEffect()->isPlaying());
  EXPECT_EQ(count("shower-loop.caf"), 1);

  const engine::SoundId playing = level->showerEffect()->soundId();
  level->onMenu();
  EXPECT_FALSE(level->showerEffect()->isPlaying());
  EXPECT_TRUE(level->showerEffect()->isPaused());
  level->pauseMenu()->selectorResume();
  EXPECT_TRUE(level->showerEffect()->isPlaying());
  EXPECT_EQ(level->showerEffect()->soundId(), playing) << "goes on where it was held";
  level->resumed(nullptr);  // already playing: not restarted
  EXPECT_EQ(count("shower-loop.caf"), 1);

  // Time-up leaves it looping; leaving the stage stops it, though the level lives on.
  level->onStart();
  // 10 ms is less than one frame of about 16.7 ms, so the next frames are certain to run the time
  // out.
  level->setTimer(10);
  runFrames(3);
  ASSERT_TRUE(level->timedOut());
  EXPECT_TRUE(level->showerEffect()->isPlaying());
  // The fixture's own pointer keeps the level alive after it leaves the scene, so its effect can
  // still be asked.
  scene->removeChild(level.get());
  EXPECT_FALSE(level->showerEffect()->isPlaying());
  runFrames(30);
  EXPECT_FALSE(level->showerEffect()->isPlaying());
}

// Resuming starts a shower that has not begun yet, ahead of its delayed start. That later start
// must notice the sound is playing, or the loop would be heard twice.
TEST_F(Level12Test, TheHelpPictureClosingFirstStartsTheShowerOnce) {
  start(engine::DeviceProfile::phone());
  level = engine::create<Level12>();
  ASSERT_TRUE(level);
  level->setTag(12);
  scene->addChild(level);  // paused at once by the first entry's help, when it has a picture
  level->paused(nullptr);
  level->resumed(nullptr);
  EXPECT_TRUE(level->showerEffect()->isPlaying());
  runFrames(30);  // the delayed start finds it playing
  EXPECT_EQ(count("shower-loop.caf"), 1);
}

// No resource folder at all: no pictures, no sounds.
class Level12BareTest : public minigametest::MiniGameTest<Level12> {};

// A missing sound leaves the effect null, so pausing and resuming have to cope with that. The two
// rubs of 40 points add up to 80 and raise one bubble for one point; its pop gives the second.
TEST_F(Level12BareTest, WithoutPicturesOrSoundsThePlayStillRunsAndPops) {
  start(engine::DeviceProfile::phone());
  level = engine::create<Level12>();
  ASSERT_TRUE(level);
  level->setTag(12);
  bsk::StorageInterface::scoreCounterWithLevel("Level12");
  scene->addChild(level);
  runFrames(30);
  EXPECT_EQ(level->showerEffect(), nullptr);
  level->paused(nullptr);
  level->resumed(nullptr);
  level->rub({240, 115}, {240, 155});
  level->rub({240, 155}, {240, 115});
  ASSERT_EQ(level->bubbles()->children().size(), 1u);
  level->onBubble(dynamic_cast<MenuItem*>(level->bubbles()->children()[0].get()));
  runFrames(2);
  EXPECT_TRUE(level->bubbles()->children().empty()) << "no pop to play: it goes at once";
  EXPECT_EQ(level->score(), 2);
  scene->removeChild(level.get());
}

// Repeats the fixture with game data that holds a trick needing a score of 3.
class Level12TrickTest : public Level12Test {
 protected:
  engine::plist::Value gameData() const override {
    return minigametest::trickGameData("Level12", "level12_trick", 3);
  }
};

TEST_F(Level12TrickTest, TheTrickGoesByTheScoreThreeSecondsAfterTheFirstTouch) {
  enter();
  down({60, 60});
  up({60, 60});
  for (int i = 0; i < 3; ++i) level->onBubble(raiseBubble(0, 0, 120));
  // Three pops have already reached the needed score, yet 170 frames are only 2.83 s after the
  // touch. The 15 that follow bring it to 3.08 s, and the badge appears.
  runFrames(170);
  EXPECT_TRUE(level->unlockedBadgedID().empty());
  runFrames(15);
  ASSERT_EQ(level->unlockedBadgedID().size(), 1u);
  EXPECT_EQ(level->unlockedBadgedID()[0], "level12_trick");
}

}  // namespace
