/*
 * Lays items out in a row and turns scroll offsets into item numbers for a delegate. Adding an
 * item places it after the last one and widens the scroll content to match. From then on the
 * selected number follows either a programmed scroll, which sets it directly, or the view's
 * callbacks, which derive it from the offset. Placement and page arithmetic both read the layer's
 * current width, so that must be set before items are added.
 */
#include "game/ui/ScrollPickerLayer.h"

#include <cmath>
#include <limits>

namespace bsk {

engine::Ptr<ScrollPickerLayer> ScrollPickerLayer::initWithScrollContentSize(engine::Size size) {
  return engine::create<ScrollPickerLayer>(size);
}

bool ScrollPickerLayer::init() {
  if (!ScrollLayer::init()) return false;
  items_.clear();
  selectedItemNumber_ = 0;
  lastPageK_ = kDefaultLastPageK;
  delegate_.reset();
  scrollView()->setPagingEnabled(true);
  return true;
}

void ScrollPickerLayer::addItem(engine::Ptr<engine::Node> item, float interval) {
  if (!item) return;
  const engine::Size size = contentSize();
  item->setAnchorPoint({0.5f, 0.5f});
  // The interval is ignored for the first item. With a width of 480 and intervals of 480 the
  // centres are 240, 720 and 1200; a lastPageK of 2 adds 240, so the content is 1440 wide, exactly
  // three pages.
  const float x = items_.empty() ? size.width * 0.5f : items_.back()->position().x + interval;
  item->setPosition({x, size.height * 0.5f});
  const float extent = lastPageK_ != 0 ? size.width / lastPageK_ : 0;
  // The height given at creation stays: the picker scrolls along its row only.
  setScrollContentSize({x + extent, contentNode()->contentSize().height});
  contentNode()->addChild(item);
  items_.push_back(std::move(item));
  // The new item becomes the selected number without a scroll or a delegate call.
  selectedItemNumber_ = static_cast<int32_t>(items_.size() - 1);
}

void ScrollPickerLayer::scrollToItemNumber(int32_t k, bool animated) {
  if (k < 0 || static_cast<size_t>(k) >= items_.size()) return;
  const engine::Size size = contentSize();
  const engine::Vec2 at = items_[static_cast<size_t>(k)]->position();
  const float parallax = parallaxScrollX() != 0 ? parallaxScrollX() : 1.0f;
  // Item positions are points and the view wants scroll units. With a width of 480, a factor of
  // 0.5 and items 240 apart, item 2 sits at 720, so the target is (720 - 240) / 0.5 = 960, two
  // pages in.
  scrollView()->scrollRectToVisible({(at.x - size.width * 0.5f) / parallax, at.y - size.height * 0.5f, size.width,
                                     size.height},
                                    animated);
  selectedItemNumber_ = k;
  // Sent at once, even when the scroll is animated and has yet to arrive.
  delegate_.with([this, k](ScrollPickerLayerDelegate& d) { d.selectedItemPage(*this, k); });
  delegate_.with([this, k](ScrollPickerLayerDelegate& d) { d.scrollItemPage(*this, k); });
}

void ScrollPickerLayer::moveToNearItem(engine::ScrollView& view, int32_t direction) {
  if (items_.empty()) return;
  const float centre = contentSize().width * 0.5f + view.contentOffset().x;
  size_t nearest = 0;
  float best = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < items_.size(); ++i) {
    const float distance = std::fabs(items_[i]->position().x - centre);
    if (distance <= best) {  // the later item wins a tie
      best = distance;
      nearest = i;
    }
  }
  // With a factor of 1, items at 240 and 720 and offset 300, the centre is 540 and item 1 is
  // nearest; a positive direction then steps back to item 0, a zero one stays on item 1.
  if (direction != 0 && items_[nearest]->position().x != centre) {
    if (direction > 0 && nearest > 0) --nearest;
    else if (direction < 0 && nearest + 1 < items_.size()) ++nearest;
  }
  scrollToItemNumber(static_cast<int32_t>(nearest), true);
}

engine::Node* ScrollPickerLayer::selectedItem() const {
  if (selectedItemNumber_ < 0 || static_cast<size_t>(selectedItemNumber_) >= items_.size()) return nullptr;
  return items_[static_cast<size_t>(selectedItemNumber_)].get();
}

int32_t ScrollPickerLayer::itemNumberAtOffset(float u) const {
  const float width = contentSize().width;
  if (width <= 0) return 0;
  // Truncation towards zero gives 0 for any offset between -1.5 and 0.5 widths, which covers the
  // left bounce. At width 480, offset 250 gives 490 / 480, so item 1.
  const float page = std::trunc((u + width * 0.5f) / width);
  // Far outside any real offset only; keeps the conversion defined.
  if (!(std::fabs(page) < 2.0e9f)) return 0;
  return static_cast<int32_t>(page);
}

void ScrollPickerLayer::scrollViewDidScroll(engine::ScrollView& view) {
  // The content node moves first, so the delegate sees it in its new place.
  ScrollLayer::scrollViewDidScroll(view);
  selectedItemNumber_ = itemNumberAtOffset(view.contentOffset().x);
  const int32_t k = selectedItemNumber_;
  delegate_.with([this, k](ScrollPickerLayerDelegate& d) { d.scrollItemPage(*this, k); });
}

void ScrollPickerLayer::scrollViewDidEndDecelerating(engine::ScrollView& view) {
  selectedItemNumber_ = itemNumberAtOffset(view.contentOffset().x);
  const int32_t k = selectedItemNumber_;
  delegate_.with([this, k](ScrollPickerLayerDelegate& d) { d.selectedItemPage(*this, k); });
}

}  // namespace bsk
