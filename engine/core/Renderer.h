#pragma once
// What the scene graph draws through. The GL backend implements it; tests use a null one.
// Main thread only.

#include "engine/core/Geometry.h"

namespace engine {

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void beginFrame() {}
  virtual void endFrame() {}
  // A full-screen colour over everything drawn so far, alpha in [0, 1] (scene fades).
  virtual void drawFadeOverlay(Color3B /*color*/, float /*alpha*/) {}
};

// Draws nothing; counts frames so tests can see that drawing happened.
class NullRenderer : public Renderer {
 public:
  void beginFrame() override { ++frames; }
  void drawFadeOverlay(Color3B color, float alpha) override {
    lastOverlayColor = color;
    lastOverlayAlpha = alpha;
  }
  int frames = 0;
  Color3B lastOverlayColor;
  float lastOverlayAlpha = 0;
};

}  // namespace engine
