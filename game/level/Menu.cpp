#include "game/level/Menu.h"

#include <vector>

#include "engine/core/Director.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/level/MenuItem.h"

namespace bsk {

bool Menu::init() {
  if (!Layer::init()) return false;
  setTouchEnabled(true);
  return true;
}

void Menu::registerWithTouchDispatcher() {
  engine::Director::instance().touchDispatcher().addTargetedDelegate(this, kTouchPriority, false);
}

bool Menu::touchBegan(engine::Touch& touch) {
  fireItemsAt(engine::Director::instance().convertToGL(touch.locationInView()));
  return true;
}

void Menu::fireItemsAt(engine::Vec2 point) {
  // Held strongly: a handler may take items out of the menu, or the menu out of the level.
  engine::Ptr<Menu> self(this);
  std::vector<engine::Ptr<MenuItem>> items;
  items.reserve(children().size());
  for (const engine::Ptr<engine::Node>& child : children()) {
    if (auto* item = dynamic_cast<MenuItem*>(child.get())) items.emplace_back(item);
  }
  for (const engine::Ptr<MenuItem>& item : items) {
    // Read at its turn: an earlier handler may have disabled it.
    if (item->enable() && item->containsPoint(point)) item->activate();
  }
}

}  // namespace bsk
