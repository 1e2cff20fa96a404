#pragma once
// A scene shown for a fixed time in front of the next one, which then replaces it with no
// transition.
//
// The timer is a delayed call on the main run loop made at creation, so it runs from then
// on, not from when the splash is shown. It watches the splash weakly: a splash dropped,
// cleaned up or replaced before its time leads nowhere, and so does one that is not the
// running scene yet when its time ends (show it within its time). The splash keeps its next scene until it is destroyed.
//
// What the next scene shows may be built behind the splash: the builder runs on the first
// frame after the splash was drawn (or, at the latest, when the time is up), and every frame
// of the splash uploads some of the textures made meanwhile, so that the next scene's first
// frame stalls on none.
// Main thread.

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/WeakDelegate.h"
#include "game/app/SplashScreenDelegate.h"

namespace bsk {

class SplashScreen : public engine::Scene {
 public:
  // `seconds` of run-loop time; `nextScene` may be null (the splash then only ends).
  static engine::Ptr<SplashScreen> splashScreenWithTime(float seconds, engine::Ptr<engine::Scene> nextScene);

  ~SplashScreen() override;

  virtual bool initWithTime(float seconds, engine::Ptr<engine::Scene> nextScene);
  std::string className() const override { return "SplashScreen"; }

  float timeInterval() const { return timeInterval_; }
  const engine::Ptr<engine::Scene>& nextScene() const { return nextScene_; }

  // Held weakly: an object derived from both engine::Ref and SplashScreenDelegate. None
  // after the initialiser.
  template <class T>
  void setSplashScreenDelegate(T* delegate) { delegate_.set(delegate); }
  void clearSplashScreenDelegate() { delegate_.reset(); }
  bool hasSplashScreenDelegate() const { return delegate_.isSet(); }

  // Runs once, behind the splash (see the header comment).
  void setBuildBehind(std::function<void()> build) { buildBehind_ = std::move(build); }

  void onEnter() override;
  void update(float dt) override;
  // Leaving for good stops the timer.
  void cleanup() override;

  // Time up, when the splash is still the running scene: tells the delegate, then replaces the running scene by the
  // next one.
  void selectorNextScene();

 private:
  float timeInterval_ = 0;
  engine::Ptr<engine::Scene> nextScene_;
  engine::WeakDelegate<SplashScreenDelegate> delegate_;
  uint64_t timer_ = 0;
  std::function<void()> buildBehind_;
  uint64_t enteredOnFrame_ = 0;
};

}  // namespace bsk
