#pragma once
// A running scene with a menu-like handler and a game handler under it, and taps on the
// buttons of the overlays, as a player (or an end-to-end script) makes them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/TextImage.h"
#include "engine/render/TextureCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/AlertQueue.h"
#include "engine/ui/ModalStack.h"
#include "engine/ui/OverlayButton.h"

namespace engine {

// Counts every phase that reaches it; claims and swallows like a menu when asked to.
class CountingHandler : public Ref, public TargetedTouchDelegate, public StandardTouchDelegate {
 public:
  bool touchBegan(Touch&) override {
    phases.push_back("began");
    return true;
  }
  void touchMoved(Touch&) override { phases.push_back("moved"); }
  void touchEnded(Touch&) override { phases.push_back("ended"); }
  void touchCancelled(Touch&) override { phases.push_back("cancelled"); }
  void touchesBegan(const TouchSet&) override { phases.push_back("standard began"); }
  void touchesEnded(const TouchSet&) override { phases.push_back("standard ended"); }
  std::vector<std::string> phases;
};

class OverlayFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::instance().reset();
    scene = engine::create<Scene>();
    Director::instance().runWithScene(scene);
    Director::instance().step();
    dispatcher().addTargetedDelegate(menu.get(), -128, true);
    dispatcher().addStandardDelegate(game.get(), 0);
  }
  void TearDown() override {
    AlertQueue::instance().reset();
    ModalStack::instance().reset();
    Director::instance().reset();
    // The labels' pictures and open font files, so that nothing is left for the leak check.
    TextureCache::instance().removeAllTextures();
    TextImage::closeFonts();
  }

  static TouchDispatcher& dispatcher() { return Director::instance().touchDispatcher(); }
  // The centre of a node's box, in view points (origin top-left).
  static Vec2 viewCentreOf(const Node& node) {
    const Size s = node.contentSize();
    return Director::instance().convertToUI(node.convertToWorldSpace({s.width / 2, s.height / 2}));
  }
  static void tapAt(Vec2 viewPoint, int64_t id = 7) {
    dispatcher().touchesBegan({{id, viewPoint}});
    dispatcher().touchesEnded({{id, viewPoint}});
  }
  static void tap(const Node* node) {
    ASSERT_NE(node, nullptr);
    tapAt(viewCentreOf(*node));
  }

  Ptr<Scene> scene;
  Ptr<CountingHandler> menu = make<CountingHandler>();
  Ptr<CountingHandler> game = make<CountingHandler>();
};

}  // namespace engine
