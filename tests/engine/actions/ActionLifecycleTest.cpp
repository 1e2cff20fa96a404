/*
 * Checks when actions run, stop and let go of what they hold, by stepping a running scene through
 * frames of a chosen length. An action's first frame only starts its clock, so each test spends
 * one frame before time counts.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveActions.h"

namespace {

using namespace engine;
using actiontest::LearnsLengthAtStart;

class ActionLifecycle : public actiontest::RunningScene {};

TEST_F(ActionLifecycle, ActionsOnANodeThatIsNotRunningWaitUntilItEnters) {
  auto offStage = create<Node>();
  offStage->runAction(MoveBy::create(1, {100, 0}));
  // These four frames add up to the whole second of the move, so any progress off stage would
  // show.
  frames(4, 0.25f);
  EXPECT_EQ(offStage->position(), Vec2{});
  scene->addChild(offStage);
  // Two counted frames of 0.25 s make half of the one-second move, hence 50 of 100.
  frames(1 + 2, 0.25f);  // the first frame after entering starts the clock
  EXPECT_NEAR(offStage->position().x, 50, 1e-3);
}

TEST_F(ActionLifecycle, StopComesWhenAnActionFinishesNotWhenItIsRemoved) {
  auto finishing = LearnsLengthAtStart::create(0.5f);
  auto removed = LearnsLengthAtStart::create(0.5f);
  auto other = create<Node>();
  scene->addChild(other);
  node->runAction(finishing);
  other->runAction(removed);
  // Starts both actions, so the one removed next has begun but not finished.
  frames(1, 0.25f);
  other->stopAllActions();
  frames(3, 0.25f);
  EXPECT_EQ(finishing->stops, 1);
  EXPECT_EQ(removed->stops, 0);
}

// One call-back and what should be left after it: whether its target is still in the scene, and
// whether the nodes before and after it go on moving.
struct MidWalkCase {
  const char* name;
  std::function<void(Node*)> callback;
  bool targetStaysOnStage;
  bool othersKeepMoving;
};

// A call-back in the middle of the frame's walk (nodes before and after it have actions)
// that pulls the rug from under the walk. One long frame makes a RepeatForever call it
// several times within that walk. Meant for the sanitizer build as much as for the checks.
TEST_F(ActionLifecycle, CallBacksThatRemoveThingsMidWalkAreSafe) {
  const std::vector<MidWalkCase> cases = {
      {"removes its target", [](Node* n) { n->removeFromParent(); }, false, true},
      {"stops its target's actions", [](Node* n) { n->stopAllActions(); }, true, true},
      {"removes every action", [](Node*) { Director::instance().actionManager().removeAllActions(); }, true, false},
  };
  for (const MidWalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto before = create<Node>();
    auto after = create<Node>();
    Weak<Node> middle;
    {
      // m goes out of scope with this block, so the test itself keeps only a weak pointer and
      // removal from the scene can really destroy the node.
      auto m = create<Node>();
      middle = m;
      scene->addChild(before);
      scene->addChild(m);
      scene->addChild(after);
      before->runAction(MoveBy::create(1, {100, 0}));
      // One round takes 0.2 s, so the 0.7 s frame below spans three and a half rounds.
      m->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFuncN::create(c.callback),
                                                          MoveBy::create(0.1f, {1, 0}))));
      m->runAction(MoveBy::create(1, {0, 100}));
      after->runAction(MoveBy::create(1, {100, 0}));
    }
    frames(1, 0);
    frames(1, 0.7f);
    frames(1, 0.1f);

    EXPECT_EQ(!middle.expired(), c.targetStaysOnStage);
    if (Ptr<Node> m = middle.lock()) {
      EXPECT_EQ(m->numberOfRunningActions(), 0u);
    }
    // The long frame brings the node before to 70 ahead of the call-back, and the next one to 80.
    // When every action is removed, it stays at 70 and the node after, not yet reached, stays at
    // 0.
    const float expectedX = c.othersKeepMoving ? 80 : 70;
    EXPECT_NEAR(before->position().x, expectedX, 1e-3);
    EXPECT_NEAR(after->position().x, c.othersKeepMoving ? 80 : 0, 1e-3);
    scene->removeAllChildren();
  }
}

// Records what each kind of member call-back hands over: nothing, the target node, or the node
// with a data value.
class Counter : public Ref {
 public:
  void hit() { ++hits; }
  void hitNode(Node* n) { lastTarget = n; }
  void hitData(Node*, const std::any& d) { lastData = std::any_cast<int>(d); }
  int hits = 0;
  Node* lastTarget = nullptr;
  int lastData = 0;
};

TEST_F(ActionLifecycle, MemberCallBacksKeepTheirObjectAliveWhileTheActionExists) {
  Weak<Counter> watch;
  Ptr<Action> action;
  {
    auto counter = make<Counter>();
    watch = counter;
    action = Sequence::create(CallFunc::create(counter.get(), &Counter::hit),
                              CallFuncN::create(counter.get(), &Counter::hitNode),
                              CallFuncND::create(counter.get(), &Counter::hitData, std::any(42)));
  }
  ASSERT_FALSE(watch.expired());
  node->runAction(action);
  frames(2, 0.25f);
  {
    // This strong pointer lives in its own block, or it would keep the counter alive past the last
    // check.
    Ptr<Counter> c = watch.lock();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->hits, 1);
    EXPECT_EQ(c->lastTarget, node.get());
    EXPECT_EQ(c->lastData, 42);
  }
  // The sequence has finished, so this is the last reference to it, and the counter goes with it.
  action = nullptr;
  EXPECT_TRUE(watch.expired());
}

}  // namespace
