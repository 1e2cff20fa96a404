/*
 * Ties a layer's touch registration to two conditions, enabled and running: switching touches on
 * while off screen only records the flag, and onEnter registers later.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"
#include "engine/touch/TouchDispatcher.h"

namespace engine {

bool Layer::init() {
  // Position now places the unscaled bottom-left corner, while scale and rotation still work about
  // the centre.
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::instance().winSize());
  return true;
}

void Layer::setTouchEnabled(bool enabled) {
  if (touchEnabled_ == enabled) return;
  touchEnabled_ = enabled;
  if (!isRunning()) return;
  if (enabled) {
    registerWithTouchDispatcher();
  } else {
    Director::instance().touchDispatcher().removeDelegate(static_cast<Ref*>(this));
  }
}

void Layer::registerWithTouchDispatcher() {
  Director::instance().touchDispatcher().addStandardDelegate(this, 0);
}

void Layer::onEnter() {
  if (touchEnabled_) registerWithTouchDispatcher();
  Node::onEnter();
}

void Layer::onExit() {
  if (touchEnabled_) Director::instance().touchDispatcher().removeDelegate(static_cast<Ref*>(this));
  Node::onExit();
}

}  // namespace engine
