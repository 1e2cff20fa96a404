/*
 * Tests the climbing frog: button presses add speed and push it sideways, and the climb brings
 * balls, a clock, birds, stars and a badge trick. The static rules come first, without a level.
 * The other tests call enter(), then set speed, height or positions directly and run a few frames,
 * so that the level's own frame step does the catching, judging and scrolling. Setting the speed
 * does not start the clock; only a press does. Speed decays with each frame, so tests set it again
 * just before the frame that needs it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MiniGameTestSupport.h"
#include "game/minigames/Level04.h"
#include "game/storage/StorageInterface.h"

namespace {

using bsk::Level04;

class Level04Test : public minigametest::MiniGameTest<Level04> {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    writeSound("propeller.caf", 1.0);
    for (const char* s : {"ball.caf", "time-pick.caf", "smile1.caf", "smile2.caf", "smile3.caf"}) writeSound(s, 0.2);
  }
  // The 2 is the largest number of balls that still wins the trick: the tests below win with 2 and
  // lose with 3.
  engine::plist::Value gameData() const override { return minigametest::trickGameData("Level04", "trick-04", 2); }

  void enter(const engine::DeviceProfile& device = engine::DeviceProfile::phone()) {
    start(device);
    level = engine::create<Level04>();
    ASSERT_TRUE(level);
    level->setTag(4);
    // Must come before addChild, so that the level already counts as entered when it joins the
    // scene.
    bsk::StorageInterface::scoreCounterWithLevel("Level04");  // entered before: no help
    scene->addChild(level);
    runFrames(1);
  }

  // The layer holds the balls first and the clock last, so column()[0] is a ball and
  // column().back() the clock. The pointers stay owned by the layer.
  std::vector<engine::Node*> column() const {
    std::vector<engine::Node*> items;
    for (const auto& node : level->layerClock()->children()) items.push_back(node.get());
    return items;
  }
};

TEST(Level04Rules, APressPushesBackInsideFromEitherEdge) {
  struct Case {
    float x, width, margin;
    int button, expected;
  };
  const Case cases[] = {
      {240, 480, 60, -1, -1}, {240, 480, 60, 1, 1},  // inside: the button decides
      {60, 480, 60, -1, 1},   {20, 480, 60, -1, 1},  // at or left of the margin: right
      {420, 480, 60, 1, -1},  {470, 480, 60, 1, -1},  // at or right of width - margin: left
      {50, 100, 60, -1, 1},                           // both hold: the left edge wins
  };
  // In the last case x = 50 satisfies both 50 <= 60 and 50 >= 100 - 60, so the result depends on
  // the left edge being tested first.
  for (const Case& c : cases)
    EXPECT_EQ(Level04::pushDirection(c.x, c.width, c.margin, c.button), c.expected) << c.x << " " << c.button;
}

TEST(Level04Rules, SpeedDecaysAndStaysWithinItsRange) {
  EXPECT_DOUBLE_EQ(Level04::decayedVelocity(0, 1.0f / 60), 0);
  EXPECT_DOUBLE_EQ(Level04::decayedVelocity(400, 0), 350);
  // Speed falls by 200 a second whatever its size: 100 - 200 * 0.25 = 50. It stops at 0 and is
  // capped at 350, even when no time passes.
  EXPECT_NEAR(Level04::decayedVelocity(100, 0.25f), 50, 1e-4);
  double v = 100;
  for (int i = 0; i < 30; ++i) v = Level04::decayedVelocity(v, 1.0f / 60);
  EXPECT_NEAR(v, 0, 1e-3);  // one press is gone in half a second
}

TEST(Level04Rules, StarsFadeInAboveTheNightHeight) {
  EXPECT_EQ(Level04::starOpacity(0), 0);
  EXPECT_EQ(Level04::starOpacity(4000), 0);
  // Halfway between 4000 and 8000: 255 / 2 = 127.5, cut to 127.
  EXPECT_EQ(Level04::starOpacity(6000), 127);
  EXPECT_EQ(Level04::starOpacity(9000), 255);
}

TEST(Level04Rules, DeviceScaledPointDoublesYOnATablet) {
  engine::Director::instance().reset(engine::DeviceProfile::tablet());
  const engine::Vec2 p = bsk::deviceScaledPoint(240, 160);
  // x scales with the window, 240 * 1024 / 480 = 512, but y is simply doubled to 320; scaling by
  // the height 768 / 320 would give 384.
  EXPECT_NEAR(p.x, 512, 1e-3);
  EXPECT_NEAR(p.y, 320, 1e-3);
  engine::Director::instance().reset(engine::DeviceProfile::phone());
  EXPECT_EQ(bsk::deviceScaledPoint(240, 160), (engine::Vec2{240, 160}));
  // The director is shared by all tests, so the default device is put back.
  engine::Director::instance().reset();
}

TEST_F(Level04Test, WithoutAPressNothingMovesAndTheClockStands) {
  enter();
  const engine::Vec2 ground = level->background5()->position();
  const float firstBall = column()[0]->position().y;
  runFrames(60);
  EXPECT_EQ(level->background5()->position(), ground);
  EXPECT_EQ(column()[0]->position().y, firstBall);
  EXPECT_EQ(level->timer(), 20000);
  EXPECT_DOUBLE_EQ(level->velocity(), 0);
}

TEST_F(Level04Test, PressesAddSpeedUpToTheCapAndStartTheClock) {
  enter();
  level->onButton2(nullptr);
  EXPECT_TRUE(level->startFlag());
  EXPECT_DOUBLE_EQ(level->velocity(), 100);
  // One press lasts 30 frames, 100 / 200 s; the extra frame covers rounding.
  runFrames(31);
  EXPECT_NEAR(level->velocity(), 0, 1e-3);
  EXPECT_LT(level->timer(), 20000);
  for (int i = 0; i < 4; ++i) level->onButton1(nullptr);
  runFrames(1);
  EXPECT_DOUBLE_EQ(level->velocity(), 350);  // 400 decayed, then capped
  EXPECT_GT(level->distance(), 0);
}

TEST_F(Level04Test, PressesPushTheFrogSidewaysAndAddUp) {
  enter();
  const float x = level->frogNode()->position().x;
  level->onButton1(nullptr);  // left
  level->onButton1(nullptr);
  runFrames(40);
  // Each press moves the frog 60 points. The second press comes before the first move has run, and
  // both count in full instead of the later one replacing the earlier.
  EXPECT_NEAR(level->frogNode()->position().x, x - 120, 0.5);
  level->onButton2(nullptr);
  runFrames(40);
  EXPECT_NEAR(level->frogNode()->position().x, x - 60, 0.5);
}

TEST_F(Level04Test, ABallCaughtScoresOnceAndFallsHiddenUntilItReEnters) {
  enter();
  engine::Node* ball = column()[0];
  ball->setPosition(level->frogNode()->position() + engine::Vec2{0, 42});
  level->setVelocity(300);
  runFrames(1);
  EXPECT_FALSE(ball->isVisible());
  EXPECT_EQ(level->score(), 1);
  runFrames(3);
  // The caught ball is hidden but goes on falling with the column; being hidden keeps it from
  // scoring again.
  EXPECT_EQ(level->score(), 1);
  ball->setPosition(ball->position().x, -29);  // about to leave the bottom
  level->setVelocity(300);
  runFrames(1);
  EXPECT_TRUE(ball->isVisible());
  // Above the phone's 320 point window: the ball came back at the top and is visible and catchable
  // again.
  EXPECT_GT(ball->position().y, 320);
}

TEST_F(Level04Test, TheClockAddsFourSecondsAndASmile) {
  enter();
  engine::Node* clock = level->layerClock()->getChildByTag(Level04::kClockTag);
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock, column().back());
  clock->setPosition(level->frogNode()->position());
  level->setVelocity(10);
  runFrames(1);
  EXPECT_FALSE(clock->isVisible());
  EXPECT_EQ(level->score(), 0);
  // 20000 plus 4000 ms. The speed was set without a press, so no time has been taken off.
  EXPECT_NEAR(level->timer(), 24000, 1);  // the clock was not started
  EXPECT_TRUE(level->frogSmile()->isVisible());
  runFrames(63);  // 1 s of action time
  EXPECT_FALSE(level->frogSmile()->isVisible());
}

// Climbs past the trick height with `score` balls caught; whether the badge was won.
bool judgeTrick(Level04& level, int score, const std::function<void(int)>& frames) {
  // Non-null properties mean that the badge is still to be won; winning it makes them null, which
  // is how the result is read below.
  EXPECT_NE(level.notAvailableTrickBadgeProperties(), nullptr);
  level.setScore(score);
  level.setDistance(6999);
  // The speed is 0 here, so the height stays at 6999, one short of the mark, and the trick must
  // stay open.
  frames(1);
  EXPECT_TRUE(level.achievementFlag());
  level.setVelocity(350);
  frames(1);
  EXPECT_GE(level.distance(), 7000);
  // Cleared by the judging itself, whether the badge was won or lost.
  EXPECT_FALSE(level.achievementFlag());
  const bool won = level.notAvailableTrickBadgeProperties() == nullptr;
  // Judged once: a lower score higher up changes nothing.
  level.setScore(0);
  level.setDistance(8000);
  frames(1);
  EXPECT_EQ(level.notAvailableTrickBadgeProperties() == nullptr, won);
  return won;
}

TEST_F(Level04Test, TheTrickIsWonWithFewEnoughBallsAtTheHeight) {
  enter();
  EXPECT_TRUE(judgeTrick(*level, 2, [this](int n) { runFrames(n); }));
}

TEST_F(Level04Test, TheTrickIsLostWithMoreBallsAndNotJudgedAgain) {
  enter();
  EXPECT_FALSE(judgeTrick(*level, 3, [this](int n) { runFrames(n); }));
}

TEST_F(Level04Test, BirdsFlyAboveTheirHeight) {
  enter();
  const float x = level->bird1()->position().x;
  // Only the height is set and the speed stays 0, so the birds are set off by the height reached,
  // not by climbing.
  level->setDistance(2701);
  runFrames(31);
  EXPECT_TRUE(level->birdsFlag());
  EXPECT_NEAR(level->bird1()->position().x, x + 100, 4);
}

TEST_F(Level04Test, ThePropellerStartsLatePausesAndGoesOnWhereItWasHeld) {
  enter();
  EXPECT_EQ(count("propeller.caf"), 0);
  runFrames(20);
  EXPECT_EQ(count("propeller.caf"), 1);
  level->resumed(nullptr);  // still playing: no restart
  EXPECT_EQ(count("propeller.caf"), 1);
  const engine::SoundId playing = level->propellerEffect()->soundId();
  level->paused(nullptr);
  EXPECT_FALSE(level->propellerEffect()->isPlaying());
  EXPECT_TRUE(level->propellerEffect()->isPaused());
  // 1.5 s, longer than the 1.0 s sound file, so a propeller that ran on unheard would have passed
  // its end.
  runFrames(90);  // a long pause
  level->resumed(nullptr);
  EXPECT_TRUE(level->propellerEffect()->isPlaying());
  EXPECT_EQ(level->propellerEffect()->soundId(), playing);
  EXPECT_EQ(count("propeller.caf"), 1) << "not started again from its beginning";
  // Exactly one, so the earlier resumed() during play sent no resume call either.
  ASSERT_EQ(audio->calls(engine::AudioCallKind::ResumeEffect).size(), 1u);
  EXPECT_TRUE(audio->calls(engine::AudioCallKind::ResumeEffect)[0].loaded);
}

TEST_F(Level04Test, TheNightStarsLieOverTheSkyStrips) {
  for (const engine::DeviceProfile& device :
       {engine::DeviceProfile::phone(), engine::DeviceProfile::phoneTall(), engine::DeviceProfile::tablet()}) {
    SCOPED_TRACE(device.name);
    enter(device);
    const auto& sky = level->background1()->children();
    ASSERT_EQ(sky.size(), 5u);
    // Children are drawn in order, so being last puts the stars on top of the strips.
    EXPECT_EQ(sky.back().get(), level->stars()) << "drawn after the four strips";
    EXPECT_EQ(level->stars()->childrenCount(), 6u);
  }
}

TEST_F(Level04Test, TimeUpStopsTheFrameStepAndThePropeller) {
  enter();
  runFrames(20);
  level->onButton2(nullptr);
  // 10 ms is less than one frame of about 16.7 ms, so the started clock runs out at once.
  level->setTimer(10);
  runFrames(2);
  EXPECT_TRUE(level->stopFlag());
  EXPECT_FALSE(level->propellerEffect()->isPlaying());
  const double d = level->distance();
  runFrames(5);
  // The press's speed would last 30 frames, so the height would still grow if the frame step were
  // running.
  EXPECT_EQ(level->distance(), d);
}

}  // namespace
