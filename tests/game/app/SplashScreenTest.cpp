// The splash: its timer runs from creation, its delegate hears of the end first, and a
// splash that is gone or replaced leads nowhere.

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/RunLoop.h"
#include "engine/render/Sprite.h"
#include "game/app/SplashScreen.h"
#include "game/app/ZandrelSplashScreen.h"

namespace bsk {
namespace {

// The director is a singleton, so it is reset on both sides of a test to keep a scene left running
// by one from reaching the next.
class SplashScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Director::instance().reset(); }
  void TearDown() override { engine::Director::instance().reset(); }
  // A step without an argument is one frame of 1/60 s, which is what the frame counts in these
  // tests are worked out from.
  static void frames(int count) {
    for (int i = 0; i < count; ++i) engine::Director::instance().step();
  }
};

// Notes which scene was running at the moment of the call, so that the order of telling and
// replacing can be checked after the frames have run. It is a counted object held by the test,
// while the splash is given a plain pointer to it.
class RecordingSplashDelegate : public engine::Ref, public SplashScreenDelegate {
 public:
  void switchingOnScene(const engine::Ptr<engine::Scene>& next) override {
    told = next;
    runningWhenTold = engine::Director::instance().runningScene();
  }
  engine::Ptr<engine::Scene> told;
  // Used for comparing addresses and not followed, as the scene may be gone by the time it is
  // read.
  engine::Scene* runningWhenTold = nullptr;
};

TEST_F(SplashScreenTest, TheTimeCountsFromCreationNotFromShowing) {
  engine::Ptr<engine::Scene> next = engine::create<engine::Scene>();
  engine::Ptr<SplashScreen> splash = SplashScreen::splashScreenWithTime(1.0f, next);
  // Moves the clock without drawing a frame. The 20 frames below bring the total to 0.93 s, and
  // six more make it 1.03 s, just past the splash's 1.0 s.
  engine::RunLoop::main().advance(0.6f);  // made early, shown later
  engine::Director::instance().runWithScene(splash);
  frames(20);  // 0.33 s: still short of 1.0 s in all
  EXPECT_EQ(engine::Director::instance().runningScene(), splash.get());
  frames(6);
  EXPECT_EQ(engine::Director::instance().runningScene(), next.get());
  EXPECT_FALSE(engine::Director::instance().isInTransition());  // no fade
}

TEST_F(SplashScreenTest, TheDelegateIsToldBeforeTheSplashIsReplaced) {
  engine::Ptr<engine::Scene> next = engine::create<engine::Scene>();
  engine::Ptr<SplashScreen> splash = SplashScreen::splashScreenWithTime(0.5f, next);
  EXPECT_FALSE(splash->hasSplashScreenDelegate());
  auto delegate = engine::make<RecordingSplashDelegate>();
  splash->setSplashScreenDelegate(delegate.get());
  engine::Director::instance().runWithScene(splash);
  splash.reset();  // the director keeps it
  frames(35);
  EXPECT_EQ(delegate->told, next);
  // Had the scene been replaced first, the delegate would have seen the next scene running here.
  EXPECT_NE(delegate->runningWhenTold, next.get());
  EXPECT_EQ(engine::Director::instance().runningScene(), next.get());
}

TEST_F(SplashScreenTest, AGoneDelegateIsNotCalled) {
  engine::Ptr<engine::Scene> next = engine::create<engine::Scene>();
  engine::Ptr<SplashScreen> splash = SplashScreen::splashScreenWithTime(0.1f, next);
  {
    // The inner block holds the last reference, so the delegate is destroyed before the splash
    // runs out. The splash has to notice this and still move on to the next scene.
    auto delegate = engine::make<RecordingSplashDelegate>();
    splash->setSplashScreenDelegate(delegate.get());
  }
  engine::Director::instance().runWithScene(splash);
  frames(10);
  EXPECT_EQ(engine::Director::instance().runningScene(), next.get());
}

TEST_F(SplashScreenTest, AReplacedOrDroppedSplashLeadsNowhere) {
  engine::Ptr<engine::Scene> next = engine::create<engine::Scene>();
  engine::Ptr<engine::Scene> other = engine::create<engine::Scene>();
  engine::Ptr<SplashScreen> splash = SplashScreen::splashScreenWithTime(0.5f, next);
  engine::Director::instance().runWithScene(splash);
  frames(1);
  // The fade starts after one frame and ends at about 0.52 s, so the splash's 0.5 s run out while
  // the transition is still going. The 60 frames below last beyond both, and the late timer must
  // not bring in `next`.
  engine::Director::instance().replaceScene(other, 0.5f);  // still fading when the time is up
  splash.reset();
  frames(60);
  EXPECT_EQ(engine::Director::instance().runningScene(), other.get());

  // Dropped before being shown: its timer must go with it, which the count of pending calls at the
  // end confirms.
  engine::Ptr<SplashScreen> neverShown = SplashScreen::splashScreenWithTime(0.1f, next);
  neverShown.reset();
  frames(10);
  EXPECT_EQ(engine::Director::instance().runningScene(), other.get());
  EXPECT_EQ(engine::RunLoop::main().pendingDelayedCalls(), 0u);
}

// The next scene's content is built behind the splash: once, after the splash has been drawn,
// or when the time is up before that, ahead of the delegate.
TEST_F(SplashScreenTest, TheBuildBehindRunsOnceAfterTheFirstFrameOrAtTheEnd) {
  // The short one ends in frame 1, before that frame's update.
  for (const float seconds : {1.0f, 0.02f}) {
    // After one frame 0.017 s have passed, less than even the short splash's 0.02 s, so both
    // passes expect no build yet. The second frame takes the short one past its end.
    SCOPED_TRACE(seconds);
    // SetUp runs once for the whole test, not once for a pass of this loop.
    engine::Director::instance().reset();
    engine::Ptr<engine::Scene> next = engine::create<engine::Scene>();
    engine::Ptr<SplashScreen> splash = SplashScreen::splashScreenWithTime(seconds, next);
    auto delegate = engine::make<RecordingSplashDelegate>();
    splash->setSplashScreenDelegate(delegate.get());
    int builds = 0;
    splash->setBuildBehind([&] {
      ++builds;
      EXPECT_FALSE(delegate->told) << "built before the delegate hears of the end";
      next->addChild(engine::create<engine::Node>());
    });
    engine::Director::instance().runWithScene(splash);
    frames(1);
    EXPECT_EQ(builds, 0) << "not before the splash has been drawn";
    frames(90);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(engine::Director::instance().runningScene(), next.get());
    // One child shows that the content went into the very scene now running, and was added a
    // single time.
    EXPECT_EQ(next->children().size(), 1u);
  }
}

TEST_F(SplashScreenTest, ThePublisherSplashCentresItsPictureAndSurvivesItsAbsence) {
  engine::Director::instance().reset(engine::DeviceProfile::phone());
  engine::Ptr<ZandrelSplashScreen> splash =
      ZandrelSplashScreen::splashScreenWithTime(ZandrelSplashScreen::kLaunchTime, nullptr);
  EXPECT_FLOAT_EQ(splash->timeInterval(), 1.5f);
  ASSERT_EQ(splash->children().size(), 1u);
  const engine::Size window = engine::Director::instance().winSize();
  EXPECT_EQ(splash->children()[0]->position(), engine::Vec2(window.width / 2, window.height / 2));
  engine::Director::instance().runWithScene(splash);
  // 100 frames are about 1.67 s, past the 1.5 s launch time, so the end has come with a null next
  // scene and the splash stays as the running one.
  frames(100);  // no next scene: the splash only ends
  EXPECT_EQ(engine::Director::instance().runningScene(), splash.get());
}

}  // namespace
}  // namespace bsk
