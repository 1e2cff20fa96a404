#pragma once
// What the application tests put where the level-select screen opens: a layer that keeps the
// item it was opened at and whether it was to play the unlock animation.

#include "engine/core/Layer.h"

namespace bsk::testing {

class SelectLevelStandIn : public engine::Layer {
 public:
  static engine::Ptr<SelectLevelStandIn> create(int itemNumber, bool unlockAnimation) {
    engine::Ptr<SelectLevelStandIn> screen = engine::create<SelectLevelStandIn>();
    screen->itemNumber_ = itemNumber;
    screen->unlockAnimation_ = unlockAnimation;
    return screen;
  }
  std::string className() const override { return "SelectLevelStandIn"; }

  int itemNumber() const { return itemNumber_; }
  bool unlockAnimation() const { return unlockAnimation_; }

 private:
  int itemNumber_ = 0;
  bool unlockAnimation_ = false;
};

}  // namespace bsk::testing
