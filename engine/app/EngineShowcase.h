#pragma once
// A development scene that shows what the renderer draws (sprites and sheet frames, blends,
// a gradient, clipping, bitmap-font and TrueType text, a menu, particles, actions), so its
// look can be checked on each device: `bsk --dev engine-showcase`. Players never reach it.

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

class EngineShowcase {
 public:
  static constexpr const char* kDeveloperScreen = "engine-showcase";
  static Ptr<Scene> createScene();
};

}  // namespace engine
