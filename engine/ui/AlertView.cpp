/*
 * Builds an alert's panel and carries a button press through to the delegate and the queue. show
 * hands the alert to AlertQueue, which calls presentNow when its turn comes; that lays the panel
 * out afresh and puts it up through ModalLayer. A press arrives in buttonActivated, which goes on
 * to dismissWithClickedButtonIndex unless the delegate got there first. shown_ tells an alert that
 * is up from a waiting one, and timesShown_ tells one showing from the next.
 */
#include "engine/ui/AlertView.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/AlertQueue.h"

namespace engine {

namespace {

// A text line's height when no font could draw it (headless machines without fonts).
constexpr float kLineHeightPerPoint = 1.3f;

// Null for empty text; heightOf then answers 0, so a missing title or message takes no room.
Ptr<LabelTTF> textLabel(const std::string& text, const char* font, float size, float width) {
  if (text.empty()) return nullptr;
  return LabelTTF::create(text, font, size, {width, 0}, TextAlignment::Center);
}

// At least 1.3 times the font size when there is a label: 23.4 points for the title's 18, 19.5 for
// the message's 15.
float heightOf(const Ptr<LabelTTF>& label, float fontSize) {
  if (!label) return 0;
  return std::max(label->contentSize().height, fontSize * kLineHeightPerPoint);
}

}  // namespace

Ptr<AlertView> AlertView::create(std::string title, std::string message, std::string cancelButtonTitle,
                                 std::vector<std::string> otherButtonTitles) {
  Ptr<AlertView> alert = make<AlertView>();
  if (!alert->initWithTitle(std::move(title), std::move(message), std::move(cancelButtonTitle),
                            std::move(otherButtonTitles))) {
    return nullptr;
  }
  return alert;
}

bool AlertView::initWithTitle(std::string title, std::string message, std::string cancelButtonTitle,
                              std::vector<std::string> otherButtonTitles) {
  if (!ModalLayer::init()) return false;
  title_ = std::move(title);
  message_ = std::move(message);
  if (!cancelButtonTitle.empty()) cancelIndex_ = addButtonWithTitle(std::move(cancelButtonTitle));
  for (std::string& other : otherButtonTitles) addButtonWithTitle(std::move(other));
  return true;
}

int AlertView::addButtonWithTitle(std::string title) {
  buttonTitles_.push_back(std::move(title));
  return numberOfButtons() - 1;
}

std::string AlertView::buttonTitleAtIndex(int index) const {
  if (index < 0 || index >= numberOfButtons()) return {};
  return buttonTitles_[static_cast<size_t>(index)];
}

// Searches the panel's direct children, which layOut tagged with their indices. A button added
// since then has a title but no OverlayButton until the next layOut.
OverlayButton* AlertView::buttonAtIndex(int index) const {
  if (!shown_ || !panel_) return nullptr;
  for (const Ptr<Node>& child : panel_->children()) {
    auto* button = dynamic_cast<OverlayButton*>(child.get());
    if (button && button->tag() == index) return button;
  }
  return nullptr;
}

void AlertView::show() { AlertQueue::instance().enqueue(this); }

void AlertView::presentNow() {
  // Laid out at each showing, so texts and buttons changed while waiting, and the current window
  // size, are taken in.
  layOut();
  shown_ = true;
  ++timesShown_;
  present();
}

void AlertView::dismissWithClickedButtonIndex(int index, bool /*animated*/) {
  // The queue may hold the last reference, and both remove and alertDismissed let go of it.
  Ptr<AlertView> keep(this);
  if (!shown_) {
    AlertQueue::instance().remove(this);
    return;
  }
  // Cleared before the delegate hears of it: a second dismissal from inside a call-back takes the
  // waiting branch above and tells the delegate nothing.
  shown_ = false;
  delegate_.with([&](AlertViewDelegate& d) { d.willDismissWithButtonIndex(*this, index); });
  dismiss();
  delegate_.with([&](AlertViewDelegate& d) { d.didDismissWithButtonIndex(*this, index); });
  // Comes last, so the next alert appears after didDismissWithButtonIndex has returned. Another
  // alert shown from that call-back joins the end of the line, as this one is still current.
  AlertQueue::instance().alertDismissed(this);
}

void AlertView::buttonActivated(OverlayButton& button) {
  if (!shown_) return;
  Ptr<AlertView> keep(this);
  // Both are read before the delegate runs. If it dismisses the alert and shows it again, shown_
  // is true once more, but timesShown_ has gone from, say, 1 to 2, and the old press must not
  // close the new showing.
  const int index = button.tag();
  const unsigned showing = timesShown_;
  delegate_.with([&](AlertViewDelegate& d) { d.clickedButtonAtIndex(*this, index); });
  // Unless the delegate took the alert down itself (and maybe put it up again).
  if (shown_ && timesShown_ == showing) dismissWithClickedButtonIndex(index, true);
}

// Top to bottom: a cancel button 0 with others 1 and 2 gives 1, 2, 0.
std::vector<int> AlertView::buttonOrderInColumn() const {
  std::vector<int> order;
  for (int i = 0; i < numberOfButtons(); ++i) {
    if (i != cancelIndex_) order.push_back(i);
  }
  if (cancelIndex_ >= 0) order.push_back(cancelIndex_);
  return order;
}

void AlertView::layOut() {
  removeAllChildren();
  const Size win = Director::instance().winSize();
  setContentSize(win);
  const float inner = kPanelWidth - 2 * kPadding;
  Ptr<LabelTTF> title = textLabel(title_, kTitleFont, kTitleSize, inner);
  Ptr<LabelTTF> message = textLabel(message_, kMessageFont, kMessageSize, inner);
  const float titleHeight = heightOf(title, kTitleSize);
  const float messageHeight = heightOf(message, kMessageSize);

  const int buttons = numberOfButtons();
  const bool sideBySide = buttons == 2;
  const int rows = sideBySide ? 1 : buttons;
  // Gaps lie between rows, one fewer than the rows: three buttons take 3 * 44 + 2 * 8 = 148
  // points.
  const float buttonsHeight = rows > 0 ? rows * kButtonHeight + (rows - 1) * kButtonGap : 0;
  const float textGap = title && message ? kButtonGap : 0;
  const float height = kPadding + titleHeight + textGap + messageHeight + (buttons > 0 ? kPadding : 0) +
                       buttonsHeight + kPadding;

  // Panel space: origin bottom-left, y up.
  panel_ = LayerColor::create(kPanelColor, kPanelWidth, height);
  panel_->setPosition((win.width - kPanelWidth) / 2, (win.height - height) / 2);
  addChild(panel_);

  float top = height - kPadding;
  if (title) {
    title->setPosition(kPanelWidth / 2, top - titleHeight / 2);
    panel_->addChild(title);
    top -= titleHeight + textGap;
  }
  if (message) {
    message->setPosition(kPanelWidth / 2, top - messageHeight / 2);
    panel_->addChild(message);
  }

  auto place = [&](int index, float centreX, float centreY, float width) {
    Ptr<OverlayButton> button = OverlayButton::create(buttonTitleAtIndex(index), {width, kButtonHeight});
    button->setTag(index);
    button->setPosition(centreX, centreY);
    panel_->addChild(button);
  };
  const float bottomRowY = kPadding + kButtonHeight / 2;
  if (sideBySide) {
    // Inner width is 284 - 32 = 252, so each button is (252 - 8) / 2 = 122 wide. Their centres are
    // at 77 and 207, which leaves 8 points between the edges at 138 and 146.
    const float width = (inner - kButtonGap) / 2;
    place(0, kPadding + width / 2, bottomRowY, width);
    place(1, kPanelWidth - kPadding - width / 2, bottomRowY, width);
    return;
  }
  const std::vector<int> order = buttonOrderInColumn();
  for (size_t row = 0; row < order.size(); ++row) {
    // Rows are counted up from the bottom because y grows upwards. Of three, the first is centred
    // at 38 + 2 * 52 = 142 and the last at 38.
    const float fromBottom = static_cast<float>(order.size() - 1 - row);
    place(order[row], kPanelWidth / 2, bottomRowY + fromBottom * (kButtonHeight + kButtonGap), inner);
  }
}

}  // namespace engine
