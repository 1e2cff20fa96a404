#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiniGameTestSupport.h"
#include "game/minigames/Level10.h"
#include "game/results/ScoreScreenSumo.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LanguageManager.h"
#include "game/text/LocalizedLabel.h"

namespace {

using bsk::Level10;
using Outcome = Level10::Outcome;

// Frogs 60 x 66 points: their circles (radius 0.4 x 60) touch when the centres are closer
// than 48 points. On the phone the centres start at 120 and 360.
constexpr float kFrogWidth = 60, kFrogHeight = 66;

class Level10Test : public minigametest::MiniGameTest<Level10> {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    for (int i = 1; i <= 4; ++i) writeSound("sumo_" + std::to_string(i) + ".caf", 0.1);
    for (const char* s : {"timer-stop.caf", "claps1.caf", "claps5.caf"}) writeSound(s, 0.3);
  }

  void enter(const engine::DeviceProfile& device = engine::DeviceProfile::phone(), int eyeFrames = 3) {
    start(device);
    addFrame("sumo-red.png", kFrogWidth, kFrogHeight);
    addFrame("sumo-blue.png", kFrogWidth, kFrogHeight);
    for (int i = 1; i <= eyeFrames; ++i) addFrame("red-eyes000" + std::to_string(i) + ".png", 30, 12);
    level = engine::create<Level10>();
    ASSERT_TRUE(level);
    level->setTag(10);
    bsk::StorageInterface::scoreCounterWithLevel("Level10");  // entered before: no help
    scene->addChild(level);
    runFrames(1);
  }
  // Through the count-down: "3", "2", "1", go, and the go text's 0.6 s fade.
  void play() {
    enter();
    runFrames(4 * 60);
    ASSERT_TRUE(level->startFlag());
  }

  engine::Vec2 centreOf(const engine::Sprite* frog) const {
    return frog->convertToWorldSpace({frog->contentSize().width / 2, frog->contentSize().height / 2});
  }
  float redCentre() const { return level->redSumo()->positionAtCenter().x; }
  float blueCentre() const { return level->blueSumo()->positionAtCenter().x; }

  // One touch event holding every point (two fingers at once), lifted at once; then the
  // steps run out.
  void tap(const std::vector<engine::Vec2>& points) {
    std::vector<std::pair<int64_t, engine::Vec2>> down, up;
    int64_t id = 1;
    for (engine::Vec2 p : points) {
      down.push_back({id, director.convertToUI(p)});
      up.push_back({id++, director.convertToUI(p)});
    }
    director.touchDispatcher().touchesBegan(down);
    director.touchDispatcher().touchesEnded(up);
    runFrames(13);  // the 0.1 s step and the 0.2 s squash
  }
  void tapRed() { tap({centreOf(level->redSumo())}); }
  void tapBlue() { tap({centreOf(level->blueSumo())}); }
  // Red walks up to blue.
  void closeIn() {
    while (!level->redSumo()->collisionWithSprite(*level->blueSumo())) tapRed();
  }
  int pushSounds() const {
    int n = 0;
    for (int i = 1; i <= 4; ++i) n += count("sumo_" + std::to_string(i) + ".caf");
    return n;
  }

  bsk::ScoreScreenSumo* resultScreen() const {
    engine::Scene* running = director.runningScene();
    if (!running) return nullptr;
    for (const auto& child : running->children())
      if (auto* screen = dynamic_cast<bsk::ScoreScreenSumo*>(child.get())) return screen;
    return nullptr;
  }
  static bool hasText(const engine::Node& node, const std::string& part) {
    if (auto* label = dynamic_cast<const bsk::LocalizedLabel*>(&node); label && label->string().find(part) != std::string::npos)
      return true;
    for (const auto& child : node.children())
      if (hasText(*child, part)) return true;
    return false;
  }
};

TEST(Level10Rules, TheFrogNearerTheMiddleWinsAndOnlyAnExactTieDraws) {
  struct Case {
    float redX, blueX;
    Outcome expected;
  };
  const Case cases[] = {
      {90, 390, Outcome::Draw},     // the start: symmetric
      {100, 380, Outcome::Draw},    // equal steps both ways keep the symmetry
      {100, 390, Outcome::RedWon},  // red nearer the middle
      {90, 380, Outcome::BlueWon},
      {20, 300, Outcome::BlueWon},  // red pushed out
      {180, 460, Outcome::RedWon},  // blue pushed out
  };
  for (const Case& c : cases) EXPECT_EQ(Level10::outcome(480, c.redX, c.blueX), c.expected) << c.redX << " " << c.blueX;
}

TEST(Level10Rules, EachFrogFallsOnlyPastTheLineNearItsOwnEdge) {
  // Lines at 48 and 432 on a 480-point screen; the slack is 0.05 of a 60-point frog (3).
  EXPECT_FALSE(Level10::redOverLine(51, 60, 480));
  EXPECT_TRUE(Level10::redOverLine(50.9f, 60, 480));
  EXPECT_FALSE(Level10::redOverLine(470, 60, 480));  // the far edge is not red's line
  EXPECT_FALSE(Level10::blueOverLine(429, 60, 480));
  EXPECT_TRUE(Level10::blueOverLine(429.1f, 60, 480));
  EXPECT_FALSE(Level10::blueOverLine(10, 60, 480));
  EXPECT_EQ(Level10::stepSize(false), 10);
  EXPECT_EQ(Level10::stepSize(true), 20);
}

TEST_F(Level10Test, CountsDownThenStartsTheClockAndIgnoresTapsUntilThen) {
  enter();
  ASSERT_NE(level->countDownLabel(), nullptr);
  EXPECT_EQ(level->countDownLabel()->string(), "3");
  EXPECT_EQ(level->timer(), 10000);
  const float red = redCentre();
  tapRed();  // during the count-down
  EXPECT_EQ(redCentre(), red);
  EXPECT_EQ(pushSounds(), 0);
  runFrames(60 - 13 + 3);  // the 1 s timer's clock starts a frame after entry
  EXPECT_EQ(level->countDownLabel()->string(), "2");
  runFrames(60);
  EXPECT_EQ(level->countDownLabel()->string(), "1");
  runFrames(60);
  EXPECT_EQ(level->countDown(), 0);
  EXPECT_NE(level->countDownLabel()->string(), "1");  // the go text
  EXPECT_FALSE(level->startFlag());
  EXPECT_NE(level->lockedLayer()->parent(), nullptr);
  runFrames(40);  // the go text's fade ends
  EXPECT_TRUE(level->startFlag());
  EXPECT_EQ(level->lockedLayer()->parent(), nullptr);
  runFrames(60);
  EXPECT_LT(level->timer(), 10000);
  EXPECT_EQ(level->countDown(), 0);  // unscheduled: it stays at the go state
}

TEST_F(Level10Test, TheGoTextShowsAsTranslatedEvenWithPercentSigns) {
  for (const char* go : {"Go!", "GO %d%%", "%i %@ 100%"}) {
    SCOPED_TRACE(go);
    bsk::LanguageManager::sharedManager()->selectLanguage(
        "en", engine::plist::Dictionary{{"en", engine::plist::Dictionary{{"countdown go", go}}}});
    enter();
    runFrames(3 * 60 + 5);
    ASSERT_EQ(level->countDown(), 0);
    EXPECT_EQ(level->countDownLabel()->string(), go);
    level.reset();
  }
}

TEST_F(Level10Test, WithoutEyeFramesTheFrogsGetNoEyeSprites) {
  enter(engine::DeviceProfile::phone(), 0);
  EXPECT_EQ(level->redSumoEye(), nullptr);
  EXPECT_EQ(level->blueSumoEye(), nullptr);
  EXPECT_TRUE(level->redSumo()->children().empty());
  EXPECT_TRUE(level->blueSumo()->children().empty());
  runFrames(4 * 60);  // the count-down and play go on without them
  EXPECT_TRUE(level->startFlag());
}

TEST_F(Level10Test, FrogsApartStepTowardsEachOtherAlone) {
  play();
  const float red = redCentre(), blue = blueCentre();
  tapRed();
  EXPECT_NEAR(redCentre(), red + 10, 1e-3);
  EXPECT_EQ(blueCentre(), blue);
  EXPECT_EQ(pushSounds(), 1);
  tapBlue();
  EXPECT_NEAR(blueCentre(), blue - 10, 1e-3);
  EXPECT_NEAR(redCentre(), red + 10, 1e-3);
  tap({centreOf(level->redSumo()), centreOf(level->blueSumo())});  // both fingers at once
  EXPECT_NEAR(redCentre(), red + 20, 1e-3);
  EXPECT_NEAR(blueCentre(), blue - 20, 1e-3);
  EXPECT_EQ(pushSounds(), 4);
}

TEST_F(Level10Test, FrogsInContactShoveEachOtherOrHoldWhenBothPush) {
  play();
  closeIn();
  float red = redCentre(), blue = blueCentre();
  tapRed();
  EXPECT_NEAR(redCentre(), red + 10, 1e-3);
  EXPECT_NEAR(blueCentre(), blue + 10, 1e-3);
  red = redCentre(), blue = blueCentre();
  tapBlue();
  EXPECT_NEAR(redCentre(), red - 10, 1e-3);
  EXPECT_NEAR(blueCentre(), blue - 10, 1e-3);

  const int sounds = pushSounds();
  red = redCentre(), blue = blueCentre();
  tap({centreOf(level->redSumo()), centreOf(level->blueSumo())});
  EXPECT_NEAR(redCentre(), red, 1e-3);
  EXPECT_NEAR(blueCentre(), blue, 1e-3);
  EXPECT_EQ(pushSounds(), sounds + 2);

  // The frogs overlap: one finger in the overlap marks both, so neither moves either.
  const engine::Vec2 between{(level->redSumo()->position().x + kFrogWidth + level->blueSumo()->position().x -
                              kFrogWidth) / 2,
                             centreOf(level->redSumo()).y};
  tap({between});
  EXPECT_NEAR(redCentre(), red, 1e-3);
  EXPECT_NEAR(blueCentre(), blue, 1e-3);
  EXPECT_EQ(pushSounds(), sounds + 4);
  EXPECT_FALSE(level->redSumo()->isLocked());
  EXPECT_FALSE(level->blueSumo()->isLocked());
}

TEST_F(Level10Test, AFrogShovedOverItsLineFallsAtTheNextEventAndTheOtherWins) {
  play();
  closeIn();
  const float width = level->ws().width;
  while (!Level10::blueOverLine(blueCentre(), kFrogWidth, width)) tapRed();
  EXPECT_FALSE(level->levelComplited());  // the event that shoved it over does not judge it
  const double clock = level->timer();
  tap({{5, 300}});  // hits no frog
  EXPECT_TRUE(level->levelComplited());
  EXPECT_EQ(count("timer-stop.caf"), 1);
  runFrames(30);
  EXPECT_EQ(level->timer(), clock);  // the clock stopped at the fall
  EXPECT_NEAR(level->blueSumo()->rotation(), 20, 1e-3);
  EXPECT_LT(level->blueSumo()->position().y, 0);

  const float red = redCentre();
  tapRed();  // ignored after the fall
  EXPECT_EQ(redCentre(), red);

  runFrames(60);  // the result 1.1 s after the fall, faded in 0.5 s
  bsk::ScoreScreenSumo* screen = resultScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->levelTag(), 10);
  EXPECT_TRUE(hasText(*screen, "red won"));
  ASSERT_TRUE(screen->winPicture());
  EXPECT_EQ(screen->winPicture()->displayFrame(), level->redSumo()->displayFrame());
  EXPECT_FALSE(screen->drawPicture());
}

TEST_F(Level10Test, NobodyTouchingUntilTimeUpIsADrawShowingBothFrogs) {
  play();
  runFrames(10 * 60 + 90);  // the 10 s clock, the 1.3 s time-up and the fade
  bsk::ScoreScreenSumo* screen = resultScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(hasText(*screen, "draw"));
  ASSERT_TRUE(screen->drawPicture());
  EXPECT_EQ(screen->drawPicture()->displayFrame(), level->blueSumo()->displayFrame());
  EXPECT_EQ(count("claps1.caf"), 1);
}

TEST_F(Level10Test, AtTimeUpTheFrogNearerTheMiddleWins) {
  play();
  tapBlue();
  tapBlue();
  runFrames(10 * 60 + 90);
  bsk::ScoreScreenSumo* screen = resultScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(hasText(*screen, "blue won"));
  EXPECT_EQ(screen->winPicture()->displayFrame(), level->blueSumo()->displayFrame());
}

TEST_F(Level10Test, ATabletStepsTwentyPoints) {
  enter(engine::DeviceProfile::tablet());
  runFrames(4 * 60);
  const float red = redCentre();
  tapRed();
  EXPECT_NEAR(redCentre(), red + 20, 1e-3);
  EXPECT_NEAR(level->redSumo()->position().y, 0.09f * level->ws().height, 1e-3);
}

}  // namespace
