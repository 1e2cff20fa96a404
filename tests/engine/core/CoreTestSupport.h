#pragma once
// Small nodes and actions the engine tests share: a node that writes what happens to it
// into a log, and an action that records its progress.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace coretest {

using Log = std::vector<std::string>;

// Writes "<name>.<event>" for its lifecycle calls and updates; counts its destruction.
class LoggingNode : public engine::Node {
 public:
  LoggingNode(std::string name, Log* log, int* destroyed = nullptr)
      : name_(std::move(name)), log_(log), destroyed_(destroyed) {}
  ~LoggingNode() override {
    if (destroyed_) ++*destroyed_;
  }

  void onEnter() override {
    write("enter");
    Node::onEnter();
  }
  void onEnterTransitionDidFinish() override {
    write("didFinish");
    Node::onEnterTransitionDidFinish();
  }
  void onExit() override {
    write("exit");
    Node::onExit();
  }
  void cleanup() override {
    write("cleanup");
    Node::cleanup();
  }
  void update(float dt) override {
    write("update");
    updateDts.push_back(dt);
    if (onUpdate) onUpdate(dt);
  }

  const std::string& name() const { return name_; }
  std::vector<float> updateDts;
  std::function<void(float)> onUpdate;

 private:
  void write(const char* event) {
    if (log_) log_->push_back(name_ + "." + event);
  }
  std::string name_;
  Log* log_;
  int* destroyed_;
};

// An interval action that records each progress it is given.
class ProbeAction : public engine::ActionInterval {
 public:
  explicit ProbeAction(float duration) : ActionInterval(duration) {}
  engine::Ptr<engine::Action> clone() const override { return engine::make<ProbeAction>(duration_); }
  void update(float t) override {
    progress.push_back(t);
    if (onUpdate) onUpdate(t);
  }
  std::vector<float> progress;
  std::function<void(float)> onUpdate;
};

// Every test that touches the Director starts and ends from a fresh one.
class DirectorTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Director::instance().reset(); }
  void TearDown() override { engine::Director::instance().reset(); }
  engine::Director& director = engine::Director::instance();

  // A scene that the director is running (after one frame).
  engine::Ptr<engine::Scene> runScene() {
    engine::Ptr<engine::Scene> scene = engine::create<engine::Scene>();
    director.replaceScene(scene);
    director.step();
    return scene;
  }
};

}  // namespace coretest
