/*
 * Keeps the presented layers in a bottom-first list and routes each touch through a map from touch
 * to layer. present() appends to the list, starts listening and calls follow(), which does the
 * parenting; the scheduler then repeats follow() each frame. touchBegan() notes the receiving
 * layer weakly, and the later phases find it again through layerFor(), so a touch whose layer has
 * gone is dropped, not passed to the next one.
 */
#include "engine/ui/ModalStack.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ModalLayer.h"

namespace engine {

namespace {
constexpr const char* kFollowKey = "ModalStack.follow";
}  // namespace

ModalStack& ModalStack::instance() {
  // Made after the Director and never destroyed, so that layers still up at exit do not
  // outlive the Director they unregister from.
  static ModalStack* stack = [] {
    Director::instance();
    return new ModalStack;
  }();
  return *stack;
}

void ModalStack::present(ModalLayer* layer) {
  if (!layer || isPresented(layer)) return;
  // Read before the append, after which the list is not empty. Only the first layer cancels
  // touches: those that came down on an earlier overlay finish there.
  const bool first = layers_.empty();
  layers_.emplace_back(layer);
  listen();
  if (first) Director::instance().touchDispatcher().cancelAllTouches();
  follow();
}

void ModalStack::dismiss(ModalLayer* layer) {
  auto it = std::find_if(layers_.begin(), layers_.end(), [&](const auto& l) { return l.get() == layer; });
  if (it == layers_.end()) return;
  // Taken out of the list first, so the layer survives its removal and isPresented() already
  // answers false if that removal calls back.
  Ptr<ModalLayer> leaving = std::move(*it);
  layers_.erase(it);
  leaving->removeFromParent(false);
  if (layers_.empty()) stopListening();
}

bool ModalStack::isPresented(const ModalLayer* layer) const {
  return std::any_of(layers_.begin(), layers_.end(), [&](const auto& l) { return l.get() == layer; });
}

void ModalStack::follow() {
  Scene* scene = Director::instance().runningScene();
  for (size_t i = 0; i < layers_.size(); ++i) {
    ModalLayer& layer = *layers_[i];
    // With no running scene, layers are detached and wait in the list; one without a parent
    // already matches the null scene.
    if (layer.parent() == scene) continue;
    Ptr<ModalLayer> keep(&layer);
    layer.removeFromParent(false);
    if (scene) scene->addChild(keep, kZOrder + static_cast<int>(i));
  }
}

void ModalStack::reset() {
  // Emptying the member first lets the loop walk a private copy, whatever a removal does to the
  // stack.
  for (auto& layer : std::exchange(layers_, {})) layer->removeFromParent(false);
  stopListening();
}

void ModalStack::listen() {
  Director& director = Director::instance();
  // Registered again on every present: Director::reset drops registrations.
  director.touchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
  if (!director.scheduler().isScheduled(this, kFollowKey)) {
    director.scheduler().schedule(this, kFollowKey, [this](float) { follow(); }, 0, kRepeatForever, 0, false);
  }
}

void ModalStack::stopListening() {
  touches_.clear();
  Director& director = Director::instance();
  director.touchDispatcher().removeDelegate(this);
  director.scheduler().unschedule(this, kFollowKey);
}

Ptr<ModalLayer> ModalStack::layerFor(Touch& touch, bool last) {
  auto it = touches_.find(&touch);
  if (it == touches_.end()) return nullptr;
  Ptr<ModalLayer> layer = it->second.lock();
  if (last) touches_.erase(it);
  // Being alive is not enough: a dismissed layer may still have another owner, and must get no
  // more touches.
  return layer && isPresented(layer.get()) ? layer : nullptr;
}

bool ModalStack::touchBegan(Touch& touch) {
  if (layers_.empty()) return false;
  Ptr<ModalLayer> layer = layers_.back();
  touches_[&touch] = layer;
  layer->touchBegan(touch);
  return true;  // claimed whatever the layer makes of it: nothing below sees it
}

void ModalStack::touchMoved(Touch& touch) {
  if (Ptr<ModalLayer> layer = layerFor(touch, false)) layer->touchMoved(touch);
}

void ModalStack::touchEnded(Touch& touch) {
  if (Ptr<ModalLayer> layer = layerFor(touch, true)) layer->touchEnded(touch);
}

void ModalStack::touchCancelled(Touch& touch) {
  if (Ptr<ModalLayer> layer = layerFor(touch, true)) layer->touchCancelled(touch);
}

}  // namespace engine
