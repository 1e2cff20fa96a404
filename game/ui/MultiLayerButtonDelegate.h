#pragma once
// What a MultiLayerButton tells the object that watches it: presses, releases and how long
// it is held. Every call has a no-op default, so a delegate answers only what it needs.
// The button holds its delegate weakly (the delegate must also be an engine::Ref).

namespace bsk {

class MultiLayerButton;

class MultiLayerButtonDelegate {
 public:
  virtual ~MultiLayerButtonDelegate() = default;
  virtual void pressedButton(MultiLayerButton& /*button*/) {}
  virtual void releasedButton(MultiLayerButton& /*button*/) {}
  // Every frame of a press, with the seconds held so far.
  virtual void buttonPressedAfterDelay(MultiLayerButton& /*button*/, double /*seconds*/) {}
  // Once when the press ends (released, cancelled, or the button left the scene).
  virtual void buttonReleasedAfterDelay(MultiLayerButton& /*button*/, double /*seconds*/) {}
};

}  // namespace bsk
