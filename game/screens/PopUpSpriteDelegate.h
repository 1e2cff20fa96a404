#pragma once
// What the badge card tells the screen that opened it. Optional (no-op default). The card
// holds its delegate weakly (the delegate must also be an engine::Ref). Main thread.

namespace bsk {

class PopUpSprite;

class PopUpSpriteDelegate {
 public:
  virtual ~PopUpSpriteDelegate() = default;
  // Once, when the card's cross closes it, while the card is still on the screen.
  virtual void closedPopUp(PopUpSprite* /*card*/) {}
};

}  // namespace bsk
