// The two-player result screen: the win and draw pictures and sounds, pictures made from the
// displayed frame only, what it takes off the inherited screen, its two buttons and the two
// ways out (the level select through the wait overlay, the replay at once).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/ScreenTestSupport.h"
#include "engine/platform/Folders.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/UserDefaults.h"
#include "engine/render/FileResolver.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "game/level/LevelLayer.h"
#include "game/level/LevelRegistry.h"
#include "game/results/ScoreScreenSumo.h"
#include "game/screens/SelectLevelScreen.h"
#include "game/storage/DefaultProperties.h"
#include "game/storage/ProfileManager.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LanguageManager.h"
#include "game/text/LocalizedLabel.h"
#include "game/ui/SnowManager.h"
#include "game/ui/WaitLevelScreen.h"

namespace {

using bsk::ScoreScreenSumo;
using engine::Ptr;
using engine::Vec2;

// Replaces the scene that the level-select button leads to with an empty one and notes each item
// number asked for, so a test can check when the request comes and with which item. Tests that
// want the real level-select screen clear this factory again.
class ScoreScreenSumoTest : public uitest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("sumo.plist");
    ScoreScreenSumo::setLevelSelectFactory([this](int item) {
      levelSelectItems.push_back(item);
      return engine::create<engine::Scene>();
    });
  }
  void TearDown() override {
    // Both factories are static and outlive the test. The level-select one also holds this
    // fixture's address, so leaving it set would let a later test write into a destroyed fixture.
    ScoreScreenSumo::setLevelSelectFactory({});
    ScoreScreenSumo::setLevelFactory({});
    director.reset();
    engine::TextureCache::instance().removeAllTextures();
    ScreenTest::TearDown();
  }
  // Steps of the director's default length. The wait test below counts six of them as 0.1 s, so 40
  // frames are about two thirds of a second.
  void frames(int n) {
    for (int i = 0; i < n; ++i) director.step();
  }
  // A fresh sprite without a parent, as a caller would hand it over. It needs the sheet that SetUp
  // loads.
  static Ptr<engine::Sprite> frog(const char* frame) { return engine::Sprite::createWithSpriteFrameName(frame); }
  // The caller keeps ownership of both sprites. A null draw sprite means a win, a given one means
  // a draw. The level tag is 10, which the replay tests rely on for the name "Level10".
  Ptr<ScoreScreenSumo> enterScreen(const engine::Sprite* win, const engine::Sprite* draw,
                                   const std::string& background = "sumo_win_background.png") {
    Ptr<ScoreScreenSumo> screen = ScoreScreenSumo::initWithTag(10, win, draw, "Red frog wins!", background);
    scene->addChild(screen);
    director.step();
    return screen;
  }
  void tap(Vec2 p) {
    down(p);
    up(p);
  }
  // Counts direct children only, and the dynamic_cast makes subclasses of T count too. Something
  // nested inside a button is not found.
  template <class T>
  size_t childrenOf(const engine::Node& node) const {
    size_t n = 0;
    for (const auto& child : node.children()) n += dynamic_cast<T*>(child.get()) != nullptr;
    return n;
  }

  // Item numbers in the order they were asked for. Empty means that no level-select scene has been
  // made yet.
  std::vector<int> levelSelectItems;
};

// Runs a win and a draw on each device. Spots are fractions of the window, so a window 100 points
// wide puts the two frogs of a draw at 34 and 66, mirrored about the middle, and shrinks them to
// 0.8.
TEST_F(ScoreScreenSumoTest, AWinShowsOneFrogInTheMiddleAndADrawBothSideBySide) {
  struct Case {
    bool draw;
    std::vector<Vec2> spots;  // fractions of the window
    float scale;
    const char* sound;
  };
  const Case cases[] = {{false, {{0.5f, 0.37f}}, 1.0f, "claps5.caf"},
                        {true, {{0.34f, 0.3f}, {0.66f, 0.3f}}, 0.8f, "claps1.caf"}};
  for (const engine::DeviceProfile& device : engine::DeviceProfile::all()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(device.name) + (c.draw ? " draw" : " win"));
      // The device is switched before the window size is read, because the expected positions
      // below are worked out from that size.
      useDevice(device);
      // Effects add up over the passes of the loop. Without this, the comparison with a list of
      // one sound would fail from the second pass on.
      audio->clearCalls();
      const engine::Size ws = director.winSize();
      Ptr<engine::Sprite> red = frog("sumo-red.png");
      Ptr<engine::Sprite> blue = frog("sumo-blue.png");
      Ptr<ScoreScreenSumo> screen = enterScreen(red.get(), c.draw ? blue.get() : nullptr);
      // The winner comes first and the second frog is added only for a draw, so the index into
      // pictures matches the index into the case's spots.
      std::vector<const engine::Sprite*> pictures{screen->winPicture().get()};
      if (c.draw) pictures.push_back(screen->drawPicture().get());
      // Checks both directions: a draw must have the second picture and a win must not.
      ASSERT_EQ(screen->drawPicture() != nullptr, c.draw);
      for (size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(pictures[i]->parent(), screen.get());
        EXPECT_EQ(pictures[i]->position(), (Vec2{ws.width * c.spots[i].x, ws.height * c.spots[i].y}));
        EXPECT_FLOAT_EQ(pictures[i]->scale(), c.scale);
      }
      EXPECT_EQ(pictures[0]->frameName(), "sumo-red.png");
      if (c.draw) {
        EXPECT_EQ(pictures[1]->frameName(), "sumo-blue.png");
      }
      // The whole list is compared, so an extra effect fails the test as well as a wrong one.
      EXPECT_EQ(effectsPlayed(), std::vector<std::string>{c.sound});
      // The buttons stand where they stand on every device.
      EXPECT_EQ(screen->levelSelectButton()->position(), (Vec2{ws.width * 0.1f, ws.height * 0.1f}));
      EXPECT_EQ(screen->replayButton()->position(), (Vec2{ws.width * 0.9f, ws.height * 0.1f}));
    }
  }
}

// The sprite is made from the red frame and then switched to the blue one, and its scale,
// rotation, colour and opacity are all moved off their defaults. The picture must show blue with
// the defaults, which proves that it is a new sprite built from the frame shown at that moment.
TEST_F(ScoreScreenSumoTest, ThePictureIsTheDisplayedFrameAloneNotTheSpritesLook) {
  Ptr<engine::Sprite> red = frog("sumo-red.png");
  red->setDisplayFrame(engine::SpriteFrameCache::instance().spriteFrameByName("sumo-blue.png"));
  red->setScale(2.5f);
  red->setRotation(30);
  red->setColor({255, 0, 0});
  red->setOpacity(40);
  red->setPosition(7, 9);
  Ptr<ScoreScreenSumo> screen = enterScreen(red.get(), nullptr);
  const engine::Sprite& picture = *screen->winPicture();
  EXPECT_NE(&picture, red.get());
  EXPECT_EQ(picture.frameName(), "sumo-blue.png");
  EXPECT_FLOAT_EQ(picture.scale(), 1.0f);
  EXPECT_FLOAT_EQ(picture.rotation(), 0.0f);
  EXPECT_EQ(picture.color(), engine::colors::white);
  EXPECT_EQ(picture.opacity(), 255);
  EXPECT_EQ(red->parent(), nullptr) << "the caller's sprite is not taken";
}

// The screen derives from one with a star counter, a back button and its own background. The
// accessors must return null for the removed parts, and the child counts show that they have left
// the tree too.
TEST_F(ScoreScreenSumoTest, TheInheritedCounterAndBackButtonGoAndTheBackgroundIsTheGivenOne) {
  for (const engine::DeviceProfile& device : engine::DeviceProfile::all()) {
    SCOPED_TRACE(std::string(device.name));
    useDevice(device);
    Ptr<engine::Sprite> red = frog("sumo-red.png");
    Ptr<ScoreScreenSumo> screen = enterScreen(red.get(), nullptr);
    EXPECT_TRUE(screen->isLevelUIScene());
    EXPECT_EQ(screen->star(), nullptr);
    EXPECT_EQ(screen->starsCountLabel(), nullptr);
    EXPECT_EQ(screen->backMainSreenButton(), nullptr);
    EXPECT_EQ(childrenOf<bsk::MultiLayerItem>(*screen), 2u) << "the two buttons, nothing of the menus";
    // The tall phone takes the file with the "-568h" suffix. That name does not contain
    // "sumo_win_background.png", so the two searches cannot both match and each device is held to
    // its own picture.
    const bool tall = device.name == "phone-tall";
    ASSERT_NE(screen->bgSprite(), nullptr);
    EXPECT_EQ(screen->bgSprite()->fileName().find(tall ? "sumo_win_background-568h" : "sumo_win_background.png") !=
                  std::string::npos,
              true)
        << screen->bgSprite()->fileName();
    EXPECT_EQ(screen->bgSprite()->position(), (Vec2{director.winSize().width / 2, director.winSize().height / 2}));
    // Counts sprites by the word "background" in their file name. The given picture has that word
    // itself, so it accounts for the one expected; a second would be a leftover.
    size_t backgrounds = 0;
    for (const auto& child : screen->children()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
      backgrounds += sprite && sprite->fileName().find("background") != std::string::npos;
    }
    EXPECT_EQ(backgrounds, 1u) << "the menu background is gone";
    EXPECT_EQ(childrenOf<bsk::LocalizedLabel>(*screen), 1u);
  }
}

TEST_F(ScoreScreenSumoTest, BothButtonsCarryTheBigButtonUnderAPlainIcon) {
  Ptr<engine::Sprite> red = frog("sumo-red.png");
  Ptr<ScoreScreenSumo> screen = enterScreen(red.get(), nullptr);
  for (const auto& [button, icon] : {std::pair{screen->levelSelectButton(), "levels.png"},
                                     std::pair{screen->replayButton(), "replay.png"}}) {
    SCOPED_TRACE(icon);
    // This has to stop the test before the indexing below, since children()[7] would read past the
    // end of a shorter list.
    ASSERT_EQ(button->children().size(), 8u);
    // The last child is drawn on top, so the icon is looked for there. Casting to a reference
    // throws if the child is not a sprite, which fails the test instead of going on with a null
    // pointer.
    const auto& top = dynamic_cast<const engine::Sprite&>(*button->children()[7]);
    EXPECT_EQ(top.frameName(), icon);
    EXPECT_GT(top.contentSize().width, 0) << "the icon is in the resources";
    const std::vector<engine::Node*> taped = button->tapedNodes();
    ASSERT_EQ(taped.size(), 1u);
    EXPECT_EQ(dynamic_cast<engine::Sprite&>(*taped[0]).frameName(), "04.png");
    // Source times (1 - destination), plus destination: 0.5 over 0.5 gives 0.5 * 0.5 + 0.5 = 0.75.
    // The bottom layer therefore brightens what lies behind it without passing 1.
    const engine::BlendFunc first{engine::blend::kOneMinusDstColor, engine::blend::kOne};
    EXPECT_EQ(dynamic_cast<const engine::Sprite&>(*button->children()[0]).blendFunc(), first);
  }
}

// The duel as the registry makes it.
class Duel : public bsk::LevelLayer {
 public:
  // The name by which the replay test recognises that the registry's class was made.
  std::string className() const override { return "Duel"; }
};

TEST_F(ScoreScreenSumoTest, ReplayMakesTheSameMiniGameAgainAtOnceThroughTheRegistry) {
  ScoreScreenSumo::setLevelFactory({});  // the registry of mini-games
  // The name must match the screen's tag: tag 10 looks up "Level10".
  bsk::LevelRegistry::instance().registerLevel<Duel>("Level10");
  Ptr<engine::Sprite> red = frog("sumo-red.png");
  Ptr<ScoreScreenSumo> screen = enterScreen(red.get(), nullptr);
  tap(screen->replayButton()->position());
  EXPECT_TRUE(director.touchDispatcher().hasDelegate(screen->levelSelectButton().get())) << "handlers stay";
  EXPECT_EQ(childrenOf<bsk::WaitLevelScreen>(*screen), 0u);
  // The tap only asks for the new scene; the transition starts with the next step, and the 40
  // frames after it let it finish.
  frames(1);
  EXPECT_TRUE(director.isInTransition());
  frames(40);
  // Unregistered before the assertions, because a failing ASSERT leaves the function at once and
  // the entry would stay in the shared registry for the tests that follow.
  bsk::LevelRegistry::instance().unregisterLevel("Level10");
  ASSERT_NE(director.runningScene(), scene.get());
  ASSERT_EQ(director.runningScene()->children().size(), 1u);
  const engine::Node& level = *director.runningScene()->children()[0];
  EXPECT_EQ(level.className(), "Duel");
  EXPECT_EQ(level.tag(), 10);
  EXPECT_TRUE(levelSelectItems.empty());
}

// Depends on "Level10" not being registered. With nothing to switch to, the results scene must
// still be running after the time a transition would have taken.
TEST_F(ScoreScreenSumoTest, ReplayOfAMiniGameTheGameLacksStaysPut) {
  ScoreScreenSumo::setLevelFactory({});
  Ptr<engine::Sprite> red = frog("sumo-red.png");
  Ptr<ScoreScreenSumo> screen = enterScreen(red.get(), nullptr);
  tap(screen->replayButton()->position());
  frames(40);
  EXPECT_EQ(director.runningScene(), scene.get());
}

TEST_F(ScoreScreenSumoTest, LevelSelectGoesThroughTheWaitOverlayAndEmptiesTheCaches) {
  // 7 differs from the screen's own tag 10, so the item expected below can only come from storage.
  bsk::StorageInterface::setSelectedLevelNumber(7);
  Ptr<engine::Sprite> red = frog("sumo-red.png");
  Ptr<ScoreScreenSumo> screen = enterScreen(red.get(), nullptr);
  // Drops the test's own hold on the frog before the caches are looked at.
  red = nullptr;
  tap(screen->levelSelectButton()->position());
  // The handlers go with the tap itself, before any frame has passed, so a second tap during the
  // wait cannot start another way out. The replay button does the opposite and keeps them.
  EXPECT_FALSE(director.touchDispatcher().hasDelegate(screen.get()));
  EXPECT_FALSE(director.touchDispatcher().hasDelegate(screen->replayButton().get()));
  ASSERT_EQ(childrenOf<bsk::WaitLevelScreen>(*screen), 1u);
  for (const auto& child : screen->children()) {
    if (dynamic_cast<bsk::WaitLevelScreen*>(child.get())) {
      EXPECT_EQ(child->zOrder(), 100);
    }
  }
  EXPECT_TRUE(levelSelectItems.empty());
  // Brackets the delay: nothing is made after 6 frames, and the scene has been made after 14,
  // about 0.23 s.
  frames(6);  // 0.1 s
  EXPECT_TRUE(levelSelectItems.empty());
  frames(8);
  EXPECT_EQ(levelSelectItems, std::vector<int>{7});
  // A null result means that the frames of the sheet have left the cache. SetUp loads them again
  // for each test.
  EXPECT_EQ(engine::SpriteFrameCache::instance().spriteFrameByName("sumo-red.png"), nullptr);
  frames(1);
  EXPECT_TRUE(director.isInTransition());
}

// Calls the handler directly instead of tapping. The 50 frames have to cover both the wait overlay
// and the transition.
TEST_F(ScoreScreenSumoTest, TheLevelSelectByDefaultIsTheLevelSelectScreenAtTheStoredItem) {
  ScoreScreenSumo::setLevelSelectFactory({});
  Ptr<engine::Sprite> red = frog("sumo-red.png");
  Ptr<ScoreScreenSumo> screen = enterScreen(red.get(), nullptr);
  screen->selectLevelScreen();
  frames(50);
  ASSERT_NE(director.runningScene(), scene.get());
  ASSERT_EQ(director.runningScene()->children().size(), 1u);
  EXPECT_NE(dynamic_cast<bsk::SelectLevelScreen*>(director.runningScene()->children()[0].get()), nullptr);
}

// A null sprite still gives a picture object, only one of size zero, so code that reads
// winPicture() needs no null check. Tag 18 shows that the given tag is kept.
TEST_F(ScoreScreenSumoTest, AMissingSpriteOrBackgroundGivesEmptyPicturesNotACrash) {
  Ptr<ScoreScreenSumo> screen = ScoreScreenSumo::initWithTag(18, nullptr, nullptr, "", "no-such-background.png");
  ASSERT_NE(screen, nullptr);
  scene->addChild(screen);
  frames(2);
  EXPECT_EQ(screen->levelTag(), 18);
  EXPECT_EQ(screen->winPicture()->contentSize(), (engine::Size{0, 0}));
}

// Here the screen is not added by the test: showWithTag makes the scene and starts the change
// itself, and 40 frames are enough for the fade.
TEST_F(ScoreScreenSumoTest, ShowWithTagFadesInTheScreenAloneInANewScene) {
  Ptr<engine::Sprite> red = frog("sumo-red.png");
  ScoreScreenSumo::showWithTag(10, red.get(), nullptr, "Red frog wins!", "sumo_win_background.png");
  frames(40);
  ASSERT_NE(director.runningScene(), scene.get());
  ASSERT_EQ(director.runningScene()->children().size(), 1u);
  EXPECT_NE(dynamic_cast<ScoreScreenSumo*>(director.runningScene()->children()[0].get()), nullptr);
}

TEST_F(ScoreScreenSumoTest, TheDevelopmentScreensShowTheSumoDuelsWinAndDraw) {
  engine::SpriteFrameCache::instance().removeSpriteFrames();  // the screen loads its own frogs
  // The scene is only inspected, never run, so the screen must be complete as soon as
  // developerScene returns.
  for (const bool draw : {false, true}) {
    Ptr<engine::Scene> result = ScoreScreenSumo::developerScene(draw);
    ASSERT_EQ(result->children().size(), 1u);
    auto* screen = dynamic_cast<ScoreScreenSumo*>(result->children()[0].get());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->levelTag(), 10);
    EXPECT_EQ(screen->winPicture()->frameName(), "sumo-red.png");
    EXPECT_EQ(screen->drawPicture() != nullptr, draw);
    if (draw) {
      EXPECT_EQ(screen->drawPicture()->frameName(), "sumo-blue.png");
    }
  }
}

}  // namespace
