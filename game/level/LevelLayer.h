#pragma once
// The base of every mini-game layer ("Level01" ... "Level24"): the clock, the score, the
// heads-up display (clock box and label, pause and help buttons), the hidden pause menu and
// the help overlay, the in-play badges, the time-up sequence and the hand-over of the play's
// result to the results screen.
//
// The contract a mini-game is written against (see also docs/ARCHITECTURE.md):
// - Derive from LevelLayer; register the class under its LevelName in the built-in table.
//   Its init() runs LevelLayer::init() or initWithBackground(file) first, then builds its
//   own content. The tag (the level number) is set only after init: nothing in init may use
//   it. Init may run on the level-select screen's worker thread: build nodes, load sheets,
//   preload sounds, schedule; touch no running scene, post nothing, observe nothing there.
// - The clock (timer(), milliseconds, 20000 unless init sets another with setTimerTime)
//   stands still until the mini-game calls onStart() on the player's first action.
// - Points go through setScore(), time bonuses through setTimer(timer() + ms); the label,
//   the flashes, beeps and badge checks follow in the next running frame.
// - Hooks, each calling the base first unless said otherwise: onEnter, onExit, paused,
//   resumed, onMenu, onStart, update (base first, then the mini-game's step; check
//   timedOut() after the base call: the frame that ran the time-up must do nothing more),
//   stop (the first step of the time-up; the base is empty), showScoreScreen (the
//   hand-over; an override that hands over elsewhere calls claimHandOver() first and stops
//   when it answers false).
// - At time-up: stop(), every touch handler and running action removed, the clock label
//   pulses, every schedule of this node dropped, "time up" shown; 1.3 s later
//   showScoreScreen(). A mini-game may end early by calling showScoreScreen() itself. The
//   hand-over runs once, stops the clock and refuses the pause menu from then on.
// - The pause menu and the help overlay pause this node's whole tree (updates, timers,
//   actions, layer touches) and call paused()/resumed(). Delayed calls on the run loop and
//   sounds do not pause: mini-games stop their sounds in paused().
//
// Threads: init on any thread (see above); everything else on the main thread. The
// resign-active observer lives from onEnter to onExit (the notification centre is main
// thread only); update is scheduled in init (the scheduler is thread-safe and holds it
// paused until the level enters).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundId.h"
#include "engine/core/Node.h"
#include "engine/plist/Value.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "game/level/Notification.h"
#include "game/level/PauseMenu.h"
#include "game/level/PauseMenuDelegate.h"
#include "game/level/TooltipLayer.h"
#include "game/ui/BaseLayer.h"
#include "game/ui/TouchDownMenu.h"

namespace bsk {

// Posted by the application on NotificationCenter::main() when it is about to resign
// active; a level on stage opens its pause menu.
inline constexpr const char* kApplicationWillResignActiveNotification = "ApplicationWillResignActiveNotification";

class LevelLayer : public BaseLayer, public PauseMenuDelegate {
 public:
  // ---- Names and files ------------------------------------------------------------------
  static constexpr const char* kMenuSheet = "menu.plist";
  static constexpr const char* kTimerBoxFrame = "top-box.png";
  static constexpr const char* kPauseFrame = "menu_pause.png";
  static constexpr const char* kHelpFrame = "menu_help.png";
  static constexpr const char* kFont = "dragu.fnt";
  static constexpr const char* kTimerStopSound = "timer-stop.caf";
  static constexpr const char* kTimerOutSound = "timerout.caf";
  static constexpr const char* kTapSound = "tap.caf";
  static constexpr const char* kLevelMusic = "music.m4a";
  static constexpr const char* kTimeUpKey = "time up";
  static constexpr const char* kHelpSheetFormat = "game_tip_%.2i.plist";
  static constexpr const char* kHelpFrameFormat = "game_tip_%.2i.png";
  static constexpr const char* kHelpBackgroundSheet = "game_tips_background.plist";
  static constexpr const char* kHelpBackgroundFrame = "game_tips_background.png";
  static constexpr const char* kHelpTextKeyFormat = "TooltipLevel%i";
  static constexpr const char* kInitialClockText = "20:00";

  // ---- Numbers ----------------------------------------------------------------------------
  static constexpr double kDefaultTime = 20000;  // ms
  static constexpr int kCountdownStart = 4;      // whole seconds shown at the first beep
  static constexpr float kPulseUpSeconds = 0.1f;
  static constexpr float kPulseDownSeconds = 0.2f;
  static constexpr float kPulseScale = 1.1f;
  static constexpr float kTimeUpWaitSeconds = 1.0f;  // after the pulse, before the hand-over
  static constexpr float kHandOverFadeSeconds = 0.5f;
  static constexpr uint8_t kTimeUpShadeOpacity = 128;
  static constexpr float kTimeUpTextScale = 2.0f;
  static constexpr float kTimeUpTextSeconds = 0.2f;  // each way
  static constexpr float kHelpLineScale = 0.7f;
  static constexpr float kHelpLineStepPhone = 18;  // points
  static constexpr float kHelpLineStepTablet = 37;
  static constexpr float kHelpTopMargin = 0.05f;  // of the help picture's height

  // ---- Stacking orders --------------------------------------------------------------------
  static constexpr int kBackgroundZOrder = 0;
  static constexpr int kBannerZOrder = 50;
  static constexpr int kHudZOrder = 100;
  static constexpr int kTimeUpZOrder = 100;
  static constexpr int kPauseMenuZOrder = 200;
  static constexpr int kHelpZOrder = 1000;

  // "Level%.2i" of the number ("Level07").
  static std::string levelName(int levelNumber);
  // The number of a level's name, its inverse ("Level07": 7); 0 for a name that is no level's.
  static int levelNumber(std::string_view name);
  // Loads the pictures of the banners that the badges of `levelName` still locked would show,
  // so that the entry (which makes the banners) finds them decoded and, behind the loading
  // overlay, uploaded. The registry calls it on the thread that builds the level.
  static void preloadBadgePictures(const std::string& levelName);
  // Loads the help's sheets when the level has never been played, so that its entry (which
  // shows the help then) finds them decoded and uploaded as well. Called beside
  // preloadBadgePictures.
  static void preloadHelpPictures(const std::string& levelName);
  // The level's own name, from its tag ("" before the tag is set).
  std::string levelName() const;

  // The results screen of a play: made by the application (ScoreScreen::initWithLevelTag
  // with the level's tag and its LevelResultDictionary). Without one the hand-over only logs.
  using ScoreScreenFactory = std::function<engine::Ptr<engine::Node>(int levelTag, const engine::plist::Dictionary&)>;
  static void setScoreScreenFactory(ScoreScreenFactory factory);
  static bool hasScoreScreenFactory();

  ~LevelLayer() override;

  // ---- Construction -----------------------------------------------------------------------
  bool init() override;
  // init, then a sprite of `file` as the background, centred at half of size(), z 0 (a
  // missing picture gives an empty sprite).
  bool initWithBackground(const std::string& file);
  std::string className() const override { return "LevelLayer"; }

  // ---- Clock and score --------------------------------------------------------------------
  // Sets the time and shows it at once ("%05.2f" seconds).
  void setTimerTime(double milliseconds);
  double timer() const { return timer_; }
  // Plain setter: the label follows in the next running frame.
  void setTimer(double milliseconds) { timer_ = milliseconds; }
  int score() const { return score_; }
  void setScore(int score) { score_ = score; }
  bool startFlag() const { return startFlag_; }
  void setStartFlag(bool started) { startFlag_ = started; }
  // The clock text for a time in ms: "20.00", "05.50", "00.00", "100.00".
  static std::string clockText(double milliseconds);

  // True once the time-up sequence has run (from inside the frame that ran it on).
  bool timedOut() const { return timedOut_; }
  // True once the hand-over has started.
  bool handedOver() const { return handedOver_; }

  // ---- Hooks --------------------------------------------------------------------------------
  void onEnter() override;
  void onExit() override;
  void paused(engine::Node* overlay) override;
  void resumed(engine::Node* overlay) override;
  // Opens the pause menu while time is left, no help is open and the play was not handed over.
  virtual void onMenu();
  virtual void onStart();
  void update(float dt) override;
  virtual void stop();
  virtual void showScoreScreen();

  // The hand-over's gate: true the first time only; stops the clock. Overrides of
  // showScoreScreen that hand over elsewhere call it first.
  bool claimHandOver();

  // The clock label back to white (the end of a flash).
  void endSignalAnimation();

  // ---- Help -----------------------------------------------------------------------------------
  void onHelpSelector();
  // Opens the help of this level's tag; without its picture nothing happens (no pause).
  void onHelp();
  void selectorCloseTooltip();
  TooltipLayer* toolTip() const { return toolTip_.get(); }

  // ---- Sounds ---------------------------------------------------------------------------------
  void preloadEffect(const std::string& file);
  void unloadEffects();
  const std::vector<std::string>& effectsList() const { return effectsList_; }

  // ---- Badges -----------------------------------------------------------------------------------
  double achievementTimer() const { return achievementTimer_; }
  void setAchievementTimer(double milliseconds) { achievementTimer_ = milliseconds; }
  bool achievementTimerEnable() const { return achievementTimerEnable_; }
  void setAchievementTimerEnable(bool enable) { achievementTimerEnable_ = enable; }
  bool achievementFlag() const { return achievementFlag_; }
  void setAchievementFlag(bool flag) { achievementFlag_ = flag; }
  // The records while the badges are still locked, else null.
  Notification* notAvailableHSBadgeProperties() const { return notAvailableHSBadgeProperties_.get(); }
  Notification* notAvailableTrickBadgeProperties() const { return notAvailableTrickBadgeProperties_.get(); }
  const std::vector<engine::Ptr<Notification>>& notAvailableAccumBadgesProperties() const {
    return notAvailableAccumBadgesProperties_;
  }
  // Unlocks the trick badge when its record exists.
  void showTrickBadge();
  const std::vector<std::string>& unlockedBadgedID() const { return unlockedBadgedID_; }

  // ---- Accumulated score ------------------------------------------------------------------------
  // The accumulated score of the earlier plays, read at entry.
  int scoreCounter() const { return scoreCounter_; }
  // Adds the points of this play not stored yet to the level's stored accumulated score
  // (a read-modify-write of the stored count, so two plays of one level never overwrite
  // each other's points). Runs at exit; the pause menu's restart runs it before the new
  // level can enter.
  void storeAccumulatedScore();

  // ---- Heads-up display and the rest ---------------------------------------------------------------
  engine::Size size() const { return size_; }
  engine::Sprite* background() const { return background_.get(); }
  engine::Sprite* timerBox() const { return timerBox_.get(); }
  engine::Node* timerLabelBase() const { return timerLabelBase_.get(); }
  engine::LabelBMFont* timerLabel() const { return timerLabel_.get(); }
  TouchDownMenu* currentMenu() const { return currentMenu_.get(); }
  PauseMenu* pauseMenu() const { return pauseMenu_.get(); }
  int downTime() const { return downTime_; }
  float additionalTimer() const { return additionalTimer_; }
  int prevScore() const { return prevScore_; }

 protected:
  // Shared construction; init and initWithBackground run it.
  void baseInit();

 private:
  void buildHud();
  void stepClock(float stepMs);
  void stepBadges(float stepMs);
  void flash(engine::Color3B color);
  void timeUp();
  void showTimeUpOverlay();
  void buildBadgeRecords();
  void unlock(engine::Ptr<Notification> record);
  void reportBadgeProgress() const;
  void playLevelMusic() const;
  void observeResignActive();
  void stopObservingResignActive();

  // Clock and score.
  double timer_ = kDefaultTime;
  int score_ = 0;
  bool startFlag_ = false;
  int scoreCounter_ = 0;
  int storedScore_ = 0;  // points of this play already added to the stored count
  int prevScore_ = 0;
  int downTime_ = 0;
  float additionalTimer_ = 0;
  engine::SoundId timeroutSoundDescriptor_ = 0;
  bool timedOut_ = false;
  bool handedOver_ = false;
  bool entered_ = false;

  // Display.
  engine::Size size_;
  engine::Ptr<engine::Sprite> background_;
  engine::Ptr<engine::Sprite> timerBox_;
  engine::Ptr<engine::Node> timerLabelBase_;
  engine::Ptr<engine::LabelBMFont> timerLabel_;
  engine::Ptr<TouchDownMenu> currentMenu_;
  engine::Ptr<PauseMenu> pauseMenu_;
  engine::Ptr<TooltipLayer> toolTip_;
  std::vector<std::string> effectsList_;

  // Badges.
  double achievementTimer_ = 0;
  bool achievementTimerEnable_ = false;
  bool achievementFlag_ = true;
  engine::Ptr<Notification> notAvailableHSBadgeProperties_;
  engine::Ptr<Notification> notAvailableTrickBadgeProperties_;
  std::vector<engine::Ptr<Notification>> notAvailableAccumBadgesProperties_;
  std::vector<std::string> unlockedBadgedID_;

  bool observing_ = false;
};

}  // namespace bsk
