#pragma once
// The achievements screen: every badge of the game data whose mini-game is visible, 15 a
// page (3 rows of 5) on a paged picker, earned badges in their own picture and the others in
// "achiev_not_done.png", the caption "<achievements unlocked>: earned/shown" above and a row
// of page dots below. Entering it marks every badge as seen. Tapping a badge opens its card
// (PopUpSprite); the leaderboard button shows while Game Center is signed in.
//
// Layout: points in the screen's space (origin bottom-left), as fractions of the window size
// `ws` taken at init. A page node is (P, 0.5 h) with P = 240 on the tall phone (568 points
// across) and 0.5 w elsewhere.
//
// Touches: the screen is InterfaceLayer's targeted handler (priority 1, not swallowing); a
// touch that starts on no badge is left to other handlers. A press that the picker's drag
// cancels puts the badge back; a release anywhere opens the card.
//
// Delegates: the screen is the picker's, the Game Center manager's and its cards' delegate,
// all held weakly by them. Main thread; the sign-in answer arrives on the main thread.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/render/Sprite.h"
#include "game/screens/PopUpSprite.h"
#include "game/screens/PopUpSpriteDelegate.h"
#include "game/services/GameCenterManagerDelegate.h"
#include "game/storage/GameDataRecords.h"
#include "game/text/LocalizedLabel.h"
#include "game/ui/InterfaceLayer.h"
#include "game/ui/MultiLayerButton.h"
#include "game/ui/ScrollPickerLayer.h"
#include "game/ui/ScrollPickerLayerDelegate.h"

namespace bsk {

class AchievementScreen : public InterfaceLayer,
                          public ScrollPickerLayerDelegate,
                          public GameCenterManagerDelegate,
                          public PopUpSpriteDelegate {
 public:
  static constexpr int kBadgesPerPage = 15;
  static constexpr int kBadgesPerRow = 5;
  static constexpr int kCardZOrder = 100;
  static constexpr float kPressedScale = 1.1f;
  static constexpr float kDotScale = 0.8f;
  static constexpr float kMarkerFrameDelay = 0.03f;  // seconds
  static constexpr float kTallPageWidth = 240;       // points
  static constexpr const char* kEnterEvent = "Go To Achievements Screen";
  static constexpr const char* kLeaderboardsEvent = "Go To Leaderboards";
  static constexpr const char* kNotDoneSheet = "achiev_not_done.plist";
  static constexpr const char* kNotDoneFrame = "achiev_not_done.png";
  static constexpr const char* kButtonSheet = "universal_button_big.plist";
  static constexpr const char* kPagingSheet = "paging_animation.plist";
  static constexpr const char* kMarkerFrames = "paging_01%.4i.png";
  static constexpr const char* kDotFile = "paging.png";
  static constexpr const char* kCardFile = "achiev_info.png";
  static constexpr const char* kCaptionKey = "achievements unlocked";
  static constexpr const char* kCaptionFormat = "%@: %i/%i";
  static constexpr const char* kFont = "dragu.fnt";
  static constexpr const char* kTapSound = "tap.caf";

  AchievementScreen() = default;
  ~AchievementScreen() override;
  bool init() override;
  std::string className() const override { return "AchievementScreen"; }
  void onEnter() override;
  void onExit() override;

  bool touchBegan(engine::Touch& touch) override;
  void touchEnded(engine::Touch& touch) override;
  void touchCancelled(engine::Touch& touch) override;

  // PopUpSpriteDelegate: browsing again.
  void closedPopUp(PopUpSprite* card) override;
  // ScrollPickerLayerDelegate: the page marker follows page `item`.
  void scrollItemPage(ScrollPickerLayer& picker, int32_t item) override;
  // GameCenterManagerDelegate: a successful sign-in brings the leaderboard button.
  void gameCenterAuthenticated(const engine::ServiceResult& error) override;
  // The leaderboard button's action.
  void leaderboardsScreen();

  // The badges the screen shows: those of visible mini-games, in game-data order.
  static std::vector<BadgeEntry> visibleBadges();
  // Pages for `badgeCount` badges (15 a page, a part page counts).
  static int pagesForBadgeCount(int badgeCount);

  const engine::Ptr<ScrollPickerLayer>& scrollPicker() const { return scrollPicker_; }
  const std::vector<BadgeEntry>& badges() const { return badges_; }
  const std::vector<engine::Ptr<engine::Sprite>>& badgeSprites() const { return badgeSprites_; }
  engine::Sprite* selectedBadgeSprite() const { return selectedBadgeSprite_; }
  const std::vector<engine::Ptr<engine::Sprite>>& dots() const { return dots_; }
  const engine::Ptr<engine::Node>& dotsNode() const { return dotsNode_; }
  const engine::Ptr<engine::Sprite>& selectedDot() const { return selectedDot_; }
  const engine::Ptr<engine::Animation>& selectedDotAnimation() const { return selectedDotAnimation_; }
  const engine::Ptr<MultiLayerButton>& buttonLeaderboards() const { return buttonLeaderboards_; }
  const engine::Ptr<LocalizedLabel>& countLabel() const { return countLabel_; }
  // The card now open (null when none).
  PopUpSprite* popUp() const { return popUp_.lock().get(); }
  int earnedCount() const { return earnedCount_; }
  bool touchEnable() const { return touchEnable_; }

 private:
  bool isTallScreen() const;
  void buildPicker();
  void buildMarkerAnimation();
  void buildPages();
  void buildDots(int pages);
  void buildCount();
  void buildLeaderboardButton();
  void addLeaderboardButton();
  void openCard(int badgeIndex);
  void setWidgetsEnabled(bool enabled);

  engine::Ptr<ScrollPickerLayer> scrollPicker_;
  std::vector<BadgeEntry> badges_;
  std::vector<engine::Ptr<engine::Sprite>> badgeSprites_;
  engine::Sprite* selectedBadgeSprite_ = nullptr;  // one of badgeSprites_
  std::vector<engine::Ptr<engine::Sprite>> dots_;
  engine::Ptr<engine::Node> dotsNode_;
  engine::Ptr<engine::Sprite> selectedDot_;
  engine::Ptr<engine::Animation> selectedDotAnimation_;
  engine::Ptr<MultiLayerButton> buttonLeaderboards_;
  engine::Ptr<LocalizedLabel> countLabel_;
  engine::Weak<PopUpSprite> popUp_;
  int earnedCount_ = 0;
  bool touchEnable_ = false;
};

}  // namespace bsk
