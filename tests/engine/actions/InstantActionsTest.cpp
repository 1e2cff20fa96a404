/*
 * These tests run actions that take no time and look at the node after a single frame. The
 * visibility cases run an action and then its reverse on the result, and the last test covers
 * placing a node, which cannot be undone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/ActionCopy.h"
#include "engine/actions/InstantActions.h"

namespace {

using namespace engine;

class InstantActions : public actiontest::RunningScene {};

struct InstantCase {
  const char* name;
  std::function<Ptr<ActionInstant>()> build;
  bool visibleBefore;
  bool visibleAfter;
  bool visibleAfterReverse;
};

// Each action runs once, then its reverse runs on the result.
TEST_F(InstantActions, VisibilityActionsAndTheirReverses) {
  const std::vector<InstantCase> cases = {
      {"show", [] { return Show::create(); }, false, true, false},
      {"hide", [] { return Hide::create(); }, true, false, true},
      {"toggle a visible node", [] { return ToggleVisibility::create(); }, true, false, true},
      {"toggle a hidden node", [] { return ToggleVisibility::create(); }, false, true, false},
  };
  for (const InstantCase& c : cases) {
    SCOPED_TRACE(c.name);
    node->setVisible(c.visibleBefore);
    Ptr<ActionInstant> action = c.build();
    // The reverse is made before the action has run, so it cannot depend on what the node looked
    // like.
    Ptr<ActionInstant> back = reverseAs(*action);
    ASSERT_TRUE(back);
    node->runAction(action);
    // One step is enough whatever its length, because an instant action does its work in its first
    // step.
    frames(1, 0.25f);
    EXPECT_EQ(node->isVisible(), c.visibleAfter);
    node->runAction(back);
    frames(1, 0.25f);
    EXPECT_EQ(node->isVisible(), c.visibleAfterReverse);
  }
}

TEST_F(InstantActions, PlacePutsTheNodeAndHasNoReverse) {
  node->runAction(Place::create({12, 34}));
  frames(1, 0.25f);
  EXPECT_EQ(node->position(), (Vec2{12, 34}));
  // A placed node's earlier position is not part of the action, so reverse gives null.
  EXPECT_EQ(Place::create({1, 1})->reverse(), nullptr);
}

}  // namespace
