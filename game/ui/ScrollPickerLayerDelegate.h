#pragma once
// What a ScrollPickerLayer tells its owner about the item under the centre. Both calls have
// no-op defaults. Indices may lie outside the picker's items (the bounce past the right end,
// a picker without items): a delegate checks them before use. The picker holds its delegate
// weakly (the delegate must also be an engine::Ref). Main thread.

#include <cstdint>

namespace bsk {

class ScrollPickerLayer;

class ScrollPickerLayerDelegate {
 public:
  virtual ~ScrollPickerLayerDelegate() = default;
  // A drag's scroll came to rest, or the program scrolled to an item.
  virtual void selectedItemPage(ScrollPickerLayer& /*picker*/, int32_t /*item*/) {}
  // Every change of the scroll offset, and after a scroll to an item.
  virtual void scrollItemPage(ScrollPickerLayer& /*picker*/, int32_t /*item*/) {}
};

}  // namespace bsk
