#pragma once
// A window-sized node that can take touches. With touches enabled it registers itself
// with the touch dispatcher while it is running (from onEnter to onExit).

#include "engine/core/Node.h"
#include "engine/touch/TouchDelegate.h"

namespace engine {

class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate {
 public:
  bool init() override;
  std::string className() const override { return "Layer"; }

  bool isTouchEnabled() const { return touchEnabled_; }
  void setTouchEnabled(bool enabled);
  // Registers the layer; the default is a standard (multi-touch) handler at priority 0.
  // Override to register as a targeted handler instead.
  virtual void registerWithTouchDispatcher();

  void onEnter() override;
  void onExit() override;

 private:
  bool touchEnabled_ = false;
};

}  // namespace engine
