#include "engine/ui/LeaderboardOverlay.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/render/LabelTTF.h"

namespace engine {

namespace {

constexpr int kEmptyRowTag = 0;

// Columns as fractions of the panel's inner width: rank, player, score.
struct Column {
  float left, width;
  TextAlignment alignment;
};
constexpr Column kColumns[] = {
    {0.00f, 0.15f, TextAlignment::Left},
    {0.15f, 0.55f, TextAlignment::Left},
    {0.70f, 0.30f, TextAlignment::Right},
};

}  // namespace

Ptr<LeaderboardOverlay> LeaderboardOverlay::create(Ptr<GameCenter> service, std::string leaderboard,
                                                   std::string title) {
  Ptr<LeaderboardOverlay> overlay = make<LeaderboardOverlay>();
  if (!overlay->initWithService(std::move(service), std::move(leaderboard), std::move(title))) return nullptr;
  return overlay;
}

bool LeaderboardOverlay::initWithService(Ptr<GameCenter> service, std::string leaderboard, std::string title) {
  if (!ModalLayer::init()) return false;
  service_ = std::move(service);
  leaderboard_ = std::move(leaderboard);
  title_ = std::move(title);
  return true;
}

std::vector<std::string> LeaderboardOverlay::rowTexts(size_t index) const {
  if (index >= rows_.size()) return {};
  const GameCenterScore& s = rows_[index];
  return {std::to_string(s.rank), s.playerAlias, std::to_string(s.value)};
}

void LeaderboardOverlay::show() {
  rows_ = service_ ? service_->localScores(leaderboard_) : std::vector<GameCenterScore>{};
  if (rows_.size() > kMaxRows) rows_.resize(kMaxRows);
  layOut();
  present();
}

OverlayButton* LeaderboardOverlay::doneButton() const {
  return done_.get();
}

void LeaderboardOverlay::buttonActivated(OverlayButton& button) {
  if (&button != done_.get()) return;
  Ptr<LeaderboardOverlay> keep(this);
  dismiss();
  delegate_.with([&](LeaderboardOverlayDelegate& d) { d.leaderboardOverlayDidFinish(*this); });
}

void LeaderboardOverlay::layOut() {
  removeAllChildren();
  const Size win = Director::instance().winSize();
  setContentSize(win);
  const float inner = kPanelWidth - 2 * kPadding;
  const size_t lines = std::max<size_t>(rows_.size(), 1);
  const float titleHeight = kTitleSize * 1.4f;
  const float height = kPadding + titleHeight + kPadding + lines * kRowHeight + kPadding + kButtonHeight + kPadding;

  // Panel space: origin bottom-left, y up.
  panel_ = LayerColor::create(kPanelColor, kPanelWidth, height);
  panel_->setPosition((win.width - kPanelWidth) / 2, (win.height - height) / 2);
  addChild(panel_);

  float top = height - kPadding;
  if (Ptr<LabelTTF> title = LabelTTF::create(title_, kTitleFont, kTitleSize)) {
    title->setPosition(kPanelWidth / 2, top - titleHeight / 2);
    panel_->addChild(title);
  }
  top -= titleHeight + kPadding;

  auto addRow = [&](int tag, const std::vector<std::string>& texts) {
    Ptr<Node> row = engine::create<Node>();
    row->setPosition(kPadding, top - kRowHeight);
    row->setContentSize({inner, kRowHeight});
    for (size_t c = 0; c < texts.size() && c < std::size(kColumns); ++c) {
      const Column& column = kColumns[c];
      Ptr<LabelTTF> label = LabelTTF::create(texts[c], kFont, kRowSize, {column.width * inner, 0}, column.alignment);
      if (!label) continue;
      label->setPosition((column.left + column.width / 2) * inner, kRowHeight / 2);
      row->addChild(label);
    }
    panel_->addChild(row, 0, tag);
    top -= kRowHeight;
  };
  if (rows_.empty()) addRow(kEmptyRowTag, {"", kEmptyText});
  for (size_t i = 0; i < rows_.size(); ++i) addRow(rows_[i].rank, rowTexts(i));

  done_ = OverlayButton::create(kDoneTitle, {kButtonWidth, kButtonHeight});
  done_->setPosition(kPanelWidth / 2, kPadding + kButtonHeight / 2);
  panel_->addChild(done_, 1);
}

}  // namespace engine
