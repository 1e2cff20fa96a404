// The help overlay: shown on a mini-game's first entry and from the help button, only when
// its picture exists; it pauses the level, and the touch that closes it reaches nothing else.
// A first play's build loads its pictures.

#include <gtest/gtest.h>

#include "game/level/TestMiniGame.h"
#include "game/level/TooltipLayer.h"
#include "game/text/LocalizedLabel.h"

namespace leveltest {
namespace {

using bsk::TooltipLayer;
using engine::Ptr;
using Log = std::vector<std::string>;

class TooltipLayerTest : public LevelContractTest {};

TEST_F(TooltipLayerTest, TheFirstEntryShowsTheHelpAndPausesTheLevel) {
  addFrameForHelp(TestMiniGame::kNumber);
  ASSERT_TRUE(bsk::StorageInterface::isFirstLaunchForLevel(TestMiniGame::kName));
  Ptr<TestMiniGame> level = enter(/*firstEntry=*/true);
  TooltipLayer* tip = level->toolTip();
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->parent(), level.get());
  EXPECT_EQ(tip->zOrder(), 1000);
  EXPECT_EQ(level->log, Log{"paused TooltipLayer"});
  EXPECT_FALSE(bsk::StorageInterface::isFirstLaunchForLevel(TestMiniGame::kName));
  ASSERT_TRUE(tip->tooltipSprite());
  EXPECT_EQ(tip->tooltipSprite()->position(), (engine::Vec2{512, 384}));
  level->onStart();
  frames(30);
  EXPECT_EQ(level->timer(), 20000);  // paused with the tree
  level->onMenu();                   // the pause menu stays shut while help is open
  EXPECT_FALSE(level->pauseMenu()->isVisible());
}

TEST_F(TooltipLayerTest, TheClosingTouchReachesNothingBehindIt) {
  addFrameForHelp(TestMiniGame::kNumber);
  Ptr<TestMiniGame> level = enter(true);
  Ptr<TooltipLayer> tip(level->toolTip());
  ASSERT_TRUE(tip);
  down({300, 300});
  EXPECT_EQ(level->toolTip(), nullptr);
  EXPECT_EQ(level->log, (Log{"paused TooltipLayer", "resumed TooltipLayer"}));
  EXPECT_FALSE(tip->isVisible());
  EXPECT_EQ(tip->parent(), level.get());  // until the touch ends
  up({300, 300});
  EXPECT_EQ(tip->parent(), nullptr);
  EXPECT_EQ(level->touches, 0);
  EXPECT_EQ(level->touchEnds, 0);
  frames(1);
  down({300, 300}, 2);  // the next touch is the level's
  EXPECT_EQ(level->touches, 1);
  frames(1);
  EXPECT_LT(level->timer(), 20000);
}

TEST_F(TooltipLayerTest, WithoutItsPictureThereIsNoHelpAndNoPause) {
  Ptr<TestMiniGame> level = enter(true);  // no "game_tip_98.png" anywhere
  EXPECT_EQ(level->toolTip(), nullptr);
  EXPECT_TRUE(level->log.empty());
  const int taps = played(bsk::LevelLayer::kTapSound);
  level->onHelpSelector();  // the help button only plays its sound
  EXPECT_EQ(played(bsk::LevelLayer::kTapSound), taps + 1);
  EXPECT_EQ(level->toolTip(), nullptr);
  startPlay(*level);
  EXPECT_LT(level->timer(), 20000);
}

TEST_F(TooltipLayerTest, TheHelpButtonOpensItOnce) {
  addFrameForHelp(TestMiniGame::kNumber);
  Ptr<TestMiniGame> level = enter();
  ASSERT_EQ(level->toolTip(), nullptr);
  engine::Node* help = level->currentMenu()->children()[1].get();
  down(help->position());
  up(help->position());
  ASSERT_TRUE(level->toolTip());
  level->onHelp();
  size_t overlays = 0;
  for (const Ptr<engine::Node>& child : level->children()) overlays += child->className() == "TooltipLayer";
  EXPECT_EQ(overlays, 1u);
  EXPECT_EQ(level->log, Log{"paused TooltipLayer"});
}

TEST_F(TooltipLayerTest, TextLinesStepDownFromTheTopOnAPhone) {
  start(engine::DeviceProfile::phone());
  addFrameForHelp(1);
  Ptr<TestMiniGame> level = engine::create<TestMiniGame>();
  level->setTag(1);  // "TooltipLevel1" has three lines
  Ptr<engine::Scene> scene = engine::create<engine::Scene>();
  scene->addChild(level);
  director.replaceScene(scene);
  director.step(0);
  ASSERT_TRUE(level->toolTip());
  engine::Sprite* board = level->toolTip()->tooltipSprite();
  const engine::Size box = board->contentSize();
  std::vector<bsk::LocalizedLabel*> lines;
  for (const Ptr<engine::Node>& child : board->children())
    if (auto* label = dynamic_cast<bsk::LocalizedLabel*>(child.get())) lines.push_back(label);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]->string(), "Tap the frogs to pop them.");
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_FLOAT_EQ(lines[i]->position().x, box.width / 2);
    EXPECT_FLOAT_EQ(lines[i]->position().y, box.height - 0.05f * box.height - 18.0f * static_cast<float>(i));
    EXPECT_EQ(lines[i]->anchorPoint(), (engine::Vec2{0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(lines[i]->scale(), 0.7f);
  }
}

TEST_F(TooltipLayerTest, AMissingTextIsOneMarkerLine) {
  addFrameForHelp(TestMiniGame::kNumber);
  Ptr<TestMiniGame> level = enter(true);
  ASSERT_TRUE(level->toolTip());
  std::vector<std::string> texts;
  for (const Ptr<engine::Node>& child : level->toolTip()->tooltipSprite()->children())
    if (auto* label = dynamic_cast<bsk::LocalizedLabel*>(child.get())) texts.push_back(label->string());
  EXPECT_EQ(texts, std::vector<std::string>{"<*TooltipLevel98*>"});
}

// A level built for its first play brings its help's sheets along (the builder decodes them and
// the loading overlay uploads them), so that the entry, which shows the help, loads none of its
// own; a level played before loads none.
TEST_F(TooltipLayerTest, CreationForAFirstPlayLoadsTheHelpAheadOfTheEntry) {
  const char* name = "Level05";  // the name of a level whose help the build's resources hold
  struct Registered {
    explicit Registered(const char* n) : name(n) { bsk::LevelRegistry::instance().registerLevel<TestMiniGame>(name); }
    ~Registered() { bsk::LevelRegistry::instance().unregisterLevel(name); }
    std::string name;
  } registered(name);
  for (const bool firstPlay : {true, false}) {
    SCOPED_TRACE(firstPlay);
    start(engine::DeviceProfile::tablet());
    engine::TextureCache::instance().removeAllTextures();
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    if (!firstPlay) bsk::StorageInterface::scoreCounterWithLevel(name);  // makes the level's record
    Ptr<bsk::LevelLayer> level = bsk::LevelRegistry::instance().createLevel(5);
    ASSERT_TRUE(level);
    auto helpTextures = [] {
      std::vector<engine::Texture2D*> textures;
      for (const char* frame : {"game_tip_05.png", bsk::LevelLayer::kHelpBackgroundFrame})
        if (Ptr<engine::SpriteFrame> found = engine::SpriteFrameCache::instance().spriteFrameByName(frame))
          textures.push_back(found->texture().get());
      return textures;
    };
    const std::vector<engine::Texture2D*> built = helpTextures();
    EXPECT_EQ(built.size(), firstPlay ? 2u : 0u);
    if (!firstPlay) continue;
    Ptr<engine::Scene> scene = engine::create<engine::Scene>();
    scene->addChild(level);
    director.replaceScene(scene);
    director.step(0);
    EXPECT_TRUE(level->toolTip());
    EXPECT_EQ(helpTextures(), built) << "the entry shows the help from the sheets built with the level";
  }
}

TEST_F(TooltipLayerTest, AGoneTargetIsNotCalled) {
  Ptr<TooltipLayer> tip = TooltipLayer::layerWithTooltipSprite(nullptr);
  {
    Ptr<TestMiniGame> target = engine::create<TestMiniGame>();
    tip->setTargetCloseEvent(target.get());
    tip->setSelectorCloseEvent(&bsk::LevelLayer::selectorCloseTooltip);
  }
  EXPECT_EQ(tip->targetCloseEvent(), nullptr);
  Ptr<engine::Scene> scene = engine::create<engine::Scene>();
  scene->addChild(tip);
  director.replaceScene(scene);
  frames(1);
  down({10, 10});
  up({10, 10});
  EXPECT_EQ(tip->parent(), nullptr);
}

}  // namespace
}  // namespace leveltest
