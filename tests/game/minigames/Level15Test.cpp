/*
 * Checks a game of two jumping frogs: first two plain rules, the catch box and the speed factor,
 * then the running level stepped frame by frame. The fixture's enter creates the level, adds it to
 * the scene and runs one frame, so positions read afterwards already include one frame of
 * scrolling. The jump tests put a coin ahead of a frog, press that frog's button and run twenty
 * frames, which covers a whole jump. The other tests follow the scrolling and the recycling of
 * coins and scenery.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MiniGameTestSupport.h"
#include "engine/actions/ColorActions.h"
#include "game/minigames/Level15.h"
#include "game/storage/StorageInterface.h"

namespace {

using bsk::Coin;
using bsk::Level15;

// Phone: the frogs stand at y 160, the coins fly at 260, a jump peaks 100 higher after 0.15 s.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 300 * kFrame;  // coins' move a frame at the starting speed

class Level15Test : public minigametest::MiniGameTest<Level15> {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    for (const char* s : {"ball.caf", "time-pick.caf"}) writeSound(s, 0.1);
  }

  void enter(const engine::DeviceProfile& device = engine::DeviceProfile::phone()) {
    start(device);
    // The sizes matter as well as the names: the last test relies on mid_item_01.png being 56 wide
    // to know when an item has left the screen.
    addFrame("color-orange0001.png", 56, 56);
    addFrame("color-green0001.png", 56, 56);
    addFrame("coin0001.png", 26, 26);
    addFrame("doroga.png", 510, 60);
    addFrame("level_15_background.png", 510, 160);
    addFrame("mid_item_01.png", 56, 110);
    addFrame("bottom_item_01.png", 60, 30);
    for (const char* b : {"button1.png", "button2.png"}) addFrame(b, 80, 56);
    level = engine::create<Level15>();
    ASSERT_TRUE(level);
    level->setTag(15);
    bsk::StorageInterface::scoreCounterWithLevel("Level15");  // entered before: no help
    scene->addChild(level);
    runFrames(1);
  }

  // Puts coin 0 where a jump of `frog` started now meets it at its peak, of the given type.
  Coin* coinForJumpOf(engine::Sprite& frog, int type) {
    Coin* coin = level->coinList()[0];
    coin->setTypeAndTint(type);
    // A catch leaves the coin disabled and at scale 0, so a test that uses coin 0 again needs both
    // put back.
    coin->setEnable(true);
    coin->setScale(1);
    // Nine frames at 5 points bring the coin 45 points left, onto the frog's x, as the frog nears
    // 160 + 100 = 260.
    coin->setPosition(frog.position().x + 9 * kStep, 260);
    return coin;
  }
};

TEST(Level15Rules, TheCatchBoxIsFifteenPointsAroundTheFrogAgainstTheCoinsBox) {
  engine::Ptr<Coin> coin = Coin::coinWithSpriteFrameName("none");
  coin->setWidth(21);  // half 10 in whole numbers
  coin->setHeight(20);
  struct Case {
    float x, y;
    bool expected;
  };
  const engine::Vec2 frog{100, 100};
  const Case cases[] = {
      {100, 100, true},  {125, 100, true},   // the frog's right reach exactly on the coin's left edge
      {125.5f, 100, false}, {75, 100, true}, {74.5f, 100, false},
      {100, 125, true},  {100, 125.5f, false}, {100, 75, true}, {100, 74.5f, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Level15::catches(frog, c.x, c.y, *coin), c.expected) << c.x << " " << c.y;
  // A disabled coin is not caught even at dead centre, which is what keeps one coin from scoring
  // twice.
  coin->setEnable(false);
  EXPECT_FALSE(Level15::catches(frog, 100, 100, *coin));
}

// A catch adds 0.007: 114 of them give 1.798, and the 115th would give 1.805 but is held at 1.8.
TEST(Level15Rules, TheSpeedFactorTopsOutAtTheHundredAndFifteenthCatch) {
  float vk = 1.0f;
  for (int i = 0; i < 114; ++i) vk = Level15::raisedSpeedFactor(vk);
  EXPECT_LT(vk, 1.8f);
  vk = Level15::raisedSpeedFactor(vk);
  EXPECT_FLOAT_EQ(vk, 1.8f);
  EXPECT_FLOAT_EQ(Level15::raisedSpeedFactor(vk), 1.8f);
}

// At 5 points a frame, ten frames move the road by 50, the hills by 15 and the coins by 50, while
// the timer keeps its full 20000.
TEST_F(Level15Test, TheWorldScrollsBeforeTheClockStarts) {
  enter();
  const float road = level->road()->textureRect().origin.x;
  const float hills = level->background1()->textureRect().origin.x;
  const float coin = level->coinList()[0]->position().x;
  runFrames(10);
  EXPECT_NEAR(level->road()->textureRect().origin.x - road, 10 * kStep, 1e-3);
  EXPECT_NEAR(level->background1()->textureRect().origin.x - hills, 0.3 * 10 * kStep, 1e-3);
  EXPECT_NEAR(level->coinList()[0]->position().x, coin - 10 * kStep, 1e-3);
  EXPECT_EQ(level->timer(), 20000);
  EXPECT_FALSE(level->startFlag());
}

TEST_F(Level15Test, OneFrogAtATimeJumpsAndTheFirstJumpStartsTheClock) {
  enter();
  const float ground = level->frogOrange()->position().y;
  level->onButton1(nullptr);
  EXPECT_TRUE(level->startFlag());
  EXPECT_FALSE(level->keyEnable());
  runFrames(9);
  // Both presses must be ignored. A restarted orange jump would be near the ground one frame
  // later, not at its peak.
  level->onButton2(nullptr);  // the orange frog is in the air: nothing
  level->onButton1(nullptr);
  runFrames(1);
  EXPECT_FLOAT_EQ(level->frogGreen()->position().y, ground);
  EXPECT_NEAR(level->frogOrange()->position().y, ground + 100, 2);
  // Twenty frames in all cover the starting frame and the 0.3 s (18 frames) of the jump, so the
  // frog has landed and the buttons work again.
  runFrames(10);
  EXPECT_TRUE(level->keyEnable());
  EXPECT_NEAR(level->frogOrange()->position().y, ground, 1e-3);
  level->onButton2(nullptr);
  runFrames(10);  // the first frame of an action is its start: the peak comes 0.15 s later
  EXPECT_NEAR(level->frogGreen()->position().y, ground + 100, 1e-3);
}

TEST_F(Level15Test, AFrogCatchesOnlyCoinsOfItsColourAtTheTopOfItsJump) {
  enter();
  Coin* green = coinForJumpOf(*level->frogOrange(), Coin::kGreen);
  level->onButton1(nullptr);  // the orange frog under a green coin
  runFrames(20);
  EXPECT_TRUE(green->enable());
  EXPECT_EQ(level->score(), 0);

  // This is coin 0 once more, now placed for the green frog.
  green = coinForJumpOf(*level->frogGreen(), Coin::kGreen);
  level->onButton2(nullptr);
  runFrames(20);
  EXPECT_FALSE(green->enable());
  EXPECT_EQ(level->score(), 1);
  EXPECT_EQ(count("ball.caf"), 1);
  EXPECT_FLOAT_EQ(level->vk(), 1.007f);
  EXPECT_EQ(level->velocityLabel()->string(), "1.007000");
  EXPECT_FLOAT_EQ(green->scale(), 0) << "shrunk away, still scrolling";
  EXPECT_EQ(count("time-pick.caf"), 0);

  Coin* red = coinForJumpOf(*level->frogOrange(), Coin::kRed);
  // From 4 points the next catch is the fifth, which adds 3000 ms. The twenty frames cost 333 ms,
  // so the timer ends about 2667 ms higher.
  level->setScore(4);
  const double before = level->timer();
  level->onButton1(nullptr);
  runFrames(20);
  EXPECT_EQ(level->score(), 5);
  EXPECT_FALSE(red->enable());
  EXPECT_EQ(count("time-pick.caf"), 1) << "every fifth point";
  EXPECT_NEAR(level->timer(), before + 3000 - 20 * 1000.0 / 60, 1);
}

TEST_F(Level15Test, AFrogAtRestCatchesNothing) {
  enter();
  Coin* coin = level->coinList()[0];
  // The coin passes right over the frog but 100 points up, far beyond the 15 points plus half a
  // coin.
  coin->setPosition(level->frogGreen()->position().x, 260);
  runFrames(30);
  EXPECT_TRUE(coin->enable());
  EXPECT_EQ(level->score(), 0);
}

TEST_F(Level15Test, RecycledCoinsKeepTheirSpacingAndGetANewColour) {
  enter();
  int draw = 0;
  engine::rng::setArc4Source([&draw] { return static_cast<uint32_t>(draw++); });  // alternate bits
  // Makes coin 1 invisible, so the opacity of 255 expected at the end shows that recycling
  // restores it.
  level->coinList()[1]->runAction(engine::FadeTo::create(0.01f, 0));
  std::vector<int> types;
  // Uneven steps make coins cross the edge by different amounts, so a recycled coin put at a fixed
  // x would break the spacing. The 400 steps last 10.8 s, or 3250 points, over four rounds of 3 x
  // 240.
  const float steps[] = {1.0f / 60, 1.0f / 30, 0.05f, 1.0f / 120};
  for (int i = 0; i < 400; ++i) {
    director.step(steps[i % 4]);
    std::vector<float> xs;
    for (Coin* coin : level->coinList()) xs.push_back(coin->position().x);
    // Recycling moves a coin behind the others, so the list's order is no longer the order on
    // screen.
    std::sort(xs.begin(), xs.end());
    ASSERT_NEAR(xs[1] - xs[0], 240, 1e-2) << i;
    ASSERT_NEAR(xs[2] - xs[1], 240, 1e-2) << i;
  }
  for (Coin* coin : level->coinList()) {
    EXPECT_TRUE(coin->enable());
    EXPECT_EQ(coin->opacity(), 255);
    EXPECT_EQ(coin->color(), coin->type() == Coin::kRed ? Coin::kRedTint : Coin::kGreenTint);
    types.push_back(coin->type());
  }
  EXPECT_GT(draw, 3) << "coins were recycled";
  EXPECT_NE(std::count(types.begin(), types.end(), Coin::kRed), 0);
}

TEST_F(Level15Test, SceneryStartsAtItsDevicesSpacingFromTheLeft) {
  const struct {
    engine::DeviceProfile device;
    float first, spacing;
  } cases[] = {{engine::DeviceProfile::phone(), 100, 290},
               {engine::DeviceProfile::phoneTall(), 100, 290},
               {engine::DeviceProfile::tablet(), 200, 580}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device.name);
    enter(c.device);
    for (engine::Node* items : {level->midItems(), level->bottomItems()}) {
      const auto& list = items->children();
      ASSERT_GE(list.size(), 4u);
      // The world has scrolled one frame since it was laid out (300 a second on every device).
      const float rate = items == level->midItems() ? 0.9f : 1.1f;
      // On a phone the first middle item has gone from 100 to 95.5 and the first bottom item to
      // 94.5.
      EXPECT_NEAR(list[0]->position().x, c.first - rate * kStep, 1e-3);
      for (size_t i = 1; i < list.size(); ++i)
        EXPECT_NEAR(list[i]->position().x - list[0]->position().x, c.spacing * static_cast<float>(i), 1e-3) << i;
    }
    level.reset();
  }
}

TEST_F(Level15Test, SceneryLeftBehindComesBackBeyondTheLastItem) {
  enter();
  engine::Node* first = level->midItems()->children()[0].get();
  float last = 0;
  for (const auto& item : level->midItems()->children()) last = std::max(last, item->position().x);
  // This frame's move of 4.5 takes the item to -60.4, past the -56 at which it is wholly off the
  // screen.
  first->setPosition(-55.9f, first->position().y);  // 56 wide: leaves with this frame's move
  runFrames(1);
  const float move = 0.9f * kStep;
  // The last item was measured before the frame and has moved too, hence the subtraction.
  EXPECT_NEAR(first->position().x, last + 290 - move, 1e-3);
}

}  // namespace
