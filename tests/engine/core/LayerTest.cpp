/*
 * Checks how scenes and layers fill the window and when a layer receives touches. The tests feed
 * touches straight into the director's dispatcher, so a layer's count shows whether it was
 * listening at that moment. Running state comes from the scene: a layer hears taps only while it
 * is enabled and in a running tree.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/touch/TouchDispatcher.h"

using engine::create;
using engine::Layer;
using engine::Ptr;

namespace {

class CountingLayer : public Layer {
 public:
  void touchesBegan(const engine::TouchSet& touches) override { began += static_cast<int>(touches.size()); }
  int began = 0;
};

class LayerTest : public coretest::DirectorTest {
 protected:
  // Ends the touch it began, so no touch is still down when the next tap comes.
  void tap(int64_t id) {
    director.touchDispatcher().touchesBegan({{id, {5, 5}}});
    director.touchDispatcher().touchesEnded({{id, {5, 5}}});
  }
};

}  // namespace

TEST_F(LayerTest, SceneAndLayerFillTheWindowWithTheirCornerOnThePosition) {
  for (const engine::DeviceProfile& device : engine::DeviceProfile::all()) {
    SCOPED_TRACE(std::string(device.name));
    director.reset(device);
    for (Ptr<engine::Node> n : {Ptr<engine::Node>(create<engine::Scene>()), Ptr<engine::Node>(create<Layer>())}) {
      EXPECT_EQ(n->contentSize(), device.screenPoints);
      EXPECT_EQ(n->convertToWorldSpace({0, 0}), (engine::Vec2{0, 0}));
      n->setScale(0.5f);  // scales about its centre
      // Scaling about the centre leaves that point alone: on a 480 x 320 screen (240, 160) stays
      // put, while the corner would move to (120, 80).
      const engine::Vec2 centre{device.screenPoints.width / 2, device.screenPoints.height / 2};
      EXPECT_EQ(n->convertToWorldSpace(centre), centre);
    }
  }
}

TEST_F(LayerTest, TouchEnabledLayerListensOnlyWhileRunning) {
  Ptr<engine::Scene> scene = runScene();
  Ptr<CountingLayer> layer = create<CountingLayer>();
  layer->setTouchEnabled(true);
  tap(1);
  EXPECT_EQ(layer->began, 0);  // not running yet
  scene->addChild(layer);
  tap(2);
  EXPECT_EQ(layer->began, 1);
  layer->setTouchEnabled(false);
  // Falls in the disabled gap, so tap 4 alone takes the count from 1 to 2.
  tap(3);
  layer->setTouchEnabled(true);
  tap(4);
  EXPECT_EQ(layer->began, 2);
  layer->removeFromParent();
  EXPECT_FALSE(director.touchDispatcher().hasDelegate(layer.get()));
  tap(5);
  EXPECT_EQ(layer->began, 2);
}

TEST_F(LayerTest, LayerRemovedFromInsideItsTouchHandlerLivesUntilItReturns) {
  struct Closing : Layer {
    ~Closing() override { ++*destroyed; }
    void touchesBegan(const engine::TouchSet&) override {
      removeFromParent();  // the scene held the last reference
      *aliveAfterRemoval = *destroyed == 0 && isTouchEnabled();  // reads its own members
    }
    int* destroyed = nullptr;
    bool* aliveAfterRemoval = nullptr;
  };
  int destroyed = 0;
  bool aliveAfterRemoval = false;
  Ptr<engine::Scene> scene = runScene();
  {
    // This handle must end with the block; otherwise it would keep the layer alive and destroyed
    // would stay 0 after the tap.
    Ptr<Closing> layer = create<Closing>();
    layer->destroyed = &destroyed;
    layer->aliveAfterRemoval = &aliveAfterRemoval;
    layer->setTouchEnabled(true);
    scene->addChild(layer);
  }
  tap(1);
  EXPECT_TRUE(aliveAfterRemoval);
  EXPECT_EQ(destroyed, 1);
}
