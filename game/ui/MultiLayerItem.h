#pragma once
// A stack of layers (sprites, labels, any node with a content size) centred on one point:
// how the game draws its buttons and counters, each layer with its own blend function.
//
// The item is anchored at its centre, so its position is its centre. Its content size is
// that of its largest layer by area; every child sits at the centre of that size, and
// growing the size re-centres the children already there.
//
// The class-wide touch lock: the layered widgets (buttons, level boxes) take it while
// pressed so that only one of them is pressed at a time; the application frees it whenever
// it becomes active. A plain flag: main thread only.

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Renderer.h"

namespace bsk {

class MultiLayerItem : public engine::Node {
 public:
  bool init() override;
  std::string className() const override { return "MultiLayerItem"; }

  // Adds `layer` at z 0, centred; a layer larger in area than the item makes the item's
  // content size its own. Answers the layer (kept by the item); null adds nothing.
  template <class L>
  L* addLayer(const engine::Ptr<L>& layer) {
    placeLayer(layer.get());
    return layer.get();
  }
  // The same, with the layer's blend function set first (sprites, labels, colour layers).
  template <class L>
  L* addLayer(const engine::Ptr<L>& layer, engine::BlendFunc blend) {
    if (layer) layer->setBlendFunc(blend);
    return addLayer(layer);
  }

  // The node's setter, then every child is moved to the centre of the new size.
  void setContentSize(engine::Size size) override;

  static void setLockMultiTouch(bool locked);
  static bool multiTouchIsLocked();

 private:
  void placeLayer(engine::Node* layer);
  void centreChildren();

  static bool multiTouchLocked_;
};

}  // namespace bsk
