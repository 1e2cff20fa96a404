#pragma once
// A paged horizontal picker: a ScrollLayer whose scroll view pages by the layer's width,
// with items laid out in a row on contentNode, item i on page i. It tells its delegate the
// item under the centre as the content moves and when it comes to rest.
//
// Layout (points, contentNode space): the first item sits at (W / 2, H / 2) with W and H the
// layer's size, each later one `interval` to the right of the one before. The scroll extent
// ends W / lastPageK right of the last item. Items added `parallaxScrollX * W` apart stand
// one per page, and item k rests centred at scroll offset k W.
//
// The item under the centre is trunc((u + W / 2) / W) for the scroll offset u: 0 while
// bouncing at the left end, possibly past the last item while bouncing at the right end.
// selectedItem() answers null for such an index.
//
// The caller's order: create, set the layer's size and position, the parallax and
// lastPageK, the delegate, add the items, scroll to the start item, add the layer to the
// screen. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/WeakDelegate.h"
#include "game/ui/ScrollLayer.h"
#include "game/ui/ScrollPickerLayerDelegate.h"

namespace bsk {

class ScrollPickerLayer : public ScrollLayer {
 public:
  static constexpr float kDefaultLastPageK = 2.0f;

  using ScrollLayer::ScrollLayer;
  static engine::Ptr<ScrollPickerLayer> initWithScrollContentSize(engine::Size size);
  bool init() override;
  std::string className() const override { return "ScrollPickerLayer"; }

  // Appends `item` (null adds nothing), anchored at its centre, `interval` points right of
  // the last item, and makes it the selected item number.
  void addItem(engine::Ptr<engine::Node> item, float interval);
  // Scrolls so that item k is centred and reports it to the delegate (selectedItemPage,
  // then scrollItemPage). An index that names no item does nothing.
  void scrollToItemNumber(int32_t k, bool animated);
  // Scrolls, animated, to the item nearest the centre; a non-zero direction, when the centre
  // is not exactly on that item, takes the previous (positive) or next (negative) one where
  // there is one. Nothing happens without items.
  void moveToNearItem(engine::ScrollView& view, int32_t direction);

  const std::vector<engine::Ptr<engine::Node>>& items() const { return items_; }
  int32_t selectedItemNumber() const { return selectedItemNumber_; }
  // The item at selectedItemNumber, or null when that index names no item.
  engine::Node* selectedItem() const;

  float lastPageK() const { return lastPageK_; }
  void setLastPageK(float k) { lastPageK_ = k; }

  template <class T>
  void setScrollPickerLayerDelegate(T* delegate) {
    delegate_.set(delegate);
  }
  void setScrollPickerLayerDelegate(std::nullptr_t) { delegate_.reset(); }
  bool hasScrollPickerLayerDelegate() const { return delegate_.isSet(); }

  // ScrollViewDelegate.
  void scrollViewDidScroll(engine::ScrollView& view) override;
  void scrollViewDidEndDecelerating(engine::ScrollView& view) override;

 private:
  // The item index under the centre for a scroll offset of `u` scroll units.
  int32_t itemNumberAtOffset(float u) const;

  std::vector<engine::Ptr<engine::Node>> items_;
  int32_t selectedItemNumber_ = 0;
  float lastPageK_ = kDefaultLastPageK;
  engine::WeakDelegate<ScrollPickerLayerDelegate> delegate_;
};

}  // namespace bsk
