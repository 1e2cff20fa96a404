/*
 * Tests the screen that the game's menus build on: its common parts, the back button, menu music,
 * the promotion banner and the intro movie. Most tests make a layer, add it to the running scene
 * and step the director, because music starts on entering and a banner request is cancelled on
 * leaving. The main scene factory, the credits source and the promotion client are plugged into
 * the class, not the object, so the teardown takes them out again. Recording helpers note which
 * callbacks arrive, in what order, and what the layer reports at that moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "engine/core/RunLoop.h"
#include "engine/platform/Folders.h"
#include "engine/render/FileResolver.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/UserDefaults.h"
#include "engine/render/Texture2D.h"
#include "game/storage/DefaultProperties.h"
#include "game/storage/ProfileManager.h"
#include "game/storage/StorageInterface.h"
#include "game/ui/InterfaceLayer.h"
#include "game/ui/SnowManager.h"

namespace {

using engine::Ptr;

class RecordingCrossPromotion : public engine::CrossPromotion {
 public:
  void open(std::string_view, std::string_view) override {}
  Ptr<engine::PromotionContentRequest> makeContentRequest(std::string_view, std::string_view,
                                                          std::string placement) override {
    // The callback keeps a plain pointer to this object, so the client has to outlive the sending
    // of its requests.
    Ptr<engine::PromotionContentRequest> request = engine::make<engine::PromotionContentRequest>(
        std::move(placement), [this](engine::PromotionContentRequest& r) { sent.push_back(r.placement()); });
    // Holding a reference lets a test look at the request after the layer has left the scene.
    made.push_back(request);
    return request;
  }
  std::vector<std::string> sent;
  std::vector<Ptr<engine::PromotionContentRequest>> made;
};

// Asks the layer about its movie inside each callback. The answer differs between the two, and
// once the call that ended the movie has returned the earlier state can no longer be seen.
class Watcher : public engine::Ref, public bsk::InterfaceLayerDelegate {
 public:
  void moviePlayFinished(bsk::InterfaceLayer* layer) override {
    heard.push_back("finished");
    movieGoneWhenFinished = !layer->movieIsPlayed();
  }
  void moviePlayStoped(bsk::InterfaceLayer* layer) override {
    heard.push_back("stopped");
    movieThereWhenStopped = layer->movieIsPlayed();
  }
  std::vector<std::string> heard;
  bool movieGoneWhenFinished = false;
  bool movieThereWhenStopped = false;
};

class InterfaceLayerTest : public uitest::ScreenTest {
 protected:
  void TearDown() override {
    // These settings belong to the class and would carry over into the next test. The factory may
    // also hold a scene, which is let go here before the base class tears down.
    bsk::InterfaceLayer::setMainSceneFactory({});
    bsk::InterfaceLayer::setSocialCreditsSource({});
    bsk::InterfaceLayer::setCrossPromotion(nullptr);
    ScreenTest::TearDown();
  }
  Ptr<bsk::InterfaceLayer> enterNewScreen() {
    Ptr<bsk::InterfaceLayer> layer = engine::create<bsk::InterfaceLayer>();
    scene->addChild(layer);
    // The step gives the new layer its entry into the running scene, which the music tests count
    // on.
    director.step();
    return layer;
  }
  // Counts from the start of the test, so the figures add up along a test and do not restart with
  // each screen.
  size_t musicStarts() const { return audio->calls(engine::AudioCallKind::PlayMusic).size(); }

};

TEST_F(InterfaceLayerTest, TheCommonScreenIsBuilt) {
  Ptr<bsk::InterfaceLayer> layer = enterNewScreen();
  ASSERT_NE(layer->bgSprite(), nullptr);
  EXPECT_EQ(layer->bgSprite()->position(), (engine::Vec2{512, 384}));
  ASSERT_NE(layer->star(), nullptr);
  // Shares of the 1024 by 768 window, which puts the star at about (972.8, 714.2).
  EXPECT_EQ(layer->star()->position(), (engine::Vec2{1024 * 0.95f, 768 * 0.93f}));
  ASSERT_NE(layer->starsCountLabel(), nullptr);
  // Built from the storage totals and not from fixed numbers, so new levels do not break the test.
  const std::string expected = std::to_string(bsk::StorageInterface::totalStarsCount()) + "/" +
                               std::to_string(bsk::StorageInterface::possibleStarsCount());
  EXPECT_EQ(layer->starsCountLabel()->string(), expected);
  // The label sits half the star's width to the left of the star's position.
  EXPECT_FLOAT_EQ(layer->starsCountLabel()->position().x,
                  layer->star()->position().x - layer->star()->contentSize().width / 2);
  ASSERT_NE(layer->backMainSreenButton(), nullptr);
  EXPECT_EQ(layer->backMainSreenButton()->tapedNodes().size(), 2u) << "\"04.png\" and the arrow";
  EXPECT_TRUE(layer->isTouchEnabled());
  EXPECT_TRUE(layer->autoRunPromoBanner());
  EXPECT_FALSE(layer->isLevelUIScene());
  EXPECT_FALSE(layer->movieIsPlayed());
  EXPECT_EQ(layer->interfaceLayerDelegate(), nullptr);
  EXPECT_EQ(layer->socialCreditsTarget(), nullptr) << "no sharing object plugged in";
}

TEST_F(InterfaceLayerTest, TheBackButtonSitsAtTenPercentAndEightOnTheTallPhone) {
  struct Case {
    engine::DeviceProfile device;
    float xShare;
  };
  for (const Case& c : {Case{engine::DeviceProfile::tablet(), 0.1f}, Case{engine::DeviceProfile::phone(), 0.1f},
                        Case{engine::DeviceProfile::phoneTall(), 0.08f}}) {
    // Reset before the layer is made, because the layer takes the window size while it is being
    // created. The tall phone alone uses 8 percent of the width; the height share is 10 percent on
    // all three.
    director.reset(c.device);
    Ptr<bsk::InterfaceLayer> layer = engine::create<bsk::InterfaceLayer>();
    const engine::Size size = c.device.screenPoints;
    EXPECT_EQ(layer->backMainSreenButton()->position(), (engine::Vec2{size.width * c.xShare, size.height * 0.1f}))
        << c.device.name;
  }
}

TEST_F(InterfaceLayerTest, ThePremultipliedPvrSwitchIsPutBackAfterInit) {
  // Both starting values are tried. With one alone, an init that left the switch at that fixed
  // value would pass.
  for (bool before : {false, true}) {
    engine::Texture2D::setPvrImagesHavePremultipliedAlpha(before);
    engine::create<bsk::InterfaceLayer>();
    EXPECT_EQ(engine::Texture2D::pvrImagesHavePremultipliedAlpha(), before);
  }
  // The switch is global, so it is left off for the tests that follow.
  engine::Texture2D::setPvrImagesHavePremultipliedAlpha(false);
}

TEST_F(InterfaceLayerTest, TheBackButtonFadesToThePluggedInMainScreen) {
  Ptr<bsk::InterfaceLayer> layer = enterNewScreen();
  layer->selectorBackMenu();  // nothing plugged in: stays
  director.step();
  EXPECT_EQ(director.runningScene(), scene.get());

  Ptr<engine::Scene> mainScene = engine::create<engine::Scene>();
  // The lambda shares ownership of the scene, so the factory can hand it out for as long as it
  // stays plugged in.
  bsk::InterfaceLayer::setMainSceneFactory([mainScene] { return mainScene; });
  layer->selectorBackMenu();
  // At 60 steps a second the fade takes 30 steps; 40 leave a margin for the change of scene.
  for (int i = 0; i < 40; ++i) director.step();
  EXPECT_EQ(director.runningScene(), mainScene.get()) << "after the 0.5 s fade";
}

TEST_F(InterfaceLayerTest, MenuMusicStartsOnceAndNotOnResultsScreensOrWithMusicOff) {
  bsk::StorageInterface::setMusicStatus(false);
  enterNewScreen();
  EXPECT_EQ(musicStarts(), 0u) << "music off";

  bsk::StorageInterface::setMusicStatus(true);
  Ptr<bsk::InterfaceLayer> results = engine::create<bsk::InterfaceLayer>();
  // Set before the layer is added, since entering decides about the music. That is why the helper,
  // which adds the layer at once, is not used here.
  results->setLevelUIScene(true);
  scene->addChild(results);
  director.step();
  EXPECT_EQ(musicStarts(), 0u) << "a results screen";

  enterNewScreen();
  ASSERT_EQ(musicStarts(), 1u);
  EXPECT_EQ(audio->calls(engine::AudioCallKind::PlayMusic).back().file, bsk::InterfaceLayer::kMenuMusic);
  EXPECT_FLOAT_EQ(bsk::AudioFacade::sharedEngine()->backgroundMusicVolume(), 1.0f);

  // An unusual volume serves as a mark: an entry that set the volume again would replace 0.3.
  bsk::AudioFacade::sharedEngine()->setBackgroundMusicVolume(0.3f);
  enterNewScreen();
  EXPECT_EQ(musicStarts(), 1u) << "already playing: not restarted";
  EXPECT_FLOAT_EQ(bsk::AudioFacade::sharedEngine()->backgroundMusicVolume(), 0.3f);

  // Stopping also clears the remembered track, so the next screen starts it again and the count
  // goes from 1 to 2.
  bsk::AudioFacade::sharedEngine()->stopBackgroundMusic();
  enterNewScreen();
  EXPECT_EQ(musicStarts(), 2u);
}

TEST_F(InterfaceLayerTest, TheBannerRequestIsSentAndCancelledOnExit) {
  Ptr<RecordingCrossPromotion> promotion = engine::make<RecordingCrossPromotion>();
  Ptr<bsk::InterfaceLayer> layer = enterNewScreen();
  layer->getPromoBannerWithPlacement("main_screen");
  layer->cancelPromoBanner();  // without a client: nothing sent, nothing to cancel
  EXPECT_EQ(layer->promoRequest(), nullptr);

  // Plugged in after the layer was made: the layer looks the client up when a banner is asked for,
  // not when it is created.
  bsk::InterfaceLayer::setCrossPromotion(promotion);
  layer->getPromoBannerWithPlacement("main_screen");
  EXPECT_EQ(promotion->sent, std::vector<std::string>{"main_screen"});
  ASSERT_EQ(layer->promoRequest(), promotion->made.back());

  // Leaving the scene is what cancels the request. The local pointer keeps the layer alive so it
  // can still be asked afterwards.
  layer->removeFromParent();
  EXPECT_TRUE(promotion->made.back()->isCancelled());
  EXPECT_NE(layer->promoRequest(), nullptr) << "kept until replaced";
}

class InterfaceLayerMovieTest : public InterfaceLayerTest {
 protected:
  void SetUp() override {
    InterfaceLayerTest::SetUp();
    layer = enterNewScreen();
    // Passed as a plain pointer, so the fixture's own reference is what keeps the watcher alive.
    layer->setInterfaceLayerDelegate(watcher.get());
  }
  void playIntro() {
    if (!engine::Folders::shared().resourceExists(bsk::InterfaceLayer::kIntroTablet)) {
      GTEST_SKIP() << "the build made no intro movie";
    }
    layer->playMovieIntro();
    ASSERT_TRUE(layer->movieIsPlayed());
  }

  Ptr<Watcher> watcher = engine::make<Watcher>();
  Ptr<bsk::InterfaceLayer> layer;
};

TEST_F(InterfaceLayerMovieTest, AMissingMovieFinishesAtOnceAndGivesTheButtonsBack) {
  layer->playMovieWithFile("no-such-movie.mp4");
  // A movie that cannot start still reports its end, so a caller waiting for "finished" before
  // going on is not left hanging. No "stopped" is sent, since nobody stopped it.
  EXPECT_EQ(watcher->heard, std::vector<std::string>{"finished"});
  EXPECT_TRUE(watcher->movieGoneWhenFinished);
  EXPECT_FALSE(layer->movieIsPlayed());
  // The buttons go off for a movie, so the failed start has to put them back on as well.
  EXPECT_TRUE(layer->backMainSreenButton()->enable());
}

TEST_F(InterfaceLayerMovieTest, ATapStopsTheMovieAndTellsStoppedThenFinished) {
  playIntro();
  EXPECT_FALSE(layer->backMainSreenButton()->enable()) << "buttons are off under the movie";
  // A weak reference, because a strong one would keep the player alive and defeat the last check
  // of this test.
  engine::Weak<engine::MoviePlayer> player(layer->movieController());
  layer->playMovieWithFile(bsk::InterfaceLayer::kIntroTablet);  // a second one is refused
  EXPECT_EQ(layer->movieController().get(), player.lock().get());

  director.step();
  down({512, 384});
  up({512, 384});
  // The order matters to a delegate: at "stopped" the movie is still there, at "finished" it has
  // been taken down.
  EXPECT_EQ(watcher->heard, (std::vector<std::string>{"stopped", "finished"}));
  EXPECT_TRUE(watcher->movieThereWhenStopped);
  EXPECT_TRUE(watcher->movieGoneWhenFinished);
  EXPECT_TRUE(layer->backMainSreenButton()->enable());
  // The player may still be in the middle of its own notification when the tap ends it, so its
  // release waits for this step.
  director.step();
  EXPECT_EQ(player.lock(), nullptr) << "let go once its notification has returned";
}

TEST_F(InterfaceLayerMovieTest, AScreenWhoseSceneIsNotRunningYetPlaysOverItsOwnScene) {
  // The launch starts the intro on the main screen while the splash still runs.
  if (!engine::Folders::shared().resourceExists(bsk::InterfaceLayer::kIntroTablet)) {
    GTEST_SKIP() << "the build made no intro movie";
  }
  Ptr<engine::Scene> next = engine::create<engine::Scene>();
  Ptr<bsk::InterfaceLayer> coming = engine::create<bsk::InterfaceLayer>();
  // The parent scene is not the running one, so the layer has to find it through its own parent
  // and not ask the director.
  next->addChild(coming);
  coming->setInterfaceLayerDelegate(watcher.get());
  coming->playMovieIntro();
  ASSERT_TRUE(coming->movieIsPlayed());
  ASSERT_NE(coming->movieController()->view(), nullptr);
  EXPECT_EQ(coming->movieController()->view()->parent(), next.get());
  // The tap catcher belongs to the same scene as the picture. On the running scene it would go
  // away with that scene, and no tap could end the movie.
  EXPECT_EQ(coming->movieController()->tapCatcher()->parent(), next.get());

  // The movie began before this change of scene and has to survive it; the tap then ends it as on
  // any running screen.
  director.replaceScene(next);
  director.step();
  down({512, 384});
  up({512, 384});
  EXPECT_EQ(watcher->heard, (std::vector<std::string>{"stopped", "finished"}));
}

TEST_F(InterfaceLayerMovieTest, AMovieRunToItsEndTellsOnlyFinished) {
  playIntro();
  const double seconds = layer->movieController()->duration();
  // The limit is the movie's length at 60 steps a second plus half a second: at most 150 steps for
  // a movie of 2 s. It keeps a movie that never ends from hanging the test, and the second
  // condition leaves the loop as soon as the movie is gone.
  for (int i = 0; i < static_cast<int>(seconds * 60) + 30 && layer->movieIsPlayed(); ++i) director.step();
  EXPECT_EQ(watcher->heard, std::vector<std::string>{"finished"});
}

TEST_F(InterfaceLayerMovieTest, ThePausedMoviePlaysOnWhenTheApplicationBecomesActive) {
  playIntro();
  // Paused directly, in place of the system doing it, so the two notifications can be told apart
  // by whether playing resumes.
  layer->movieController()->pause();
  engine::NotificationCenter::main().post("UIApplicationWillResignActiveNotification");
  EXPECT_FALSE(layer->movieController()->isPlaying()) << "resigning does not restart it";
  engine::NotificationCenter::main().post(bsk::kApplicationDidBecomeActiveNotification);
  EXPECT_TRUE(layer->movieController()->isPlaying());
}

TEST_F(InterfaceLayerMovieTest, AGoneDelegateIsNotTold) {
  // Drops the last strong reference while the layer still has its delegate set. The layer does not
  // own the delegate, so it must answer null from then on and finish the movie without calling it.
  watcher = nullptr;
  layer->playMovieWithFile("no-such-movie.mp4");
  EXPECT_EQ(layer->interfaceLayerDelegate(), nullptr);
  EXPECT_FALSE(layer->movieIsPlayed());
}

}  // namespace
