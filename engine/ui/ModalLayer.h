#pragma once
// A window-sized overlay that dims what is under it and takes all input while it is up
// (see ModalStack). Subclasses lay out their panel and OverlayButtons as children and hear
// of a completed press in buttonActivated(): a finger that comes down on a button lights
// it, lights it only while over it, and activates it when lifted over it.
//
// The layer stays alive while buttonActivated() runs, also when it dismisses itself there.
// Works headless: it is nodes only. Main thread.

#include <string>

#include "engine/render/LayerColor.h"
#include "engine/ui/OverlayButton.h"

namespace engine {

class ModalLayer : public LayerColor {
 public:
  static constexpr Color4B kDimColor{0, 0, 0, 128};

  bool init() override;
  std::string className() const override { return "ModalLayer"; }

  // Puts the layer up over the running scene, on top of any other overlay.
  void present();
  // Takes it down; input goes back to the scene when no overlay is left.
  void dismiss();
  bool isPresented() const;

  // The stack hands touches on through these (the layer itself is not registered).
  bool touchBegan(Touch& touch) override;
  void touchMoved(Touch& touch) override;
  void touchEnded(Touch& touch) override;
  void touchCancelled(Touch& touch) override;

  // The button under a touch, or null.
  OverlayButton* buttonForTouch(const Touch& touch) const;

 protected:
  virtual void buttonActivated(OverlayButton& /*button*/) {}

 private:
  void collectButtons(const Node& node, std::vector<OverlayButton*>& out) const;

  const Touch* pressTouch_ = nullptr;
  Weak<OverlayButton> pressed_;
};

}  // namespace engine
