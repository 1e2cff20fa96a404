#pragma once
// The standard leaderboard screen as an engine overlay: a title, the kept scores of one
// leaderboard as rows of rank, player and score (best first, at most kMaxRows), and a
// "Done" button that takes the overlay down and tells the delegate. The scores are the game
// service's local ones (GameCenter::localScores), read each time the overlay comes up; a
// missing service or an empty board shows the single row kEmptyText.
//
// Layout (points, the overlay's space, y up): a panel centred on the window, the title at
// its top, rows below it kRowHeight apart, "Done" at the bottom. Each row is a node tagged
// with its rank holding three LabelTTFs (rank, player, score), so the scene dump shows them.
// Modal like every overlay (see ModalStack). The delegate is held weakly. Main thread.

#include <string>
#include <vector>

#include "engine/services/GameCenter.h"
#include "engine/ui/LeaderboardOverlayDelegate.h"
#include "engine/ui/ModalLayer.h"
#include "engine/core/WeakDelegate.h"

namespace engine {

class LeaderboardOverlay : public ModalLayer {
 public:
  static constexpr size_t kMaxRows = 10;
  static constexpr float kPanelWidth = 480;  // points
  static constexpr float kRowHeight = 30;    // points
  static constexpr float kPadding = 16;      // points
  static constexpr float kButtonWidth = 120;
  static constexpr float kButtonHeight = 40;
  static constexpr Color4B kPanelColor{24, 30, 42, 240};
  static constexpr const char* kDoneTitle = "Done";
  static constexpr const char* kDefaultTitle = "Leaderboard";
  static constexpr const char* kEmptyText = "No scores yet";
  static constexpr const char* kFont = "Helvetica";
  static constexpr const char* kTitleFont = "Helvetica-Bold";
  static constexpr float kTitleSize = 22;  // points
  static constexpr float kRowSize = 16;    // points

  // `service` may be null (no game service): the board is then empty.
  static Ptr<LeaderboardOverlay> create(Ptr<GameCenter> service, std::string leaderboard,
                                        std::string title = kDefaultTitle);
  bool initWithService(Ptr<GameCenter> service, std::string leaderboard, std::string title);

  std::string className() const override { return "LeaderboardOverlay"; }

  const std::string& leaderboard() const { return leaderboard_; }
  const std::string& title() const { return title_; }
  // The scores shown since the overlay last came up.
  const std::vector<GameCenterScore>& rows() const { return rows_; }
  // The text of row `index`'s three columns (rank, player, score); empty when out of range.
  std::vector<std::string> rowTexts(size_t index) const;

  template <class T>
  void setDelegate(T* delegate) {
    delegate_.set(delegate);
  }
  void clearDelegate() { delegate_.reset(); }

  // Reads the scores, lays them out and puts the overlay up.
  void show();
  OverlayButton* doneButton() const;

 protected:
  void buttonActivated(OverlayButton& button) override;

 private:
  void layOut();

  Ptr<GameCenter> service_;
  std::string leaderboard_;
  std::string title_;
  std::vector<GameCenterScore> rows_;
  Ptr<LayerColor> panel_;
  Ptr<OverlayButton> done_;
  WeakDelegate<LeaderboardOverlayDelegate> delegate_;
};

}  // namespace engine
