/*
 * Checks the node tree: child order, tags, parent links, and what entering or leaving a running
 * scene does to a node's hooks, actions, updates and timers. The nodes append their life-cycle
 * calls to a shared log and count their destruction, so tests compare whole call sequences.
 * Registrations are observed by stepping the director one frame at a time and counting what ran,
 * which separates work that is paused from work that is gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/CoreTestSupport.h"

using coretest::Log;
using coretest::LoggingNode;
using coretest::ProbeAction;
using engine::create;
using engine::make;
using engine::Node;
using engine::Ptr;

namespace {

// Each child must be a LoggingNode, because the cast is unchecked; a plain Node among them would
// be read as the wrong type.
std::vector<std::string> childNames(const Node& parent) {
  std::vector<std::string> names;
  for (const Ptr<Node>& child : parent.children()) {
    names.push_back(static_cast<const LoggingNode&>(*child).name());
  }
  return names;
}

class NodeTree : public coretest::DirectorTest {
 protected:
  // Ties the node to the fixture's log and destruction counter, so both must outlive it; tests
  // that reuse them clear or zero them first.
  Ptr<LoggingNode> node(const std::string& name) { return make<LoggingNode>(name, &log, &destroyed); }
  Log log;
  int destroyed = 0;
};

}  // namespace

TEST_F(NodeTree, ChildrenSortByZThenArrivalAndReorderMovesBehindEqualZ) {
  Ptr<Node> parent = create<Node>();
  struct Add {
    const char* name;
    int z;
  };
  // Sorted by z with arrival breaking ties, this gives b, e at -1, then a, d at 0, then c, f at 2.
  const Add adds[] = {{"a", 0}, {"b", -1}, {"c", 2}, {"d", 0}, {"e", -1}, {"f", 2}};
  std::vector<Ptr<LoggingNode>> made;
  for (const Add& add : adds) {
    made.push_back(node(add.name));
    parent->addChild(made.back(), add.z);
  }
  EXPECT_EQ(childNames(*parent), (std::vector<std::string>{"b", "e", "a", "d", "c", "f"}));

  parent->reorderChild(made[0].get(), 2);  // "a" joins z 2 as its newest member
  // "e" leaves z -1 and lands behind "d", the only one left at 0, so the groups become b, then d
  // e, then c f a.
  parent->reorderChild(made[4].get(), 0);
  EXPECT_EQ(childNames(*parent), (std::vector<std::string>{"b", "d", "e", "c", "f", "a"}));
  EXPECT_EQ(made[0]->zOrder(), 2);
}

TEST_F(NodeTree, TagsFindAndRemoveChildren) {
  Ptr<Node> parent = create<Node>();
  Ptr<LoggingNode> a = node("a"), b = node("b"), untagged = node("u");
  // One tag is given while adding and the other beforehand through setTag; lookup has to find
  // both.
  parent->addChild(a, 0, 7);
  b->setTag(9);
  parent->addChild(b);
  parent->addChild(untagged);
  EXPECT_EQ(parent->getChildByTag(7), a.get());
  EXPECT_EQ(parent->getChildByTag(9), b.get());
  // An untagged child is present, so this shows that asking for the invalid tag doesn't pick it
  // up.
  EXPECT_EQ(parent->getChildByTag(engine::kNodeTagInvalid), nullptr);
  EXPECT_EQ(parent->getChildByTag(1234), nullptr);
  parent->removeChildByTag(7);
  parent->removeChildByTag(1234);  // no such child: nothing happens
  EXPECT_EQ(parent->getChildByTag(7), nullptr);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(parent->childrenCount(), 2u);
}

TEST_F(NodeTree, RefusesASecondParentAndItself) {
  Ptr<Node> first = create<Node>(), second = create<Node>();
  Ptr<LoggingNode> child = node("c");
  first->addChild(child);
  // Refused adds change nothing: the child keeps its first parent, and the first parent's count
  // stays at 1 after it is offered itself and null.
  second->addChild(child);
  first->addChild(first);
  first->addChild(nullptr);
  EXPECT_EQ(child->parent(), first.get());
  EXPECT_EQ(second->childrenCount(), 0u);
  EXPECT_EQ(first->childrenCount(), 1u);
}

TEST_F(NodeTree, ChildAddedToARunningParentEntersAtOnceWithItsSubtree) {
  Ptr<engine::Scene> scene = runScene();
  Ptr<LoggingNode> child = node("child");
  child->addChild(node("grandchild"));
  EXPECT_FALSE(child->isRunning());
  scene->addChild(child);
  // The whole subtree enters, parent before child, before the first didFinish is sent.
  EXPECT_EQ(log, (Log{"child.enter", "grandchild.enter", "child.didFinish", "grandchild.didFinish"}));
  EXPECT_TRUE(child->isRunning());
  EXPECT_TRUE(child->children()[0]->isRunning());

  log.clear();
  child->removeFromParent();
  // Exit likewise reaches the whole subtree before cleanup starts. The cleanup entries show that
  // removal without an argument cleans up.
  EXPECT_EQ(log, (Log{"child.exit", "grandchild.exit", "child.cleanup", "grandchild.cleanup"}));
  EXPECT_FALSE(child->isRunning());
  EXPECT_FALSE(child->children()[0]->isRunning());
}

TEST_F(NodeTree, ChildAddedToAStoppedParentWaitsForIt) {
  Ptr<Node> parent = create<Node>();
  parent->addChild(node("child"));
  EXPECT_TRUE(log.empty());
  Ptr<engine::Scene> scene = runScene();
  scene->addChild(parent);
  // The parent is a plain Node and logs nothing, so only the child's calls appear.
  EXPECT_EQ(log, (Log{"child.enter", "child.didFinish"}));
}

TEST_F(NodeTree, RemovalWithCleanupStopsActionsAndSchedulesForGood) {
  Ptr<engine::Scene> scene = runScene();
  Ptr<LoggingNode> child = node("child");
  scene->addChild(child);
  auto action = make<ProbeAction>(1.0f);
  child->runAction(action);
  child->scheduleUpdate();
  int timerCalls = 0;
  child->schedule("tick", [&](float) { ++timerCalls; });
  director.step();
  const size_t steps = action->progress.size();

  child->removeFromParent(true);
  EXPECT_EQ(child->numberOfRunningActions(), 0u);
  EXPECT_FALSE(child->isScheduled("tick"));
  EXPECT_FALSE(director.scheduler().isUpdateScheduled(child.get()));
  // Putting the child back is what tells dropped registrations from paused ones: paused ones would
  // run again in the next three frames.
  scene->addChild(child);
  for (int i = 0; i < 3; ++i) director.step();
  EXPECT_EQ(action->progress.size(), steps);
  EXPECT_EQ(child->updateDts.size(), 1u);
  EXPECT_EQ(timerCalls, 1);
}

TEST_F(NodeTree, RemovalWithoutCleanupPausesAndReaddingResumes) {
  Ptr<engine::Scene> scene = runScene();
  Ptr<LoggingNode> child = node("child");
  scene->addChild(child);
  auto action = make<ProbeAction>(1.0f);
  child->runAction(action);
  child->scheduleUpdate();
  int timerCalls = 0;
  child->schedule("tick", [&](float) { ++timerCalls; });
  director.step();

  child->removeFromParent(false);
  for (int i = 0; i < 3; ++i) director.step();
  EXPECT_EQ(action->progress.size(), 1u);  // nothing ran while it was out
  EXPECT_EQ(child->updateDts.size(), 1u);
  EXPECT_EQ(timerCalls, 1);

  scene->addChild(child);
  director.step();
  EXPECT_EQ(action->progress.size(), 2u);
  // The first step reports 0 and the second one frame interval, as the duration is 1 second. Had
  // the three frames outside the tree counted, the value would be larger.
  EXPECT_FLOAT_EQ(action->progress.back(), engine::kFrameInterval);  // carries on from where it was
  EXPECT_EQ(child->updateDts.size(), 2u);
  EXPECT_EQ(timerCalls, 2);
}

TEST_F(NodeTree, ActionsAndSchedulesOfANodeNotYetRunningWaitUntilItEnters) {
  Ptr<engine::Scene> scene = runScene();
  Ptr<LoggingNode> child = node("child");
  auto action = make<ProbeAction>(1.0f);
  child->runAction(action);
  child->scheduleUpdate();
  int timerCalls = 0;
  child->schedule("tick", [&](float) { ++timerCalls; });
  director.step();
  EXPECT_TRUE(action->progress.empty());
  EXPECT_TRUE(child->updateDts.empty());
  EXPECT_EQ(timerCalls, 0);

  scene->addChild(child);
  director.step();
  // An action's first step reports 0, so the frame spent waiting outside the scene has not
  // advanced it.
  EXPECT_EQ(action->progress, std::vector<float>{0.0f});
  EXPECT_EQ(child->updateDts.size(), 1u);
  EXPECT_EQ(timerCalls, 1);
}

// A node whose own call-back removes it from the tree (dropping the last strong
// reference) must survive until that call-back returns.
TEST_F(NodeTree, NodeRemovedFromInsideItsOwnCallBackLivesUntilItReturns) {
  enum class From { Update, Timer, Action };
  for (From from : {From::Update, From::Timer, From::Action}) {
    SCOPED_TRACE(static_cast<int>(from));
    director.reset();
    destroyed = 0;
    Ptr<engine::Scene> scene = runScene();
    // Doesn't own the node, so it must not be used after the step that destroys it.
    LoggingNode* raw = nullptr;
    bool sawItselfAlive = false;
    {
      // Ends the local handle with the block, leaving the scene's as the last one; a handle kept
      // here would hide an early destruction.
      Ptr<LoggingNode> child = node("child");
      raw = child.get();
      scene->addChild(child);
    }
    auto removeSelf = [&] {
      raw->removeFromParent();
      // The counter is tested first, so the name is read only if the node has not been destroyed.
      sawItselfAlive = destroyed == 0 && raw->name() == "child";  // touches its own memory
    };
    switch (from) {
      case From::Update:
        raw->onUpdate = [&](float) { removeSelf(); };
        raw->scheduleUpdate();
        break;
      case From::Timer:
        raw->schedule("bye", [&](float) { removeSelf(); });
        break;
      case From::Action: {
        auto action = make<ProbeAction>(1.0f);
        action->onUpdate = [&](float) { removeSelf(); };
        raw->runAction(action);
        break;
      }
    }
    director.step();
    EXPECT_TRUE(sawItselfAlive);
    // Survival lasts only as long as the call-back: by the end of the frame the node must be gone,
    // and destroyed once.
    EXPECT_EQ(destroyed, 1);
  }
}

TEST_F(NodeTree, RemoveAllChildrenExitsEachChildOnceEvenWhenOneRemovesASibling) {
  Ptr<engine::Scene> scene = runScene();
  Ptr<LoggingNode> a = node("a"), b = node("b");
  scene->addChild(a);
  scene->addChild(b);
  struct RemovesSibling : LoggingNode {
    using LoggingNode::LoggingNode;
    void onExit() override {
      LoggingNode::onExit();
      // The parent check skips a sibling that has already been detached, so this hook never asks
      // for a second removal.
      if (sibling && sibling->parent()) sibling->removeFromParent();
    }
    Node* sibling = nullptr;
  };
  auto first = make<RemovesSibling>("first", &log);
  first->sibling = a.get();
  // With z -1 it sorts ahead of "a" and "b", so "a" is still listed behind it when the clearing
  // begins.
  scene->addChild(first, -1);
  log.clear();
  scene->removeAllChildren();
  // "a" can be reached twice, through its sibling's onExit and through the clearing itself, yet
  // must exit and clean up once.
  EXPECT_EQ(std::count(log.begin(), log.end(), "a.exit"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a.cleanup"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "b.exit"), 1);
  EXPECT_EQ(scene->childrenCount(), 0u);
  EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(NodeTree, DestroyedParentLeavesNoLinkInChildrenKeptElsewhere) {
  Ptr<LoggingNode> child = node("child");
  {
    // The parent dies with this block while the child is still held outside, so a link left in the
    // child would point at freed memory.
    Ptr<Node> parent = create<Node>();
    parent->addChild(child);
  }
  EXPECT_EQ(child->parent(), nullptr);
}
