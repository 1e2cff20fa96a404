#pragma once
// The standard leaderboard screen as an engine overlay: the title of the board shown, its
// kept scores as rows of rank, player and score (best first, at most kMaxRows), and a "Done"
// button that takes the overlay down and tells the delegate. With more than one board, a
// previous and a next arrow beside the title move between them (round from the last to the
// first and back). The caller names the boards and their titles; the engine knows nothing
// of what they are. The scores are the game service's local ones (GameCenter::localScores),
// read each time a board comes up; a missing service or an empty board shows the single row
// kEmptyText.
//
// Layout (points, the overlay's space, y up): a panel centred on the window, the title bar at
// its top, kMaxRows row slots below it (the panel keeps its size from board to board, so the
// arrows stay under the finger), "Done" at the bottom. The roomiest of the layouts in the
// .cpp's table that fits the window is used, and shrunk to fit if none does; a text wider
// than its place is shrunk to fit it. Each row is a node tagged with its rank holding three
// LabelTTFs (rank, player, score), so the scene dump shows them, over a stripe on every other
// row.
// Modal like every overlay (see ModalStack). The delegate is held weakly. Main thread.

#include <string>
#include <string_view>
#include <vector>

#include "engine/services/GameCenter.h"
#include "engine/ui/LeaderboardOverlayDelegate.h"
#include "engine/ui/ModalLayer.h"
#include "engine/core/WeakDelegate.h"

namespace engine {

class LabelTTF;

// A leaderboard the overlay can show: the service's identifier and the title shown for it.
struct LeaderboardBoard {
  std::string identifier;
  std::string title;
  bool operator==(const LeaderboardBoard&) const = default;
};

class LeaderboardOverlay : public ModalLayer {
 public:
  static constexpr size_t kMaxRows = 10;
  // Opaque: the scene's pictures would show through the empty row slots.
  static constexpr Color4B kPanelColor{24, 30, 42, 255};
  // Under every other row, from the first.
  static constexpr Color4B kStripeColor{40, 48, 64, 255};
  static constexpr const char* kDoneTitle = "Done";
  static constexpr const char* kPreviousTitle = "<";
  static constexpr const char* kNextTitle = ">";
  static constexpr const char* kDefaultTitle = "Leaderboard";
  static constexpr const char* kEmptyText = "No scores yet";
  static constexpr const char* kFont = "Helvetica";
  static constexpr const char* kTitleFont = "Helvetica-Bold";
  // Tags of the panel's buttons.
  static constexpr int kDoneTag = 1;
  static constexpr int kPreviousTag = 2;
  static constexpr int kNextTag = 3;

  // One board. `service` may be null (no game service): the board is then empty.
  static Ptr<LeaderboardOverlay> create(Ptr<GameCenter> service, std::string leaderboard,
                                        std::string title = kDefaultTitle);
  // Several boards, shown in their order; the first shown is the one whose identifier is
  // `first`, or the first board when `first` is empty or names none of them. No boards at
  // all: one empty board titled kDefaultTitle.
  static Ptr<LeaderboardOverlay> createWithBoards(Ptr<GameCenter> service, std::vector<LeaderboardBoard> boards,
                                                  std::string_view first = {});
  bool initWithService(Ptr<GameCenter> service, std::string leaderboard, std::string title);
  bool initWithBoards(Ptr<GameCenter> service, std::vector<LeaderboardBoard> boards, std::string_view first);

  std::string className() const override { return "LeaderboardOverlay"; }

  const std::vector<LeaderboardBoard>& boards() const { return boards_; }
  size_t boardIndex() const { return boardIndex_; }
  // The identifier and title of the board shown.
  const std::string& leaderboard() const { return boards_[boardIndex_].identifier; }
  const std::string& title() const { return boards_[boardIndex_].title; }
  // The scores of the board shown, as read when it last came up.
  const std::vector<GameCenterScore>& rows() const { return rows_; }
  // The text of row `index`'s three columns (rank, player, score); empty when out of range.
  std::vector<std::string> rowTexts(size_t index) const;

  template <class T>
  void setDelegate(T* delegate) {
    delegate_.set(delegate);
  }
  void clearDelegate() { delegate_.reset(); }

  // Reads the scores of the board shown, lays them out and puts the overlay up.
  void show();
  // Shows board `index` (its scores read again); an index out of range changes nothing.
  void showBoard(size_t index);
  void showNextBoard();
  void showPreviousBoard();

  OverlayButton* doneButton() const;
  // The arrows; null with a single board.
  OverlayButton* previousButton() const;
  OverlayButton* nextButton() const;

 protected:
  void buttonActivated(OverlayButton& button) override;

 private:
  void layOut();
  void fillBoard();

  Ptr<GameCenter> service_;
  std::vector<LeaderboardBoard> boards_;  // never empty
  size_t boardIndex_ = 0;
  std::vector<GameCenterScore> rows_;
  Ptr<LayerColor> panel_;
  Ptr<LabelTTF> titleLabel_;
  Ptr<Node> rowsNode_;
  Ptr<OverlayButton> done_;
  Ptr<OverlayButton> previous_;
  Ptr<OverlayButton> next_;
  float titleWidth_ = 0;  // the room the title has, points
  float rowHeight_ = 0;
  float rowSize_ = 0;
  WeakDelegate<LeaderboardOverlayDelegate> delegate_;
};

}  // namespace engine
