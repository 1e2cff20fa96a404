#pragma once
// What a level box (TouchMultiLayerItem) tells the screen that owns it. Every call has a
// no-op default, so a delegate answers only what it needs. The box holds its delegate weakly
// (the delegate must also be an engine::Ref). Main thread.

namespace bsk {

class TouchMultiLayerItem;

class TouchMultiLayerItemDelegate {
 public:
  virtual ~TouchMultiLayerItemDelegate() = default;
  // A locked box finished shaking its padlock (0.5 s after the release).
  virtual void selectLockedItem(TouchMultiLayerItem& /*item*/) {}
  // An open box finished springing back (0.05 s after the release).
  virtual void selectItem(TouchMultiLayerItem& /*item*/) {}
  // An open box was pressed.
  virtual void pushItem(TouchMultiLayerItem& /*item*/) {}
  // An open box was released (at once, before selectItem).
  virtual void releaseItem(TouchMultiLayerItem& /*item*/) {}
};

}  // namespace bsk
