/*
 * Tests the time bonus, a short show of a clock animation and two labels that goes with adding
 * seconds to a level's clock. show() and grant() place the pieces around a given point in a parent
 * node, while grantAtTop() and grantLabelsAtTop() add them to the level itself at fractions of the
 * window. The pieces remove themselves when their actions end, so the tests run frames and watch
 * them disappear. After each change of device, prepare() has to run again before anything is
 * shown.
 */
#include <gtest/gtest.h>

#include <string>

#include "../level/LevelTestSupport.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Concat.h"
#include "engine/plist/Value.h"
#include "game/minigames/TimeBonus.h"
#include "game/text/LanguageManager.h"
#include "game/text/LocalizedLabel.h"

namespace {

using bsk::TimeBonus;
using engine::plist::Dictionary;

// Gives the language manager just the plural forms of the word for seconds. English has the same
// word under "like2" and "like10", so only the Russian forms can show which of the two was chosen.
void useLanguage(const std::string& code) {
  engine::Ptr<bsk::LanguageManager> manager = bsk::LanguageManager::sharedManager();
  const Dictionary en{{"sec_variant", Dictionary{{"like1", "second"}, {"like2", "seconds"}, {"like10", "seconds"}}}};
  const Dictionary ru{{"sec_variant", Dictionary{{"like1", "секунда"}, {"like2", "секунды"}, {"like10", "секунд"}}}};
  manager->selectLanguage(code, Dictionary{{"en", en}, {"ru", ru}});
}

// What grant() needs of a level: a clock in milliseconds.
struct ClockOnly {
  // Not a node on purpose: grant() gets the parent for its pieces separately and needs only these
  // two methods of the level.
  int64_t timer() const { return ms; }
  void setTimer(int64_t value) { ms = value; }
  int64_t ms = 0;
};

// A layer with a clock, for the copies that add their pieces to the level itself.
class ClockLayer : public engine::Node {
 public:
  // Holds its time as a double where the other clock has an integer, so both kinds of level are
  // covered.
  double timer() const { return ms; }
  void setTimer(double value) { ms = value; }
  double ms = 0;
};

class TimeBonusTest : public leveltest::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    prepare();
  }
  void TearDown() override {
    bsk::LanguageManager::endLanguageManager();
    LevelTest::TearDown();
  }
  // The pictures must be registered before addAnimation(), which finds no animation to store
  // without them. The parent is made anew each time and added to the scene that is current then.
  void prepare() {
    useLanguage("en");
    // The number is padded to two digits, so the names run from time0001.png to time0028.png.
    for (int i = 1; i <= TimeBonus::kFrameCount; ++i) addFrame(engine::concat("time00", twoDigits(i), ".png"), 56, 56);
    writeSound(TimeBonus::kSound, 0.2);
    TimeBonus::addAnimation();
    parent = engine::create<engine::Node>();
    scene->addChild(parent, 10);
  }
  static std::string twoDigits(int i) { return engine::concat(i < 10 ? "0" : "", std::to_string(i)); }

  engine::Ptr<engine::Node> parent;
};

TEST_F(TimeBonusTest, TheBonusPointIsTheTopCentreOnEveryDevice) {
  struct Case {
    engine::DeviceProfile device;
    engine::Vec2 point;
  };
  // Half the window's width, and below the top by 30 points on the phones or 60 on the tablet: 320
  // - 30 = 290 and 768 - 60 = 708.
  const Case cases[] = {{engine::DeviceProfile::phone(), {240, 290}},
                        {engine::DeviceProfile::phoneTall(), {284, 290}},
                        {engine::DeviceProfile::tablet(), {512, 708}}};
  for (const Case& c : cases) {
    start(c.device);
    EXPECT_EQ(TimeBonus::bonusPoint(), c.point) << c.device.name;
  }
}

TEST_F(TimeBonusTest, TheLabelsSayPlusNAndTheSecondsWordInThePluralForN) {
  EXPECT_EQ(TimeBonus::plusText(1), "+1");
  EXPECT_EQ(TimeBonus::plusText(3), "+3");
  EXPECT_EQ(TimeBonus::secondsText(1), "second");
  EXPECT_EQ(TimeBonus::secondsText(3), "seconds");
  // Russian has three forms: 1 takes the first, 3 the second and 5 the third.
  useLanguage("ru");
  EXPECT_EQ(TimeBonus::secondsText(1), "секунда");
  EXPECT_EQ(TimeBonus::secondsText(3), "секунды");
  EXPECT_EQ(TimeBonus::secondsText(5), "секунд");
  EXPECT_EQ(TimeBonus::milliseconds(3), 3000);
}

TEST_F(TimeBonusTest, ShowPlaysTheSoundAndPlacesClockAndLabelsByDevice) {
  struct Case {
    engine::DeviceProfile device;
    engine::Vec2 clock, plus, seconds;
  };
  const engine::Vec2 p{200, 100};
  // From the point (200, 100) the phone puts the clock at (-2, -1), the plus label 15 above and
  // the seconds label 10 below. The tablet doubles each of these offsets.
  const Case cases[] = {{engine::DeviceProfile::phone(), {198, 99}, {200, 115}, {200, 90}},
                        {engine::DeviceProfile::tablet(), {196, 98}, {200, 130}, {200, 80}}};
  for (const Case& c : cases) {
    start(c.device);
    prepare();
    TimeBonus::show(*parent, 1, p);
    // Comparing the whole list also proves that the sound was played once and that nothing else
    // was.
    EXPECT_EQ(played(), std::vector<std::string>{TimeBonus::kSound}) << c.device.name;

    auto* clock = dynamic_cast<engine::Sprite*>(parent->getChildByTag(TimeBonus::kClockTag));
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->position(), c.clock);
    EXPECT_EQ(clock->blendFunc(), (engine::BlendFunc{engine::blend::kSrcAlpha, engine::blend::kDstAlpha}));

    auto* plus = dynamic_cast<bsk::LocalizedLabel*>(parent->getChildByTag(TimeBonus::kPlusLabelTag));
    auto* seconds = dynamic_cast<bsk::LocalizedLabel*>(parent->getChildByTag(TimeBonus::kSecondsLabelTag));
    ASSERT_NE(plus, nullptr);
    ASSERT_NE(seconds, nullptr);
    EXPECT_EQ(plus->string(), "+1");
    EXPECT_EQ(seconds->string(), "second");
    EXPECT_EQ(plus->position(), c.plus);
    EXPECT_EQ(seconds->position(), c.seconds);
    // No frame has run yet: the labels start unseen and without size, and their actions bring them
    // out.
    EXPECT_EQ(plus->opacity(), 0);
    EXPECT_EQ(plus->scale(), 0);
  }
}

TEST_F(TimeBonusTest, TheLabelsPopAndGoAfterSevenTenthsAndTheClockAfterItsAnimation) {
  TimeBonus::show(*parent, 3, {300, 300});
  auto* clock = dynamic_cast<engine::Sprite*>(parent->getChildByTag(TimeBonus::kClockTag));
  ASSERT_NE(clock, nullptr);
  runFrames(13);  // ~0.2 s: faded in, grown to 0.9
  auto* plus = parent->getChildByTag(TimeBonus::kPlusLabelTag);
  ASSERT_NE(plus, nullptr);
  EXPECT_EQ(dynamic_cast<bsk::LocalizedLabel*>(plus)->opacity(), 255);
  EXPECT_NEAR(plus->scale(), 0.9f, 0.02f);
  EXPECT_NE(clock->displayFrame(), engine::SpriteFrameCache::instance().spriteFrameByName("time0001.png"));
  // 46 frames in all, about 0.77 s: past the labels' 0.7 s but short of the clock's 0.93 s, so
  // only the clock may be left.
  runFrames(33);  // ~0.77 s: labels gone
  EXPECT_EQ(parent->getChildByTag(TimeBonus::kPlusLabelTag), nullptr);
  EXPECT_EQ(parent->getChildByTag(TimeBonus::kSecondsLabelTag), nullptr);
  EXPECT_NE(parent->getChildByTag(TimeBonus::kClockTag), nullptr);  // 28 frames = 0.93 s
  // 61 frames, just over a second, by which time the clock's animation has ended too and the
  // parent is empty.
  runFrames(15);
  EXPECT_EQ(parent->childrenCount(), 0u);
}

TEST_F(TimeBonusTest, GrantAddsNThousandMillisecondsToTheClock) {
  ClockOnly level;
  // Starting from a time other than 0 shows that the bonus is added and does not replace the
  // reading: 4200 + 3000 = 7200.
  level.ms = 4200;
  TimeBonus::grant(level, *parent, 3, TimeBonus::bonusPoint());
  EXPECT_EQ(level.ms, 7200);
  TimeBonus::grant(level, *parent, 1, TimeBonus::bonusPoint());
  EXPECT_EQ(level.ms, 8200);
}

TEST_F(TimeBonusTest, WithoutItsFramesTheBonusStillShowsTheLabelsAndAddsTime) {
  // Both caches have to be emptied, since prepare() has already stored an animation built from the
  // frames. Calling addAnimation() again then finds no frames and must leave the name unset.
  engine::SpriteFrameCache::instance().removeSpriteFrames();
  engine::AnimationCache::instance().removeAll();
  TimeBonus::addAnimation();
  EXPECT_EQ(engine::AnimationCache::instance().animationByName("time"), nullptr);
  ClockOnly level;
  TimeBonus::grant(level, *parent, 1, {10, 10});
  EXPECT_EQ(level.ms, 1000);
  EXPECT_NE(parent->getChildByTag(TimeBonus::kPlusLabelTag), nullptr);
  // About 1.17 s, longer than labels and clock would last, so nothing may be left behind.
  runFrames(70);
  EXPECT_EQ(parent->childrenCount(), 0u);
}

TEST_F(TimeBonusTest, TheTopCopyPlacesItsPiecesByWindowFractionsAndGoesAfterSixTenths) {
  struct Case {
    engine::DeviceProfile device;
    engine::Vec2 clock, plus, seconds;
  };
  // The heights are 0.9, 0.95 and 0.89 of the window: on the phone, 320 high, 288, 304 and 284.8,
  // and on the tablet, 768 high, 691.2, 729.6 and 683.52.
  const Case cases[] = {{engine::DeviceProfile::phone(), {240, 288}, {240, 304}, {240, 284.8f}},
                        {engine::DeviceProfile::tablet(), {512, 691.2f}, {512, 729.6f}, {512, 683.52f}}};
  for (const Case& c : cases) {
    start(c.device);
    prepare();
    engine::Ptr<ClockLayer> layer = engine::create<ClockLayer>();
    scene->addChild(layer);
    layer->ms = 500;
    engine::Ptr<engine::Animation> ring = engine::AnimationCache::instance().animationByName(TimeBonus::kAnimationName);
    // The caller hands over the animation and the two stacking orders, first the clock's and then
    // the labels', and gets back the sound that is playing. The clock gains 2000 on top of its
    // 500.
    engine::Ptr<engine::SoundSource> sound = TimeBonus::grantAtTop(*layer, 2, ring, 10, 11);
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_EQ(layer->ms, 2500);

    engine::Node* clock = layer->getChildByTag(TimeBonus::kClockTag);
    auto* plus = dynamic_cast<bsk::LocalizedLabel*>(layer->getChildByTag(TimeBonus::kPlusLabelTag));
    auto* seconds = dynamic_cast<bsk::LocalizedLabel*>(layer->getChildByTag(TimeBonus::kSecondsLabelTag));
    ASSERT_TRUE(clock && plus && seconds) << c.device.name;
    EXPECT_EQ(clock->zOrder(), 10);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(clock)->blendFunc(),
              (engine::BlendFunc{engine::blend::kSrcAlpha, engine::blend::kDstAlpha}));
    EXPECT_EQ(plus->zOrder(), 11);
    EXPECT_NEAR(clock->position().y, c.clock.y, 0.01f);
    EXPECT_NEAR(plus->position().y, c.plus.y, 0.01f);
    EXPECT_NEAR(seconds->position().y, c.seconds.y, 0.01f);
    EXPECT_EQ(plus->position().x, c.plus.x);
    EXPECT_EQ(plus->string(), "+2");
    EXPECT_EQ(seconds->string(), "seconds");

    runFrames(19);  // ~0.32 s: faded in, no hold or fade-out follows
    EXPECT_EQ(plus->opacity(), 255);
    runFrames(19);  // ~0.63 s
    EXPECT_EQ(layer->getChildByTag(TimeBonus::kPlusLabelTag), nullptr);
    EXPECT_EQ(layer->getChildByTag(TimeBonus::kSecondsLabelTag), nullptr);
    // 58 frames in all, about 0.97 s, enough for the clock's 28 pictures to finish.
    runFrames(20);
    EXPECT_EQ(layer->childrenCount(), 0u) << c.device.name;
  }
}

TEST_F(TimeBonusTest, TheLabelsOnlyCopyHasNoSoundAndNoClockAndGrantsWithoutAnAnimation) {
  engine::Ptr<ClockLayer> layer = engine::create<ClockLayer>();
  scene->addChild(layer);
  // The two numbers after the seconds are the stacking orders of the plus label and the seconds
  // label, which can differ here, while grantAtTop() takes one for both.
  TimeBonus::grantLabelsAtTop(*layer, 3, 4, 3);
  EXPECT_EQ(layer->ms, 3000);
  EXPECT_TRUE(played().empty());
  EXPECT_EQ(layer->getChildByTag(TimeBonus::kClockTag), nullptr);
  EXPECT_EQ(layer->getChildByTag(TimeBonus::kPlusLabelTag)->zOrder(), 4);
  EXPECT_EQ(layer->getChildByTag(TimeBonus::kSecondsLabelTag)->zOrder(), 3);

  // The top copy with no clock animation still shows its labels and adds the time.
  TimeBonus::grantAtTop(*layer, 1, nullptr, 2, 3);
  // 3000 from the first bonus and 1000 from this one: a missing animation costs the picture, not
  // the time.
  EXPECT_EQ(layer->ms, 4000);
  EXPECT_EQ(layer->getChildByTag(TimeBonus::kClockTag), nullptr);
}

}  // namespace
