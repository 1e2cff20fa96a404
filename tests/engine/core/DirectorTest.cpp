/*
 * Steps the director frame by frame and compares the order of scene events with an expected log. A
 * scene change is only a request, taken up by a later step, and with a fade both scenes run until
 * it ends while touches are held back. The scenes write into one log and count their destruction,
 * which shows both order and release. Other tests cover requests from a worker thread, pausing,
 * frame times, purge handlers and the final shutdown. The fixture resets the director around each
 * test, since there is only one.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/core/RunLoop.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/touch/TouchDispatcher.h"

using coretest::Log;
using coretest::LoggingNode;
using coretest::ProbeAction;
using engine::kFrameInterval;
using engine::make;
using engine::Ptr;
using engine::Scene;

namespace {

// Each lifecycle override writes its entry before calling the base class, so a scene's own entry
// comes ahead of anything the base call sets off. The log is not owned and must not be null; the
// destruction counter may be.
class LoggingScene : public Scene {
 public:
  LoggingScene(std::string name, Log* log, int* destroyed = nullptr)
      : name_(std::move(name)), log_(log), destroyed_(destroyed) {}
  ~LoggingScene() override {
    if (destroyed_) ++*destroyed_;
  }
  void onEnter() override {
    log_->push_back(name_ + ".enter");
    Scene::onEnter();
  }
  void onEnterTransitionDidFinish() override {
    log_->push_back(name_ + ".didFinish");
    Scene::onEnterTransitionDidFinish();
  }
  void onExit() override {
    log_->push_back(name_ + ".exit");
    Scene::onExit();
  }
  void cleanup() override {
    log_->push_back(name_ + ".cleanup");
    Scene::cleanup();
  }
  void update(float dt) override {
    log_->push_back(name_ + ".update");
    dts.push_back(dt);
  }
  std::vector<float> dts;

 private:
  std::string name_;
  Log* log_;
  int* destroyed_;
};

// Claims every touch and counts what reaches it.
struct Grabber : engine::Ref, engine::TargetedTouchDelegate {
  // Answering true claims the finger, which is what later entitles this delegate to the cancel
  // call.
  bool touchBegan(engine::Touch&) override {
    ++began;
    return true;
  }
  void touchCancelled(engine::Touch&) override { ++cancelled; }
  int began = 0, cancelled = 0;
};

class DirectorScenes : public coretest::DirectorTest {
 protected:
  Ptr<LoggingScene> scene(const std::string& name) {
    Ptr<LoggingScene> s = make<LoggingScene>(name, &log, &destroyed);
    // make only constructs the object, so the scene's init has to be called by hand.
    s->init();
    return s;
  }
  // Steps until the fade has ended; answers the number of frames it took.
  int stepThroughFade() {
    int n = 0;
    // The bound makes a fade that never ends fail the test instead of hanging it.
    while (director.isInTransition() && n < 1000) {
      director.step();
      ++n;
    }
    return n;
  }
  // The fixture's TearDown resets the director before these members go, so scenes it still holds
  // can write their last entries.
  Log log;
  int destroyed = 0;
};

}  // namespace

TEST_F(DirectorScenes, ReplaceWithoutFadeSwapsScenesInOneFrame) {
  Ptr<LoggingScene> first = scene("first");
  director.runWithScene(first);
  EXPECT_EQ(director.runningScene(), nullptr);  // takes effect at the next frame
  director.step();
  EXPECT_EQ(log, (Log{"first.enter", "first.didFinish"}));

  log.clear();
  Ptr<LoggingScene> second = scene("second");
  director.replaceScene(second);
  director.step();
  EXPECT_EQ(log, (Log{"first.exit", "first.cleanup", "second.enter", "second.didFinish"}));
  EXPECT_EQ(director.runningScene(), second.get());
  EXPECT_FALSE(first->isRunning());
  EXPECT_TRUE(second->isRunning());
}

TEST_F(DirectorScenes, FadeEntersAtTheStartRunsBothAndExitsAtTheEnd) {
  Ptr<LoggingScene> first = scene("first");
  director.runWithScene(first);
  director.step();
  // Only the scene's updates are scheduled, so each frame of the fade adds one entry for each
  // scene.
  first->scheduleUpdate();
  auto grabber = make<Grabber>();
  director.touchDispatcher().addTargetedDelegate(grabber.get(), 0, false);
  director.touchDispatcher().touchesBegan({{1, {10, 10}}});
  ASSERT_EQ(grabber->began, 1);

  log.clear();
  Ptr<LoggingScene> second = scene("second");
  second->scheduleUpdate();  // waits until the scene enters
  director.replaceScene(second, engine::kDefaultFadeDuration);
  director.step();
  // The old scene has not exited and the new one has no didFinish yet: both come at the end of the
  // fade, though both scenes already update in its first frame.
  EXPECT_EQ(log, (Log{"second.enter", "first.update", "second.update"}));
  EXPECT_TRUE(director.isInTransition());
  EXPECT_EQ(director.runningScene(), second.get());
  EXPECT_EQ(director.outgoingScene(), first.get());
  EXPECT_EQ(grabber->cancelled, 1);  // the finger that was down is let go
  EXPECT_TRUE(director.touchDispatcher().activeTouches().empty());

  director.touchDispatcher().touchesBegan({{2, {20, 20}}});
  director.touchDispatcher().touchesEnded({{2, {20, 20}}});
  EXPECT_EQ(grabber->began, 1);  // nothing is dispatched during the fade

  log.clear();
  const int frames = stepThroughFade();
  // 0.5 s are 30 frames and one was stepped above, which leaves about 29. The tolerance allows for
  // rounding in the sum of the frame times.
  EXPECT_NEAR(frames, 29, 1);  // 0.5 s at 60 frames a second, the first frame counted
  // The fade's last frame also holds updates, so only the three closing entries are compared in
  // order.
  const Log tail(log.end() - 3, log.end());
  EXPECT_EQ(tail, (Log{"first.exit", "first.cleanup", "second.didFinish"}));
  EXPECT_EQ(std::count(log.begin(), log.end(), "first.update"), frames);
  EXPECT_EQ(std::count(log.begin(), log.end(), "second.update"), frames);
  EXPECT_EQ(director.outgoingScene(), nullptr);

  director.touchDispatcher().touchesBegan({{3, {20, 20}}});
  // Touches are dispatched again once the fade is over; the one made during it was dropped and not
  // kept for later.
  EXPECT_EQ(grabber->began, 2);
}

TEST_F(DirectorScenes, FadeDrawsOutToTheColourAndBackIn) {
  engine::NullRenderer renderer;
  director.setRenderer(&renderer);
  director.runWithScene(scene("first"));
  director.step();
  director.replaceScene(scene("second"), 0.5f, {10, 20, 30});
  std::vector<float> alphas;
  // The bound is above the 30 frames of the fade, so the loop normally leaves by the break.
  while (alphas.size() < 40) {
    director.step();
    // Tested after the step, so the frame that ends the fade adds no alpha to the list.
    if (!director.isInTransition()) break;
    alphas.push_back(renderer.lastOverlayAlpha);
  }
  // Also makes sure that the list is not empty before its peak is read.
  ASSERT_GT(alphas.size(), 20u);
  EXPECT_EQ(renderer.lastOverlayColor, (engine::Color3B{10, 20, 30}));
  const auto peak = std::max_element(alphas.begin(), alphas.end());
  EXPECT_GT(*peak, 0.9f);
  // The peak belongs to both ranges: the overlay never thins on the way to it and never thickens
  // after it.
  EXPECT_TRUE(std::is_sorted(alphas.begin(), peak + 1));
  EXPECT_TRUE(std::is_sorted(peak, alphas.end(), std::greater<float>()));
}

TEST_F(DirectorScenes, LastPendingRequestWinsAndTheDroppedSceneNeverEnters) {
  director.runWithScene(scene("first"));
  director.step();
  log.clear();
  // The dropped level was built with a running action, which keeps its node alive
  // until somebody stops it.
  Ptr<LoggingScene> dropped = scene("dropped");
  int actorDestroyed = 0;
  {
    // The inner block ends this local reference, so afterwards only the dropped scene and the
    // running action can keep the actor alive.
    auto actor = make<LoggingNode>("actor", nullptr, &actorDestroyed);
    actor->runAction(make<ProbeAction>(1.0f));
    actor->scheduleUpdate();
    dropped->addChild(actor);
  }
  // Moved into the request, so the director holds the only reference and the count below shows
  // whether it lets go.
  director.replaceScene(std::move(dropped), 0.5f);
  director.replaceScene(scene("kept"));
  EXPECT_TRUE(director.isSceneChangePending());
  // Checked before any step: the second request itself cleans up and frees the first.
  EXPECT_EQ(destroyed, 1);  // the dropped scene is released at once, and all it holds
  EXPECT_EQ(actorDestroyed, 1);
  director.step();
  // The dropped scene is cleaned up, which stops its actions, but has neither enter nor exit. The
  // kept request has no fade, so the dropped one's 0.5 s is gone as well.
  EXPECT_EQ(log, (Log{"dropped.cleanup", "first.exit", "first.cleanup", "kept.enter", "kept.didFinish"}));
  EXPECT_FALSE(director.isInTransition());
}

TEST_F(DirectorScenes, RequestDuringAFadeWaitsForItsEnd) {
  director.runWithScene(scene("first"));
  director.step();
  director.replaceScene(scene("second"), 0.5f);
  director.step();
  Ptr<LoggingScene> third = scene("third");
  director.replaceScene(third);
  // The fade is still on, so this frame must leave the request waiting.
  director.step();
  EXPECT_EQ(std::count(log.begin(), log.end(), "third.enter"), 0);
  stepThroughFade();
  log.clear();
  // The waiting change is made on the first frame after the fade.
  director.step();
  EXPECT_EQ(log, (Log{"second.exit", "second.cleanup", "third.enter", "third.didFinish"}));
  EXPECT_EQ(director.runningScene(), third.get());
}

TEST_F(DirectorScenes, SceneRequestedByADelayedCallChangesInThatSameFrame) {
  director.runWithScene(scene("first"));
  director.step();
  Ptr<LoggingScene> next = scene("next");
  engine::RunLoop::main().performAfterDelay(0, nullptr, [&] { director.replaceScene(next); });
  // Delayed calls run ahead of the scene change within a step, so a request made in one does not
  // wait for another frame.
  director.step();
  EXPECT_EQ(director.runningScene(), next.get());
}

TEST_F(DirectorScenes, ResetForgetsTheFingersThatWereDown) {
  director.touchDispatcher().touchesBegan({{1, {1, 1}}});
  director.reset();
  EXPECT_TRUE(director.touchDispatcher().activeTouches().empty());
}

TEST_F(DirectorScenes, ReplacingWithTheRunningSceneChangesNothing) {
  Ptr<LoggingScene> first = scene("first");
  director.runWithScene(first);
  director.step();
  log.clear();
  // The fade time must not matter either: there is no exit, no enter and no transition.
  director.replaceScene(first, 0.5f);
  director.step();
  EXPECT_EQ(log, Log{});
  EXPECT_FALSE(director.isInTransition());
}

TEST_F(DirectorScenes, SceneBuiltAndRequestedOnAWorkerRunsOnTheMainThread) {
  director.runWithScene(scene("menu"));
  director.step();
  Ptr<LoggingNode> level;
  std::thread worker([&] {
    Ptr<LoggingScene> built = scene("level");
    level = make<LoggingNode>("player", nullptr);
    level->scheduleUpdate();
    level->runAction(make<ProbeAction>(1.0f));
    built->addChild(level);
    director.replaceScene(built, 0.5f);
  });
  // If the request comes early the fade starts within these frames, and at most 21 of its 30
  // frames have passed by the check below, so it is still on.
  for (int i = 0; i < 20; ++i) director.step();  // frames go on while the worker builds
  worker.join();
  // The worker may finish only after the twenty frames; this step takes up its request in that
  // case.
  director.step();
  ASSERT_TRUE(director.isInTransition());
  stepThroughFade();
  EXPECT_TRUE(level->isRunning());
  EXPECT_FALSE(level->updateDts.empty());
  // The action lasts 60 frames and the fade about 30, so it must still be running when the fade
  // ends.
  EXPECT_EQ(level->numberOfRunningActions(), 1u);
}

TEST_F(DirectorScenes, PausedDirectorDrawsButRunsNothingAndResumesWithAZeroStep) {
  engine::NullRenderer renderer;
  director.setRenderer(&renderer);
  Ptr<LoggingScene> s = scene("s");
  director.runWithScene(s);
  director.step();
  s->scheduleUpdate();
  auto action = make<ProbeAction>(1.0f);
  s->runAction(action);
  bool delayedRan = false;
  engine::RunLoop::main().performAfterDelay(0, nullptr, [&] { delayedRan = true; });

  director.pause();
  const int drawn = renderer.frames;
  director.step();
  director.step();
  EXPECT_TRUE(s->dts.empty());
  EXPECT_TRUE(action->progress.empty());
  EXPECT_EQ(renderer.frames, drawn + 2);
  // Delayed calls are outside the pause: they run although updates and actions stand still.
  EXPECT_TRUE(delayedRan);

  director.resume();
  director.step();
  director.step();
  // The first frame after resuming has a step of 0, so the time spent paused never reaches the
  // scene; the next one is normal.
  EXPECT_EQ(s->dts, (std::vector<float>{0, kFrameInterval}));
}

TEST_F(DirectorScenes, StoppedAnimationRunsNoFrames) {
  engine::NullRenderer renderer;
  director.setRenderer(&renderer);
  Ptr<LoggingScene> s = scene("s");
  director.runWithScene(s);
  director.step();
  s->scheduleUpdate();
  director.stopAnimation();
  const uint64_t frames = director.frameCount();
  director.step();
  // Unlike a pause, a stopped animation makes step do nothing at all: no frame is counted and none
  // is drawn.
  EXPECT_EQ(director.frameCount(), frames);
  EXPECT_TRUE(s->dts.empty());
  EXPECT_EQ(renderer.frames, 1);
  director.startAnimation();
  director.step();
  EXPECT_EQ(s->dts.size(), 1u);
  EXPECT_EQ(renderer.frames, 2);
}

TEST_F(DirectorScenes, NextDeltaTimeZeroAppliesToOneFrame) {
  Ptr<LoggingScene> s = scene("s");
  director.runWithScene(s);
  director.step();
  s->scheduleUpdate();
  director.step();
  director.setNextDeltaTimeZero(true);
  // The 0.25 given here is replaced by 0 and the flag is used up, so the next step gets its full
  // 0.25.
  director.step(0.25f);
  director.step(0.25f);
  EXPECT_EQ(s->dts, (std::vector<float>{kFrameInterval, 0, 0.25f}));
}

TEST_F(DirectorScenes, PurgeRunsEveryHandlerInOrderAndResetForgetsThem) {
  std::vector<int> calls;
  director.addPurgeHandler([&] { calls.push_back(1); });
  // A null handler is accepted and passed over when the purge runs.
  director.addPurgeHandler(nullptr);
  director.addPurgeHandler([&] {
    calls.push_back(2);
    director.addPurgeHandler([&] { calls.push_back(3); });  // a cache made while purging
  });
  director.purgeCachedData();
  // The handler added during the purge is not run by that same purge, so adding one from within
  // cannot upset the pass.
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  calls.clear();
  director.reset();
  director.purgeCachedData();
  EXPECT_TRUE(calls.empty());
}

TEST_F(DirectorScenes, EndExitsEverySceneAndDropsTheRegistrations) {
  director.runWithScene(scene("first"));
  director.step();
  director.replaceScene(scene("second"), 0.5f);
  director.step();
  // The fade is still on, so this request stays pending and end meets all three kinds: outgoing,
  // running and waiting.
  director.replaceScene(scene("pending"));
  log.clear();
  director.end();
  // The waiting scene never entered, so it is cleaned up without an exit. The outgoing scene then
  // goes before the running one.
  EXPECT_EQ(log, (Log{"pending.cleanup", "first.exit", "first.cleanup", "second.exit", "second.cleanup"}));
  EXPECT_EQ(director.runningScene(), nullptr);
  EXPECT_FALSE(director.isInTransition());
  EXPECT_FALSE(director.isSceneChangePending());
  // The test kept no references of its own, so all three scenes must be gone.
  EXPECT_EQ(destroyed, 3);
}
