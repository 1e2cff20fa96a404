/*
 * These tests check moves, jumps and curves, both relative and to a destination. Relative ones
 * must add up when several run on one node and must respect a position set from outside, so each
 * may apply only its own change per frame. The versions with a destination take the node's
 * position at start, and they have no reverse.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/MoveActions.h"

namespace {

using namespace engine;

class MoveActions : public actiontest::RunningScene {};

// The tolerance absorbs the float rounding of changes added frame by frame.
void expectAt(const Node& n, Vec2 p) {
  EXPECT_NEAR(n.position().x, p.x, 1e-3);
  EXPECT_NEAR(n.position().y, p.y, 1e-3);
}

TEST_F(MoveActions, OverlappingMoveBysAddUp) {
  node->setPosition(10, 20);
  node->runAction(MoveBy::create(1.0f, {100, 0}));
  node->runAction(MoveBy::create(1.0f, {50, 0}));
  // Half a second in, the two moves have added 50 and 25.
  frames(1 + 2, 0.25f);
  expectAt(*node, {10 + 75, 20});
  // A third one, along y, joins halfway.
  node->runAction(MoveBy::create(1.0f, {0, 100}));
  frames(1 + 2, 0.25f);  // its first frame only starts it
  expectAt(*node, {10 + 150, 20 + 50});
  // The third move has now had its full second and adds the other 50 in y; the first two ended
  // earlier and leave x at 160.
  frames(2, 0.25f);
  expectAt(*node, {160, 120});
}

TEST_F(MoveActions, MoveByCarriesOnFromAPositionSetByHand) {
  node->runAction(MoveBy::create(1.0f, {100, 0}));
  frames(1 + 2, 0.25f);
  expectAt(*node, {50, 0});
  node->setPosition(0, 50);
  frames(2, 0.25f);
  expectAt(*node, {50, 50});  // the remaining 50 points added to where it was put
}

TEST_F(MoveActions, JumpsAndBeziersByAreAdditiveToo) {
  // The same two moves, each alone on a node of its own: together they put the node where
  // their two changes add up, every frame.
  auto jump = [] { return JumpBy::create(1.0f, {100, 0}, 40, 2); };
  auto curve = [] { return BezierBy::create(1.0f, {{0, 30}, {0, 30}, {0, 60}}); };
  Ptr<Node> jumping = create<Node>(), curving = create<Node>();
  scene->addChild(jumping);
  scene->addChild(curving);
  node->runAction(jump());
  node->runAction(curve());
  jumping->runAction(jump());
  curving->runAction(curve());
  // Two hops in one second take 0.5 s each, so 0.25 s is the top of the first: height 40, a
  // quarter of the way along x.
  frames(1 + 1, 0.25f);
  expectAt(*jumping, {25, 40});  // at the top of its first hop
  EXPECT_GT(curving->position().y, 0);
  EXPECT_LT(curving->position().y, 30);
  expectAt(*node, jumping->position() + curving->position());
  for (int i = 0; i < 3; ++i) {
    frames(1, 0.25f);
    expectAt(*node, jumping->position() + curving->position());
  }
  expectAt(*node, {100, 60});
}

struct ToCase {
  const char* name;
  std::function<Ptr<Action>()> build;
  Vec2 halfway;
};

TEST_F(MoveActions, ToVersionsWorkOutTheirChangeAtStartAndEndOnTheDestination) {
  const Vec2 start{40, 40};
  // Halfway, the move is at the midpoint and the jump 30 above it. The curve weighs its points 1,
  // 3, 3, 1 over 8: x = (40 + 120 + 420 + 140) / 8 = 90 and y = (40 + 240 + 240 + 80) / 8 = 75.
  const std::vector<ToCase> cases = {
      {"move", [] { return MoveTo::create(1.0f, {140, 80}); }, {90, 60}},
      {"jump", [] { return JumpTo::create(1.0f, {140, 80}, 30, 1); }, {90, 60 + 30}},
      {"bezier", [] { return BezierTo::create(1.0f, {{40, 80}, {140, 80}, {140, 80}}); }, {90, 75}},
  };
  for (const ToCase& c : cases) {
    SCOPED_TRACE(c.name);
    node->setPosition(start);
    node->runAction(c.build());
    frames(1 + 2, 0.25f);
    expectAt(*node, c.halfway);
    frames(2, 0.25f);
    expectAt(*node, {140, 80});
    EXPECT_EQ(running(*node), 0u);
  }
}

TEST_F(MoveActions, ToVersionsHaveNoReverse) {
  EXPECT_EQ(MoveTo::create(1, {1, 1})->reverse(), nullptr);
  EXPECT_EQ(JumpTo::create(1, {1, 1}, 1, 1)->reverse(), nullptr);
  EXPECT_EQ(BezierTo::create(1, {})->reverse(), nullptr);
  // One child without a reverse leaves the whole sequence without one.
  EXPECT_EQ(Sequence::create(MoveBy::create(1, {1, 1}), MoveTo::create(1, {1, 1}))->reverse(), nullptr);
}

}  // namespace
