// Cost of one frame step with a running scene: the run loop, actions, per-frame updates and
// the transform visit through a renderer that draws nothing. Each node runs an action; every
// other node has a per-frame update. The tree fans out ten children a node.
//
// Second figure: a scene of the same kind entering and leaving (a level being replaced),
// which is where a per-removal cost that grows with the registrations would show.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"

namespace {

using engine::Director;
using engine::make;
using engine::Node;
using engine::Ptr;
using engine::Vec2;

constexpr int kFanOut = 10;

// Bobs its target up and down by a point, for ever.
class Bob : public engine::ActionInterval {
 public:
  Bob() : ActionInterval(1.0f) {}
  Ptr<engine::Action> clone() const override { return make<Bob>(); }
  void startWithTarget(Node* target) override {
    ActionInterval::startWithTarget(target);
    origin_ = target->position();
  }
  void step(float dt) override {
    ActionInterval::step(dt);
    if (elapsed_ >= duration_) elapsed_ -= duration_;
  }
  void update(float t) override { target()->setPosition(origin_ + Vec2{0, t < 0.5f ? t : 1 - t}); }
  bool isDone() const override { return false; }

 private:
  Vec2 origin_;
};

// Turns a little every frame.
class Spinner : public Node {
 public:
  void update(float dt) override { setRotation(rotation() + 90 * dt); }
};

Ptr<engine::Scene> buildScene(int nodeCount) {
  Ptr<engine::Scene> scene = engine::create<engine::Scene>();
  std::vector<Node*> nodes;
  nodes.reserve(static_cast<size_t>(nodeCount));
  for (int i = 0; i < nodeCount; ++i) {
    Ptr<Node> node = make<Spinner>();
    node->setPosition(static_cast<float>(i % 97), static_cast<float>(i % 89));
    node->setContentSize({10, 10});
    node->setAnchorPoint({0.5f, 0.5f});
    node->runAction(make<Bob>());
    if (i % 2 == 0) node->scheduleUpdate();
    Node* parent = i == 0 ? scene.get() : nodes[static_cast<size_t>((i - 1) / kFanOut)];
    nodes.push_back(node.get());
    parent->addChild(std::move(node));
  }
  return scene;
}

void BM_FrameStep(benchmark::State& state) {
  Director& director = Director::instance();
  director.reset();
  engine::NullRenderer renderer;
  director.setRenderer(&renderer);
  const int n = static_cast<int>(state.range(0));
  director.runWithScene(buildScene(n));
  director.step();  // enters the scene
  for (auto _ : state) director.step();
  state.SetComplexityN(n);
  state.counters["ns_per_node"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  director.reset();
}
BENCHMARK(BM_FrameStep)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void BM_SceneEnterAndLeave(benchmark::State& state) {
  Director& director = Director::instance();
  director.reset();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Ptr<engine::Scene> scene = buildScene(n);
    Ptr<engine::Scene> empty = engine::create<engine::Scene>();
    state.ResumeTiming();
    director.replaceScene(std::move(scene));
    director.step();
    director.replaceScene(std::move(empty));
    director.step();  // the level exits and is cleaned up and released
  }
  state.SetComplexityN(n);
  director.reset();
}
BENCHMARK(BM_SceneEnterAndLeave)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
