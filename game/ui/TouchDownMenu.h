#pragma once
// A menu whose items fire when the finger comes down on them, not when it lifts, so that
// the heads-up display's pause and help buttons and some mini-games' buttons answer at once.
//
// A window-sized layer (its origin is its position; the anchor does not move it) holding
// engine::MenuItems as its children. It claims touches at priority -128 and swallows them;
// a touch beside every item, on an invisible menu, or while a touch is tracked, is not
// claimed and goes on to the handlers below. Users make an empty menu, put it at (0, 0) so
// item positions are layer positions, and add items later.
//
// Tracking: an item's action may pause the tree around an overlay; the touch that opened it
// then never ends here, so the resume walk puts the menu back to waiting with
// setState(State::Waiting), which also unselects the item it was tracking.
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/RGBAProtocol.h"
#include "engine/render/MenuItem.h"

namespace bsk {

class TouchDownMenu : public engine::Layer, public engine::RGBAProtocol {
 public:
  static constexpr int kTouchPriority = -128;
  static constexpr float kDefaultPadding = 5;  // points between aligned items

  enum class State { Waiting = 0, Tracking = 1 };

  // A menu with `items` as its children (z 0, 1, 2, ... in list order).
  static engine::Ptr<TouchDownMenu> menuWithItems(std::vector<engine::Ptr<engine::MenuItem>> items = {});
  // A menu is made only with its items: a plain init is refused.
  bool init() override { return false; }
  bool initWithItems(std::vector<engine::Ptr<engine::MenuItem>> items);

  std::string className() const override { return "TouchDownMenu"; }

  void onExit() override;
  void registerWithTouchDispatcher() override;
  bool touchBegan(engine::Touch& touch) override;
  void touchMoved(engine::Touch& touch) override;
  void touchEnded(engine::Touch& touch) override;
  void touchCancelled(engine::Touch& touch) override;

  // The first child, in child order, that is a visible, enabled item under the touch.
  engine::MenuItem* itemForTouch(const engine::Touch& touch) const;

  State state() const { return state_; }
  // Waiting unselects the tracked item and forgets the touch.
  void setState(State state);
  engine::MenuItem* selectedItem() const { return selected_.lock().get(); }

  // False (the default): an item fires when the touch begins on it; true: when it ends.
  bool sendSelectorWhenReleaseItem() const { return sendSelectorWhenReleaseItem_; }
  void setSendSelectorWhenReleaseItem(bool onRelease) { sendSelectorWhenReleaseItem_ = onRelease; }

  // ---- Layout (menu space, item content sizes; the counts must match the children) --------
  void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
  void alignItemsVerticallyWithPadding(float padding);
  void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
  void alignItemsHorizontallyWithPadding(float padding);
  // Item counts per row, top row first; rows are 5 points apart, items spread evenly over
  // the window's width.
  void alignItemsInColumns(const std::vector<int>& itemsPerRow);
  // Item counts per column, left column first.
  void alignItemsInRows(const std::vector<int>& itemsPerColumn);

  // Stored and passed to every child there is now (not to children added later).
  engine::Color3B color() const override { return color_; }
  void setColor(engine::Color3B color) override;
  uint8_t opacity() const override { return opacity_; }
  void setOpacity(uint8_t opacity) override;

 private:
  bool isShownOnScreen() const;
  bool isTracked(const engine::Touch& touch) const;
  void stopTracking();

  State state_ = State::Waiting;
  engine::Weak<engine::MenuItem> selected_;
  engine::Weak<engine::Touch> trackedTouch_;
  uint8_t opacity_ = 255;
  engine::Color3B color_ = engine::colors::white;
  bool sendSelectorWhenReleaseItem_ = false;
};

}  // namespace bsk
