#pragma once
// Runs one scene at a time and steps the frame.
//
// One frame (mainLoop):
//   1. a pending scene change is applied;
//   2. unless paused: the actions of every running node, then Scheduler::update
//      (per-frame updates, then timed call-backs), then the progress of a fade;
//   3. the scene is drawn through the renderer, if one is set.
// The main loop calls RunLoop::main().advance(dt) before each frame (step() does both).
// Frames are meant to tick at a fixed 1/60 s: mini-games move things per frame.
//
// Scene changes: replaceScene may be called from any thread and takes effect at the next
// frame. With a fade, the incoming scene enters (onEnter) when the fade starts and the
// outgoing one exits (onExit, then cleanup) when it ends; then the incoming scene gets
// onEnterTransitionDidFinish. Without a fade the old scene exits and the new one enters and
// gets onEnterTransitionDidFinish in the same frame. Both scenes run during a fade and no
// touch is dispatched. A change requested while another is pending replaces it (the
// dropped scene never enters: it gets cleanup, which stops the actions and schedules its
// builder gave it, so that it is released); one requested during a fade waits for the fade
// to end.
//
// The director's parts are only declared here, so that a change to one of them does not
// rebuild everything that asks the director for the window size: include Scheduler.h,
// ActionManager.h, TouchDispatcher.h, Scene.h or Renderer.h where they are used.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/DeviceProfile.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class ActionManager;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

inline constexpr float kFrameInterval = 1.0f / 60.0f;
inline constexpr float kDefaultFadeDuration = 0.5f;

class Director {
 public:
  static Director& instance();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  // Sets the device; the window size in points follows it.
  void setDevice(const DeviceProfile& device);
  const DeviceProfile& device() const { return device_; }
  Size winSize() const { return device_.screenPoints; }
  Size winSizeInPixels() const { return device_.screenPixels(); }
  float contentScale() const { return device_.contentScale; }

  Scheduler& scheduler() { return *scheduler_; }
  ActionManager& actionManager() { return *actionManager_; }
  TouchDispatcher& touchDispatcher() { return *touchDispatcher_; }

  // The scene being shown; during a fade, the incoming one.
  Scene* runningScene() const { return running_.get(); }
  // The scene a running fade is leaving; null otherwise.
  Scene* outgoingScene() const { return transition_ ? transition_->out.get() : nullptr; }
  bool isInTransition() const { return transition_.has_value(); }
  bool isSceneChangePending() const;

  void runWithScene(Ptr<Scene> scene);
  // Thread-safe; see the header comment.
  void replaceScene(Ptr<Scene> scene);
  void replaceScene(Ptr<Scene> scene, float fadeDuration, Color3B fadeColor = colors::black);

  // A paused director still draws but runs no actions or schedules.
  void pause();
  void resume();
  bool isPaused() const { return paused_; }
  // A stopped animation runs no frames at all.
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  // The next frame runs with dt = 0 (the wall clock jumped).
  void setNextDeltaTimeZero(bool zero) { nextDeltaTimeZero_ = zero; }

  // Caches register here; purgeCachedData (a memory warning) empties them.
  void addPurgeHandler(std::function<void()> handler);
  void purgeCachedData();

  // View points (origin top-left) to scene points (origin bottom-left), and back.
  Vec2 convertToGL(Vec2 viewPoint) const { return {viewPoint.x, winSize().height - viewPoint.y}; }
  Vec2 convertToUI(Vec2 glPoint) const { return {glPoint.x, winSize().height - glPoint.y}; }

  void setRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* renderer() const { return renderer_; }

  // One frame of dt seconds (see the header comment).
  void mainLoop(float dt);
  // The run loop, then one frame: what the platform's loop calls every 1/60 s.
  void step(float dt = kFrameInterval);
  uint64_t frameCount() const { return frames_; }
  // Total dt the frames have run (paused frames included).
  double totalTime() const { return totalTime_; }

  // Exits and cleans up the running scenes and drops every registration (teardown, tests).
  void end();
  // end(), then the state of a new process on `device` (tests).
  void reset(const DeviceProfile& device = DeviceProfile::tablet());

 private:
  Director();
  ~Director();

  struct Request {
    Ptr<Scene> scene;
    std::optional<float> fade;
    Color3B color;
  };
  struct Transition {
    Ptr<Scene> out;
    float duration;
    float elapsed = 0;
    Color3B color;
  };
  void request(Request next);
  void discard(Ptr<Scene> neverEntered);
  void applyPendingChange();
  void advanceTransition(float dt);
  void finishTransition();
  void draw();

  DeviceProfile device_ = DeviceProfile::tablet();
  // Made with the director and never replaced.
  const std::unique_ptr<Scheduler> scheduler_;
  const std::unique_ptr<ActionManager> actionManager_;
  const std::unique_ptr<TouchDispatcher> touchDispatcher_;
  Renderer* renderer_ = nullptr;

  Ptr<Scene> running_;
  std::optional<Transition> transition_;
  mutable std::mutex requestMutex_;
  std::optional<Request> pending_;

  std::vector<std::function<void()>> purgeHandlers_;
  bool paused_ = false;
  bool animating_ = true;
  bool nextDeltaTimeZero_ = false;
  uint64_t frames_ = 0;
  double totalTime_ = 0;
};

}  // namespace engine
