#pragma once
// The layer of a mini-game's tap targets (bsk::MenuItem children only).
//
// Unlike engine::Menu, a touch fires every enabled item whose box holds the touch point,
// in child order, the moment the finger comes down; nothing waits for it to lift. The menu
// is a targeted handler at priority 0 that claims every touch but does not swallow it, so
// the level's own handlers at the same priority still see it. Item positions are compared
// with scene coordinates as they stand: mini-games put the menu at the origin, unscaled.
// The walk goes over a snapshot of the items taken when the touch arrives, so a handler may
// add or remove items: items added wait for the next touch, items removed keep their turn in
// this one while they stay enabled. Main thread.

#include <string>

#include "engine/core/Layer.h"

namespace bsk {

class MenuItem;

class Menu : public engine::Layer {
 public:
  static constexpr int kTouchPriority = 0;

  bool init() override;
  std::string className() const override { return "bsk::Menu"; }

  void registerWithTouchDispatcher() override;
  bool touchBegan(engine::Touch& touch) override;
  void touchMoved(engine::Touch& /*touch*/) override {}
  void touchEnded(engine::Touch& /*touch*/) override {}

  // Fires every enabled item whose box holds `point` (menu space = scene space).
  void fireItemsAt(engine::Vec2 point);
};

}  // namespace bsk
