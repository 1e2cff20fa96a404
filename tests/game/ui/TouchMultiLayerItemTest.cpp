// The level box: press and release of open and locked boxes, the touches it refuses, the
// cancel of a press, the padlock shake and the unlock animation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/core/Layer.h"
#include "game/ui/TouchMultiLayerItem.h"

namespace {

using bsk::MultiLayerItem;
using bsk::TouchMultiLayerItem;
using engine::Ptr;
using engine::Vec2;
using uitest::blankLayer;

constexpr Vec2 kCentre{300, 200};  // scene points; boxes are 100 x 60 around it
// Half of 100 x 60, in the box's own coordinates: the place where each of its layers rests.
constexpr Vec2 kLayerCentre{50, 30};
constexpr Vec2 kOutside{600, 600};
// 400 points to the right of kCentre, so the two boxes span x 250 to 350 and x 650 to 750 and no
// touch can hit both.
constexpr Vec2 kOtherCentre{700, 200};

// Logs the callbacks by name in one list, so a test compares the whole sequence and an extra or
// early call fails it. The box that called is not recorded; addBox() gives each box the same
// watcher.
class Watcher : public engine::Ref, public bsk::TouchMultiLayerItemDelegate {
 public:
  void selectLockedItem(TouchMultiLayerItem&) override { log.push_back("selectLocked"); }
  void selectItem(TouchMultiLayerItem&) override { log.push_back("select"); }
  void pushItem(TouchMultiLayerItem&) override { log.push_back("push"); }
  void releaseItem(TouchMultiLayerItem&) override { log.push_back("release"); }
  std::vector<std::string> log;
};

// A game handler after the boxes (priority 2) that claims every touch it gets.
class LowerLayer : public engine::Layer {
 public:
  void registerWithTouchDispatcher() override {
    engine::Director::instance().touchDispatcher().addTargetedDelegate(this, 2, false);
  }
  bool touchBegan(engine::Touch&) override {
    ++began;
    return true;
  }
  int began = 0;
};

class TouchMultiLayerItemTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Made before the box, because addBox() hands its raw pointer to the new box as delegate.
    watcher = engine::make<Watcher>();
    box = addBox(kCentre);
    // Drops whatever calls the setup recorded, so effectsPlayed() lists only what the test itself
    // causes.
    audio->clearCalls();
  }
  void TearDown() override {
    // Let go before the base class tears down the audio facade and engine; otherwise this pointer
    // would keep the box and its sounds alive past them.
    box = nullptr;
    UiTest::TearDown();
  }

  // Shadow, holder and icon, as the level-select screen stacks them.
  Ptr<TouchMultiLayerItem> addBox(Vec2 at) {
    Ptr<TouchMultiLayerItem> b = engine::create<TouchMultiLayerItem>();
    b->addLayer(blankLayer(100, 60), true, {engine::blend::kDstColor, engine::blend::kOneMinusSrcAlpha});
    b->addLayer(blankLayer(90, 50), false);
    // The icon is the third layer, children()[2], which the last test uses to find it again.
    b->setIconLayer(engine::Ptr<engine::Node>(b->addLayer(blankLayer(40, 40))));
    b->setPosition(at);
    b->setLevelItemDelegate(watcher.get());
    scene->addChild(b);
    return b;
  }
  // A lock holder (a sprite) with its four padlock parts, added to the box.
  void addLock(TouchMultiLayerItem& b) {
    Ptr<engine::Sprite> holder = blankLayer(60, 60);
    // On a box from addBox() the holder becomes a fourth layer, so layerPositions() then returns
    // four entries instead of three.
    b.addLayer(holder);
    b.setLockLayer(holder);
    Ptr<engine::Sprite> under = blankLayer(20, 20), lock = blankLayer(20, 20), open = blankLayer(20, 20),
                        over = blankLayer(20, 20);
    // Hidden at first, so that seeing it later proves the unlock animation showed it.
    open->setVisible(false);
    // The parts hang under the holder, not the box: they do not count in layerPositions().
    for (const Ptr<engine::Sprite>& part : {under, lock, open, over}) holder->addChild(part);
    b.setLockBaseUnderSprite(under);
    b.setLockSprite(lock);
    b.setLockSpriteUnlock(open);
    b.setLockBaseOverSprite(over);
  }
  void seconds(float s) {
    // Sixty steps make a second, rounded to the nearest whole step: 0.1 s is 6 steps, 0.03 s is 2
    // and 0.02 s is 1.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) director.step();
  }
  std::vector<Vec2> layerPositions() const {
    std::vector<Vec2> at;
    for (const Ptr<engine::Node>& c : box->children()) at.push_back(c->position());
    return at;
  }

  Ptr<Watcher> watcher;
  Ptr<TouchMultiLayerItem> box;
};

TEST_F(TouchMultiLayerItemTest, APressSinksTheLayersAndTheReleaseSpringsBackThenSelects) {
  down(kCentre);
  EXPECT_TRUE(MultiLayerItem::multiTouchIsLocked());
  EXPECT_EQ(watcher->log, (std::vector<std::string>{"push"}));
  seconds(0.1f);
  // The first layer moves against the other two: from (50, 30) it goes to (47, 33), while they go
  // to (53, 27).
  EXPECT_EQ(layerPositions(), (std::vector<Vec2>{kLayerCentre + Vec2{-3, 3}, kLayerCentre + Vec2{3, -3},
                                                 kLayerCentre + Vec2{3, -3}}));

  move(kOutside);  // moving changes nothing; lifting it anywhere releases the box
  up(kOutside);
  // The lock, the sound and the release callback are all due at once on lifting the finger; only
  // the selection waits for the layers to return.
  EXPECT_FALSE(MultiLayerItem::multiTouchIsLocked());
  EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"tap.caf"}));
  EXPECT_EQ(watcher->log, (std::vector<std::string>{"push", "release"}));
  seconds(0.03f);
  EXPECT_EQ(watcher->log.size(), 2u);  // the spring-back takes 0.05 s
  // Three more steps make five since the release, about 0.083 s, which is past the end of the
  // spring-back.
  seconds(0.05f);
  EXPECT_EQ(watcher->log, (std::vector<std::string>{"push", "release", "select"}));
  EXPECT_EQ(layerPositions(), (std::vector<Vec2>(3, kLayerCentre)));
}

TEST_F(TouchMultiLayerItemTest, RefusedTouchesGoToTheHandlersBelowAndChangeNothing) {
  Ptr<LowerLayer> lower = engine::create<LowerLayer>();
  lower->setTouchEnabled(true);
  scene->addChild(lower);
  Ptr<TouchMultiLayerItem> other = addBox(kOtherCentre);

  struct Case {
    const char* what;
    Vec2 at;
    bool disabled, lockHeld;
  };
  // The first touch is one point beyond the right edge, 300 + 50 = 350, with the box enabled and
  // the lock free, so position alone must refuse it.
  const Case cases[] = {
      {"outside", {351, 200}, false, false},
      {"disabled", kCentre, true, false},
      {"another widget holds the lock", kCentre, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The count grows over the cases, so each one checks for exactly one more touch below the box.
    const int before = lower->began;
    box->setEnable(!c.disabled);
    MultiLayerItem::setLockMultiTouch(c.lockHeld);
    down(c.at, 7);
    EXPECT_EQ(lower->began, before + 1);
    EXPECT_FALSE(box->isPressed());
    up(c.at, 7);
    // Long enough for a press to finish sinking, so a wrongly started one would show in the
    // positions.
    seconds(0.1f);
    EXPECT_TRUE(watcher->log.empty());
    EXPECT_EQ(layerPositions(), (std::vector<Vec2>(3, kLayerCentre)));
  }
  // The last case leaves the lock held, and the box would refuse the next press because of it.
  MultiLayerItem::setLockMultiTouch(false);
  box->setEnable(true);

  // One box held: a second finger on the other box is not claimed.
  down(kCentre, 1);
  down(kOtherCentre, 2);
  EXPECT_TRUE(box->isPressed());
  EXPECT_FALSE(other->isPressed());
  up(kOtherCentre, 2);
  up(kCentre, 1);
  seconds(0.1f);
  // Both boxes write to this log, so a push from the second box would show as an extra entry.
  EXPECT_EQ(watcher->log, (std::vector<std::string>{"push", "release", "select"}));
}

TEST_F(TouchMultiLayerItemTest, ACancelledPressPutsTheLayersBackAtOnceAndTellsNothing) {
  down(kCentre);
  seconds(0.02f);  // halfway down
  cancel(kCentre);
  EXPECT_FALSE(MultiLayerItem::multiTouchIsLocked());
  EXPECT_EQ(layerPositions(), (std::vector<Vec2>(3, kLayerCentre)));
  // Waits past the time a press and its spring-back need, so an action still running would move
  // the layers or send a late selection.
  seconds(0.2f);
  EXPECT_EQ(layerPositions(), (std::vector<Vec2>(3, kLayerCentre)));
  // The push was sent when the finger went down and stays in the log; a cancel adds neither a
  // release nor a selection.
  EXPECT_EQ(watcher->log, (std::vector<std::string>{"push"}));
  EXPECT_TRUE(effectsPlayed().empty());
}

TEST_F(TouchMultiLayerItemTest, LeavingTheSceneWhilePressedFreesTheLock) {
  down(kCentre);
  // The fixture still holds the box, so its layers can be read after it has left the scene.
  box->removeFromParent();
  EXPECT_FALSE(MultiLayerItem::multiTouchIsLocked());
  EXPECT_EQ(layerPositions(), (std::vector<Vec2>(3, kLayerCentre)));
  // The finger that pressed the box lifts after the box is gone, and this must not add a release
  // or a selection.
  up(kCentre);
  seconds(0.2f);
  EXPECT_EQ(watcher->log, (std::vector<std::string>{"push"}));
}

TEST_F(TouchMultiLayerItemTest, ABoxDisabledWhileHeldFiresNothingAndDoesNotStaySunk) {
  down(kCentre);
  seconds(0.1f);
  // Disabled once the layers are fully down, so the lift has to free the lock and raise them
  // without reporting anything.
  box->setEnable(false);
  up(kCentre);
  seconds(0.2f);
  EXPECT_FALSE(MultiLayerItem::multiTouchIsLocked());
  EXPECT_EQ(watcher->log, (std::vector<std::string>{"push"}));
  EXPECT_EQ(layerPositions(), (std::vector<Vec2>(3, kLayerCentre)));
}

TEST_F(TouchMultiLayerItemTest, WithoutClickSoundTheReleaseIsSilentAndAGoneDelegateIsSkipped) {
  box->setSoundClick(false);
  watcher = nullptr;  // the box held it weakly only
  down(kCentre);
  up(kCentre);
  seconds(0.2f);
  EXPECT_TRUE(effectsPlayed().empty());
  EXPECT_FALSE(MultiLayerItem::multiTouchIsLocked());
}

TEST_F(TouchMultiLayerItemTest, ALockedBoxHoldsStillThenShakesItsPadlockAndReportsAfterHalfASecond) {
  addLock(*box);
  box->setLocked(true);
  // Taken after addLock(), so it includes the lock holder as a fourth layer.
  const std::vector<Vec2> rest = layerPositions();
  down(kCentre);
  EXPECT_TRUE(MultiLayerItem::multiTouchIsLocked());
  seconds(0.1f);
  EXPECT_EQ(layerPositions(), rest);
  // Unlike an open box, a locked one does not report the push.
  EXPECT_TRUE(watcher->log.empty());

  box->lockSprite()->setRotation(33);  // a shake starts from upright whatever came before
  up(kCentre);
  EXPECT_FALSE(MultiLayerItem::multiTouchIsLocked());
  EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"lock.caf"}));
  // Checked before any step: the release itself sets the padlock upright, not the first frame of
  // the shake.
  EXPECT_EQ(box->lockSprite()->rotation(), 0);
  // Frame by frame: the first frame starts the shake at t = 0, then each step takes 6 frames.
  std::vector<float> angles;
  int reportedAt = -1;
  for (int frame = 1; frame <= 40; ++frame) {
    director.step();
    // Index 0 holds the frame at t = 0, so step i ends at index 6 * (i + 1): the first at 6, the
    // fifth at 30.
    angles.push_back(box->lockSprite()->rotation());
    if (reportedAt < 0 && !watcher->log.empty()) reportedAt = frame;
  }
  EXPECT_EQ(watcher->log, (std::vector<std::string>{"selectLocked"}));
  EXPECT_GE(reportedAt, 30);  // 0.5 s after the release, give or take the first frame
  EXPECT_LE(reportedAt, 32);
  const std::vector<float> expected{10, 0, 5, 0, 0};  // at the end of each 0.1 s step
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(angles[6 * (i + 1)], expected[i], 1e-3f) << "step " << i;
  EXPECT_NEAR(box->lockSprite()->rotation(), 0, 1e-4f);
}

TEST_F(TouchMultiLayerItemTest, ALockedBoxWithoutPadlockOnlyFreesTheLock) {
  box->setLocked(true);
  down(kCentre);
  up(kCentre);
  // Longer than the 0.5 s after which a box with a padlock reports, so a late report would be
  // caught.
  seconds(0.7f);
  EXPECT_FALSE(MultiLayerItem::multiTouchIsLocked());
  EXPECT_TRUE(effectsPlayed().empty());
  EXPECT_TRUE(watcher->log.empty());
}

TEST_F(TouchMultiLayerItemTest, TheUnlockAnimationShowsTheOpenPadlockOnlyWhenItsPartsShow) {
  for (bool partsVisible : {true, false}) {
    SCOPED_TRACE(partsVisible ? "parts shown" : "parts hidden");
    // A new box for each round, since the first round leaves its box unlocked.
    Ptr<TouchMultiLayerItem> b = addBox(kOtherCentre);
    addLock(*b);
    b->lockBaseUnderSprite()->setVisible(partsVisible);
    b->lockBaseOverSprite()->setVisible(partsVisible);
    b->setUnlockSoundFileName("lock.caf");  // any effect the build has
    b->setLocked(true);
    b->setMustBeUnlocked(true);
    // Hidden so that its showing later can only come from the animation.
    b->iconLayer()->setVisible(false);
    audio->clearCalls();

    b->setUnlockedStatusWithAnimation(true);
    seconds(0.2f);
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"lock.caf"}));
    EXPECT_FALSE(b->lockSprite()->isVisible());
    // The closed padlock goes in both rounds, but the open one replaces it only if the parts
    // around it are visible.
    EXPECT_EQ(b->lockSpriteUnlock()->isVisible(), partsVisible);
    EXPECT_TRUE(b->lockLayer()->isVisible());
    EXPECT_FALSE(b->iconLayer()->isVisible());

    seconds(0.3f);  // past 0.4 s: the lock is gone and the icon pops in
    EXPECT_FALSE(b->lockLayer()->isVisible());
    EXPECT_TRUE(b->iconLayer()->isVisible());
    EXPECT_GT(b->iconLayer()->scale(), 0);
    // The lock state lasts until the icon has finished popping in, not just until the padlock has
    // gone.
    EXPECT_TRUE(b->isLocked());  // a release now would still shake
    seconds(0.3f);
    EXPECT_FALSE(b->isLocked());
    EXPECT_FALSE(b->mustBeUnlocked());
    EXPECT_FLOAT_EQ(b->iconLayer()->scale(), 1);
    // Otherwise the next round's box would lie on top of this one.
    b->removeFromParent();
  }
}

TEST_F(TouchMultiLayerItemTest, AnUnlockWithoutEveryPartItNeedsLeavesTheBoxLocked) {
  addLock(*box);
  box->setLocked(true);
  box->setMustBeUnlocked(true);
  // One missing padlock part is enough to refuse the animated unlock as a whole: the box stays
  // locked with its lock layer showing.
  box->setLockSpriteUnlock(nullptr);
  box->setUnlockedStatusWithAnimation(true);
  seconds(1);
  EXPECT_TRUE(box->isLocked());
  EXPECT_TRUE(box->lockLayer()->isVisible());
  EXPECT_TRUE(effectsPlayed().empty());

  // Without an icon even the unlock without animation is refused.
  box->setIconLayer(nullptr);
  box->setUnlockedStatusWithAnimation(false);
  EXPECT_TRUE(box->isLocked());

  box->setIconLayer(box->children()[2]);
  // This succeeds although the open padlock sprite is still null: only the animation needs it. The
  // result is there at once, with no step in between.
  box->setUnlockedStatusWithAnimation(false);
  EXPECT_FALSE(box->isLocked());
  EXPECT_FALSE(box->mustBeUnlocked());
  EXPECT_FALSE(box->lockLayer()->isVisible());
  EXPECT_TRUE(box->iconLayer()->isVisible());
}

}  // namespace
