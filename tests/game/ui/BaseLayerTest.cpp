/*
 * Tests the shared base of the game's layers: pausing and resuming a node tree around one
 * receiver, the single snow emitter that passes from layer to layer, and animations built from
 * numbered frames. Movement is the evidence for pausing: nodes get a long move action, and a
 * helper steps the director and looks for a change in x. The snow manager, the named animations
 * and the sprite frame cache are global, so the fixture clears them around each test. A layer has
 * to be added to the running scene and stepped before its snow is looked at.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/actions/MoveActions.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/ui/BaseLayer.h"
#include "game/ui/SnowManager.h"
#include "game/ui/TouchDownMenu.h"

namespace {

using engine::Node;
using engine::Ptr;

class BaseLayerTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Cleared here as well as in the teardown, so a test does not depend on what ran before it in
    // the same process.
    bsk::SnowManager::endManager();
    bsk::BaseLayer::removeAllNamedAnimations();
  }
  void TearDown() override {
    bsk::SnowManager::endManager();
    bsk::BaseLayer::removeAllNamedAnimations();
    // The frame cache outlives the test. A frame left behind could fill a gap that another
    // animation test relies on.
    for (const std::string& name : frameNames_) engine::SpriteFrameCache::instance().removeSpriteFrameByName(name);
    UiTest::TearDown();
  }
  void addFrame(const std::string& name) {
    // A 4 by 4 frame without a texture will do, because the animation tests look frames up by name
    // and count them but draw nothing.
    engine::SpriteFrameCache::instance().addSpriteFrame(
        engine::make<engine::SpriteFrame>(nullptr, engine::Rect{0, 0, 4, 4}), name);
    frameNames_.push_back(name);
  }
  // A node that moves 60 points a second to the right while it runs.
  static Ptr<Node> mover() {
    Ptr<Node> node = engine::create<Node>();
    node->runAction(engine::MoveBy::create(10, {600, 0}));
    return node;
  }
  // Steps the whole director twice, so each call moves the rest of the running tree on too. The
  // ten-second actions are long enough that a node found still was stopped, not finished. The
  // comparison is exact: the smallest shift counts as moving.
  static bool moves(Node* node) {
    const float before = node->position().x;
    engine::Director::instance().step();
    engine::Director::instance().step();
    return node->position().x != before;
  }

  std::vector<std::string> frameNames_;
};

// A level with a layer, a menu, a moving sprite deep inside, and the pause menu (the
// receiver) somewhere below it, its own mover inside.
struct PauseTree {
  Ptr<bsk::BaseLayer> level = engine::create<bsk::BaseLayer>();
  Ptr<engine::Layer> hud = engine::create<engine::Layer>();
  Ptr<bsk::TouchDownMenu> menu = bsk::TouchDownMenu::menuWithItems();
  Ptr<Node> deep;
  Ptr<bsk::BaseLayer> pauseMenu = engine::create<bsk::BaseLayer>();
  Ptr<Node> pauseChild;
  Ptr<Node> levelMover;

  PauseTree() {
    deep = engine::create<Node>();
    deep->runAction(engine::MoveBy::create(10, {600, 0}));
    pauseChild = engine::create<Node>();
    pauseChild->runAction(engine::MoveBy::create(10, {600, 0}));
    levelMover = level;
    level->runAction(engine::MoveBy::create(10, {600, 0}));
    hud->addChild(deep);
    hud->addChild(pauseMenu);  // met below the top, not as a direct child
    pauseMenu->addChild(pauseChild);
    // Touches are switched on for the receiver and its parent, so the pause has something to turn
    // off in the one and to leave alone in the other.
    pauseMenu->setTouchEnabled(true);
    hud->setTouchEnabled(true);
    level->addChild(hud);
    level->addChild(menu);
  }
};

TEST_F(BaseLayerTest, PauseWalkStopsTheTreeButLeavesTheReceiverRunning) {
  PauseTree tree;
  scene->addChild(tree.level);
  // Everything runs for a step first, so a node that stands still later was stopped by the walk
  // and not simply never started.
  director.step();

  // The receiver is the node the walk passes over, the argument is the root it starts from. Here
  // the receiver lies two levels below that root, so the check for it has to be made at each
  // depth.
  tree.pauseMenu->recursivePauseWithoutSelf(tree.level.get());
  EXPECT_FALSE(moves(tree.level.get())) << "the level itself is paused";
  EXPECT_FALSE(moves(tree.deep.get()));
  EXPECT_FALSE(tree.hud->isTouchEnabled());
  EXPECT_FALSE(tree.menu->isTouchEnabled());
  // Position is relative to the parent, so this shows the child's own action running although the
  // layers above it are paused.
  EXPECT_TRUE(moves(tree.pauseChild.get())) << "the receiver's subtree is passed over";
  EXPECT_TRUE(tree.pauseMenu->isTouchEnabled());

  // Needs the same receiver and root as the pause, so that it covers the same nodes.
  tree.pauseMenu->recursiveResumeWithoutSelf(tree.level.get());
  EXPECT_TRUE(moves(tree.level.get()));
  EXPECT_TRUE(moves(tree.deep.get()));
  EXPECT_TRUE(tree.hud->isTouchEnabled());
}

TEST_F(BaseLayerTest, ResumeTurnsEveryLayerOnAndPutsMenusBackToWaiting) {
  PauseTree tree;
  tree.hud->setTouchEnabled(false);  // off before the pause: on after the resume all the same
  scene->addChild(tree.level);
  director.step();
  tree.menu->setState(bsk::TouchDownMenu::State::Tracking);  // the touch that opened the pause

  tree.pauseMenu->recursivePauseWithoutSelf(tree.level.get());
  tree.pauseMenu->recursiveResumeWithoutSelf(tree.level.get());
  EXPECT_TRUE(tree.hud->isTouchEnabled());
  EXPECT_TRUE(tree.level->isTouchEnabled());
  EXPECT_TRUE(tree.menu->isTouchEnabled());
  // The touch that was being tracked may end during the pause without the menu hearing of it.
  // Going back to waiting lets the menu accept a new touch.
  EXPECT_EQ(tree.menu->state(), bsk::TouchDownMenu::State::Waiting);
}

TEST_F(BaseLayerTest, AReceiverOutsideTheTreeLeavesTheWholeTreeWalked) {
  PauseTree tree;
  scene->addChild(tree.level);
  director.step();
  // Never added to the scene, so the walk meets no node equal to its receiver and passes nothing
  // over.
  Ptr<bsk::BaseLayer> stranger = engine::create<bsk::BaseLayer>();

  stranger->recursivePauseWithoutSelf(tree.level.get());
  EXPECT_FALSE(moves(tree.pauseChild.get()));
  EXPECT_FALSE(tree.pauseMenu->isTouchEnabled());
  stranger->recursivePauseWithoutSelf(nullptr);  // nothing to walk
}

TEST_F(BaseLayerTest, TheSnowEmitterIsNeitherPausedNorResumedButItsChildrenAre) {
  Ptr<bsk::BaseLayer> level = engine::create<bsk::BaseLayer>();
  // Switched on before the layer enters the scene, since entering is what attaches the emitter. A
  // later switch would need letItSnow as well.
  level->setSnowEnable(true);
  scene->addChild(level);
  director.step();
  engine::ParticleSnow* snow = bsk::SnowManager::existingSnow();
  ASSERT_NE(snow, nullptr);
  ASSERT_TRUE(level->isSnowing());
  // The emitter gets a move action of its own, so the same helper can tell whether it was paused.
  snow->runAction(engine::MoveBy::create(10, {600, 0}));
  Ptr<Node> flake = mover();
  snow->addChild(flake);
  Ptr<bsk::BaseLayer> pauseMenu = engine::create<bsk::BaseLayer>();

  // The walk starts at the scene, so it reaches the emitter through the level. Passing over the
  // emitter does not end the descent: its child is still paused.
  pauseMenu->recursivePauseWithoutSelf(scene.get());
  EXPECT_TRUE(moves(snow));
  EXPECT_FALSE(moves(flake.get()));
  snow->pauseSchedulerAndActions();  // paused by someone else: the resume walk leaves it so
  pauseMenu->recursiveResumeWithoutSelf(scene.get());
  EXPECT_FALSE(moves(snow));
  EXPECT_TRUE(moves(flake.get()));
}

TEST_F(BaseLayerTest, SnowShowsOnlyWithTheSwitchOnAndMovesBetweenLayers) {
  Ptr<bsk::BaseLayer> first = engine::create<bsk::BaseLayer>();
  EXPECT_FALSE(first->snowIsEnable());
  EXPECT_EQ(first->ws(), director.winSize());
  scene->addChild(first);
  director.step();
  ASSERT_NE(bsk::SnowManager::existingSnow(), nullptr) << "the first entry makes the emitter";
  // The emitter exists but hangs on no layer, because the switch is off by default.
  EXPECT_FALSE(first->isSnowing());

  // The layer has already entered, so turning the switch on is followed by an explicit call to
  // attach the snow.
  first->setSnowEnable(true);
  first->letItSnow();
  engine::ParticleSnow* snow = bsk::SnowManager::existingSnow();
  EXPECT_TRUE(first->isSnowing());
  EXPECT_EQ(snow->zOrder(), bsk::BaseLayer::kSnowZOrder);
  // The middle of the top edge: half the window's width, and its full height.
  EXPECT_EQ(snow->position(), (engine::Vec2{first->ws().width / 2, first->ws().height}));

  Ptr<bsk::BaseLayer> second = engine::create<bsk::BaseLayer>();
  second->setSnowEnable(true);
  scene->addChild(second);
  director.step();
  // There is one emitter and a node has one parent, so when the second layer enters it takes the
  // snow away from the first.
  EXPECT_TRUE(second->isSnowing());
  EXPECT_FALSE(first->isSnowing());

  second->stopSnowing();
  EXPECT_FALSE(second->isSnowing());
  // Detached but not destroyed: the pointer taken earlier is still usable after the layer has let
  // go.
  EXPECT_EQ(snow->parent(), nullptr);
  first->stopSnowing();  // nothing to detach
}

TEST_F(BaseLayerTest, FrameAnimationsRunToTheFirstMissingFrame) {
  // Frame 4 is left out on purpose; the cases below count up to that gap.
  for (int i : {1, 2, 3, 5}) addFrame("hop" + std::to_string(i) + ".png");
  Ptr<bsk::BaseLayer> layer = engine::create<bsk::BaseLayer>();

  struct Case {
    const char* what;
    Ptr<engine::Animation> animation;
    size_t frames;
  };
  // The count ends at the first frame not in the cache. From 1 it finds 1, 2 and 3; the range 2 to
  // 5 finds 2 and 3 and stops at 4, although 5 is loaded. A range from 3 to 1 is empty, and a
  // pattern without an integer names no frame at all.
  const Case cases[] = {
      {"from 1 up to the gap", layer->animationWithTemplate("hop%i.png", 0.1f), 3},
      {"first frame missing", layer->animationWithTemplate("jump%i.png", 0.1f), 0},
      {"not a frame format", layer->animationWithTemplate("hop%s.png", 0.1f), 0},
      {"a range inside", layer->animationWithTemplate("hop%i.png", 0.1f, 2, 3), 2},
      {"a range ending early", layer->animationWithTemplate("hop%i.png", 0.1f, 2, 5), 2},
      {"from after to", layer->animationWithTemplate("hop%i.png", 0.1f, 3, 1), 0},
  };
  for (const Case& c : cases) {
    // An animation with no frames is still an object, so callers tell failure by the frame count
    // and not by null.
    ASSERT_NE(c.animation, nullptr) << c.what;
    EXPECT_EQ(c.animation->frames().size(), c.frames) << c.what;
  }
  EXPECT_FLOAT_EQ(cases[0].animation->delayPerFrame(), 0.1f);
}

TEST_F(BaseLayerTest, NamedAnimationsSkipMissingFramesAndUnknownNamesAnswerNull) {
  for (int i : {1, 2, 3, 5}) addFrame("swim" + std::to_string(i) + ".png");
  Ptr<bsk::BaseLayer> layer = engine::create<bsk::BaseLayer>();
  // Unlike the template form, a named animation goes through its whole range: of 1 to 5 it keeps
  // 1, 2, 3 and 5.
  layer->addAnimationWithName("swim", 1, 5, "swim%i.png", 0.2f);

  // Looked up on the class, not on the layer that added it: the names are shared by all layers.
  Ptr<engine::Animation> swim = bsk::BaseLayer::animationByName("swim");
  ASSERT_NE(swim, nullptr);
  EXPECT_EQ(swim->frames().size(), 4u) << "frame 4 is not loaded and is left out";
  EXPECT_FLOAT_EQ(swim->delayPerFrame(), 0.2f);
  EXPECT_EQ(bsk::BaseLayer::animationByName("fly"), nullptr);
}

TEST_F(BaseLayerTest, AMissingSpriteSheetStillGivesAnEmptyBatchOnTheLayer) {
  Ptr<bsk::BaseLayer> layer = engine::create<bsk::BaseLayer>();
  // Both loaders are held to the same result, so a caller can add sprites to the batch without
  // checking whether the sheet was found.
  for (engine::SpriteBatchNode* batch : {layer->addSpritesheet("no-such-sheet"),
                                         layer->addSpritesheetPvrCcz("no-such-sheet")}) {
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->parent(), layer.get());
    EXPECT_EQ(batch->zOrder(), 0);
  }
}

}  // namespace
