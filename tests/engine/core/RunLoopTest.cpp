/*
 * Checks the main run loop through whole director steps: work is queued, the director is stepped,
 * and the strings gathered in one vector show what ran and in which order. Posted work and delayed
 * calls wait in the loop until a step advances it, and whatever a running call adds waits for the
 * step after. Targets count their own destruction, which shows when the loop lets go of one it
 * holds.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Director.h"
#include "engine/core/RunLoop.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/Scene.h"

using engine::kFrameInterval;
using engine::make;
using engine::Ptr;
using engine::Ref;
using engine::RunLoop;
using engine::Weak;

namespace {

struct Target : Ref {
  explicit Target(int* destroyed) : destroyed_(destroyed) {}
  ~Target() override { ++*destroyed_; }
  int* destroyed_;
};

class RunLoopTest : public coretest::DirectorTest {
 protected:
  RunLoop& loop = RunLoop::main();
  std::vector<std::string> calls;
  int destroyed = 0;
  // The closure keeps a pointer to the fixture, so it must run or be dropped before the test ends.
  // The text is copied in, so a temporary may be passed.
  std::function<void()> note(std::string what) {
    return [this, what] { calls.push_back(what); };
  }
};

}  // namespace

TEST_F(RunLoopTest, WorkPostedFromOtherThreadsRunsAtTheNextAdvanceInOrder) {
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) loop.post(note("w" + std::to_string(i)));
  });
  // Joining first puts all three worker posts ahead of the main thread's, which makes the expected
  // order exact.
  worker.join();
  loop.post([&] {
    calls.push_back("main");
    loop.post(note("posted while running"));  // waits for the next advance
  });
  EXPECT_TRUE(calls.empty());
  director.step();
  EXPECT_EQ(calls, (std::vector<std::string>{"w0", "w1", "w2", "main"}));
  director.step();
  EXPECT_EQ(calls.back(), "posted while running");
}

TEST_F(RunLoopTest, DelayedCallsRunWhenDueInDueOrderEvenWhileThePauseLasts) {
  loop.performAfterDelay(0.05f, nullptr, note("b"));
  // Added second but due first. "b" and "c" share a due time and keep the order they were added
  // in.
  loop.performAfterDelay(0.02f, nullptr, note("a"));
  loop.performAfterDelay(0.05f, nullptr, note("c"));
  director.pause();
  director.step();
  EXPECT_TRUE(calls.empty());
  // With frames near 1/60 s the first step reaches about 0.017 s, short of 0.02; this one reaches
  // about 0.033 s, enough for "a" alone.
  director.step();
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  // Four steps make about 0.067 s, so the result doesn't hang on whether three frames round to
  // just under 0.05.
  for (int i = 0; i < 2; ++i) director.step();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(loop.pendingDelayedCalls(), 0u);
}

TEST_F(RunLoopTest, HeldTargetStaysAliveUntilItsCallHasRun) {
  // No reference is kept here, so the target lives only through the loop. Five steps give about
  // 0.083 s, short of 0.1; eight give about 0.133 s.
  loop.performAfterDelay(0.1f, make<Target>(&destroyed), note("held"));
  for (int i = 0; i < 5; ++i) director.step();
  EXPECT_EQ(destroyed, 0);
  for (int i = 0; i < 3; ++i) director.step();
  EXPECT_EQ(calls, (std::vector<std::string>{"held"}));
  EXPECT_EQ(destroyed, 1);
}

TEST_F(RunLoopTest, WeakTargetThatDiedIsSkipped) {
  Ptr<Target> alive = make<Target>(&destroyed);
  Ptr<Target> dies = make<Target>(&destroyed);
  loop.performAfterDelayWeak(0, Weak<Ref>(alive.get()), note("alive"));
  loop.performAfterDelayWeak(0, Weak<Ref>(dies.get()), note("dead"));
  dies.reset();
  director.step();
  EXPECT_EQ(calls, (std::vector<std::string>{"alive"}));
}

TEST_F(RunLoopTest, CancelByIdAndByTargetAlsoFromInsideADueCall) {
  Ptr<Target> target = make<Target>(&destroyed);
  Ptr<Target> other = make<Target>(&destroyed);
  uint64_t dueLater = 0, dueNow = 0;
  // The ids are captured by reference because they get their values only after this call is
  // registered. It runs ahead of the others with delay 0 because it was added first.
  loop.performAfterDelay(0, nullptr, [&] {
    calls.push_back("first");
    loop.cancel(dueNow);                   // due in this same batch
    loop.cancel(dueLater);                 // not due yet
    loop.cancelDelayedCalls(target.get()); // both kinds of handle
  });
  dueNow = loop.performAfterDelay(0, nullptr, note("cancelled by id"));
  loop.performAfterDelay(0, target, note("held, cancelled by target"));
  loop.performAfterDelayWeak(0, Weak<Ref>(target.get()), note("weak, cancelled by target"));
  loop.performAfterDelay(0, other, note("other"));
  dueLater = loop.performAfterDelay(1, nullptr, note("later"));
  loop.performAfterDelay(1, target, note("target later"));
  director.step();
  // Goes past the 1 s of the two later calls, so their silence means cancelled, not still waiting.
  for (int i = 0; i < 70; ++i) director.step();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "other"}));

  const uint64_t id = loop.performAfterDelay(0, target, note("x"));
  loop.cancel(id);
  loop.cancel(id);  // twice, and unknown ids, are harmless
  loop.cancel(987654);
  target.reset();
  // The other target is still owned here, so the count of 1 is this one alone.
  EXPECT_EQ(destroyed, 1);  // a cancelled call lets its target go
  director.step();
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(RunLoopTest, CallsAddedByADueCallWaitForTheNextAdvance) {
  loop.performAfterDelay(0, nullptr, [&] {
    calls.push_back("outer");
    loop.performAfterDelay(0, nullptr, note("inner"));
  });
  director.step();
  EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
  director.step();
  EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(RunLoopTest, ResetDropsEverything) {
  loop.post(note("posted"));
  loop.performAfterDelay(0, make<Target>(&destroyed), note("delayed"));
  loop.reset();
  // Dropped at once, with no step in between.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(loop.now(), 0);
  director.step();
  EXPECT_TRUE(calls.empty());
}
