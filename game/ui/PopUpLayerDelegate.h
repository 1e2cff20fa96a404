#pragma once
// What a pop-up tells the screen under it. The pop-up takes no touches itself, so the
// screen disables its own buttons when the pop-up enters and enables them when it closes.
// Both calls are optional. Main thread.

namespace bsk {

class PopUpLayer;

class PopUpLayerDelegate {
 public:
  virtual ~PopUpLayerDelegate() = default;
  // Each time the pop-up enters the running scene.
  virtual void popUpLayerDidEnter(PopUpLayer* /*popUp*/) {}
  // Once, when the pop-up closes, while it is still on the scene.
  virtual void popUpLayerClosed(PopUpLayer* /*popUp*/) {}
};

}  // namespace bsk
