/*
 * Follows one touch at a time across the menu's items, highlights the item under it and activates
 * that item on release. touchBegan() moves the state from Waiting to TrackingTouch, touchMoved()
 * shifts the highlight, and the end, a cancel or leaving the scene returns it to Waiting. The
 * selected item is locked before each use, so one that has gone away during the touch is skipped.
 */
#include "engine/render/Menu.h"

#include "engine/core/Director.h"
#include "engine/touch/TouchDispatcher.h"

namespace engine {

Ptr<Menu> Menu::create(std::vector<Ptr<MenuItem>> items) {
  auto menu = make<Menu>();
  if (!menu->initWithItems(std::move(items))) return nullptr;
  return menu;
}

bool Menu::initWithItems(std::vector<Ptr<MenuItem>> items) {
  if (!Layer::init()) return false;
  const Size win = Director::instance().winSize();
  // The origin is the window's centre, so item positions, including those set by the align
  // methods, count from there.
  setPosition(win.width / 2, win.height / 2);
  for (auto& item : items) addItem(std::move(item));
  setTouchEnabled(true);
  return true;
}

void Menu::addItem(Ptr<MenuItem> item) {
  if (item) addChild(std::move(item));
}

void Menu::registerWithTouchDispatcher() {
  Director::instance().touchDispatcher().addTargetedDelegate(this, kHandlerPriority, true);
}

std::vector<MenuItem*> Menu::items() const {
  std::vector<MenuItem*> out;
  for (const Ptr<Node>& child : children()) {
    // Children that are not menu items are passed over, so they take no touches and no place in
    // the alignment.
    if (auto* item = dynamic_cast<MenuItem*>(child.get())) out.push_back(item);
  }
  return out;
}

bool Menu::isShownOnScreen() const {
  // A hidden ancestor hides the menu without changing the menu's own flag, so the whole chain is
  // checked.
  for (const Node* node = this; node; node = node->parent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

MenuItem* Menu::itemForTouch(const Touch& touch) const {
  const Vec2 point = Director::instance().convertToGL(touch.locationInView());
  for (MenuItem* item : items()) {
    // Where items overlap, the first match in child order wins.
    if (item->isVisible() && item->isEnabled() && item->containsWorldPoint(point)) return item;
  }
  return nullptr;
}

void Menu::select(MenuItem* item) {
  Ptr<MenuItem> old = selected_.lock();
  // Moving within the same item does not select it again. A null item, when the touch is over
  // none, just removes the highlight; sliding back onto an item restores it.
  if (old.get() == item) return;
  if (old) old->unselected();
  selected_ = item;
  if (item) item->selected();
}

bool Menu::touchBegan(Touch& touch) {
  // A second touch is refused while the first is being tracked.
  if (state_ != State::Waiting || !isShownOnScreen()) return false;
  MenuItem* item = itemForTouch(touch);
  if (!item) return false;
  selected_ = item;
  item->selected();
  state_ = State::TrackingTouch;
  return true;
}

void Menu::touchMoved(Touch& touch) {
  if (state_ != State::TrackingTouch) return;
  select(itemForTouch(touch));
}

void Menu::touchEnded(Touch& touch) {
  if (state_ != State::TrackingTouch) return;
  Ptr<MenuItem> item = selected_.lock();
  // Tracking is cleared before the item's own code runs, so the menu is already Waiting if
  // activate() changes the scene. The local Ptr keeps the item alive through the call.
  selected_.reset();
  state_ = State::Waiting;
  if (!item) return;
  item->unselected();
  // Only a release over the item fires it.
  if (itemForTouch(touch) == item.get()) item->activate();
}

void Menu::touchCancelled(Touch& /*touch*/) {
  if (state_ == State::TrackingTouch) resetTracking();
}

void Menu::resetTracking() {
  if (Ptr<MenuItem> item = selected_.lock()) item->unselected();
  selected_.reset();
  state_ = State::Waiting;
}

void Menu::onExit() {
  // Otherwise a menu removed in mid-touch would keep its item highlighted and, still tracking,
  // refuse new touches on its return.
  if (state_ == State::TrackingTouch) resetTracking();
  Layer::onExit();
}

void Menu::alignItemsVertically(float padding) {
  const auto list = items();
  float height = 0;
  for (MenuItem* item : list) height += item->contentSize().height * item->scaleY();
  if (!list.empty()) height += padding * static_cast<float>(list.size() - 1);
  // Two items 40 and 20 high with padding 10 take 70 in all, so the top is 35 and their positions
  // are 15 and -25. This centres the column for items anchored at their middle.
  float top = height / 2;
  for (MenuItem* item : list) {
    const float h = item->contentSize().height * item->scaleY();
    item->setPosition(0, top - h / 2);
    top -= h + padding;
  }
}

void Menu::alignItemsHorizontally(float padding) {
  // Hidden items are in the list too and keep their room in the row.
  const auto list = items();
  float width = 0;
  for (MenuItem* item : list) width += item->contentSize().width * item->scaleX();
  if (!list.empty()) width += padding * static_cast<float>(list.size() - 1);
  float left = -width / 2;
  for (MenuItem* item : list) {
    const float w = item->contentSize().width * item->scaleX();
    item->setPosition(left + w / 2, 0);
    left += w + padding;
  }
}

void Menu::setColor(Color3B color) {
  color_ = color;
  // Reaches the present children only; an item added later keeps its own colour.
  for (const Ptr<Node>& child : children()) {
    if (auto* rgba = dynamic_cast<RGBAProtocol*>(child.get())) rgba->setColor(color);
  }
}

void Menu::setOpacity(uint8_t opacity) {
  opacity_ = opacity;
  for (const Ptr<Node>& child : children()) {
    if (auto* rgba = dynamic_cast<RGBAProtocol*>(child.get())) rgba->setOpacity(opacity);
  }
}

}  // namespace engine
