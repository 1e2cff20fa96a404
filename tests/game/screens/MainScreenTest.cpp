/*
 * Checks the main screen against the game's own resources and data: what it shows for a rank,
 * language and device, and what its buttons start. A test first sets the stored state, then builds
 * a screen on the running scene, and then steps the director or sends touches. The state comes
 * first because the screen takes it in while it is built and entered. Sounds, the scene change and
 * pending delayed calls show the outcome. Later tests cover leaving during the wait before a new
 * screen, the banner request and the badge test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/ScreenTestSupport.h"
#include "engine/core/RunLoop.h"
#include "engine/platform/Folders.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/UserDefaults.h"
#include "engine/render/FileResolver.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "game/screens/MainScreen.h"
#include "game/services/SocialCreditsActions.h"
#include "game/storage/DefaultProperties.h"
#include "game/storage/ProfileManager.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LanguageManager.h"
#include "game/ui/SnowManager.h"
#include "game/ui/WaitLevelScreen.h"

namespace {

using bsk::MainScreen;
using bsk::StorageInterface;
using engine::Ptr;

// The game's own resources and data (the build's resource folder), a memory profile and
// the given language; screens are built on a running scene of the given device.
class MainScreenTest : public uitest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The language is chosen before any screen exists, since the labels take their text and font
    // from it when they are made.
    useLanguage("en");
    useDevice(engine::DeviceProfile::phone());
  }
  void TearDown() override {
    // These two sources belong to the class and not to a screen, so they would outlive the test
    // that set them.
    bsk::InterfaceLayer::setSocialCreditsSource({});
    bsk::InterfaceLayer::setCrossPromotion(nullptr);
    ScreenTest::TearDown();
  }
  // The game's own data.
  void beginGameData() override { bsk::DefaultProperties::beginProperties(); }

  // Rank numbers count from zero, while the caption counts from one: reachRank(3) gives "Rank 4".
  // The experience is set to exactly the point where the rank begins.
  static void reachRank(int rankNumber) {
    StorageInterface::setRankStatus(StorageInterface::rankExperienceWithNumber(rankNumber));
  }
  // A screen on the running scene, entered.
  Ptr<MainScreen> show() {
    // Adding the screen to the running scene makes it enter. The caller's reference and the
    // scene's both keep it alive.
    Ptr<MainScreen> screen = engine::create<MainScreen>();
    scene->addChild(screen);
    director.step();
    return screen;
  }
  void tap(const engine::Node& node) {
    // The middle of the node in world points, so the tap lands on it wherever its parents have
    // moved it.
    const engine::Vec2 at = node.convertToWorldSpace({node.contentSize().width / 2, node.contentSize().height / 2});
    down(at);
    up(at);
  }
  void seconds(float duration) {
    // The time is summed in floats, so a span can come out one frame longer than asked. The tests
    // therefore keep some distance between a check and the moment it is about.
    for (float t = 0; t < duration; t += 1.0f / 60) director.step(1.0f / 60);
  }
  static bool shows(const engine::Sprite* sprite, const std::string& frame) {
    // The frames are compared as objects in the cache. The check for a null frame comes first, or
    // a sprite without a frame would match a name that the cache doesn't know.
    return sprite && sprite->displayFrame() &&
           sprite->displayFrame() == engine::SpriteFrameCache::instance().spriteFrameByName(frame);
  }
  engine::Size ws() const { return director.winSize(); }

};

int childrenOfClass(const engine::Node& node, const std::string& name) {
  int count = 0;
  // Direct children alone are looked at; each comparison adds 0 or 1.
  for (const Ptr<engine::Node>& child : node.children()) count += child->className() == name;
  return count;
}

// ---- rank frog, caption and bar ---------------------------------------------------------------

TEST_F(MainScreenTest, FirstRankCroaksBetweenItsMovesAndShowsTheBar) {
  Ptr<MainScreen> screen = show();
  EXPECT_TRUE(screen->eyesFrames().empty());
  ASSERT_NE(screen->rankFrogAnimated(), nullptr);
  EXPECT_TRUE(shows(screen->rankFrogAnimated(), "rank_01_anim0001.png"));
  EXPECT_EQ(screen->rankLabel()->string(), "Rank 1: " + bsk::LanguageManager::sharedManager()->localizedStringWithKey(
                                                            StorageInterface::rankNameWithNumber(0)));
  ASSERT_NE(screen->expBar(), nullptr);
  EXPECT_EQ(screen->maxRankLabel(), nullptr);
  EXPECT_EQ(screen->pinkFrog(), nullptr);

  // Moves of 5, 49, 99 and 45 frames at 0.05 s: croaks after 0.25 s, 2.7 s and 7.65 s.
  seconds(0.2f);
  EXPECT_TRUE(effectsPlayed().empty());
  seconds(0.1f);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{MainScreen::kRibbitSound});
  // This brings the clock to 7.8 s, past the croaks at 2.7 s and 7.65 s.
  seconds(7.5f);
  EXPECT_EQ(effectsPlayed().size(), 3u);
  // No croak after the last move; the loop then starts over.
  seconds(2.2f);
  // The clock is at 10.0 s. The four moves have 198 frames, so at 0.05 s each the loop ended at
  // 9.9 s, and a croak at its end would have been heard by now.
  EXPECT_EQ(effectsPlayed().size(), 3u);
  // The second round's first croak is due at 9.9 + 0.25 = 10.15 s, and this step ends at 10.3 s.
  seconds(0.3f);
  EXPECT_EQ(effectsPlayed().size(), 4u);
}

// The first rank's run leaves the caches with the screen that showed it; the frames of the
// other ranks' pictures stay for the screens that share them.
TEST_F(MainScreenTest, LeavingLetsTheFirstRanksRunGoFromTheCaches) {
  // Rank 3 follows rank 0 in the same caches, so its turn also shows that the first rank's frames
  // are really gone and are not loaded for a later rank.
  for (const int rank : {0, 3}) {
    SCOPED_TRACE(rank);
    reachRank(rank);
    Ptr<MainScreen> screen = show();
    const bool firstRank = rank == 0;
    // The test holds this frame itself. If the cache no longer finds it after cleanup, it was
    // taken out and did not just lose its last owner.
    const engine::Ptr<engine::SpriteFrame> run = engine::SpriteFrameCache::instance().spriteFrameByName("rank_01_anim0001.png");
    ASSERT_EQ(run != nullptr, firstRank);
    // The key has to be noted now, because the check after cleanup asks the texture cache for it.
    const std::string texture = firstRank ? run->texture()->key() : "";
    screen->cleanup();
    EXPECT_FALSE(engine::SpriteFrameCache::instance().spriteFrameByName("rank_01_anim0001.png"));
    if (firstRank) {
      EXPECT_FALSE(engine::TextureCache::instance().textureForKey(texture)) << texture;
    } else {
      EXPECT_TRUE(engine::SpriteFrameCache::instance().spriteFrameByName(StorageInterface::rankImageFileWithNumber(3)));
    }
    screen->removeFromParent();
  }
}

TEST_F(MainScreenTest, TheCroakIsSilentAndTheButtonsOffWhileTheIntroPlays) {
  Ptr<MainScreen> screen = show();
  screen->playMovieIntro();
  ASSERT_TRUE(screen->movieIsPlayed());
  EXPECT_FALSE(screen->rankFrog()->enable());
  EXPECT_FALSE(screen->settingsButton()->enable());
  // Called directly, and no time is stepped after the intro starts, so the animation can't add a
  // croak of its own.
  screen->actionRibbit();
  EXPECT_TRUE(effectsPlayed().empty());
  screen->stopMoviePlayer();
  ASSERT_FALSE(screen->movieIsPlayed());
  EXPECT_TRUE(screen->rankFrog()->enable());
  screen->actionRibbit();
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{MainScreen::kRibbitSound});
}

TEST_F(MainScreenTest, LaterRanksShowTheirPictureWithBlinkingEyes) {
  reachRank(3);
  // One point beyond the start of the rank, so that the bar has some progress to show.
  StorageInterface::setRankStatus(StorageInterface::rankStatus() + 1);
  Ptr<MainScreen> screen = show();
  EXPECT_FALSE(screen->eyesFrames().empty());
  // For these ranks the animated sprite is just the eyes. It lies on the button, over the still
  // picture that is looked for below.
  EXPECT_TRUE(shows(screen->rankFrogAnimated(), "rank-eye0001.png"));
  EXPECT_EQ(screen->rankFrogAnimated()->parent(), screen->rankFrog());
  EXPECT_EQ(screen->rankLabel()->string(), "Rank 4: " + bsk::LanguageManager::sharedManager()->localizedStringWithKey(
                                                            StorageInterface::rankNameWithNumber(3)));
  ASSERT_NE(screen->expBar(), nullptr);
  EXPECT_FLOAT_EQ(screen->expBar()->progress(), StorageInterface::currentRankProgerss());
  EXPECT_GT(screen->expBar()->progress(), 0);
  // The rank picture is the button's layer.
  bool hasPicture = false;
  for (const Ptr<engine::Node>& child : screen->rankFrog()->children()) {
    // A child that is not a sprite becomes null in the cast, and shows() counts that as no match.
    hasPicture |= shows(dynamic_cast<engine::Sprite*>(child.get()), StorageInterface::rankImageFileWithNumber(3));
  }
  EXPECT_TRUE(hasPicture);
}

TEST_F(MainScreenTest, TopRankShowsThePinkFrogAndMovesTheLeftSideOver) {
  // A screen at the first rank serves as the measure. Its positions are copied before it is
  // removed, and the top-rank screen is compared with them.
  Ptr<MainScreen> plain = show();
  const float arrowX = plain->arrow()->position().x;
  const float callX = plain->callToPlayLabel()->position().x;
  plain->removeFromParent();

  reachRank(StorageInterface::ranksCount() - 1);
  Ptr<MainScreen> screen = show();
  EXPECT_EQ(screen->expBar(), nullptr);
  ASSERT_NE(screen->maxRankLabel(), nullptr);
  EXPECT_EQ(screen->maxRankLabel()->string(),
            bsk::LanguageManager::sharedManager()->localizedStringWithKey(MainScreen::kMaxRankKey));
  const float shift = ws().width * 0.05f;
  EXPECT_FLOAT_EQ(screen->rankFrog()->position().x, ws().width * 0.5f - shift);
  EXPECT_FLOAT_EQ(screen->arrow()->position().x, arrowX - shift);
  EXPECT_FLOAT_EQ(screen->callToPlayLabel()->position().x, callX - shift);
  ASSERT_NE(screen->pinkFrog(), nullptr);
  // In parts of the width, the rank frog moves from 0.50 to 0.45 and the pink frog stands at 0.45
  // + 0.12 = 0.57.
  EXPECT_FLOAT_EQ(screen->pinkFrog()->position().x, screen->rankFrog()->position().x + ws().width * 0.12f);
  EXPECT_FLOAT_EQ(screen->pinkFrog()->position().y, screen->rankFrog()->position().y);
  ASSERT_EQ(screen->pinkFrog()->childrenCount(), 1u);
  EXPECT_TRUE(shows(dynamic_cast<engine::Sprite*>(screen->pinkFrog()->children().front().get()),
                    "pink-frog-eyes0001.png"));
}

TEST_F(MainScreenTest, CharacterLanguagesDrawTheCaptionsSmallerInGold) {
  useLanguage("ja");
  reachRank(StorageInterface::ranksCount() - 1);
  Ptr<MainScreen> screen = show();
  for (bsk::LocalizedLabel* label : {screen->rankLabel(), screen->followLabel()}) {
    ASSERT_TRUE(label->ttfOnly());
    EXPECT_FLOAT_EQ(label->scale(), 0.55f);
    EXPECT_EQ(label->color(), MainScreen::kCaptionGold);
  }
  EXPECT_FLOAT_EQ(screen->maxRankLabel()->scale(), 0.45f);
  EXPECT_EQ(screen->maxRankLabel()->color(), MainScreen::kCaptionGold);

  // The rank stays at the top, so the language is the one thing that differs between the two
  // screens. It applies to the screen built after this line.
  useLanguage("en");
  Ptr<MainScreen> latin = show();
  EXPECT_FALSE(latin->rankLabel()->ttfOnly());
  EXPECT_FLOAT_EQ(latin->rankLabel()->scale(), 1.0f);
  EXPECT_FLOAT_EQ(latin->followLabel()->scale(), 0.9f);
}

// ---- frames ---------------------------------------------------------------------------------

TEST_F(MainScreenTest, FrameRangesStayInsideTheCollectedFrames) {
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(MainScreen::kFirstRankSheet);
  const auto frames = MainScreen::collectFrames(MainScreen::kFirstRankFrames);
  // This has to stop the test when frames are missing: the loop below takes up to 200 from the
  // front, and going past the end would be undefined.
  ASSERT_GE(frames.size(), 200u);  // the art has every frame the moves use

  struct Case {
    MainScreen::FrameRange range;
    size_t available;
    size_t expected;
  };
  // Both ends of a range belong to it, so 5 to 53 makes 49 frames. With 170 frames, 155 to 199 is
  // cut to 155 to 169, which makes 15; with 155 frames nothing is left. A negative start is raised
  // to 0, so -3 to 1 gives two frames, and a range that runs backwards gives none.
  const Case cases[] = {
      {{0, 4}, 200, 5},     {{5, 53}, 200, 49}, {{55, 153}, 200, 99}, {{155, 199}, 200, 45},
      {{155, 199}, 170, 15}, {{155, 199}, 155, 0}, {{0, 4}, 0, 0},      {{-3, 1}, 200, 2},
      {{9, 2}, 200, 0},
  };
  for (const Case& c : cases) {
    const std::vector<Ptr<engine::SpriteFrame>> some(frames.begin(), frames.begin() + c.available);
    const auto picked = MainScreen::framesInRange(some, c.range);
    EXPECT_EQ(picked.size(), c.expected) << c.range.first << ".." << c.range.last << " of " << c.available;
    if (!picked.empty()) {
      EXPECT_EQ(picked.front(), some[std::max(c.range.first, 0)]);
    }
  }
  EXPECT_TRUE(MainScreen::collectFrames("no-such-frame%.4i.png").empty());
  // This name has no number field, so counting up could not lead from one frame to the next.
  EXPECT_TRUE(MainScreen::collectFrames("not-a-template.png").empty());
}

TEST_F(MainScreenTest, MissingArtGivesAScreenWithoutTheAnimatedFrog) {
  // The art goes after SetUp has loaded the game data, so the ranks still work and just the
  // pictures are missing.
  engine::FileResolver::set([](const std::string&) { return std::string("/nonexistent/file"); });
  engine::Folders::shared().setResourceFolder("/nonexistent");
  reachRank(2);
  Ptr<MainScreen> screen = show();
  EXPECT_TRUE(screen->eyesFrames().empty());
  EXPECT_EQ(screen->rankFrogAnimated(), nullptr);
  ASSERT_NE(screen->rankFrog(), nullptr);
  // Time goes on without the animated frog, to show that later frames don't depend on it.
  seconds(0.5f);
}

TEST_F(MainScreenTest, ThePremultipliedSwitchComesBackAsItWas) {
  // Both starting values are tried, since a constructor that simply set the switch to one fixed
  // value would pass with one of them.
  for (bool before : {false, true}) {
    engine::Texture2D::setPvrImagesHavePremultipliedAlpha(before);
    Ptr<MainScreen> screen = engine::create<MainScreen>();
    EXPECT_EQ(engine::Texture2D::pvrImagesHavePremultipliedAlpha(), before);
  }
  // The switch is shared by all textures, so it is left off for the tests that follow.
  engine::Texture2D::setPvrImagesHavePremultipliedAlpha(false);
}

// ---- buttons ----------------------------------------------------------------------------------

TEST_F(MainScreenTest, TheUnseenBadgeCounterPicksItsMarker) {
  struct Case {
    int count;
    const char* frame;  // null: no counter
  };
  // The marker changes between 9 and 10, where the count gets its second digit; three digits use
  // the same marker as two. Zero shows no counter.
  for (const Case& c : {Case{0, nullptr}, Case{1, "ach-not1.png"}, Case{9, "ach-not1.png"},
                        Case{10, "ach-not2.png"}, Case{123, "ach-not2.png"}}) {
    StorageInterface::setNotVisibleBadgesCount(c.count);
    Ptr<MainScreen> screen = show();
    if (!c.frame) {
      EXPECT_EQ(screen->badgeCounter(), nullptr) << c.count;
      continue;
    }
    ASSERT_NE(screen->badgeCounter(), nullptr) << c.count;
    EXPECT_TRUE(shows(screen->badgeCounter(), c.frame)) << c.count;
    EXPECT_EQ(screen->badgeCounterLabel()->string(), std::to_string(c.count));
    const engine::Size button = screen->achievementsButton()->contentSize();
    // The counter is a child of the button, so its place is measured from the button's size and
    // not from the window.
    EXPECT_FLOAT_EQ(screen->badgeCounter()->position().x, button.width * 0.87f);
    EXPECT_FLOAT_EQ(screen->badgeCounter()->position().y, button.height * 0.87f);
    screen->removeFromParent();
  }
}

TEST_F(MainScreenTest, EdgeButtonsSitCloserToTheEdgesOnTheTallPhone) {
  struct Case {
    engine::DeviceProfile device;
    float left;
  };
  for (const Case& c : {Case{engine::DeviceProfile::phone(), 0.1f}, Case{engine::DeviceProfile::phoneTall(), 0.08f},
                        Case{engine::DeviceProfile::tablet(), 0.1f}}) {
    useDevice(c.device);
    Ptr<MainScreen> screen = show();
    EXPECT_FLOAT_EQ(screen->achievementsButton()->position().x, ws().width * c.left) << c.device.name;
    // The settings button mirrors the achievements button: 0.08 on the left of the tall phone
    // means 0.92 on the right.
    EXPECT_FLOAT_EQ(screen->settingsButton()->position().x, ws().width * (1 - c.left)) << c.device.name;
    EXPECT_FLOAT_EQ(screen->settingsButton()->position().y, ws().height * 0.1f);
  }
}

TEST_F(MainScreenTest, TheBackButtonIsGoneAndTheBigButtonsHaveTheirStack) {
  Ptr<MainScreen> screen = show();
  EXPECT_EQ(screen->backMainSreenButton(), nullptr);
  int buttons = 0;
  // Just the screen's own children are counted, not buttons nested deeper.
  for (const Ptr<engine::Node>& child : screen->children()) buttons += child->className() == "MultiLayerButton";
  EXPECT_EQ(buttons, 5);  // rank frog, achievements, settings and the two social buttons
  for (bsk::MultiLayerButton* button : {screen->achievementsButton(), screen->settingsButton()}) {
    EXPECT_EQ(button->childrenCount(), 8u);
    EXPECT_EQ(button->tapedNodes().size(), 2u);  // "04.png" and the icon
  }
  EXPECT_FALSE(screen->rankFrog()->soundClick());
}

TEST_F(MainScreenTest, SocialButtonsSendToTheSharingObject) {
  Ptr<bsk::SocialCreditsActions> social = engine::make<bsk::SocialCreditsActions>();
  // The source is a function that the screen asks for its target, so it has to be set before the
  // screen is built.
  bsk::InterfaceLayer::setSocialCreditsSource([social] { return Ptr<engine::Ref>(social); });
  Ptr<MainScreen> screen = show();
  for (bsk::MultiLayerButton* button : {screen->facebookButton(), screen->twitterButton()}) {
    EXPECT_EQ(button->target().get(), social.get());
    EXPECT_FALSE(button->shineTaped());
  }
  EXPECT_FLOAT_EQ(screen->facebookButton()->position().x, ws().width * 0.55f);
  EXPECT_FLOAT_EQ(screen->twitterButton()->position().x, ws().width * 0.45f);

  bsk::InterfaceLayer::setSocialCreditsSource({});
  Ptr<MainScreen> alone = show();
  EXPECT_EQ(alone->facebookButton()->target(), nullptr);
  tap(*alone->facebookButton());  // nothing to send to, nothing happens
}

// The class of the screen on the running scene once the fade is over.
std::string runningScreen() {
  engine::Scene* running = engine::Director::instance().runningScene();
  // An empty name stands for no scene or an empty one, so a comparison fails cleanly and nothing
  // is read from an empty list.
  if (!running || running->children().empty()) return "";
  return running->children().front()->className();
}

TEST_F(MainScreenTest, ButtonsOpenTheirScreens) {
  struct Case {
    const char* screen;
    bool throughWaitScreen;
    bsk::MultiLayerButton* (MainScreen::*button)() const;
  };
  for (const Case& c : {Case{"SelectLevelScreen", true, &MainScreen::rankFrog},
                        Case{"AchievementScreen", true, &MainScreen::achievementsButton},
                        Case{"SettingsScreen", false, &MainScreen::settingsButton}}) {
    // The case before has left another screen running, so each one starts on a new stage.
    useDevice(engine::DeviceProfile::phone());
    Ptr<MainScreen> screen = show();
    tap(*((*screen).*c.button)());
    EXPECT_EQ(childrenOfClass(*screen, "WaitLevelScreen"), c.throughWaitScreen ? 1 : 0) << c.screen;
    // Settings starts its scene change within the tap. The other two first put up the wait screen
    // and change the scene after a delay.
    EXPECT_EQ(director.isSceneChangePending(), !c.throughWaitScreen) << c.screen;
    seconds(0.1f);
    EXPECT_EQ(runningScreen() == "MainScreen", c.throughWaitScreen) << c.screen;
    // One second has passed in all after this, more than the 0.7 s that the wait and the fade take
    // together.
    seconds(0.9f);  // the 0.2 s wait and the 0.5 s fade
    EXPECT_EQ(runningScreen(), c.screen);
  }
}

TEST_F(MainScreenTest, ASecondTapDuringTheWaitStartsNothingMore) {
  Ptr<MainScreen> screen = show();
  // The run loop is shared and may already hold calls, so the test compares with this number and
  // not with zero.
  const size_t delayedBefore = engine::RunLoop::main().pendingDelayedCalls();
  tap(*screen->rankFrog());
  EXPECT_TRUE(screen->isLeaving());
  EXPECT_EQ(engine::RunLoop::main().pendingDelayedCalls(), delayedBefore + 1);
  // The second tap, and any other button, during the 0.2 s start nothing more.
  tap(*screen->rankFrog());
  tap(*screen->achievementsButton());
  tap(*screen->settingsButton());
  EXPECT_EQ(childrenOfClass(*screen, "WaitLevelScreen"), 1);
  EXPECT_EQ(engine::RunLoop::main().pendingDelayedCalls(), delayedBefore + 1);
  EXPECT_FALSE(director.isSceneChangePending());
  seconds(1.0f);
  EXPECT_EQ(runningScreen(), "SelectLevelScreen");
}

TEST_F(MainScreenTest, ATapAfterTheSettingsButtonStartsNothingMore) {
  Ptr<MainScreen> screen = show();
  tap(*screen->settingsButton());
  // The guard also holds after a button that has no wait: the tap on the frog adds no wait screen
  // and Settings still opens.
  tap(*screen->rankFrog());
  EXPECT_EQ(childrenOfClass(*screen, "WaitLevelScreen"), 0);
  seconds(1.0f);
  EXPECT_EQ(runningScreen(), "SettingsScreen");
}

TEST_F(MainScreenTest, AScreenThatLeftTheStageDuringTheWaitOpensNothing) {
  Ptr<MainScreen> screen = show();
  tap(*screen->achievementsButton());
  Ptr<engine::Scene> other = engine::create<engine::Scene>();
  // The test's own reference keeps the old screen alive, so the delayed call still finds it. It
  // has to notice that the screen is off the stage, or it would replace the new scene.
  director.replaceScene(other);
  seconds(0.5f);
  EXPECT_EQ(director.runningScene(), other.get());
  EXPECT_FALSE(director.isSceneChangePending());
}

TEST_F(MainScreenTest, AScreenGoneBeforeItsDelayLeavesNothingBehind) {
  Ptr<MainScreen> screen = show();
  tap(*screen->rankFrog());
  engine::Weak<MainScreen> weak(screen.get());
  screen->removeFromParent();
  // This drops the last strong reference. The weak one is empty right after it, which shows that
  // the pending call doesn't keep the screen alive; when its time comes, it has to do nothing.
  screen.reset();
  EXPECT_EQ(weak.lock(), nullptr);
  seconds(0.5f);
  EXPECT_FALSE(director.isSceneChangePending());
}

// ---- banner and development -------------------------------------------------------------

class RecordingCrossPromotion : public engine::CrossPromotion {
 public:
  void open(std::string_view, std::string_view) override {}
  Ptr<engine::PromotionContentRequest> makeContentRequest(std::string_view, std::string_view,
                                                          std::string placement) override {
    // The placement is noted and no request is handed back, so the screen also has to get along
    // with a null one.
    placements.push_back(placement);
    return nullptr;
  }
  std::vector<std::string> placements;
};

TEST_F(MainScreenTest, TheBannerIsRequestedForTheMainScreenPlacement) {
  Ptr<RecordingCrossPromotion> promotion = engine::make<RecordingCrossPromotion>();
  bsk::InterfaceLayer::setCrossPromotion(promotion);
  Ptr<MainScreen> screen = show();  // the auto-run flag is on
  EXPECT_EQ(promotion->placements, std::vector<std::string>{"main_screen"});
  EXPECT_EQ(screen->promoBannerRequests(), 1);

  Ptr<MainScreen> quiet = engine::create<MainScreen>();
  // Set before the screen is added, because the banner is requested on entering. The flag stops
  // just that automatic request; the direct call below still goes through.
  quiet->setAutoRunPromoBanner(false);
  scene->addChild(quiet);
  EXPECT_EQ(promotion->placements.size(), 1u);
  quiet->runPromoBanner();
  EXPECT_EQ(promotion->placements.size(), 2u);
}

TEST_F(MainScreenTest, TheBadgeTestRunsOnlyWhenAskedAndOnce) {
  const engine::plist::Array badges = StorageInterface::badges();
  ASSERT_FALSE(badges.empty());
  const std::string first = StorageInterface::badgeIDWithBadge(badges.front());

  show();
  EXPECT_FALSE(StorageInterface::badgeIsAvailableWithID(first));

  Ptr<MainScreen> screen = engine::create<MainScreen>();
  // Also set before adding: the badges are earned while the screen enters, without a step of the
  // director.
  screen->setRunsBadgeTestOnEnter(true);
  scene->addChild(screen);
  for (const bsk::BadgeEntry& badge : badges) {
    EXPECT_TRUE(StorageInterface::badgeIsAvailableWithID(StorageInterface::badgeIDWithBadge(badge)));
  }
  // The flag clears itself after the run, so entering again would not repeat the test. The badges
  // earned this way don't count as unseen either.
  EXPECT_FALSE(screen->runsBadgeTestOnEnter());
  EXPECT_EQ(StorageInterface::notVisibleBadgesCount(), 0);
}

TEST_F(MainScreenTest, WinterThemeFlipsTheStoredSwitchAndTheSnow) {
  Ptr<MainScreen> screen = show();
  // The test doesn't assume a starting value. Two flips must lead back to it, with the stored
  // switch and the falling snow changing together each time.
  const bool before = StorageInterface::winterTheme();
  screen->winterThemeCheck();
  EXPECT_EQ(StorageInterface::winterTheme(), !before);
  EXPECT_EQ(screen->isSnowing(), !before);
  screen->winterThemeCheck();
  EXPECT_EQ(StorageInterface::winterTheme(), before);
  EXPECT_EQ(screen->isSnowing(), before);
}

}  // namespace
