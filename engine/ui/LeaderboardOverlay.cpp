/*
 * Shows a service's scores as a panel of rows and pages between boards. layOut builds the parts
 * that stay put (panel, title label, arrows, row area, "Done") and leaves its measures in
 * titleWidth_, rowHeight_ and rowSize_; fillBoard then reads the scores and fills the title and
 * rows by those measures. show runs both, while a change of board runs fillBoard alone, so it
 * relies on an earlier layOut. boardIndex_ picks the board and stays in range: init leaves at
 * least one board, and showBoard checks its index.
 */
#include "engine/ui/LeaderboardOverlay.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/render/LabelTTF.h"

namespace engine {

namespace {

// Everything the layout measures, in points.
struct Metrics {
  float panelWidth;
  float padding;      // round the panel's edges
  float gap;          // between the title bar, the rows and "Done"
  float titleSize;    // font
  float titleHeight;  // the title bar
  float arrowWidth;
  float rowHeight;
  float rowSize;  // font
  float buttonWidth;
  float buttonHeight;

  // The first layout in the table comes to 16 + 31 + 16 + 300 + 16 + 40 + 16 = 435 points, the
  // second to 296. With the margins off, a 320-point window leaves 304, enough for the second.
  float height() const {
    const float rows = static_cast<float>(LeaderboardOverlay::kMaxRows) * rowHeight;
    return padding + titleHeight + gap + rows + gap + buttonHeight + padding;
  }
  // Scales each measure alike, so height() shrinks by the same factor. The values follow the order
  // of the fields, and a new field needs its place here and in kLayouts.
  Metrics scaled(float s) const {
    return {panelWidth * s, padding * s, gap * s, titleSize * s, titleHeight * s, arrowWidth * s,
            rowHeight * s, rowSize * s, buttonWidth * s, buttonHeight * s};
  }
};

constexpr int kEmptyRowTag = 0;
// Kept clear round the panel, points.
constexpr float kWindowMargin = 8;
// Between a row's stripe and its texts, points.
constexpr float kTextInset = 6;

// Roomiest first: the first that fits the window is used (a tablet gets the first, a phone's
// 320 points of height the second).
constexpr Metrics kLayouts[] = {
    // width pad gap title bar  arrow row font button
    {480, 16, 16, 22, 31, 44, 30, 16, 120, 40},
    {464, 8, 6, 18, 28, 44, 21, 14, 110, 30},
};

// Columns as fractions of the panel's inner width: rank, player, score.
struct Column {
  float left, width;
  TextAlignment alignment;
};
// The columns end at 0.12, 0.70 and 1.00, leaving 0.02 of the width clear between neighbours.
// fillBoard pairs them with a row's texts by position.
constexpr Column kColumns[] = {
    {0.00f, 0.12f, TextAlignment::Left},
    {0.14f, 0.56f, TextAlignment::Left},
    {0.72f, 0.28f, TextAlignment::Right},
};

// A one-line label no wider than `width`: shrunk when the text is wider.
Ptr<LabelTTF> fittedLabel(const std::string& text, const char* font, float size, float width) {
  Ptr<LabelTTF> label = LabelTTF::create(text, font, size);
  if (!label) return nullptr;
  const float natural = label->contentSize().width;
  // Narrower text keeps its size. A text 200 points wide in a column of 160 is drawn at scale 0.8.
  if (natural > width && width > 0) label->setScale(width / natural);
  return label;
}

// Places `label` in a box of `width` starting at `left`, on the line at `y`, as the column aligns.
void placeInColumn(LabelTTF& label, float left, float width, float y, TextAlignment alignment) {
  // The anchor sits on the edge the column aligns to, so a shrunken label still touches that edge.
  switch (alignment) {
    case TextAlignment::Left:
      label.setAnchorPoint({0, 0.5f});
      label.setPosition(left, y);
      break;
    case TextAlignment::Right:
      label.setAnchorPoint({1, 0.5f});
      label.setPosition(left + width, y);
      break;
    default:
      label.setPosition(left + width / 2, y);
      break;
  }
}

// The roomiest layout that fits the window, or the smallest shrunk to fit.
Metrics metricsForWindow() {
  const Size win = Director::instance().winSize();
  const Size room{win.width - 2 * kWindowMargin, win.height - 2 * kWindowMargin};
  for (const Metrics& m : kLayouts) {
    if (m.panelWidth <= room.width && m.height() <= room.height) return m;
  }
  // Takes the table's last entry as the smallest, so new layouts must keep that order.
  const Metrics& smallest = std::end(kLayouts)[-1];
  // The tighter direction decides: a 320 by 480 window leaves 304 by 464, and min(304 / 464, 464 /
  // 296) is about 0.66. The floor of 0.1 keeps the measures positive when the window is smaller
  // than its margins.
  const float scale = std::min(room.width / smallest.panelWidth, room.height / smallest.height());
  return smallest.scaled(std::max(scale, 0.1f));
}

}  // namespace

Ptr<LeaderboardOverlay> LeaderboardOverlay::create(Ptr<GameCenter> service, std::string leaderboard,
                                                   std::string title) {
  Ptr<LeaderboardOverlay> overlay = make<LeaderboardOverlay>();
  if (!overlay->initWithService(std::move(service), std::move(leaderboard), std::move(title))) return nullptr;
  return overlay;
}

Ptr<LeaderboardOverlay> LeaderboardOverlay::createWithBoards(Ptr<GameCenter> service,
                                                             std::vector<LeaderboardBoard> boards,
                                                             std::string_view first) {
  Ptr<LeaderboardOverlay> overlay = make<LeaderboardOverlay>();
  if (!overlay->initWithBoards(std::move(service), std::move(boards), first)) return nullptr;
  return overlay;
}

bool LeaderboardOverlay::initWithService(Ptr<GameCenter> service, std::string leaderboard, std::string title) {
  return initWithBoards(std::move(service), {{std::move(leaderboard), std::move(title)}}, {});
}

bool LeaderboardOverlay::initWithBoards(Ptr<GameCenter> service, std::vector<LeaderboardBoard> boards,
                                        std::string_view first) {
  if (!ModalLayer::init()) return false;
  service_ = std::move(service);
  boards_ = std::move(boards);
  // leaderboard() and title() index boards_ unchecked, and the paging methods divide by its size,
  // so it must not stay empty.
  if (boards_.empty()) boards_.push_back({"", kDefaultTitle});
  const auto named = std::find_if(boards_.begin(), boards_.end(),
                                  [&](const LeaderboardBoard& board) { return board.identifier == first; });
  boardIndex_ = first.empty() || named == boards_.end() ? 0 : static_cast<size_t>(named - boards_.begin());
  return true;
}

std::vector<std::string> LeaderboardOverlay::rowTexts(size_t index) const {
  if (index >= rows_.size()) return {};
  const GameCenterScore& s = rows_[index];
  return {std::to_string(s.rank), s.playerAlias, std::to_string(s.value)};
}

void LeaderboardOverlay::show() {
  // Must come before fillBoard, which writes into the label and row node made here.
  layOut();
  fillBoard();
  present();
}

void LeaderboardOverlay::showBoard(size_t index) {
  if (index >= boards_.size()) return;
  boardIndex_ = index;
  // Before the first show there is nothing to fill; the index is kept and show starts from that
  // board.
  if (panel_) fillBoard();
}

// With three boards, index 2 goes to 3 % 3 = 0.
void LeaderboardOverlay::showNextBoard() { showBoard((boardIndex_ + 1) % boards_.size()); }

// The size is added before 1 is taken off because size_t cannot go below zero: with three boards,
// index 0 goes to (0 + 3 - 1) % 3 = 2.
void LeaderboardOverlay::showPreviousBoard() { showBoard((boardIndex_ + boards_.size() - 1) % boards_.size()); }

OverlayButton* LeaderboardOverlay::doneButton() const { return done_.get(); }
OverlayButton* LeaderboardOverlay::previousButton() const { return previous_.get(); }
OverlayButton* LeaderboardOverlay::nextButton() const { return next_.get(); }

void LeaderboardOverlay::buttonActivated(OverlayButton& button) {
  // Buttons are told apart by address. With a single board both arrows are null and match no
  // button.
  if (&button == previous_.get()) {
    showPreviousBoard();
  } else if (&button == next_.get()) {
    showNextBoard();
  } else if (&button == done_.get()) {
    // Taking the overlay down may drop the last outside reference, and the delegate is still
    // handed *this afterwards.
    Ptr<LeaderboardOverlay> keep(this);
    dismiss();
    delegate_.with([&](LeaderboardOverlayDelegate& d) { d.leaderboardOverlayDidFinish(*this); });
  }
}

void LeaderboardOverlay::layOut() {
  removeAllChildren();
  const Size win = Director::instance().winSize();
  setContentSize(win);
  const Metrics m = metricsForWindow();
  const float height = m.height();
  const float inner = m.panelWidth - 2 * m.padding;

  // Panel space: origin bottom-left, y up.
  panel_ = LayerColor::create(kPanelColor, m.panelWidth, height);
  panel_->setPosition((win.width - m.panelWidth) / 2, (win.height - height) / 2);
  addChild(panel_);

  const float titleY = height - m.padding - m.titleHeight / 2;
  const bool arrows = boards_.size() > 1;
  // The title is centred, so room for an arrow and a gap comes off both sides. In the first layout
  // that is 448 - 2 * (44 + 16) = 328 points.
  titleWidth_ = arrows ? inner - 2 * (m.arrowWidth + m.gap) : inner;
  titleLabel_ = LabelTTF::create("", kTitleFont, m.titleSize);
  if (titleLabel_) {
    titleLabel_->setPosition(m.panelWidth / 2, titleY);
    panel_->addChild(titleLabel_);
  }
  previous_ = next_ = nullptr;
  if (arrows) {
    previous_ = OverlayButton::create(kPreviousTitle, {m.arrowWidth, m.titleHeight});
    previous_->setTag(kPreviousTag);
    previous_->setPosition(m.padding + m.arrowWidth / 2, titleY);
    panel_->addChild(previous_, 1);
    next_ = OverlayButton::create(kNextTitle, {m.arrowWidth, m.titleHeight});
    next_->setTag(kNextTag);
    next_->setPosition(m.panelWidth - m.padding - m.arrowWidth / 2, titleY);
    panel_->addChild(next_, 1);
  }

  rowHeight_ = m.rowHeight;
  rowSize_ = m.rowSize;
  rowsNode_ = engine::create<Node>();
  const float rowsTop = height - m.padding - m.titleHeight - m.gap;
  // The node's origin is the bottom of the lowest slot. In the first layout rowsTop is 372 and the
  // node sits at 72, one gap above "Done", whose top is at 56.
  rowsNode_->setPosition(m.padding, rowsTop - static_cast<float>(kMaxRows) * m.rowHeight);
  rowsNode_->setContentSize({inner, static_cast<float>(kMaxRows) * m.rowHeight});
  panel_->addChild(rowsNode_);

  done_ = OverlayButton::create(kDoneTitle, {m.buttonWidth, m.buttonHeight});
  done_->setTag(kDoneTag);
  done_->setPosition(m.panelWidth / 2, m.padding + m.buttonHeight / 2);
  panel_->addChild(done_, 1);
}

void LeaderboardOverlay::fillBoard() {
  rows_ = service_ ? service_->localScores(leaderboard()) : std::vector<GameCenterScore>{};
  // The row area has kMaxRows slots; further rows would run down over "Done".
  if (rows_.size() > kMaxRows) rows_.resize(kMaxRows);

  if (titleLabel_) {
    // Undoes the shrinking for the board before; a title that fits gets no new scale below.
    titleLabel_->setScale(1);
    titleLabel_->setString(title());
    const float natural = titleLabel_->contentSize().width;
    if (natural > titleWidth_ && titleWidth_ > 0) titleLabel_->setScale(titleWidth_ / natural);
  }

  rowsNode_->removeAllChildren();
  const float inner = rowsNode_->contentSize().width;
  const float textWidth = inner - 2 * kTextInset;
  float top = rowsNode_->contentSize().height;
  // Fills slots from the top down: top is the upper edge of the next free slot, and each call
  // lowers it by one row.
  auto addRow = [&](int tag, const std::vector<std::string>& texts) {
    Ptr<Node> row = engine::create<Node>();
    row->setPosition(0, top - rowHeight_);
    row->setContentSize({inner, rowHeight_});
    // The row itself is not yet a child, so the count is its index from 0: rows 0, 2, 4 and so on
    // get a stripe. Adding the row earlier would shift the pattern.
    if (rowsNode_->children().size() % 2 == 0) row->addChild(LayerColor::create(kStripeColor, inner, rowHeight_), -1);
    for (size_t c = 0; c < texts.size() && c < std::size(kColumns); ++c) {
      const Column& column = kColumns[c];
      const float width = column.width * textWidth;
      Ptr<LabelTTF> label = fittedLabel(texts[c], kFont, rowSize_, width);
      if (!label) continue;
      placeInColumn(*label, kTextInset + column.left * textWidth, width, rowHeight_ / 2, column.alignment);
      row->addChild(label);
    }
    rowsNode_->addChild(row, 0, tag);
    top -= rowHeight_;
  };
  // The blank first text steps over the rank column, so the message stands in the wide player
  // column.
  if (rows_.empty()) addRow(kEmptyRowTag, {"", kEmptyText});
  for (size_t i = 0; i < rows_.size(); ++i) addRow(rows_[i].rank, rowTexts(i));
}

}  // namespace engine
