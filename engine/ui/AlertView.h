#pragma once
// A modal alert: a title, a message and a row (two buttons) or column of buttons on a panel
// over the dimmed scene. While it is up it takes every touch (see ModalStack); only one
// alert is up at a time and the others wait their turn (AlertQueue).
//
// Buttons are counted in the order given: the cancel button first (index 0) when there is
// one, then the others. With two buttons they stand side by side, the cancel button left;
// otherwise they stand in a column with the cancel button at the bottom. Each button is an
// OverlayButton whose tag is its index and whose dump text is its title.
//
// A press tells the delegate clickedButtonAtIndex, then the alert goes down:
// willDismissWithButtonIndex, off the screen, didDismissWithButtonIndex, and the next alert
// waiting comes up. The alert stays alive through all of it, also when the delegate
// dismisses it, or shows another alert, from inside a call-back. The tag is the node's tag.
// Dismissal is immediate; `animated` is accepted for the callers' sake.
//
// Text is drawn with LabelTTF; without a font it is still in the scene dump. Main thread.

#include <string>
#include <vector>

#include "engine/ui/AlertViewDelegate.h"
#include "engine/ui/ModalLayer.h"
#include "engine/core/WeakDelegate.h"

namespace engine {

class AlertView : public ModalLayer {
 public:
  static constexpr float kPanelWidth = 284;     // points
  static constexpr float kPadding = 16;         // points around and between the parts
  static constexpr float kButtonHeight = 44;    // points
  static constexpr float kButtonGap = 8;        // points between buttons
  static constexpr Color4B kPanelColor{28, 34, 46, 235};
  static constexpr const char* kTitleFont = "Helvetica-Bold";
  static constexpr float kTitleSize = 18;       // points
  static constexpr const char* kMessageFont = "Helvetica";
  static constexpr float kMessageSize = 15;     // points

  static Ptr<AlertView> create(std::string title, std::string message, std::string cancelButtonTitle = {},
                               std::vector<std::string> otherButtonTitles = {});
  bool initWithTitle(std::string title, std::string message, std::string cancelButtonTitle,
                     std::vector<std::string> otherButtonTitles);

  std::string className() const override { return "AlertView"; }

  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  const std::string& message() const { return message_; }
  void setMessage(std::string message) { message_ = std::move(message); }

  // Appends a button; answers its index.
  int addButtonWithTitle(std::string title);
  int numberOfButtons() const { return static_cast<int>(buttonTitles_.size()); }
  // Empty for an index that names no button.
  std::string buttonTitleAtIndex(int index) const;
  // -1 without a cancel button.
  int cancelButtonIndex() const { return cancelIndex_; }
  // The button on screen, while the alert is up; null otherwise.
  OverlayButton* buttonAtIndex(int index) const;

  template <class T>
  void setDelegate(T* delegate) {
    delegate_.set(delegate);
  }
  void clearDelegate() { delegate_.reset(); }

  // Puts the alert up, or in line behind the one that is up.
  void show();
  bool isShown() const { return shown_; }
  // Takes the alert down as if button `index` had been pressed (the delegate is not told
  // clickedButtonAtIndex). A waiting alert leaves the queue quietly.
  void dismissWithClickedButtonIndex(int index, bool animated);

  // AlertQueue calls this when the alert's turn comes.
  void presentNow();

 protected:
  void buttonActivated(OverlayButton& button) override;

 private:
  void layOut();
  std::vector<int> buttonOrderInColumn() const;

  std::string title_;
  std::string message_;
  std::vector<std::string> buttonTitles_;
  int cancelIndex_ = -1;
  bool shown_ = false;
  unsigned timesShown_ = 0;
  Ptr<LayerColor> panel_;
  WeakDelegate<AlertViewDelegate> delegate_;
};

}  // namespace engine
