#pragma once
// Stands in for the level-select screen until it exists: the pond background and a title
// naming the item it was opened at. Built where the level-select screen would be, with the
// same two arguments. Main thread.

#include "engine/core/Layer.h"

namespace bsk {

class SelectLevelStandIn : public engine::Layer {
 public:
  // `itemNumber`: index into the visible levels sequence.
  static engine::Ptr<SelectLevelStandIn> create(int itemNumber, bool unlockAnimation);

  bool initWithSelectLevelItemNumber(int itemNumber, bool unlockAnimation);
  std::string className() const override { return "SelectLevelStandIn"; }

  int itemNumber() const { return itemNumber_; }
  bool unlockAnimation() const { return unlockAnimation_; }

 private:
  int itemNumber_ = 0;
  bool unlockAnimation_ = false;
};

}  // namespace bsk
