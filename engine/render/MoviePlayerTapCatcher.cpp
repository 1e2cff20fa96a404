#include "engine/render/MoviePlayerTapCatcher.h"

#include "engine/core/Director.h"
#include "engine/touch/TouchDispatcher.h"

namespace engine {

bool MoviePlayerTapCatcher::init() {
  setContentSize(Director::instance().winSize());
  return true;
}

void MoviePlayerTapCatcher::onEnter() {
  Node::onEnter();
  Director::instance().touchDispatcher().addTargetedDelegate(this, kMoviePlayerTapPriority, true);
}

void MoviePlayerTapCatcher::onExit() {
  Director::instance().touchDispatcher().removeDelegate(this);
  Node::onExit();
}

bool MoviePlayerTapCatcher::touchBegan(Touch& touch) {
  if (!isVisible()) return false;
  const Size s = contentSize();
  if (!Rect(0, 0, s.width, s.height).containsPoint(convertTouchToNodeSpace(touch))) return false;
  // Copied: the action may let go of this node (and of its own function) while it runs.
  if (std::function<void()> action = action_) action();
  return true;
}

}  // namespace engine
