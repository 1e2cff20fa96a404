#include "engine/core/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/core/MainThread.h"
#include "engine/core/Renderer.h"
#include "engine/core/RunLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/touch/TouchDispatcher.h"

namespace engine {

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()) {}

Director::~Director() = default;

Director& Director::instance() {
  // Never destroyed: nodes released during static destruction still reach it.
  static Director* director = new Director;
  return *director;
}

void Director::setDevice(const DeviceProfile& device) { device_ = device; }

bool Director::isSceneChangePending() const {
  std::lock_guard<std::mutex> guard(requestMutex_);
  return pending_.has_value();
}

void Director::runWithScene(Ptr<Scene> scene) { replaceScene(std::move(scene)); }

void Director::replaceScene(Ptr<Scene> scene) {
  if (scene) request({std::move(scene), std::nullopt, colors::black});
}

void Director::replaceScene(Ptr<Scene> scene, float fadeDuration, Color3B fadeColor) {
  if (scene) request({std::move(scene), std::max(0.0f, fadeDuration), fadeColor});
}

void Director::request(Request next) {
  Ptr<Scene> dropped;
  {
    std::lock_guard<std::mutex> guard(requestMutex_);
    if (pending_) dropped = std::move(pending_->scene);
    pending_ = std::move(next);
    hasPending_.store(true, std::memory_order_release);
  }
  if (!dropped) return;
  if (MainThread::isCurrent()) {
    discard(std::move(dropped));
  } else {
    // The dropped scene may be one the main thread built: its cleanup is the main thread's.
    RunLoop::main().post([this, dropped] { discard(dropped); });
  }
}

void Director::discard(Ptr<Scene> neverEntered) {
  // Outside the lock. The scene never ran, but its nodes' actions keep them alive (and
  // their schedules registered) until they are stopped. A request for a scene that is on
  // screen anyway (asked for twice) leaves it alone.
  if (neverEntered && !neverEntered->isRunning()) neverEntered->cleanup();
}

void Director::pause() { paused_ = true; }

void Director::resume() {
  if (paused_) nextDeltaTimeZero_ = true;
  paused_ = false;
}

void Director::addPurgeHandler(std::function<void()> handler) {
  if (handler) purgeHandlers_.push_back(std::move(handler));
}

void Director::purgeCachedData() {
  // A copy: a handler may register another (a cache created while purging), which waits
  // for the next purge.
  const std::vector<std::function<void()>> handlers = purgeHandlers_;
  for (const auto& handler : handlers) handler();
}

void Director::applyPendingChange() {
  if (transition_) return;  // a change waits for the running fade to end
  std::optional<Request> request;
  if (hasPending_.load(std::memory_order_acquire)) {
    std::lock_guard<std::mutex> guard(requestMutex_);
    request.swap(pending_);
    hasPending_.store(false, std::memory_order_relaxed);
  }
  if (!request) return;
  Ptr<Scene> incoming = std::move(request->scene);
  Ptr<Scene> outgoing = std::move(running_);
  if (outgoing == incoming) {  // asking for the running scene changes nothing
    running_ = std::move(incoming);
    return;
  }
  if (request->fade && outgoing) {
    running_ = incoming;
    transition_ = Transition{std::move(outgoing), *request->fade, 0, request->color};
    // Fingers that are down are let go first, so no widget stays pressed behind the fade.
    touchDispatcher_->cancelAllTouches();
    touchDispatcher_->setDispatchEvents(false);
    incoming->onEnter();
    return;
  }
  if (outgoing) {
    outgoing->onExit();
    outgoing->cleanup();
  }
  running_ = incoming;
  incoming->onEnter();
  incoming->onEnterTransitionDidFinish();
}

void Director::advanceTransition(float dt) {
  if (!transition_) return;
  transition_->elapsed += dt;
  if (transition_->elapsed >= transition_->duration) finishTransition();
}

void Director::finishTransition() {
  Ptr<Scene> outgoing = std::move(transition_->out);
  transition_.reset();
  outgoing->onExit();
  outgoing->cleanup();
  touchDispatcher_->setDispatchEvents(true);
  if (running_) running_->onEnterTransitionDidFinish();
}

void Director::draw() {
  if (!renderer_) return;
  // Out to the colour over the first half, in from it over the second.
  const float progress = transition_ && transition_->duration > 0 ? transition_->elapsed / transition_->duration : 1;
  const bool firstHalf = progress < 0.5f;
  // While the old scene fades out, the new one's pictures go up a few a frame, so that its
  // first frame draws without uploading them all at once.
  if (transition_ && firstHalf) renderer_->uploadWaitingTextures(kTextureUploadBudget);
  renderer_->beginFrame();
  if (transition_) {
    Scene* shown = firstHalf ? transition_->out.get() : running_.get();
    if (shown) shown->visit(*renderer_, AffineTransform::identity());
    const float alpha = firstHalf ? progress * 2 : (1 - progress) * 2;
    renderer_->drawFadeOverlay(transition_->color, std::clamp(alpha, 0.0f, 1.0f));
  } else if (running_) {
    running_->visit(*renderer_, AffineTransform::identity());
  }
  renderer_->endFrame();
}

void Director::claimMainThread() {
  if (MainThread::isCurrent()) return;
  MainThread::claim();
  actionManager_->adoptEntriesOfThisThread();
  scheduler_->adoptEntriesOfThisThread();
}

void Director::mainLoop(float dt) {
  claimMainThread();
  if (!animating_) return;
  if (nextDeltaTimeZero_) {
    dt = 0;
    nextDeltaTimeZero_ = false;
  }
  applyPendingChange();
  if (!paused_) {
    actionManager_->update(dt * scheduler_->timeScale());
    scheduler_->update(dt);
    advanceTransition(dt);
  }
  draw();
  ++frames_;
  totalTime_ += dt;
}

void Director::step(float dt) {
  claimMainThread();
  RunLoop::main().advance(dt);
  mainLoop(dt);
}

void Director::end() {
  std::optional<Request> dropped;  // released outside the lock: its scene may be the last reference
  {
    std::lock_guard<std::mutex> guard(requestMutex_);
    dropped.swap(pending_);
    hasPending_.store(false, std::memory_order_relaxed);
  }
  if (dropped) discard(std::move(dropped->scene));
  if (transition_) {
    Ptr<Scene> outgoing = std::move(transition_->out);
    transition_.reset();
    outgoing->onExit();
    outgoing->cleanup();
  }
  if (Ptr<Scene> scene = std::move(running_)) {
    scene->onExit();
    scene->cleanup();
  }
  touchDispatcher_->removeAllDelegates();
  // With no handler left this only forgets the fingers that are down, so that a new run
  // does not take a finger of the old one for a move.
  touchDispatcher_->cancelAllTouches();
  touchDispatcher_->setDispatchEvents(true);
  actionManager_->removeAllActions();
  scheduler_->unscheduleAll();
}

void Director::reset(const DeviceProfile& device) {
  claimMainThread();
  end();
  purgeHandlers_.clear();
  device_ = device;
  paused_ = false;
  animating_ = true;
  nextDeltaTimeZero_ = false;
  frames_ = 0;
  totalTime_ = 0;
  scheduler_->setTimeScale(1);
  renderer_ = nullptr;
  RunLoop::main().reset();
}

}  // namespace engine
