#pragma once
// The standard menu: a layer that holds MenuItems and turns touches into activations.
// It registers as a targeted handler at priority -128 that swallows the touches it claims,
// so the menu sits above the game's own handlers (0 and 1).
//
// One touch at a time: a touch that comes down on an enabled, visible item is claimed and
// selects the item; moving selects the item under the finger (or none); lifting the finger
// over the selected item activates it; lifting it elsewhere, or a cancel, only unselects.
// A touch beside every item is not claimed and goes on to lower handlers. A menu that is
// invisible, or under an invisible node, claims nothing.
//
// Placement: the menu is window-sized with its origin at its position (the anchor does not
// move it); create() puts it at the window's centre, so items at (0, 0) stand there.
// Items are the menu's children; other children are drawn but never hit. Main thread.

#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/RGBAProtocol.h"
#include "engine/render/MenuItem.h"

namespace engine {

class Menu : public Layer, public RGBAProtocol {
 public:
  static constexpr int kHandlerPriority = -128;
  static constexpr float kDefaultPadding = 5;  // points between aligned items

  enum class State { Waiting, TrackingTouch };

  static Ptr<Menu> create(std::vector<Ptr<MenuItem>> items = {});
  bool initWithItems(std::vector<Ptr<MenuItem>> items);
  bool init() override { return initWithItems({}); }

  std::string className() const override { return "Menu"; }

  void addItem(Ptr<MenuItem> item);

  void registerWithTouchDispatcher() override;
  bool touchBegan(Touch& touch) override;
  void touchMoved(Touch& touch) override;
  void touchEnded(Touch& touch) override;
  void touchCancelled(Touch& touch) override;
  void onExit() override;

  // The first enabled, visible item (in child order) under the touch, or null.
  MenuItem* itemForTouch(const Touch& touch) const;
  State state() const { return state_; }
  // Back to waiting from outside (a paused tree that resumes: the touch that opened the
  // overlay never ended here). Unselects the selected item.
  void resetTracking();
  MenuItem* selectedItem() const { return selected_.lock().get(); }

  // Stacks the items top to bottom (or left to right), centred on the menu's origin, with
  // `padding` points between them; sizes count with the items' scales.
  void alignItemsVertically(float padding = kDefaultPadding);
  void alignItemsHorizontally(float padding = kDefaultPadding);

  // Stored and passed to every item there is now.
  Color3B color() const override { return color_; }
  void setColor(Color3B color) override;
  uint8_t opacity() const override { return opacity_; }
  void setOpacity(uint8_t opacity) override;

 private:
  std::vector<MenuItem*> items() const;
  bool isShownOnScreen() const;
  void select(MenuItem* item);

  State state_ = State::Waiting;
  Weak<MenuItem> selected_;
  Color3B color_ = colors::white;
  uint8_t opacity_ = 255;
};

}  // namespace engine
