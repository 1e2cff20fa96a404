#pragma once
// Listener interfaces of the touch dispatcher, with no-op defaults.

#include <vector>

#include "engine/touch/Touch.h"

namespace engine {

using TouchSet = std::vector<Touch*>;

// Gets one touch at a time. Returning true from touchBegan claims the touch: its moved,
// ended and cancelled calls then come to this handler alone.
class TargetedTouchDelegate {
 public:
  virtual ~TargetedTouchDelegate() = default;
  virtual bool touchBegan(Touch& /*touch*/) { return false; }
  virtual void touchMoved(Touch& /*touch*/) {}
  virtual void touchEnded(Touch& /*touch*/) {}
  virtual void touchCancelled(Touch& /*touch*/) {}
};

// Gets every touch of a phase together (those no swallowing handler took).
class StandardTouchDelegate {
 public:
  virtual ~StandardTouchDelegate() = default;
  virtual void touchesBegan(const TouchSet& /*touches*/) {}
  virtual void touchesMoved(const TouchSet& /*touches*/) {}
  virtual void touchesEnded(const TouchSet& /*touches*/) {}
  virtual void touchesCancelled(const TouchSet& /*touches*/) {}
};

}  // namespace engine
