#pragma once
// The title menu: the logo, the player's rank frog (the big button to the level-select
// screen), the rank caption with the experience bar (or, at the top rank, the "max rank"
// caption and the pink frog), the achievements and settings buttons with the unseen-badge
// counter, and the two social buttons. An InterfaceLayer without its back button.
//
// Every visit builds a new screen from the stored profile; nothing is kept between visits.
// Positions are fractions of the window size (w, h) in points, from the bottom left.
//
// Navigation: the rank frog and the achievements button lay the wait screen over this one
// (z 100) and build their screen 0.2 s later; the settings button builds its screen at
// once. Each fades 0.5 s. Once one of them has started, further taps start nothing.
//
// Main thread.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "game/text/LocalizedLabel.h"
#include "game/ui/InterfaceLayer.h"
#include "game/ui/InterfaceLayerDelegate.h"
#include "game/ui/MultiLayerButton.h"
#include "game/ui/MultiLayerItem.h"
#include "game/ui/ProgressBar.h"

namespace bsk {

// Its own interface-layer delegate once the launch's intro is over (it answers nothing).
class MainScreen : public InterfaceLayer, public InterfaceLayerDelegate {
 public:
  static constexpr const char* kAnalyticsEvent = "Go To Main Screen";
  // The cross-promotion placement of the main screen's banner.
  static constexpr const char* kPromoPlacement = "main_screen";
  // The launcher's development option that runs badgeTest when the launch screen enters.
  static constexpr const char* kBadgeTestDeveloperScreen = "badge-test";

  static constexpr const char* kMainSheet = "main_screen.plist";
  static constexpr const char* kButtonSheet = "universal_button_big.plist";
  static constexpr const char* kExpBarSheet = "exp_bar.plist";
  static constexpr const char* kEyesSheet = "frog-ranks.plist";
  static constexpr const char* kEyesFrames = "rank-eye%.4i.png";
  static constexpr const char* kFirstRankSheet = "rank_01_anim.plist";
  static constexpr const char* kFirstRankFrames = "rank_01_anim%.4i.png";
  static constexpr const char* kPinkEyesSheet = "pink-eyes.plist";
  static constexpr const char* kPinkEyesFrames = "pink-frog-eyes%.4i.png";
  static constexpr const char* kPinkFrogSheet = "pink_frog.plist";
  static constexpr const char* kPinkFrogFrame = "pink_frog.png";
  static constexpr const char* kBadgeCounterSheet = "achiev-notification.plist";
  static constexpr const char* kSmallCounterFrame = "ach-not1.png";
  static constexpr const char* kWideCounterFrame = "ach-not2.png";
  static constexpr const char* kCounterFont = "Arial";
  static constexpr float kCounterFontPhone = 14;   // points
  static constexpr float kCounterFontTablet = 24;  // points
  static constexpr const char* kRibbitSound = "ribbit4.caf";
  static constexpr const char* kFont = "dragu.fnt";
  static constexpr const char* kRanksFont = "dragu_ranks.fnt";
  static constexpr const char* kCallToPlayKey = "Brisklet";
  static constexpr const char* kRankKey = "rank";
  static constexpr const char* kMaxRankKey = "max rank";
  static constexpr const char* kFollowKey = "follow the frog";
  static constexpr const char* kRankCaptionFormat = "%@ %i: %@";

  static constexpr float kEyesFrameDelay = 0.04f;       // seconds
  static constexpr float kFirstRankFrameDelay = 0.05f;  // seconds
  static constexpr float kSceneChangeDelay = 0.2f;      // seconds, wait screen to build
  static constexpr float kFadeDuration = 0.5f;          // seconds
  static constexpr int kWaitScreenZOrder = 100;
  static constexpr int kRankFrogZOrder = 2;
  static constexpr int kPinkFrogZOrder = 1;
  // The gold of TrueType captions in a character language.
  static constexpr engine::Color3B kCaptionGold{255, 223, 0};

  // Frame index ranges (inclusive, 0-based into the collected frames) of the first rank's
  // four moves; a croak follows each move but the last.
  struct FrameRange {
    int first;
    int last;
  };
  static constexpr FrameRange kFirstRankMoves[] = {{0, 4}, {5, 53}, {55, 153}, {155, 199}};

  ~MainScreen() override;
  bool init() override;
  std::string className() const override { return "MainScreen"; }
  void onEnter() override;
  // Leaving for good also lets the first rank's run go from the caches (see releaseFirstRankRun).
  void cleanup() override;

  // ---- Actions ---------------------------------------------------------------------------
  // The rank frog: the wait screen, then loadSelectLevelScreen.
  void selectLevelScreen();
  void loadSelectLevelScreen();
  // The achievements button: the wait screen, then loadAchievementsScreen.
  void achievementsScreen();
  void loadAchievementsScreen();
  // The settings button: the settings screen at once.
  void settingsScreen();
  // The first rank's croak; silent while the intro movie plays.
  void actionRibbit();
  // Requests the banner for kPromoPlacement. Counted for the start-up's checks.
  void runPromoBanner() override;
  int promoBannerRequests() const { return promoBannerRequests_; }

  // Development only: every badge of the game data earned and reported to Game Center.
  void badgeTest();
  // Flips the stored winter theme, the snow and the two theme icons (when there are any).
  void winterThemeCheck();

  // Development only (`--dev badge-test`): run badgeTest once, when the screen enters.
  bool runsBadgeTestOnEnter() const { return runsBadgeTestOnEnter_; }
  void setRunsBadgeTestOnEnter(bool on) { runsBadgeTestOnEnter_ = on; }

  // True from the first navigation tap on: later taps start nothing.
  bool isLeaving() const { return leaving_; }

  // ---- What the screen built (null when not built) ----------------------------------------
  const std::vector<engine::Ptr<engine::SpriteFrame>>& eyesFrames() const { return eyesFrames_; }
  const engine::Ptr<engine::Sprite>& activeWinterThemeIcon() const { return activeWinterThemeIcon_; }
  const engine::Ptr<engine::Sprite>& unactiveWinterThemeIcon() const { return unactiveWinterThemeIcon_; }
  MultiLayerItem* logo() const { return logo_.get(); }
  engine::Sprite* arrow() const { return arrow_.get(); }
  LocalizedLabel* callToPlayLabel() const { return callToPlayLabel_.get(); }
  MultiLayerButton* rankFrog() const { return rankFrog_.get(); }
  // The sprite on the rank frog that animates: the blinking eyes, or the first rank's frog.
  engine::Sprite* rankFrogAnimated() const { return rankFrogAnimated_.get(); }
  LocalizedLabel* rankLabel() const { return rankLabel_.get(); }
  ProgressBar* expBar() const { return expBar_.get(); }
  LocalizedLabel* maxRankLabel() const { return maxRankLabel_.get(); }
  engine::Sprite* pinkFrog() const { return pinkFrog_.get(); }
  MultiLayerButton* achievementsButton() const { return achievementsButton_.get(); }
  // The marker on the achievements button and its count label.
  engine::Sprite* badgeCounter() const { return badgeCounter_.get(); }
  engine::LabelTTF* badgeCounterLabel() const { return badgeCounterLabel_.get(); }
  MultiLayerButton* settingsButton() const { return settingsButton_.get(); }
  LocalizedLabel* followLabel() const { return followLabel_.get(); }
  MultiLayerButton* facebookButton() const { return facebookButton_.get(); }
  MultiLayerButton* twitterButton() const { return twitterButton_.get(); }

  // The frames fmt(1), fmt(2), ... up to the first one the sprite-frame cache lacks.
  static std::vector<engine::Ptr<engine::SpriteFrame>> collectFrames(const std::string& format);
  // The frames of `frames` in [range.first, range.last], clipped to the list; empty when
  // nothing of the range is in it.
  static std::vector<engine::Ptr<engine::SpriteFrame>> framesInRange(
      const std::vector<engine::Ptr<engine::SpriteFrame>>& frames, FrameRange range);

 private:
  void loadSheets();
  void removeBackButton();
  void buildLogo();
  void buildCallToPlay();
  void buildRankFrog();
  void buildRankPicture(int rankNumber);
  void buildFirstRankFrog();
  // The first rank's run is the largest picture of the menus and no other screen shows it: it
  // leaves the caches with this screen instead of staying until the next purge.
  void releaseFirstRankRun();
  void buildRankCaption();
  void buildMaxRank();
  void buildExpBar();
  void buildAchievementsButton();
  void buildBadgeCounter(int count);
  void buildSettingsButton();
  void buildFollowLabel();
  void buildSocialButtons();
  engine::Ptr<MultiLayerButton> bigButton(const char* icon, void (MainScreen::*action)());
  float edgeButtonX(bool right) const;
  // Lays the wait screen over the screen and runs `load` after kSceneChangeDelay.
  void leaveThroughWaitScreen(void (MainScreen::*load)());
  // Claims the one scene change of this screen; false when one is already under way.
  bool beginLeaving();

  std::vector<engine::Ptr<engine::SpriteFrame>> eyesFrames_;
  engine::Ptr<engine::Sprite> activeWinterThemeIcon_;
  engine::Ptr<engine::Sprite> unactiveWinterThemeIcon_;

  engine::Ptr<MultiLayerItem> logo_;
  engine::Ptr<engine::Sprite> arrow_;
  engine::Ptr<LocalizedLabel> callToPlayLabel_;
  engine::Ptr<MultiLayerButton> rankFrog_;
  engine::Ptr<engine::Sprite> rankFrogAnimated_;
  bool showsFirstRankRun_ = false;
  engine::Ptr<LocalizedLabel> rankLabel_;
  engine::Ptr<ProgressBar> expBar_;
  engine::Ptr<LocalizedLabel> maxRankLabel_;
  engine::Ptr<engine::Sprite> pinkFrog_;
  engine::Ptr<MultiLayerButton> achievementsButton_;
  engine::Ptr<engine::Sprite> badgeCounter_;
  engine::Ptr<engine::LabelTTF> badgeCounterLabel_;
  engine::Ptr<MultiLayerButton> settingsButton_;
  engine::Ptr<LocalizedLabel> followLabel_;
  engine::Ptr<MultiLayerButton> facebookButton_;
  engine::Ptr<MultiLayerButton> twitterButton_;

  int promoBannerRequests_ = 0;
  bool runsBadgeTestOnEnter_ = false;
  bool leaving_ = false;
};

}  // namespace bsk
