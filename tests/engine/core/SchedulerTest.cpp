/*
 * Drives the scheduler by stepping the director and records what each node's callbacks received
 * and in which frame. A step runs actions, then updates by priority, then timers, and a
 * registration made while a frame runs takes effect in the next one. The test nodes mostly hang
 * under a running scene, because nodes outside it get no updates. Callbacks write to counters,
 * lists of frame times or one shared log, so a test can check both how often something ran and
 * what ran before it.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/CoreTestSupport.h"

using coretest::Log;
using coretest::LoggingNode;
using coretest::ProbeAction;
using engine::kFrameInterval;
using engine::make;
using engine::Node;
using engine::Ptr;

namespace {

class SchedulerTest : public coretest::DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    scene = runScene();
  }
  // Clears the shared log after adding the node, so nothing logged while it entered the scene
  // counts. That also wipes what earlier nodes logged, so a test that reads the log makes its
  // nodes before the frames it checks.
  Ptr<LoggingNode> running(const std::string& name) {
    Ptr<LoggingNode> n = make<LoggingNode>(name, &log);
    scene->addChild(n);
    log.clear();
    return n;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) director.step();
  }
  Ptr<engine::Scene> scene;
  Log log;
};

// A level that ticks the same member both ways.
class Ticker : public Node {
 public:
  void update(float dt) override { tick(dt); }
  void tick(float dt) { dts.push_back(dt); }
  // Both routes append here, so the order of the entries shows which one ran first.
  std::vector<float> dts;
};

}  // namespace

TEST_F(SchedulerTest, IntervalZeroTimerFirstGetsZeroThenTheFrameTime) {
  Ptr<LoggingNode> n = running("n");
  std::vector<float> dts;
  n->schedule("tick", [&](float dt) { dts.push_back(dt); });
  frames(3);
  // The first call has no earlier one to measure from and reports 0; each later call reports the
  // time since the one before.
  EXPECT_EQ(dts, (std::vector<float>{0, kFrameInterval, kFrameInterval}));
}

TEST_F(SchedulerTest, OneFunctionAsUpdateAndAsTimerRunsTwiceAFrame) {
  auto ticker = make<Ticker>();
  scene->addChild(ticker);
  ticker->scheduleUpdate();
  ticker->schedule(&Ticker::tick);
  frames(2);
  // In frame one the update gets the frame time and then the timer its starting 0; in frame two
  // both get the frame time. After the timer is dropped one more frame adds a single value, 4 + 1
  // = 5.
  EXPECT_EQ(ticker->dts, (std::vector<float>{kFrameInterval, 0, kFrameInterval, kFrameInterval}));
  ticker->unschedule(&Ticker::tick);
  frames(1);
  EXPECT_EQ(ticker->dts.size(), 5u);
}

TEST_F(SchedulerTest, SchedulingAgainOnlyChangesTheInterval) {
  Ptr<LoggingNode> n = running("n");
  int first = 0, second = 0;
  n->schedule("tick", [&](float) { ++first; }, 0);
  frames(2);
  n->schedule("tick", [&](float) { ++second; }, 0.5f);  // same key: keeps the function and its clock
  // The new interval counts from the second call. 29 frames come to about 0.483 s and 31 to about
  // 0.517 s, so the third call falls in between.
  frames(29);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(first, 2);  // 0.5 s since its last call not yet reached after 29 frames
  frames(2);
  EXPECT_EQ(first, 3);

  n->scheduleUpdate(0);
  // Asking twice must leave one registration, hence one update in the next frame.
  n->scheduleUpdate(0);
  frames(1);
  EXPECT_EQ(n->updateDts.size(), 1u);
}

TEST_F(SchedulerTest, TimedCallBacksGetTheElapsedTimeAtTheirInterval) {
  Ptr<LoggingNode> n = running("n");
  std::vector<int> firedAt;
  int frame = 0;
  // Frame 0 only starts the clock. The elapsed time is then 1, 2 and 3 frames, and 3 is the first
  // to reach 2.5, so the call comes at frame 3 with three frames as its time. The clock starts
  // over without carrying the extra half frame, which makes the next call 6 rather than 5.
  n->schedule("every3", [&](float dt) {
    firedAt.push_back(frame);
    EXPECT_NEAR(dt, 3 * kFrameInterval, 1e-5f);
  }, 2.5f * kFrameInterval);
  // The loop counter is the variable the callback captured, so each call notes the frame it ran
  // in.
  for (frame = 0; frame < 10; ++frame) director.step();
  EXPECT_EQ(firedAt, (std::vector<int>{3, 6, 9}));
}

TEST_F(SchedulerTest, RepeatAndDelayCountRuns) {
  struct Case {
    const char* what;
    float interval;
    // Runs after the first one, so 2 means three runs and 0 means one.
    unsigned repeat;
    float delay;
    std::vector<int> firedAt;  // frame numbers, the first frame is 0
  };
  const float f = kFrameInterval;
  // Frame 0 starts the clock here too. In "delay then interval" two frames have passed at frame 2,
  // which covers the delay of 1.5; two more cover the interval of 1.8, so the second and last run
  // is at frame 4. The half frames keep the results away from rounding at an exact boundary.
  const Case cases[] = {
      {"repeat 2 runs three times", 0, 2, 0, {0, 1, 2}},
      {"repeat 0 runs once", 0, 0, 0, {0}},
      {"delay then every frame", 0, 2, 2.5f * f, {3, 4, 5}},
      {"delay then interval", 1.8f * f, 1, 1.5f * f, {2, 4}},
      {"scheduled once after a delay", 0, 0, 4.5f * f, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ptr<LoggingNode> n = running("n");
    std::vector<int> firedAt;
    int frame = 0;
    n->schedule("t", [&](float) { firedAt.push_back(frame); }, c.interval, c.repeat, c.delay);
    for (frame = 0; frame < 12; ++frame) director.step();
    EXPECT_EQ(firedAt, c.firedAt);
    // A timer that has used up its runs removes itself. The closure refers to locals of this loop
    // pass, so it must not run after the pass ends.
    EXPECT_FALSE(n->isScheduled("t"));
    n->removeFromParent();
  }
}

TEST_F(SchedulerTest, ScheduleOnceRunsOnceAfterItsDelay) {
  Ptr<LoggingNode> n = running("n");
  int calls = 0;
  n->scheduleOnce("later", [&](float) { ++calls; }, 5.5f * kFrameInterval);
  // The first frame starts the clock, so six frames make only five frame times, short of 5.5. The
  // seventh frame brings the sixth.
  frames(6);
  EXPECT_EQ(calls, 0);
  frames(1);
  EXPECT_EQ(calls, 1);
  frames(20);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(n->isScheduled("later"));
}

TEST_F(SchedulerTest, CallBacksMayUnscheduleThemselvesAndOthers) {
  Ptr<LoggingNode> n = running("n");
  Ptr<LoggingNode> other = running("other");
  int selfCalls = 0, victimCalls = 0, laterCalls = 0;
  // This node registered its timers before the other one, so its turn comes first and the victim
  // is gone before it is reached, even in the first frame.
  n->schedule("self", [&](float) {
    ++selfCalls;
    n->unschedule("self");
    other->unschedule("victim");  // due later in this very frame: must not run
    n->unscheduleUpdate();
  });
  // Stands right behind a timer that removes itself while the timers are being run. Three calls in
  // three frames show that it is not skipped.
  n->schedule("later", [&](float) { ++laterCalls; });
  other->schedule("victim", [&](float) { ++victimCalls; });
  // Updates come before timers, so by the time the timer above asks for the same removal there is
  // nothing left to remove.
  n->onUpdate = [&](float) { n->unscheduleUpdate(); };
  n->scheduleUpdate();
  frames(3);
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(victimCalls, 0);
  EXPECT_EQ(laterCalls, 3);
  EXPECT_EQ(n->updateDts.size(), 1u);
}

TEST_F(SchedulerTest, RegistrationsMadeDuringAFrameStartTheNextOne) {
  Ptr<LoggingNode> n = running("n");
  Ptr<LoggingNode> m = running("m");
  std::vector<std::string> calls;
  n->onUpdate = [&](float) {
    // This runs in both frames; the check keeps the second from scheduling the key again.
    if (!m->isScheduled("late")) m->schedule("late", [&](float dt) { calls.push_back("late " + std::to_string(dt)); });
    m->scheduleUpdate();
  };
  n->scheduleUpdate();
  frames(1);
  // The timer was registered during the updates, before this frame's timers had their turn, and
  // still has to wait.
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(m->updateDts.empty());
  frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"late 0.000000"}));
  EXPECT_EQ(m->updateDts.size(), 1u);
}

TEST_F(SchedulerTest, PauseAndResumePerTarget) {
  Ptr<LoggingNode> a = running("a"), b = running("b");
  int aTimer = 0;
  a->schedule("t", [&](float) { ++aTimer; });
  auto action = make<ProbeAction>(1.0f);
  a->runAction(action);
  a->scheduleUpdate();
  b->scheduleUpdate();
  frames(1);
  // Stops the update, the timer and the action together, while the other node goes on to 1 + 2 = 3
  // updates. After resuming, each count grows by one for the one frame: the paused frames are not
  // made up.
  a->pauseSchedulerAndActions();
  frames(2);
  EXPECT_EQ(a->updateDts.size(), 1u);
  EXPECT_EQ(aTimer, 1);
  EXPECT_EQ(action->progress.size(), 1u);
  EXPECT_EQ(b->updateDts.size(), 3u);
  a->resumeSchedulerAndActions();
  frames(1);
  EXPECT_EQ(a->updateDts.size(), 2u);
  EXPECT_EQ(aTimer, 2);
  EXPECT_EQ(action->progress.size(), 2u);
}

TEST_F(SchedulerTest, FrameOrderIsActionsThenUpdatesByPriorityThenTimers) {
  Ptr<LoggingNode> late = running("late"), early = running("early"), normal = running("normal"),
                   second = running("second"), timed = running("timed");
  // Timers run grouped by target, in the order the targets first registered. This target came
  // first, so its t3 runs before t1 although it was scheduled later.
  timed->schedule("t2", [&](float) { log.push_back("timed.t2"); });
  second->schedule("t1", [&](float) { log.push_back("second.t1"); });
  timed->schedule("t3", [&](float) { log.push_back("timed.t3"); });
  // Lower priorities run first, so this one ends last despite being scheduled first. The two at 0
  // keep the order they were scheduled in.
  late->scheduleUpdate(5);
  normal->scheduleUpdate(0);
  early->scheduleUpdate(-3);
  second->scheduleUpdate(0);
  auto action = make<ProbeAction>(1.0f);
  action->onUpdate = [&](float) { log.push_back("action"); };
  timed->runAction(action);
  frames(1);
  EXPECT_EQ(log, (Log{"action", "early.update", "normal.update", "second.update", "late.update",
                      "timed.t2", "timed.t3", "second.t1"}));
}

TEST_F(SchedulerTest, TimeScaleScalesEveryCallBack) {
  Ptr<LoggingNode> n = running("n");
  n->scheduleUpdate();
  director.scheduler().setTimeScale(0.5f);
  frames(1);
  ASSERT_EQ(n->updateDts.size(), 1u);
  EXPECT_FLOAT_EQ(n->updateDts[0], kFrameInterval * 0.5f);
}

TEST_F(SchedulerTest, DestroyedTargetIsUnscheduled) {
  int calls = 0;
  {
    // This pointer is the sole owner, so the node dies at the end of the scope with a timer and an
    // update still registered, and the frames after it must not reach either.
    Ptr<LoggingNode> n = make<LoggingNode>("n", &log);
    n->schedule("t", [&](float) { ++calls; });
    n->scheduleUpdate();
  }
  frames(2);
  EXPECT_EQ(calls, 0);
}

// The level-building worker registers the schedules of a whole scene while the main
// thread keeps stepping frames.
TEST_F(SchedulerTest, NodesBuiltOnAWorkerRegisterWhileFramesRun) {
  Ptr<LoggingNode> n = running("n");
  n->scheduleUpdate();
  // Filled by the worker alone and read only after the join, so it needs no lock.
  std::vector<Ptr<LoggingNode>> built;
  std::thread worker([&] {
    for (int i = 0; i < 200; ++i) {
      // Gets no log, so the worker doesn't share one with the main thread.
      Ptr<LoggingNode> b = make<LoggingNode>("b", nullptr);
      b->scheduleUpdate();
      b->schedule("t", [](float) {});
      b->runAction(make<ProbeAction>(1.0f));
      built.push_back(b);
    }
  });
  for (int i = 0; i < 50; ++i) director.step();
  worker.join();
  // These nodes never joined the scene, so none may have been updated, while the running node must
  // have had all 50 frames.
  for (const auto& b : built) EXPECT_TRUE(b->updateDts.empty());
  EXPECT_EQ(n->updateDts.size(), 50u);
}

// A target that drops all its timers and schedules again joins the end of the order, once.
TEST_F(SchedulerTest, TargetThatLeavesAndComesBackRunsOnceAtTheEnd) {
  Ptr<LoggingNode> a = running("a"), b = running("b");
  a->schedule("t", [&](float) { log.push_back("a"); });
  b->schedule("t", [&](float) { log.push_back("b"); });
  frames(1);
  // Puts this target behind the other: the order a, b becomes b, a.
  a->unscheduleAllSelectors();
  a->schedule("t", [&](float) { log.push_back("a"); });
  // Runs in the next frame and moves its own target to the end in turn, so the order is a, b
  // again. One entry each per frame shows that no old registration stayed behind.
  b->schedule("u", [&](float) {
    // Leaves and comes back inside the frame as well.
    b->unscheduleAllSelectors();
    b->schedule("t", [&](float) { log.push_back("b"); });
  });
  frames(1);
  log.clear();
  frames(2);
  EXPECT_EQ(log, (Log{"a", "b", "a", "b"}));
}

// Many registrations dropped between frames (a level built and thrown away) leave the
// survivors' order and calls intact.
TEST_F(SchedulerTest, ChurnBetweenFramesKeepsTheSurvivorsInOrder) {
  Ptr<LoggingNode> first = running("first");
  first->scheduleUpdate();
  first->schedule("t", [&](float) { log.push_back("first.t"); });
  std::vector<Ptr<LoggingNode>> churn;
  for (int i = 0; i < 500; ++i) {
    churn.push_back(make<LoggingNode>("churn", &log));
    // Spreads the updates over the priorities -1, 0 and 1, so entries vanish from around both
    // survivors.
    churn.back()->scheduleUpdate(i % 3 - 1);
    churn.back()->schedule("t", [](float) {});
  }
  Ptr<LoggingNode> last = running("last");
  last->scheduleUpdate(-1);
  last->schedule("t", [&](float) { log.push_back("last.t"); });
  churn.clear();  // each destroyed node unschedules itself
  frames(1);
  // The last node's update has priority -1 and goes ahead; the timers follow the order in which
  // their targets registered.
  EXPECT_EQ(log, (Log{"last.update", "first.update", "first.t", "last.t"}));
}
