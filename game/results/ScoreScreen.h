#pragma once
// The results screen of a single-player mini-game.
//
// Made on the main thread by the mini-game at its end, with the level number and the
// play's result ("score": integer points, "unlockedBadgesID": array of badge id strings).
// Everything the play changes is decided and written by initWithLevelTag, before the first
// frame: the stars (one per score threshold reached, each compared on its own), the
// best score and its leaderboard report, the rank experience (weighted by the rank held
// before the play), the stored best score and stars, and the level-select unlock queue.
// Leaving the screen at once therefore loses nothing.
//
// Then, frame by frame: the score counts up over about 50 frames, the stars appear 0.43 s
// apart, the last star claps and reveals the badges earned in the play (one a second), moves
// the rank bar and either walks the "new stage unlocked" frog across or, when the rank went
// up, opens the new-rank pop-up (whose closing starts the frog). Badge slots show a tooltip
// while touched. Two ways out: the level select (through the wait screen, with the picture
// caches emptied) or a replay of the same mini-game.
//
// Only one way out is ever taken: a second tap on either button while the first scene
// change is under way does nothing.
//
// Hooks the application sets at launch:
//   installAsResultsScreen      makes this the screen every mini-game hands its play to
//                               (LevelLayer::setScoreScreenFactory).
//   setSelectLevelSceneFactory  the level-select scene at a given item; without it the
//                               level-select button only reports the finish and waits.
//   setLevelFactory             a new mini-game layer by class name ("Level07"), made on
//                               the main thread; without it LevelRegistry makes it.
//
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/audio/SoundId.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/plist/Value.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "game/level/LevelResultDictionary.h"
#include "game/results/NewRankSprite.h"
#include "game/services/SocialCreditsActions.h"
#include "game/services/SocialCreditsActionsDelegate.h"
#include "game/storage/GameDataRecords.h"
#include "game/text/LocalizedLabel.h"
#include "game/ui/InterfaceLayer.h"
#include "game/ui/MultiLayerButton.h"
#include "game/ui/PopUpLayerDelegate.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/WaitingPopUpLayer.h"

namespace bsk {

class ScoreScreen : public InterfaceLayer, public PopUpLayerDelegate, public SocialCreditsActionsDelegate {
 public:
  // ---- Timing (seconds) -------------------------------------------------------------------------
  // Frames the count-up takes whatever the score.
  static constexpr int kCountUpFrames = 50;
  static constexpr float kStarInterval = 0.43f;
  static constexpr float kBadgeRevealInterval = 1.0f;
  static constexpr float kBadgeFlashDuration = 1.0f;
  static constexpr float kNewRankDelay = 0.3f;
  static constexpr float kLeaveDelay = 0.2f;
  static constexpr float kSceneFadeDuration = 0.5f;
  static constexpr float kWalkDuration = 10.0f;
  static constexpr float kTwitterDelay = 0.1f;
  static constexpr float kToolTipShowTime = 10.0f;
  static constexpr float kToolTipFadeTime = 0.3f;

  // ---- Sounds ---------------------------------------------------------------------------------------
  static constexpr const char* kStarGainSound = "star-gain.caf";
  static constexpr const char* kCounterSound = "counter.caf";
  static constexpr const char* kCounterLastSound = "counter-last.caf";
  static constexpr const char* kNewRankSound = "newrank.caf";
  static constexpr const char* kClapsSound = "claps%i.caf";
  static constexpr const char* kNewBadgeSound = "newachiev.caf";
  static constexpr const char* kTapSound = "tap.caf";
  static constexpr const char* kTapReleaseSound = "tap2.caf";
  // The music volume while the new-rank pop-up opens, and after.
  static constexpr float kNewRankMusicVolume = 0.4f;
  static constexpr float kFullMusicVolume = 1.0f;

  // ---- Z orders -------------------------------------------------------------------------------
  static constexpr int kWalkingFrogZOrder = 100;
  static constexpr int kToolTipZOrder = 100;
  static constexpr int kWaitScreenZOrder = 100;
  static constexpr int kPopUpZOrder = 1000;
  static constexpr int kSelectLevelButtonTag = 101;

  using SceneFactory = std::function<engine::Ptr<engine::Scene>(int selectedItem)>;
  using LevelFactory = std::function<engine::Ptr<engine::Node>(const std::string& className)>;
  static void setSelectLevelSceneFactory(SceneFactory factory);
  static void setLevelFactory(LevelFactory factory);
  // Sets LevelLayer's results-screen factory to scoreScreenWithLevelTag.
  static void installAsResultsScreen();

  // `result` is a LevelResultDictionary: "score" and "unlockedBadgesID".
  static engine::Ptr<ScoreScreen> scoreScreenWithLevelTag(int levelTag, const engine::plist::Dictionary& result);

  ScoreScreen() = default;
  ~ScoreScreen() override;
  std::string className() const override { return "ScoreScreen"; }

  // Level 0 and no result. Nothing in the game calls it.
  bool init() override;
  // Stores the play's results and builds the screen; false when the base init fails.
  virtual bool initWithLevelTag(int levelTag, const engine::plist::Dictionary& result);

  int levelTag() const { return levelTag_; }
  void setLevelTag(int tag) { levelTag_ = tag; }

  // ---- Count-up, stars, badges, frog ---------------------------------------------------------
  // Once a frame from the first frame on; `dt` is not used (the count-up is by frames).
  void update(float dt) override;
  void showStar(engine::Node* star);
  void showShine(engine::Node* shine);
  void unlockedBadgesNow();
  void showBadge(int slotIndex);
  void showWalkingFrog();

  // ---- Ways out ----------------------------------------------------------------------------------
  void selectLevelScreen();
  void loadLevelSelect();
  void playAgain();
  // True once a way out was taken.
  bool isLeaving() const { return leaving_; }

  // ---- New-rank pop-up and sharing ----------------------------------------------------------------
  void selectorNewRank();
  void finishRankAnimation();
  void selectorCloseNewRank();
  void selectorShareNewRank();
  void runTwitter();
  void popUpLayerDidEnter(PopUpLayer* popUp) override;
  void popUpLayerClosed(PopUpLayer* popUp) override;
  void twitterDone() override;
  void twitterCancel() override;

  // ---- Touches and the badge tooltip ---------------------------------------------------------------
  void registerWithTouchDispatcher() override;
  bool touchBegan(engine::Touch& touch) override;
  void touchEnded(engine::Touch& touch) override;
  void hideToolTip();

  // ---- State (read by tests and subclasses) --------------------------------------------------------
  int newScore() const { return newScore_; }
  int rankNumber() const { return rankNumber_; }
  int scoreAnimateCounterInt() const { return scoreAnimateCounterInt_; }
  float scoreAnimateCounter() const { return scoreAnimateCounter_; }
  engine::SoundId counterPlayDescriptor() const { return counterPlayDescriptor_; }
  int prevUnlockedLevelsCount() const { return prevUnlockedLevelsCount_; }
  const engine::Ptr<MultiLayerButton>& selectLevelSreenButton() const { return selectLevelSreenButton_; }
  const engine::Ptr<MultiLayerButton>& playAgainButton() const { return playAgainButton_; }
  const engine::Ptr<NewRankSprite>& newRankSprite() const { return newRankSprite_; }
  const engine::Ptr<ProgressBar>& progressBar() const { return progressBar_; }
  const engine::Ptr<LocalizedLabel>& labelRank() const { return labelRank_; }
  const engine::Ptr<engine::LabelBMFont>& labelScoreMark() const { return labelScoreMark_; }
  const std::vector<engine::Ptr<engine::SpriteFrame>>& starFrames() const { return starFrames_; }
  const std::vector<engine::Ptr<engine::SpriteFrame>>& starShineFrames() const { return starShineFrames_; }
  const std::vector<engine::Ptr<engine::Sprite>>& gettingStars() const { return gettingStars_; }
  const std::vector<engine::Ptr<engine::Sprite>>& starShines() const { return starShines_; }
  const engine::plist::Array& badgeProperties() const { return badgeProperties_; }
  const std::vector<int>& unlockedNowBadgeIndexes() const { return unlockedNowBadgeIndexes_; }
  const std::vector<engine::Ptr<engine::Sprite>>& badgeSprites() const { return badgeSprites_; }
  engine::Sprite* selectedBadgeSprite() const { return selectedBadgeSprite_; }
  const engine::Ptr<engine::Sprite>& toolTipBadgeSprite() const { return toolTipBadgeSprite_; }
  const engine::Ptr<engine::Node>& newLevelUnlockedNode() const { return newLevelUnlockedNode_; }
  const engine::Ptr<engine::Sprite>& newLevelUnlockedSprite() const { return newLevelUnlockedSprite_; }
  // The waiting pop-up of a microblog post; null when none is up.
  WaitingPopUpLayer* waitingLayer() const { return waitingLayer_.lock().get(); }
  // The dimming layer of the new-rank pop-up while it is open; null otherwise.
  engine::LayerColor* newRankLayer() const { return newRankLayer_.lock().get(); }
  // "Level%.2i" of the level tag.
  std::string levelName() const;

 protected:
  // The run's one sharing object, null when the application has none.
  engine::Ptr<SocialCreditsActions> socialCredits() const;

 private:
  void preloadEffects();
  void loadSheets();
  void buildWalkingFrog();
  void buildNewRankBox();
  void collectStarFrames();
  void buildBackgroundAndBands();
  void buildButtons();
  void buildScoreCaptions();
  void buildStars();
  void buildBestScore();
  void buildBadgeSlots(const std::vector<std::string>& unlockedIds);
  void buildToolTipAndRank();
  void storeBestScoreAndStars();
  void addRankExperience();
  void updateStarCounter();
  void queueUnlocks();
  void startStars();
  void fillToolTip(const BadgeProperties& entry);
  void setScreenButtonsEnabled(bool enabled);
  std::string rankCaption(int rankIndex) const;
  // Drops the tooltip's earlier labels.
  void clearToolTipLabels();

  int levelTag_ = 0;
  int newScore_ = 0;
  int rankNumber_ = 0;
  int scoreAnimateCounterInt_ = 0;
  float scoreAnimateCounter_ = 0;
  engine::SoundId counterPlayDescriptor_ = 0;
  engine::Ptr<MultiLayerButton> selectLevelSreenButton_;
  engine::Ptr<MultiLayerButton> playAgainButton_;
  engine::Ptr<NewRankSprite> newRankSprite_;
  engine::Ptr<ProgressBar> progressBar_;
  engine::Ptr<LocalizedLabel> labelRank_;
  engine::Ptr<engine::LabelBMFont> labelScoreMark_;
  std::vector<engine::Ptr<engine::SpriteFrame>> starFrames_;
  std::vector<engine::Ptr<engine::SpriteFrame>> starShineFrames_;
  std::vector<engine::Ptr<engine::Sprite>> gettingStars_;
  std::vector<engine::Ptr<engine::Sprite>> starShines_;
  engine::plist::Array badgeProperties_;
  std::vector<int> unlockedNowBadgeIndexes_;
  std::vector<engine::Ptr<engine::Sprite>> badgeSprites_;
  engine::Sprite* selectedBadgeSprite_ = nullptr;
  engine::Ptr<engine::Sprite> toolTipBadgeSprite_;
  engine::Ptr<engine::Node> newLevelUnlockedNode_;
  engine::Ptr<engine::Sprite> newLevelUnlockedSprite_;
  int prevUnlockedLevelsCount_ = 0;
  engine::Weak<WaitingPopUpLayer> waitingLayer_;
  engine::Weak<engine::LayerColor> newRankLayer_;
  bool leaving_ = false;
  bool newRankOpened_ = false;
  bool musicLowered_ = false;
  bool frogWalking_ = false;
};

}  // namespace bsk
