/*
 * Runs a menu as a two-state machine around a single touch, and offers layouts that place the
 * children about the menu's origin. A touch that begins on an item selects it, fires it unless
 * firing on release is chosen, and is then tracked; moves shift the highlight, and the end or a
 * cancel returns the menu to waiting. Every way back to waiting goes through stopTracking, which
 * clears the item, the touch and the state together. Item and touch are held weakly, so the menu
 * keeps neither alive.
 */
#include "game/ui/TouchDownMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/touch/TouchDispatcher.h"

namespace bsk {

namespace {
constexpr float kColumnRowGap = 5;       // between the rows of alignItemsInColumns
constexpr float kRowsColumnGap = 10;     // between columns in the block width of alignItemsInRows
constexpr float kRowsColumnStep = 5;     // added to a column's width to reach the next one
constexpr float kRowsItemGap = 5;        // between items in a column's height
constexpr float kRowsItemStep = 10;      // added to an item's height to reach the next centre

// Drops the fraction before and after halving: 75.9 becomes 75, then 37.
float halvedWhole(float value) { return static_cast<float>(static_cast<int>(value) / 2); }
}  // namespace

engine::Ptr<TouchDownMenu> TouchDownMenu::menuWithItems(std::vector<engine::Ptr<engine::MenuItem>> items) {
  engine::Ptr<TouchDownMenu> menu = engine::make<TouchDownMenu>();
  if (!menu->initWithItems(std::move(items))) return nullptr;
  return menu;
}

bool TouchDownMenu::initWithItems(std::vector<engine::Ptr<engine::MenuItem>> items) {
  if (!Layer::init()) return false;
  sendSelectorWhenReleaseItem_ = false;
  setTouchEnabled(true);
  // Layer::init made it window-sized with its origin at its position. The desktop has no
  // status bar, so the centre needs no correction for one.
  const engine::Size win = engine::Director::instance().winSize();
  setPosition(win.width / 2, win.height / 2);
  int z = 0;
  for (engine::Ptr<engine::MenuItem>& item : items) {
    // Null entries are skipped and use up no z value.
    if (item) addChild(std::move(item), z++);
  }
  selected_.reset();
  state_ = State::Waiting;
  return true;
}

void TouchDownMenu::onExit() {
  if (state_ == State::Tracking) stopTracking();
  Layer::onExit();
}

void TouchDownMenu::registerWithTouchDispatcher() {
  engine::Director::instance().touchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
}

engine::MenuItem* TouchDownMenu::itemForTouch(const engine::Touch& touch) const {
  for (const engine::Ptr<engine::Node>& child : children()) {
    auto* item = dynamic_cast<engine::MenuItem*>(child.get());
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    // The touch is converted into the item's own space, so the box starts at (0, 0) and the item's
    // position and scale need no handling here.
    const engine::Rect box({0, 0}, item->contentSize());
    if (box.containsPoint(item->convertTouchToNodeSpace(touch))) return item;
  }
  return nullptr;
}

bool TouchDownMenu::isShownOnScreen() const {
  // A hidden ancestor leaves this node's own flag set, so the whole parent chain is checked.
  for (const engine::Node* node = this; node; node = node->parent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

bool TouchDownMenu::isTracked(const engine::Touch& touch) const {
  return state_ == State::Tracking && trackedTouch_.refersTo(&touch);
}

bool TouchDownMenu::touchBegan(engine::Touch& touch) {
  if (state_ != State::Waiting || !isShownOnScreen()) return false;
  // A strong reference, because the action may remove the item from the menu while it is still
  // running.
  engine::Ptr<engine::MenuItem> item(itemForTouch(touch));
  if (!item) return false;
  selected_ = item;
  item->selected();
  // Fires before the state changes: an action that pauses the tree leaves the menu tracking
  // until the resume walk sets it back to waiting.
  if (!sendSelectorWhenReleaseItem_) item->activate();
  if (!isRunning()) {
    // The action took the menu off the scene; its onExit already ran, so track nothing.
    stopTracking();
    // Still claimed, so the touch that fired the item doesn't also reach the handlers below.
    return true;
  }
  state_ = State::Tracking;
  trackedTouch_ = &touch;
  return true;
}

void TouchDownMenu::touchMoved(engine::Touch& touch) {
  if (!isTracked(touch)) return;
  engine::Ptr<engine::MenuItem> now(itemForTouch(touch));
  engine::Ptr<engine::MenuItem> before = selected_.lock();
  // Movement within one item, or outside them all, changes nothing. Sliding onto another item only
  // highlights it; without firing on release, its action doesn't run.
  if (now == before) return;
  if (before) before->unselected();
  selected_ = now.get();
  if (now) now->selected();
}

void TouchDownMenu::touchEnded(engine::Touch& touch) {
  if (!isTracked(touch)) return;
  // The item comes from the last move, not from where the touch ended; it is null if the finger
  // had slid off.
  engine::Ptr<engine::MenuItem> item = selected_.lock();
  if (item) item->unselected();
  stopTracking();
  // Runs after tracking has stopped, so the action finds the menu waiting and may pause or remove
  // it. The local reference keeps the item alive, since the menu's own has been reset.
  if (item && sendSelectorWhenReleaseItem_) item->activate();
}

void TouchDownMenu::touchCancelled(engine::Touch& touch) {
  if (!isTracked(touch)) return;
  stopTracking();
}

void TouchDownMenu::setState(State state) {
  if (state == State::Waiting) {
    stopTracking();
  } else {
    // Only the state changes here. With no touch recorded, a menu set to tracking refuses new
    // touches until it is set back to waiting.
    state_ = state;
  }
}

void TouchDownMenu::stopTracking() {
  if (engine::Ptr<engine::MenuItem> item = selected_.lock()) item->unselected();
  selected_.reset();
  trackedTouch_.reset();
  state_ = State::Waiting;
}

// ---- Layout -------------------------------------------------------------------------------

void TouchDownMenu::alignItemsVerticallyWithPadding(float padding) {
  // Starting at minus one padding cancels the extra one the loop adds. Two items 40 high with
  // padding 5 give 85, so the top is 42.5 and the centres are 22.5 and -22.5. Hidden children take
  // up space as well.
  float height = -padding;
  for (const engine::Ptr<engine::Node>& child : children()) height += child->contentSize().height * child->scaleY() + padding;
  float top = height / 2;
  for (const engine::Ptr<engine::Node>& child : children()) {
    const float h = child->contentSize().height * child->scaleY();
    child->setPosition(0, top - h / 2);
    top -= h + padding;
  }
}

void TouchDownMenu::alignItemsHorizontallyWithPadding(float padding) {
  float width = -padding;
  for (const engine::Ptr<engine::Node>& child : children()) width += child->contentSize().width * child->scaleX() + padding;
  // Widths 60 and 100 with padding 5 make 165, so the row starts at -82.5 and the centres are
  // -52.5 and 32.5.
  float left = -width / 2;
  for (const engine::Ptr<engine::Node>& child : children()) {
    const float w = child->contentSize().width * child->scaleX();
    child->setPosition(left + w / 2, 0);
    left += w + padding;
  }
}

void TouchDownMenu::alignItemsInColumns(const std::vector<int>& itemsPerRow) {
  const std::vector<engine::Ptr<engine::Node>>& items = children();
  // Row heights: each row as high as its tallest item.
  std::vector<float> rowHeights;
  size_t next = 0;
  for (int count : itemsPerRow) {
    float tallest = 0;
    // The index runs on from row to row and stops at the last child, so counts that are too large
    // read nothing out of range; children beyond the counts keep their positions.
    for (int i = 0; i < count && next < items.size(); ++i, ++next) tallest = std::max(tallest, items[next]->contentSize().height);
    rowHeights.push_back(tallest);
  }
  float blockHeight = -kColumnRowGap;
  for (float h : rowHeights) blockHeight += h + kColumnRowGap;

  const float winWidth = engine::Director::instance().winSize().width;
  float rowTop = halvedWhole(blockHeight);
  next = 0;
  for (size_t row = 0; row < itemsPerRow.size(); ++row) {
    const int count = itemsPerRow[row];
    for (int k = 1; k <= count && next < items.size(); ++k, ++next) {
      // Divides the window into count + 1 equal steps about the centre: three items in a width of
      // 480 stand at -120, 0 and 120.
      const float x = static_cast<float>(k) * winWidth / static_cast<float>(count + 1) - winWidth / 2;
      // Items hang from the row's top edge, so shorter ones line up at the top with the tallest.
      items[next]->setPosition(x, rowTop - items[next]->contentSize().height / 2);
    }
    rowTop -= rowHeights[row] + kColumnRowGap;
  }
}

void TouchDownMenu::alignItemsInRows(const std::vector<int>& itemsPerColumn) {
  const std::vector<engine::Ptr<engine::Node>>& items = children();
  std::vector<float> columnWidths;
  std::vector<float> columnHeights;
  size_t next = 0;
  for (int count : itemsPerColumn) {
    float widest = 0;
    float height = -kRowsItemGap;
    for (int i = 0; i < count && next < items.size(); ++i, ++next) {
      widest = std::max(widest, items[next]->contentSize().width);
      height += items[next]->contentSize().height + kRowsItemGap;
    }
    columnWidths.push_back(widest);
    columnHeights.push_back(height);
  }
  float blockWidth = -kRowsColumnGap;
  for (float w : columnWidths) blockWidth += w + kRowsColumnGap;

  float left = -halvedWhole(blockWidth);
  next = 0;
  for (size_t column = 0; column < itemsPerColumn.size(); ++column) {
    // Columns 60 and 40 wide make a block of 110, so the first starts at -55 with its centre at
    // -25; the next starts 65 further on, at 10, with its centre at 30. Truncation keeps x on
    // whole points.
    const float x = std::trunc(left + columnWidths[column] / 2);
    // This is the first item's centre, not its top edge: two items 30 high give a height of 65 and
    // centres at 32.5 and -7.5.
    float y = columnHeights[column] / 2;
    for (int i = 0; i < itemsPerColumn[column] && next < items.size(); ++i, ++next) {
      items[next]->setPosition(x, y);
      y -= items[next]->contentSize().height + kRowsItemStep;
    }
    left += columnWidths[column] + kRowsColumnStep;
  }
}

// ---- Colour -------------------------------------------------------------------------------

void TouchDownMenu::setColor(engine::Color3B color) {
  color_ = color;
  for (const engine::Ptr<engine::Node>& child : children()) {
    // Children that don't implement the colour protocol are passed over.
    if (auto* rgba = dynamic_cast<engine::RGBAProtocol*>(child.get())) rgba->setColor(color);
  }
}

void TouchDownMenu::setOpacity(uint8_t opacity) {
  opacity_ = opacity;
  for (const engine::Ptr<engine::Node>& child : children()) {
    // Replaces whatever opacity the child had; the values are not multiplied.
    if (auto* rgba = dynamic_cast<engine::RGBAProtocol*>(child.get())) rgba->setOpacity(opacity);
  }
}

}  // namespace bsk
