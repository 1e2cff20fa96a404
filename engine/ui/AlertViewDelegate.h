#pragma once
// What an AlertView tells its delegate about a button press; no-op defaults. Main thread,
// from inside touch dispatch (or from dismissWithClickedButtonIndex).

namespace engine {

class AlertView;

class AlertViewDelegate {
 public:
  virtual ~AlertViewDelegate() = default;
  // A button was pressed; the alert is still up and goes down after this returns, unless
  // the delegate dismissed it here itself. `index` as AlertView counts buttons.
  virtual void clickedButtonAtIndex(AlertView& /*alert*/, int /*index*/) {}
  // Just before / after the alert leaves the screen.
  virtual void willDismissWithButtonIndex(AlertView& /*alert*/, int /*index*/) {}
  virtual void didDismissWithButtonIndex(AlertView& /*alert*/, int /*index*/) {}
};

}  // namespace engine
