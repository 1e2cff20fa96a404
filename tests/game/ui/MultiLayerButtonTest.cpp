// The push button: press and release inside and outside, the pressed look and its undoing,
// the class-wide lock and its exemption, the held time, and weak targets and delegates.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/core/Layer.h"
#include "game/ui/MultiLayerButton.h"

namespace {

using bsk::MultiLayerButton;
using bsk::MultiLayerItem;
using engine::Ptr;
using engine::Vec2;
using uitest::blankLayer;

constexpr Vec2 kCentre{300, 200};     // scene points; buttons are 100 x 60 around it
// A button centred on kCentre covers x 250 to 350 and y 170 to 230, so this point misses it. One
// on kOtherCentre starts at x 650, so the two do not overlap.
constexpr Vec2 kOutside{600, 600};
constexpr Vec2 kOtherCentre{700, 200};

// Counts the actions it is sent. Buttons made by addButton share one target, so `fired` is a total
// over them.
class Target : public engine::Ref {
 public:
  void fire() { ++fired; }
  int fired = 0;
};

// The log keeps press and release calls in order. Times reported while held go into a separate
// list, so that one entry per frame does not clutter the log.
class Watcher : public engine::Ref, public bsk::MultiLayerButtonDelegate {
 public:
  void pressedButton(MultiLayerButton&) override { log.push_back("pressed"); }
  void releasedButton(MultiLayerButton&) override { log.push_back("released"); }
  void buttonPressedAfterDelay(MultiLayerButton&, double seconds) override { held.push_back(seconds); }
  void buttonReleasedAfterDelay(MultiLayerButton&, double seconds) override {
    log.push_back("releasedAfter");
    releasedAfter = seconds;
  }
  std::vector<std::string> log;
  std::vector<double> held;
  // A held time cannot be negative, so -1 means no release has been reported yet.
  double releasedAfter = -1;
};

// A game handler after the button (priority 2) that claims every touch.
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

class MultiLayerButtonTest : public uitest::UiTest {
 protected:
  // The recorded audio calls are cleared last, so a test's list of effects starts with its own
  // first touch.
  void SetUp() override {
    UiTest::SetUp();
    target = engine::make<Target>();
    watcher = engine::make<Watcher>();
    button = addButton(kCentre);
    audio->clearCalls();
  }
  // The fixture's reference to the button goes before the base class takes down what the button
  // was placed in.
  void TearDown() override {
    button = nullptr;
    UiTest::TearDown();
  }

  // Builds a button with one static and two reacting layers, wired to the shared target and
  // watcher. Both are passed as raw pointers, so the fixture's own references must keep them alive
  // for as long as a test expects calls.
  Ptr<MultiLayerButton> addButton(Vec2 at) {
    Ptr<MultiLayerButton> b = MultiLayerButton::multiLayerButtonWithTarget(target.get(), &Target::fire);
    b->addLayer(blankLayer(100, 60));                  // static base
    b->addLayer(blankLayer(80, 40), true);             // reacts
    // This blend differs from that of the layer before it, which lets a test notice if the two
    // were swapped on restoring.
    b->addLayer(blankLayer(60, 30), {engine::blend::kDstColor, engine::blend::kOneMinusSrcAlpha}, true);
    b->setPosition(at);
    b->setButtonDelegate(watcher.get());
    scene->addChild(b);
    return b;
  }
  // Only reacting layers are counted: 0 is the 80 x 40 layer and 1 the 60 x 30 one. The cast is
  // unchecked and relies on addButton having put sprites there.
  engine::Sprite* taped(size_t i) const { return static_cast<engine::Sprite*>(button->tapedNodes().at(i)); }

  Ptr<Target> target;
  Ptr<Watcher> watcher;
  Ptr<MultiLayerButton> button;
};

// The press only selects the button and takes the lock; the action waits for the release. The
// delegate hears the held time before the plain release, and the log comparison fixes that order.
TEST_F(MultiLayerButtonTest, AReleaseInsideSendsTheActionOnce) {
  down(kCentre);
  EXPECT_TRUE(button->isSelected());
  EXPECT_TRUE(MultiLayerItem::multiTouchIsLocked());
  EXPECT_EQ(target->fired, 0);
  up(kCentre);

  EXPECT_EQ(target->fired, 1);
  EXPECT_FALSE(button->isSelected());
  EXPECT_FALSE(MultiLayerItem::multiTouchIsLocked());
  EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"tap.caf", "tap2.caf"}));
  EXPECT_EQ(watcher->log, (std::vector<std::string>{"pressed", "releasedAfter", "released"}));
}

// The second sound belongs to letting go, not to the action, so it plays here although nothing is
// sent.
TEST_F(MultiLayerButtonTest, AReleaseOutsideClicksTwiceRestoresTheLookAndSendsNothing) {
  const engine::BlendFunc before = taped(0)->blendFunc();
  down(kCentre);
  EXPECT_EQ(taped(0)->blendFunc(), MultiLayerButton::kShineBlend);
  move(kOutside);
  up(kOutside);
  EXPECT_EQ(target->fired, 0);
  EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"tap.caf", "tap2.caf"}));
  EXPECT_EQ(taped(0)->blendFunc(), before);
}

// A refused press must leave no trace: no selection, no sound, and no action when the same touch
// is lifted.
TEST_F(MultiLayerButtonTest, RefusedPressesAreNotClaimed) {
  struct Case {
    const char* name;
    Vec2 at;
    bool enabled;
    bool lockHeld;
  };
  const Case cases[] = {
      {"outside", kOutside, true, false},
      {"disabled", kCentre, false, false},
      {"lock held elsewhere", kCentre, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    button->setEnable(c.enabled);
    // Setting the lock by hand has the effect of another button being held.
    MultiLayerItem::setLockMultiTouch(c.lockHeld);
    down(c.at);
    EXPECT_FALSE(button->isSelected());
    up(c.at);
    EXPECT_EQ(target->fired, 0);
    EXPECT_TRUE(effectsPlayed().empty());
    // The lock belongs to the class, not to this button, so it would outlast the loop if the last
    // case left it set.
    MultiLayerItem::setLockMultiTouch(false);
  }
}

// The last argument of down and up tells the fingers apart. Finger 1 takes the lock, finger 2 is
// refused by it, and finger 3 gets through on the exempt button.
TEST_F(MultiLayerButtonTest, OnlyOneObeyingButtonIsPressedAtATimeButAnExemptOneJoinsIn) {
  Ptr<MultiLayerButton> second = addButton(kOtherCentre);
  Ptr<MultiLayerButton> exempt = addButton({300, 500});
  exempt->setEnableMultiTouchLocked(false);

  down(kCentre, 1);
  down(kOtherCentre, 2);
  EXPECT_FALSE(second->isSelected());
  down({300, 500}, 3);
  EXPECT_TRUE(exempt->isSelected());
  up({300, 500}, 3);
  EXPECT_TRUE(MultiLayerItem::multiTouchIsLocked()) << "the exempt button leaves the lock alone";

  up(kCentre, 1);
  // Finger 2 was refused when it came down, so lifting it adds nothing even though the lock is
  // free by now. Only finger 4, a new press, makes the second button fire.
  up(kOtherCentre, 2);
  down(kOtherCentre, 4);
  EXPECT_TRUE(second->isSelected());
  up(kOtherCentre, 4);
  EXPECT_EQ(target->fired, 3);  // exempt, first, then second once the first let go
}

// The first button is still held when the lock is cleared. The second one looks only at the lock,
// not at whether some other button is pressed.
TEST_F(MultiLayerButtonTest, FreeingTheLockFromOutsideLetsAnotherButtonBePressed) {
  Ptr<MultiLayerButton> second = addButton(kOtherCentre);
  down(kCentre, 1);
  MultiLayerItem::setLockMultiTouch(false);  // the application became active
  down(kOtherCentre, 2);
  EXPECT_TRUE(second->isSelected());
}

// Removal undoes the look, frees the lock and tells the delegate as a release would, but sends no
// action. Without this the class-wide lock would stay taken by a button no longer on the scene.
TEST_F(MultiLayerButtonTest, LeavingTheSceneWhilePressedEndsThePress) {
  const engine::BlendFunc before = taped(1)->blendFunc();
  button->setMoveTaped(true);
  down(kCentre);
  // Checks that the press really moved the button; otherwise finding it at kCentre later would
  // prove nothing.
  ASSERT_EQ(button->position(), kCentre + MultiLayerButton::kPressOffset);
  button->removeFromParent();

  EXPECT_FALSE(button->isSelected());
  EXPECT_FALSE(MultiLayerItem::multiTouchIsLocked());
  EXPECT_EQ(taped(1)->blendFunc(), before);
  EXPECT_EQ(button->position(), kCentre);
  EXPECT_EQ(watcher->log, (std::vector<std::string>{"pressed", "releasedAfter", "released"}));
  // The finger is lifted only after the button has gone, and this late release must not fire the
  // action.
  up(kCentre);
  director.step();
  EXPECT_EQ(target->fired, 0);

  // Back on the scene it answers again.
  scene->addChild(button);
  down(kCentre, 2);
  up(kCentre, 2);
  EXPECT_EQ(target->fired, 1);
}

// A cancel differs from a release outside in that the second sound is not played.
TEST_F(MultiLayerButtonTest, ACancelRestoresTheLookSilentlyAndSendsNothing) {
  button->setShineTaped(false);
  button->setMoveTaped(true);
  taped(0)->setColor({255, 101, 9});
  down(kCentre);
  // With the shine off a press darkens the colour to 0.8 of each channel, fractions dropped: 255
  // gives 204, 101 gives 80 (from 80.8) and 9 gives 7 (from 7.2).
  EXPECT_EQ(taped(0)->color(), (engine::Color3B{204, 80, 7}));
  cancel(kCentre);
  EXPECT_EQ(taped(0)->color(), (engine::Color3B{255, 101, 9}));
  EXPECT_EQ(button->position(), kCentre);
  EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"tap.caf"}));
  EXPECT_EQ(target->fired, 0);
  EXPECT_FALSE(MultiLayerItem::multiTouchIsLocked());
}

TEST_F(MultiLayerButtonTest, EveryShiningLayerGetsItsOwnBlendBack) {
  const engine::BlendFunc first = taped(0)->blendFunc();
  const engine::BlendFunc second = taped(1)->blendFunc();
  // If both layers began with the same blend, restoring one layer's blend to both would go
  // unnoticed.
  ASSERT_NE(first, second);
  down(kCentre);
  EXPECT_EQ(taped(0)->blendFunc(), MultiLayerButton::kShineBlend);
  EXPECT_EQ(taped(1)->blendFunc(), MultiLayerButton::kShineBlend);
  up(kCentre);
  EXPECT_EQ(taped(0)->blendFunc(), first);
  EXPECT_EQ(taped(1)->blendFunc(), second);
}

// Both ways of calling off a press work between the down and the up: the action is dropped, yet
// the release still takes the shine away.
TEST_F(MultiLayerButtonTest, DisabledOrIgnoredWhileHeldRestoresButSendsNothing) {
  for (bool disable : {true, false}) {
    SCOPED_TRACE(disable ? "disabled" : "ignoreAction");
    // Undoes the disabling of the round before, without which the second press would be refused.
    button->setEnable(true);
    down(kCentre);
    if (disable) {
      button->setEnable(false);
    } else {
      button->setIgnoreAction(true);
    }
    up(kCentre);
    EXPECT_EQ(target->fired, 0);
    EXPECT_NE(taped(0)->blendFunc(), MultiLayerButton::kShineBlend);
  }
  // ignoreAction is still set from the second round, so the action below also shows that it does
  // not carry over to the next press.
  button->setEnable(true);
  down(kCentre);  // a new press clears ignoreAction
  up(kCentre);
  EXPECT_EQ(target->fired, 1);
}

TEST_F(MultiLayerButtonTest, AHeldButtonReportsAGrowingTimeEveryFrame) {
  down(kCentre);
  for (int frame = 0; frame < 181; ++frame) director.step(1.0f / 60);
  ASSERT_EQ(watcher->held.size(), 181u);
  for (size_t i = 1; i < watcher->held.size(); ++i) EXPECT_GT(watcher->held[i], watcher->held[i - 1]);
  EXPECT_NEAR(watcher->held.back(), 3.0, 1e-3);
  up(kCentre);
  EXPECT_NEAR(watcher->releasedAfter, 3.0, 1e-3);
  director.step();
  EXPECT_EQ(watcher->held.size(), 181u) << "the step stops with the press";
}

// The fixture's pointers are the only owners, so clearing them destroys both objects while the
// button is held. The button then reads them as null, and the release must still free the lock.
TEST_F(MultiLayerButtonTest, ATargetOrDelegateThatDiedIsNotCalled) {
  down(kCentre);
  target = nullptr;
  watcher = nullptr;
  director.step();
  up(kCentre);
  EXPECT_EQ(button->target(), nullptr);
  EXPECT_EQ(button->buttonDelegate(), nullptr);
  EXPECT_FALSE(MultiLayerItem::multiTouchIsLocked());
}

// The button takes the press without swallowing it, so a handler of a later priority sees the same
// touch begin.
TEST_F(MultiLayerButtonTest, HandlersAfterTheButtonStillGetTheTouch) {
  Ptr<LowerLayer> lower = engine::create<LowerLayer>();
  lower->setTouchEnabled(true);
  scene->addChild(lower);
  down(kCentre);
  EXPECT_TRUE(button->isSelected());
  EXPECT_EQ(lower->began, 1);
}

// In this mode the button fires at once and does not become selected or take the lock. The later
// release therefore has nothing to send, and the count stays at 1.
TEST_F(MultiLayerButtonTest, SendEventOnTapFiresOnTheDownAndTakesNoPartAfter) {
  Ptr<LowerLayer> lower = engine::create<LowerLayer>();
  lower->setTouchEnabled(true);
  scene->addChild(lower);
  button->setSendEventOnTap(true);
  down(kCentre);
  EXPECT_EQ(target->fired, 1);
  EXPECT_FALSE(button->isSelected());
  EXPECT_FALSE(MultiLayerItem::multiTouchIsLocked());
  EXPECT_EQ(lower->began, 1);
  up(kCentre);
  EXPECT_EQ(target->fired, 1);
}

// Uses the plain base fixture, since the test builds its own button layer by layer and needs none
// on the scene.
class MultiLayerButtonBounce : public uitest::UiTest {};

// Each reacting layer multiplies the current size by the factor again: 30 x 20 becomes 60 x 40
// with the first, and 120 x 80 with the second, although that layer is only 10 x 10. The order of
// adding layers therefore matters.
TEST_F(MultiLayerButtonBounce, TheFactorCompoundsWithEveryTapedLayer) {
  Ptr<MultiLayerButton> button = engine::create<MultiLayerButton>();
  button->setBounceScale(2);
  EXPECT_EQ(button->contentSize(), (engine::Size{0, 0}));
  engine::Sprite* arrow = button->addLayer(blankLayer(30, 20), true);
  EXPECT_EQ(button->contentSize(), (engine::Size{60, 40}));
  EXPECT_EQ(arrow->position(), (Vec2{30, 20}));
  button->addLayer(blankLayer(10, 10));  // static layers leave the factor unapplied
  EXPECT_EQ(button->contentSize(), (engine::Size{60, 40}));
  button->addLayer(blankLayer(10, 10), true);
  EXPECT_EQ(button->contentSize(), (engine::Size{120, 80}));
}

}  // namespace
