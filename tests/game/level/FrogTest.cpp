#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "LevelTestSupport.h"
#include "game/level/Fence.h"
#include "game/level/Frog.h"
#include "game/level/FrogBig.h"
#include "game/level/FrogWithHelmet.h"
#include "game/level/FrogWithHelmet2.h"
#include "game/level/FrogWithHelmet3.h"

namespace {

class FrogTest : public leveltest::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    prepare();
  }
  // Kept apart from SetUp so that a test which calls start() for another device can register the
  // same frames and sounds again.
  void prepare() {
    addFrame("frog-ribbit10001.png", 80, 80);
    addFrame("helmet-hd.png", 70, 40);
    crackedFrame = addFrame("helmet-crack-hd.png", 70, 40);
    addFrame("helmet2-hd.png", 70, 40);
    writeSound("helmet-crack.mp3", 0.5);
    writeSound("helmet-off.mp3", 0.5);
  }
  int timesPlayed(const std::string& file) const {
    // The list is held in a local so that begin and end belong to the same vector.
    const auto files = played();
    return static_cast<int>(std::count(files.begin(), files.end(), file));
  }

  engine::Ptr<engine::SpriteFrame> crackedFrame;
};

TEST_F(FrogTest, APlainFrogsSquareIsFiftyFivePointsOnATabletAndTwentySevenOnAPhone) {
  struct Case {
    float dx, dy;
    bool tabletHit, phoneHit;
  };
  // The square reaches 55 to each side on the tablet and 27 on the phone, edges included. The
  // phone's limit is 27 and not 27.5, as the 27.5 rows show, and neither figure follows the
  // 80-point sprite, whose half is 40.
  const Case cases[] = {
      {0, 0, true, true},       {27, 0, true, true},    {27.5f, 0, true, false}, {0, -27, true, true},
      {-27.5f, 0, true, false}, {55, 55, true, false},  {55.5f, 0, false, false},
  };
  for (const engine::DeviceProfile& device : {engine::DeviceProfile::tablet(), engine::DeviceProfile::phone()}) {
    start(device);
    prepare();
    engine::Ptr<bsk::Frog> frog = engine::create<bsk::Frog>();
    frog->setPosition(200, 150);
    ASSERT_TRUE(frog->frogSprite());
    EXPECT_EQ(frog->frogSprite()->contentSize(), engine::Size(80, 80));
    for (const Case& c : cases) {
      const bool expected = device.isTablet() ? c.tabletHit : c.phoneHit;
      EXPECT_EQ(frog->inBorder(200 + c.dx, 150 + c.dy), expected) << device.name << " " << c.dx << ", " << c.dy;
    }
  }
}

TEST_F(FrogTest, ADisabledOrCollapsedFrogIsNeverHit) {
  engine::Ptr<bsk::Frog> frog = engine::create<bsk::Frog>();
  frog->setPosition(100, 100);
  frog->setScale(0);  // shrunk away, or not yet grown in
  EXPECT_FALSE(frog->inBorder(100, 100));
  frog->setScale(1);
  EXPECT_TRUE(frog->inBorder(100, 100));
  frog->onTap();
  EXPECT_FALSE(frog->enable());
  EXPECT_FALSE(frog->inBorder(100, 100));

  engine::Ptr<bsk::FrogBig> big = engine::create<bsk::FrogBig>();
  big->setPosition(100, 100);
  // One collapsed axis is enough to rule out a hit; (100, 110) would otherwise lie inside the big
  // frog's area.
  big->setScaleY(0);
  EXPECT_FALSE(big->inBorder(100, 110));
}

TEST_F(FrogTest, AHelmetFrogCracksLosesItsHelmetAndPopsOnTheThirdTap) {
  // Registered under its cache name before the frog exists, so the helmet's animation can be found
  // when a tap needs it.
  auto animation = engine::Animation::create({crackedFrame}, 0.05f);
  engine::AnimationCache::instance().addAnimation(animation, "helmet_animation");
  engine::Ptr<bsk::FrogWithHelmet> frog = engine::create<bsk::FrogWithHelmet>();
  scene->addChild(frog);
  ASSERT_TRUE(frog->helmetSprite());
  EXPECT_EQ(frog->helmetSprite()->parent(), frog.get());

  frog->onTap();
  EXPECT_TRUE(frog->enable());
  EXPECT_EQ(frog->helmetSprite()->displayFrame(), crackedFrame);
  EXPECT_EQ(timesPlayed("helmet-crack.mp3"), 1);

  frog->onTap();
  EXPECT_TRUE(frog->enable());
  EXPECT_EQ(timesPlayed("helmet-off.mp3"), 1);
  // The animation has one frame of 0.05 s, so with the fade it takes 0.25 s; 30 frames give 0.5 s.
  runFrames(30);  // the animation, then the 0.2 s fade
  EXPECT_EQ(frog->helmetSprite()->opacity(), 0);

  frog->onTap();
  EXPECT_FALSE(frog->enable());
  // A tap on a popped frog is still counted but plays nothing and does not enable it again.
  frog->onTap();
  EXPECT_EQ(frog->tapCount(), 4);
  EXPECT_EQ(timesPlayed("helmet-crack.mp3"), 1);
  EXPECT_EQ(timesPlayed("helmet-off.mp3"), 1);
}

TEST_F(FrogTest, HelmetFramesAnimationsAndSoundsThatAreMissingLeaveTheTapsCounting) {
  engine::SpriteFrameCache::instance().removeSpriteFrames();
  // The resolver finds no file for any name, so each sound the taps ask for is missing.
  audio->setResolver([](const std::string&) { return std::optional<std::filesystem::path>(); });
  engine::Ptr<bsk::FrogWithHelmet> frog = engine::create<bsk::FrogWithHelmet>();
  scene->addChild(frog);
  for (int i = 0; i < 3; ++i) frog->onTap();
  runFrames(20);
  EXPECT_FALSE(frog->enable());
  EXPECT_EQ(frog->helmetSprite()->opacity(), 0);  // the fade runs without the animation
}

TEST_F(FrogTest, ASecondTapWhileTheSameSoundStillPlaysDoesNotRestartIt) {
  engine::Ptr<bsk::FrogWithHelmet2> frog = engine::create<bsk::FrogWithHelmet2>();
  scene->addChild(frog);
  EXPECT_EQ(frog->helmetSprite()->color(), engine::Color3B(129, 129, 255));
  // This frog needs four taps: the first two both ask for the crack, the third takes the helmet
  // off and the fourth pops it.
  frog->onTap();
  frog->onTap();  // the 0.5 s crack is still playing
  EXPECT_EQ(timesPlayed("helmet-crack.mp3"), 1);
  EXPECT_TRUE(frog->enable());
  // 40 frames are 0.667 s, so the 0.5 s crack has ended and may be played again.
  runFrames(40);
  // Going back to one tap makes the next one the second again, which asks for the crack.
  frog->setTapCount(1);
  frog->onTap();  // the crack again, once the first has ended
  EXPECT_EQ(timesPlayed("helmet-crack.mp3"), 2);
  frog->onTap();
  EXPECT_EQ(timesPlayed("helmet-off.mp3"), 1);
  frog->onTap();
  EXPECT_FALSE(frog->enable());
}

TEST_F(FrogTest, TheLightHelmetFliesOffAtTheFirstTapAndTheSecondPops) {
  engine::Ptr<bsk::FrogWithHelmet3> frog = engine::create<bsk::FrogWithHelmet3>();
  scene->addChild(frog);
  frog->onTap();
  EXPECT_TRUE(frog->enable());
  EXPECT_EQ(timesPlayed("helmet-off.mp3"), 1);
  // After 25 frames, 0.417 s, the helmet has grown to twice its size and faded out; the sprite
  // itself remains.
  runFrames(25);
  EXPECT_FLOAT_EQ(frog->helmetSprite()->scale(), 2.0f);
  EXPECT_EQ(frog->helmetSprite()->opacity(), 0);
  frog->onTap();
  EXPECT_FALSE(frog->enable());
}

TEST_F(FrogTest, TheBigFrogShrinksOverFiveTapsAndStandsOnItsPosition) {
  engine::Ptr<bsk::FrogBig> frog = engine::create<bsk::FrogBig>();
  frog->setPosition(300, 200);
  EXPECT_EQ(frog->frogSprite()->anchorPoint(), engine::Vec2(0.5f, 0.22f));
  // On the tablet the area reaches 60 to each side and from the position itself up to 140 above
  // it. It is not centred: half a point below the position already misses.
  EXPECT_TRUE(frog->inBorder(360, 200));
  EXPECT_TRUE(frog->inBorder(240, 340));
  EXPECT_FALSE(frog->inBorder(300, 199.5f));
  EXPECT_FALSE(frog->inBorder(360.5f, 250));
  // Each tap takes 0.08 off the factor: 1 - 5 * 0.08 = 0.6. The frog is still enabled before the
  // fifth tap and disabled after it.
  const float expected[] = {0.92f, 0.84f, 0.76f, 0.68f, 0.6f};
  for (float factor : expected) {
    EXPECT_TRUE(frog->enable());
    frog->onTap();
    EXPECT_NEAR(frog->scaleFactor(), factor, 1e-6);
  }
  EXPECT_FALSE(frog->enable());
  EXPECT_FALSE(frog->inBorder(300, 250));

  start(engine::DeviceProfile::phone());
  engine::Ptr<bsk::FrogBig> small = engine::create<bsk::FrogBig>();
  small->setPosition(100, 100);
  // The phone halves the tablet's area to 30 on each side and 70 upwards.
  EXPECT_TRUE(small->inBorder(130, 170));
  EXPECT_FALSE(small->inBorder(130.5f, 150));
  EXPECT_FALSE(small->inBorder(100, 170.5f));
}

TEST_F(FrogTest, TheFenceBreaksInTwoStepsAndIsHitWithinTwentyTwoPoints) {
  engine::Ptr<bsk::Fence> fence = engine::create<bsk::Fence>();
  fence->setPosition(50, 50);
  // A corner of the square: 22 to the right and 22 down, edges included.
  EXPECT_TRUE(fence->inBorder(72, 28));
  EXPECT_FALSE(fence->inBorder(72.5f, 50));
  // Joins the numbers of the visible sprites, so two pictures showing at once would read as "12"
  // and fail the comparison.
  auto shown = [&] {
    return std::string(fence->sprite()->isVisible() ? "1" : "") + (fence->sprite2()->isVisible() ? "2" : "") +
           (fence->sprite3()->isVisible() ? "3" : "");
  };
  EXPECT_EQ(shown(), "1");
  fence->onTap();
  EXPECT_EQ(shown(), "2");
  fence->onTap();
  EXPECT_EQ(shown(), "3");
  fence->onTap();
  EXPECT_EQ(shown(), "3");
  EXPECT_TRUE(fence->inBorder(50, 50));  // a fence has no enable flag
}

}  // namespace
