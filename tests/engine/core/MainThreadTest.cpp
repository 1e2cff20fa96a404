// Registrations made off the main thread: a worker builds nodes (actions, per-frame updates,
// timers), changes and asks about its own while the main thread runs frames, and the main
// thread takes them over when it first touches them. Meant for the thread sanitizer build as
// much as for the checks.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/Director.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

using coretest::Log;
using coretest::LoggingNode;
using coretest::ProbeAction;
using engine::make;
using engine::Node;
using engine::Ptr;

namespace {

constexpr int kMoveTag = 7, kSpareTag = 8;

class OffMainThread : public coretest::DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    scene = runScene();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) director.step();
  }
  Ptr<engine::Scene> scene;
  Log log;
};

Ptr<ProbeAction> tagged(int tag, float duration = 1.0f) {
  Ptr<ProbeAction> a = make<ProbeAction>(duration);
  a->setTag(tag);
  return a;
}

TEST_F(OffMainThread, AWorkerBuildsAndTidiesItsOwnNodesWhileFramesRun) {
  // The main thread churns its own lists every frame meanwhile.
  Ptr<LoggingNode> churn = make<LoggingNode>("churn", nullptr);
  scene->addChild(churn);
  int churnTimers = 0;
  churn->onUpdate = [&](float) {
    churn->stopActionByTag(kSpareTag);
    churn->runAction(tagged(kSpareTag));
    // Runs the next frame and then removes itself.
    if (!churn->isScheduled("t")) churn->scheduleOnce("t", [&](float) { ++churnTimers; }, 0);
  };
  churn->scheduleUpdate();

  constexpr int kBuilt = 120;
  std::vector<Ptr<LoggingNode>> built;
  std::vector<int> timerRuns(kBuilt, 0);
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (int i = 0; i < kBuilt; ++i) {
      Ptr<LoggingNode> n = make<LoggingNode>("built", nullptr);
      n->runAction(tagged(kMoveTag));
      n->runAction(tagged(kSpareTag));
      n->scheduleUpdate(i % 3 - 1);
      n->schedule("t", [&timerRuns, i](float) { ++timerRuns[static_cast<size_t>(i)]; });
      if (i % 2 == 1) {
        n->stopActionByTag(kSpareTag);
        n->unschedule("t");
      }
      EXPECT_EQ(n->numberOfRunningActions(), i % 2 == 1 ? 1u : 2u);
      EXPECT_EQ(n->isScheduled("t"), i % 2 == 0);
      EXPECT_NE(n->getActionByTag(kMoveTag), nullptr);
      // A node built and dropped on the worker unregisters itself there.
      make<LoggingNode>("temporary", nullptr)->scheduleUpdate();
      built.push_back(n);
    }
    done = true;
  });
  int framesWhileBuilding = 0;
  while (!done || framesWhileBuilding < 20) {
    director.step();
    ++framesWhileBuilding;
  }
  worker.join();

  for (const auto& n : built) {
    EXPECT_TRUE(n->updateDts.empty());  // nothing runs before the node enters
    EXPECT_TRUE(static_cast<ProbeAction*>(n->getActionByTag(kMoveTag))->progress.empty());
  }
  Ptr<Node> holder = make<Node>();
  for (const auto& n : built) holder->addChild(n);
  scene->addChild(holder);
  frames(2);

  for (int i = 0; i < kBuilt; ++i) {
    SCOPED_TRACE(i);
    const LoggingNode& n = *built[static_cast<size_t>(i)];
    EXPECT_EQ(n.updateDts.size(), 2u);
    EXPECT_EQ(static_cast<ProbeAction*>(n.getActionByTag(kMoveTag))->progress.size(), 2u);
    EXPECT_EQ(n.numberOfRunningActions(), i % 2 == 1 ? 1u : 2u);
    EXPECT_EQ(timerRuns[static_cast<size_t>(i)], i % 2 == 0 ? 2 : 0);
  }
  EXPECT_EQ(churn->updateDts.size(), static_cast<size_t>(framesWhileBuilding + 2));
  EXPECT_GT(churnTimers, 0);
  holder->removeFromParent();
  for (const auto& n : built) EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

// Actions run in the order their targets got their first one, per-frame updates of one
// priority in the order they were scheduled, timers in the order their targets first
// scheduled one: whichever thread registered them.
TEST_F(OffMainThread, RegistrationsKeepTheirOrderAcrossThreads) {
  auto registerAll = [this](const Ptr<LoggingNode>& n) {
    Ptr<ProbeAction> a = make<ProbeAction>(1.0f);
    a->onUpdate = [this, name = n->name()](float) { log.push_back(name + ".action"); };
    n->runAction(a);
    n->scheduleUpdate();
    n->schedule("t", [this, name = n->name()](float) { log.push_back(name + ".timer"); });
  };
  Ptr<LoggingNode> first = make<LoggingNode>("first", &log);
  registerAll(first);
  Ptr<LoggingNode> second;
  std::thread worker([&] {
    second = make<LoggingNode>("second", &log);
    registerAll(second);
  });
  worker.join();
  Ptr<LoggingNode> third = make<LoggingNode>("third", &log);
  registerAll(third);

  // Entering in the opposite order changes nothing.
  scene->addChild(third);
  scene->addChild(second);
  scene->addChild(first);
  log.clear();
  frames(1);
  EXPECT_EQ(log, (Log{"first.action", "second.action", "third.action", "first.update", "second.update",
                      "third.update", "first.timer", "second.timer", "third.timer"}));
}

// Clearing everything from a thread other than the main one clears only what that thread
// registered: another worker's nodes keep theirs.
TEST_F(OffMainThread, AWorkerThatClearsEverythingClearsOnlyItsOwn) {
  auto registerAll = [](const Ptr<LoggingNode>& n) {
    n->runAction(tagged(kMoveTag));
    n->scheduleUpdate();
    n->schedule("t", [](float) {});
  };
  Ptr<LoggingNode> kept = make<LoggingNode>("kept", nullptr);
  Ptr<LoggingNode> cleared = make<LoggingNode>("cleared", nullptr);
  // Both workers live at once (a finished thread's id may be given to the next one).
  std::atomic<bool> registered{false}, checked{false};
  std::thread keeper([&] {
    registerAll(kept);
    registered = true;
    while (!checked) std::this_thread::yield();
  });
  std::thread clearer([&] {
    while (!registered) std::this_thread::yield();
    registerAll(cleared);
    director.actionManager().removeAllActions();
    director.scheduler().unscheduleAll();
    EXPECT_EQ(cleared->numberOfRunningActions(), 0u);
    EXPECT_FALSE(cleared->isScheduled("t"));
    EXPECT_EQ(kept->numberOfRunningActions(), 1u);
    EXPECT_TRUE(kept->isScheduled("t"));
    checked = true;
  });
  clearer.join();
  keeper.join();

  scene->addChild(kept);
  scene->addChild(cleared);
  frames(1);
  EXPECT_EQ(kept->updateDts.size(), 1u);
  EXPECT_EQ(static_cast<ProbeAction*>(kept->getActionByTag(kMoveTag))->progress.size(), 1u);
  EXPECT_TRUE(cleared->updateDts.empty());
  EXPECT_EQ(cleared->numberOfRunningActions(), 0u);
}

// The first scene is built before the first frame: the thread that then runs the frames
// takes over what it registered while it was not the main thread yet.
TEST_F(OffMainThread, AThreadThatStartsRunningFramesTakesOverWhatItBuilt) {
  scene = nullptr;
  std::thread launcher([this] {
    EXPECT_FALSE(engine::MainThread::isCurrent());
    Ptr<engine::Scene> first = engine::create<engine::Scene>();
    Ptr<LoggingNode> n = make<LoggingNode>("n", nullptr);
    Ptr<ProbeAction> a = make<ProbeAction>(1.0f);
    n->runAction(a);
    n->scheduleUpdate();
    first->addChild(n);
    director.replaceScene(first);
    frames(3);
    EXPECT_TRUE(engine::MainThread::isCurrent());
    EXPECT_EQ(n->updateDts.size(), 3u);
    EXPECT_EQ(a->progress.size(), 3u);
    director.end();
  });
  launcher.join();
  EXPECT_FALSE(engine::MainThread::isCurrent());  // the fixture's reset claims it back
}

}  // namespace
