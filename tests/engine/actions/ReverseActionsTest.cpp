/*
 * These tests check that reversing and cloning give actions that work on their own. Each relative
 * action, alone or inside a container or ease, runs to its end and is followed by its reverse,
 * which must bring position, rotation and scale back to where they began. A last test clones a
 * sequence while it is running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/ActionCopy.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"

namespace {

using namespace engine;

class ReverseActions : public actiontest::RunningScene {};

struct ReverseCase {
  const char* name;
  std::function<Ptr<FiniteTimeAction>()> build;
};

// Running an action and then its reverse brings the node back where it started; the
// halfway check proves the forward run did change something.
TEST_F(ReverseActions, TheReverseOfARelativeActionUndoesIt) {
  // Each action lasts one second in all, such as the repeat with 4 * 0.25 s, so one starting step
  // and four quarter-second steps finish any of them.
  const std::vector<ReverseCase> cases = {
      {"move by", [] { return MoveBy::create(1, {80, -40}); }},
      {"jump by", [] { return JumpBy::create(1, {80, 0}, 30, 3); }},
      {"bezier by", [] { return BezierBy::create(1, {{0, 50}, {80, 50}, {80, 0}}); }},
      {"rotate by", [] { return RotateBy::create(1, 270); }},
      {"scale by", [] { return ScaleBy::create(1, 2, 0.5f); }},
      {"sequence", [] { return Sequence::create(MoveBy::create(0.5f, {80, 0}), RotateBy::create(0.5f, 90)); }},
      {"spawn", [] { return Spawn::create(MoveBy::create(1, {0, 60}), ScaleBy::create(0.5f, 3)); }},
      {"repeat", [] { return Repeat::create(MoveBy::create(0.25f, {20, 0}), 4); }},
      {"ease in", [] { return EaseIn::create(MoveBy::create(1, {80, 0}), 3); }},
      {"back out", [] { return EaseBackOut::create(MoveBy::create(1, {80, 0})); }},
      {"elastic in", [] { return EaseElasticIn::create(MoveBy::create(1, {80, 0}), 0.4f); }},
  };
  for (const ReverseCase& c : cases) {
    SCOPED_TRACE(c.name);
    node->setPosition(10, 10);
    node->setRotation(15);
    node->setScale(1);
    Ptr<FiniteTimeAction> forward = c.build();
    // The reverse is built before the forward run, so it comes from the action's parameters and
    // not from the node's state.
    Ptr<FiniteTimeAction> back = reverseAs(*forward);
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(back->duration(), forward->duration());
    node->runAction(forward);
    frames(1 + 4, 0.25f);
    // Each case alters at least one of these three, so a forward run that did nothing cannot pass
    // as undone.
    const bool changed = node->position() != Vec2{10, 10} || node->rotation() != 15 || node->scaleX() != 1;
    EXPECT_TRUE(changed);
    node->runAction(back);
    frames(1 + 4, 0.25f);
    EXPECT_NEAR(node->position().x, 10, 1e-3);
    EXPECT_NEAR(node->position().y, 10, 1e-3);
    EXPECT_NEAR(node->rotation(), 15, 1e-3);
    EXPECT_NEAR(node->scaleX(), 1, 1e-5);
    EXPECT_NEAR(node->scaleY(), 1, 1e-5);
  }
}

TEST_F(ReverseActions, ClonesRunIndependentlyOfTheirOriginal) {
  auto original = Sequence::create(MoveBy::create(1, {40, 0}), RotateBy::create(1, 30));
  auto other = create<Node>();
  scene->addChild(other);
  node->runAction(original);
  frames(1 + 2, 0.25f);
  // The original is half a second in and has moved its node by 20. The copy must not inherit that
  // progress, so it has to cover the full 40 and the turn of 30.
  other->runAction(original->clone());
  // One starting step and 2 s, the length of both children together.
  frames(1 + 8, 0.25f);
  EXPECT_NEAR(node->position().x, 40, 1e-3);
  EXPECT_NEAR(other->position().x, 40, 1e-3);
  EXPECT_NEAR(other->rotation(), 30, 1e-3);
}

}  // namespace
