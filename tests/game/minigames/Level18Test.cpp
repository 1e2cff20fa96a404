#include <gtest/gtest.h>

#include <map>
#include <string>

#include "MiniGameTestSupport.h"
#include "game/text/LanguageManager.h"
#include "engine/platform/NotificationCenter.h"
#include "game/minigames/Level18.h"
#include "game/results/ScoreScreenSumo.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LocalizedLabel.h"

namespace {

using bsk::Level18;
using Stroke = Level18::Stroke;

// On the phone the pump bodies (44 x 70) stand at y 16: a handle travels from 16 down to
// 16 - 42 = -26.
constexpr float kTop = 16, kBottom = -26;

class Level18Test : public minigametest::MiniGameTest<Level18> {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    for (const char* s : {"level13-pump-in.caf", "level13-pump-out.caf", "timer-stop.caf", "claps5.caf"})
      writeSound(s, 0.2);
  }

  void enter(const engine::DeviceProfile& device = engine::DeviceProfile::phone()) {
    start(device);
    addFrame("red_sumo_frog.png", 80, 80);
    addFrame("blue_sumo_frog.png", 80, 80);
    addFrame("red_bubble.png", 100, 140);
    addFrame("blue_bubble.png", 100, 140);
    addFrame("pump_bottom.png", 44, 70);
    addFrame("pump_top.png", 50, 150);
    addFrame("boom.png", 100, 100);
    addFrame("sumo-red.png", 110, 120);
    addFrame("sumo-blue.png", 110, 120);
    for (int i = 1; i <= 5; ++i) addFrame("cloud_0" + std::to_string(i) + ".png", 90, 40);
    for (int i = 1; i <= 3; ++i) addFrame("red-eyes000" + std::to_string(i) + ".png", 110, 120);
    level = engine::create<Level18>();
    ASSERT_TRUE(level);
    level->setTag(18);
    bsk::StorageInterface::scoreCounterWithLevel("Level18");  // entered before: no help
    scene->addChild(level);
    runFrames(1);
  }
  void play() {
    enter();
    runFrames(4 * 60);
    ASSERT_FALSE(level->leftFinish());
  }

  // Fingers in scene points.
  void press(int64_t id, engine::Vec2 p) {
    fingers[id] = p;
    director.touchDispatcher().touchesBegan({{id, director.convertToUI(p)}});
  }
  void move(int64_t id, float dy, float dx = 0) {
    fingers[id] = {fingers[id].x + dx, fingers[id].y + dy};
    director.touchDispatcher().touchesMoved({{id, director.convertToUI(fingers[id])}});
  }
  void lift(int64_t id) {
    director.touchDispatcher().touchesEnded({{id, director.convertToUI(fingers[id])}});
    fingers.erase(id);
  }
  // One full stroke from the top: down inside the travel, down past the bottom (counts), up
  // past the top.
  void stroke(int64_t id) {
    move(id, -20);
    move(id, -30);
    move(id, 60);
  }
  float leftY() const { return level->leftPump()->position().y; }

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

  std::map<int64_t, engine::Vec2> fingers;
};

TEST(Level18Rules, AHandleMovesInsideItsTravelAndCountsOnlyADownStrokePastTheBottom) {
  struct Case {
    float y;
    bool onTop;
    float dy;
    float y2;
    bool onTop2;
    Stroke stroke;
  };
  const Case cases[] = {
      {10, false, -5, 5, true, Stroke::None},        // down inside: ready to count
      {0, true, 5, 5, false, Stroke::None},          // up inside: not ready
      {16, true, 0, 16, false, Stroke::None},        // no move inside: not ready
      {10, false, 10, kTop, true, Stroke::Out},      // up past the top: snaps, pump-out
      {10, true, 10, 10, true, Stroke::None},        // again with the flag set: stays
      {-20, true, -10, kBottom, false, Stroke::In},  // down past the bottom when ready
      {-20, false, -10, -20, false, Stroke::None},   // ... after an upward move: stays
      {kTop, true, -50, kBottom, false, Stroke::In},
  };
  for (const Case& c : cases) {
    const Level18::PumpMove m = Level18::pumpMove(c.y, c.onTop, c.dy, kTop, kBottom);
    EXPECT_EQ(m.y, c.y2) << c.y << " " << c.dy;
    EXPECT_EQ(m.onTop, c.onTop2) << c.y << " " << c.dy;
    EXPECT_EQ(m.stroke, c.stroke) << c.y << " " << c.dy;
  }
}

TEST(Level18Rules, ThirtyStrokesLeaveTheBalloonShortAndTheThirtyFirstFillsIt) {
  float scale = Level18::kStartBalloonScale;
  for (int i = 0; i < 30; ++i) scale = Level18::grownScale(scale);
  EXPECT_LT(scale, 1.0f);
  EXPECT_GE(Level18::grownScale(scale), 1.0f);
}

TEST_F(Level18Test, TheGoTextShowsAsTranslatedEvenWithPercentSigns) {
  bsk::LanguageManager::sharedManager()->selectLanguage(
      "en", engine::plist::Dictionary{{"en", engine::plist::Dictionary{{"countdown go", "GO %d%%"}}}});
  enter();
  runFrames(3 * 60 + 5);
  EXPECT_EQ(level->countDownLabel()->string(), "GO %d%%");
}

TEST_F(Level18Test, TheCountDownBlocksBothPumpsAndTheClockStaysHidden) {
  enter();
  EXPECT_FALSE(level->timerBox()->isVisible());
  EXPECT_FALSE(level->timerLabelBase()->isVisible());
  EXPECT_EQ(level->countDownLabel()->string(), "3");
  press(1, {100, 160});
  EXPECT_FALSE(level->leftPump()->isTouched());
  lift(1);
  runFrames(4 * 60);
  EXPECT_EQ(level->lockedLayer()->parent(), nullptr);
  EXPECT_FALSE(level->leftFinish());
  EXPECT_FALSE(level->rightFinish());
  EXPECT_FALSE(level->startFlag());
  EXPECT_EQ(level->timer(), 20000);
  press(1, {100, 300});  // anywhere in the half grabs
  EXPECT_TRUE(level->leftPump()->isTouched());
  EXPECT_FALSE(level->rightPump()->isTouched());
}

TEST_F(Level18Test, AStrokeGrowsTheBalloonWithItsSounds) {
  play();
  press(1, {100, 160});
  EXPECT_EQ(leftY(), kTop);
  move(1, -20);
  EXPECT_EQ(leftY(), kTop - 20);
  move(1, -30);
  EXPECT_EQ(leftY(), kBottom);
  EXPECT_EQ(count("level13-pump-in.caf"), 1);
  EXPECT_FLOAT_EQ(level->redSumo()->balloonScale(), 0.42f);
  move(1, 60);
  EXPECT_EQ(leftY(), kTop);
  EXPECT_EQ(count("level13-pump-out.caf"), 1);
  move(1, 10);  // up again with the flag set: nothing
  EXPECT_EQ(count("level13-pump-out.caf"), 1);
  runFrames(7);
  EXPECT_FLOAT_EQ(level->redSumo()->balloonSprite()->scale(), 0.42f);
  EXPECT_FLOAT_EQ(level->blueSumo()->balloonScale(), 0.4f);

  // Small moves up and down inside, the last one down, then past the bottom: a stroke.
  move(1, -40);  // from above the top: inside, down
  move(1, 10);
  move(1, -5);
  move(1, -40);
  EXPECT_FLOAT_EQ(level->redSumo()->balloonScale(), 0.44f);
  // Up inside, then down past the bottom at once: no stroke, the handle stays.
  move(1, 10);
  const float y = leftY();
  move(1, -60);
  EXPECT_EQ(leftY(), y);
  EXPECT_FLOAT_EQ(level->redSumo()->balloonScale(), 0.44f);
}

TEST_F(Level18Test, TwoFingersPumpTheirOwnHandlesAndAThirdIsIgnored) {
  play();
  press(1, {100, 160});
  press(2, {400, 160});
  press(3, {150, 100});  // the left handle is held already
  EXPECT_TRUE(level->rightPump()->isTouched());
  stroke(1);
  stroke(2);
  stroke(3);
  EXPECT_FLOAT_EQ(level->redSumo()->balloonScale(), 0.42f);
  EXPECT_FLOAT_EQ(level->blueSumo()->balloonScale(), 0.42f);
  // A finger crossing into the other half keeps its own handle.
  move(1, 0, 250);
  stroke(1);
  EXPECT_FLOAT_EQ(level->redSumo()->balloonScale(), 0.44f);
  EXPECT_FLOAT_EQ(level->blueSumo()->balloonScale(), 0.42f);
  lift(1);
  EXPECT_FALSE(level->leftPump()->isTouched());
  EXPECT_TRUE(level->rightPump()->isTouched());
  lift(3);
  EXPECT_TRUE(level->rightPump()->isTouched());
}

TEST_F(Level18Test, TheFirstFullBalloonFliesAndWinsWhateverTheOtherDoesLater) {
  play();
  press(1, {100, 160});
  press(2, {400, 160});
  for (int i = 0; i < 30; ++i) stroke(1);
  runFrames(7);
  move(1, -5);
  EXPECT_FALSE(level->leftFinish());  // 30 strokes: not full
  move(1, 5);
  stroke(1);
  move(1, -5);  // the growth has not reached 1.0 yet
  EXPECT_FALSE(level->leftFinish());
  runFrames(7);
  move(2, -5);  // any move of the event notices it, the other player's too
  EXPECT_TRUE(level->leftFinish());
  EXPECT_FALSE(level->leftPump()->isTouched());
  EXPECT_EQ(level->redSumo()->balloonSprite()->scale(), 1.0f);
  EXPECT_EQ(count("timer-stop.caf"), 1);
  press(4, {50, 50});  // the red side can no longer grab
  EXPECT_FALSE(level->leftPump()->isTouched());

  move(2, 5);
  for (int i = 0; i < 31; ++i) stroke(2);
  runFrames(7);
  move(2, -5);
  EXPECT_TRUE(level->rightFinish());
  EXPECT_EQ(count("timer-stop.caf"), 1);  // only for the first full balloon

  runFrames(static_cast<int>(5.5 * 60) + 40);  // the flight, the wait and the fade
  bsk::ScoreScreenSumo* screen = resultScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->levelTag(), 18);
  EXPECT_TRUE(hasText(*screen, "red won"));
  EXPECT_FALSE(screen->drawPicture());
  ASSERT_TRUE(screen->winPicture());
  ASSERT_TRUE(screen->winPicture()->displayFrame());
  EXPECT_EQ(screen->winPicture()->contentSize().width, 110);  // the result's "sumo-red.png"
  EXPECT_EQ(count("claps5.caf"), 1);  // the second flight's end made no second result screen
}

TEST_F(Level18Test, AFullBalloonLetGoIsNoticedOnlyWhenItsHandleIsHeldAndMovedAgain) {
  play();
  press(1, {100, 160});
  for (int i = 0; i < 31; ++i) stroke(1);
  lift(1);
  runFrames(7);
  press(2, {400, 160});
  move(2, -5);
  EXPECT_FALSE(level->leftFinish());
  press(1, {100, 160});
  EXPECT_FALSE(level->leftFinish());
  move(1, -5);
  EXPECT_TRUE(level->leftFinish());
}

TEST_F(Level18Test, APauseACancelOrAScreenTurnLetsBothHandlesGo) {
  play();
  const auto grabBoth = [&] {
    press(1, {100, 160});
    press(2, {400, 160});
    ASSERT_TRUE(level->leftPump()->isTouched() && level->rightPump()->isTouched());
  };
  grabBoth();
  level->resumed(nullptr);
  EXPECT_FALSE(level->leftPump()->isTouched());
  EXPECT_FALSE(level->rightPump()->isTouched());
  lift(1), lift(2);

  grabBoth();
  engine::NotificationCenter::main().post(bsk::kStatusBarOrientationWillChangeNotification);
  EXPECT_FALSE(level->leftPump()->isTouched());
  EXPECT_FALSE(level->rightPump()->isTouched());
  lift(1), lift(2);

  grabBoth();
  director.touchDispatcher().touchesCancelled({{1, director.convertToUI(fingers[1])}});
  EXPECT_FALSE(level->leftPump()->isTouched());
  EXPECT_FALSE(level->rightPump()->isTouched());
}

TEST_F(Level18Test, OnATallPhoneTheSceneKeepsAMiddle480PointWideLayout) {
  enter(engine::DeviceProfile::phoneTall());
  EXPECT_EQ(level->contentNode()->contentSize(), (engine::Size{480, 320}));
  EXPECT_EQ(level->contentNode()->convertToWorldSpace({0, 0}), (engine::Vec2{44, 0}));
  EXPECT_NEAR(level->leftPumpBase()->position().x, 48, 1e-3);
}

}  // namespace
