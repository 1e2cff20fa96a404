#pragma once
// Helpers of the action tests: a running scene driven through the Director, and
// small probe actions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/InstantActions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace actiontest {

using engine::Ptr;

// A running scene with one node on it. Frames go through Director::step, so actions run
// exactly as in the game (manager walk, first step at t = 0, stop when done).
class RunningScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::instance().reset();
    scene = engine::create<engine::Scene>();
    engine::Director::instance().runWithScene(scene);
    engine::Director::instance().step(0);
    node = engine::create<engine::Node>();
    scene->addChild(node);
  }
  void TearDown() override {
    engine::Director::instance().reset();
    node = nullptr;
    scene = nullptr;
  }
  static void frames(int count, float dt) {
    for (int i = 0; i < count; ++i) engine::Director::instance().step(dt);
  }
  size_t running(const engine::Node& n) const { return n.numberOfRunningActions(); }

  Ptr<engine::Scene> scene;
  Ptr<engine::Node> node;
};

// Appends `text` to `log` when it fires.
inline Ptr<engine::CallFunc> note(std::string& log, std::string text) {
  return engine::CallFunc::create([&log, text] { log += text; });
}

// An interval action that only learns its length when it starts, as a sound action does.
class LearnsLengthAtStart : public engine::ActionInterval {
 public:
  explicit LearnsLengthAtStart(float length) : ActionInterval(0), length_(length) {}
  static Ptr<LearnsLengthAtStart> create(float length) { return engine::make<LearnsLengthAtStart>(length); }
  void startWithTarget(engine::Node* target) override {
    ActionInterval::startWithTarget(target);
    setDuration(length_);
    ++starts;
  }
  void stop() override {
    ++stops;
    ActionInterval::stop();
  }
  Ptr<engine::Action> clone() const override { return create(length_); }
  Ptr<engine::Action> reverse() const override { return create(length_); }

  int starts = 0;
  int stops = 0;

 private:
  float length_;
};

}  // namespace actiontest
