#pragma once
// Told by a SplashScreen when its time is up, just before the splash is replaced.

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace bsk {

class SplashScreenDelegate {
 public:
  virtual ~SplashScreenDelegate() = default;
  // `nextScene` is the scene about to replace the splash (not running yet). Main thread.
  virtual void switchingOnScene(const engine::Ptr<engine::Scene>& nextScene) = 0;
};

}  // namespace bsk
