#pragma once
// The result screen of the two-player mini-games: the winner's picture and a title (or both
// players for a draw) on the mini-game's background, with a button back to the level select
// and one that plays the same mini-game again. It stores, reports and scores nothing.
//
// Layout: fractions of the window size (w, h) taken at init, the same on every device.
// The pictures are new sprites of the given sprites' displayed frames: the callers'
// sprites' position, scale, rotation and colour are not used, and none of them is kept.
//
// Ways out: the level select goes through the wait overlay (every touch handler removed,
// 0.2 s, caches emptied, a 0.5 s fade); the replay builds the mini-game "Level%.2i" of the
// level number at once and fades 0.5 s. Main thread.

#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "game/ui/InterfaceLayer.h"

namespace bsk {

class ScoreScreenSumo : public InterfaceLayer {
 public:
  static constexpr const char* kFont = "dragu.fnt";
  static constexpr const char* kDrawSound = "claps1.caf";
  static constexpr const char* kWinSound = "claps5.caf";
  static constexpr const char* kButtonSheet = "universal_button_big.plist";
  // The button icons are the results screen's.
  static constexpr const char* kIconSheet = "score_screen.plist";
  static constexpr const char* kLevelsIcon = "levels.png";
  static constexpr const char* kReplayIcon = "replay.png";
  static constexpr float kWaitDelay = 0.2f;     // seconds from the tap to building level select
  static constexpr float kFadeDuration = 0.5f;  // seconds
  static constexpr int kWaitZOrder = 100;
  static constexpr float kDrawScale = 0.8f;

  // Scene makers the two ways out use (tests and development screens replace them; an
  // empty one restores the default). `levelSelect(item)`: the level-select screen's scene
  // at item `item` (default SelectLevelScreen::scene). `level(number)`: a new scene holding
  // the mini-game of that number, or null when the game has no such mini-game, and the
  // screen then stays (default LevelRegistry::sceneWithLevel).
  using LevelSelectFactory = std::function<engine::Ptr<engine::Scene>(int item)>;
  using LevelFactory = std::function<engine::Ptr<engine::Scene>(int levelNumber)>;
  static void setLevelSelectFactory(LevelSelectFactory factory);
  static void setLevelFactory(LevelFactory factory);

  // Development screens, seen without a duel: the sumo duel's result with its frogs from
  // "sumo.plist" and its background, a red win or a draw. The application opens them for
  // `--dev two-player-result` and `--dev two-player-draw`.
  static constexpr const char* kDeveloperScreen = "two-player-result";
  static constexpr const char* kDeveloperDrawScreen = "two-player-draw";
  static constexpr int kSumoLevel = 10;
  static constexpr const char* kSumoSheet = "sumo.plist";
  static constexpr const char* kSumoBackground = "sumo_win_background.png";
  static engine::Ptr<engine::Scene> developerScene(bool draw);

  // The screen, or null when the base init fails. `drawSprite` null: `winSprite` won.
  static engine::Ptr<ScoreScreenSumo> initWithTag(int levelNumber, const engine::Sprite* winSprite,
                                                  const engine::Sprite* drawSprite, const std::string& title,
                                                  const std::string& bgFileName);
  // The caller's order in one call: the screen alone in a new scene, faded in 0.5 s.
  static void showWithTag(int levelNumber, const engine::Sprite* winSprite, const engine::Sprite* drawSprite,
                          const std::string& title, const std::string& bgFileName);

  ScoreScreenSumo() = default;
  std::string className() const override { return "ScoreScreenSumo"; }
  // The second construction phase of initWithTag.
  bool initWithLevel(int levelNumber, const engine::Sprite* winSprite, const engine::Sprite* drawSprite,
                     const std::string& title, const std::string& bgFileName);

  void selectLevelScreen();
  void loadLevelSelect();
  void playAgain();

  int levelTag() const { return levelTag_; }
  const engine::Ptr<engine::Sprite>& winPicture() const { return winPicture_; }
  const engine::Ptr<engine::Sprite>& drawPicture() const { return drawPicture_; }
  const engine::Ptr<MultiLayerButton>& levelSelectButton() const { return levelSelectButton_; }
  const engine::Ptr<MultiLayerButton>& replayButton() const { return replayButton_; }

 private:
  void replaceBackground(const std::string& bgFileName);
  void addTitle(const std::string& title);
  void addPictures(const engine::Sprite* winSprite, const engine::Sprite* drawSprite);
  engine::Ptr<MultiLayerButton> makeButton(void (ScoreScreenSumo::*action)(), const char* icon,
                                           engine::Vec2 position);

  int levelTag_ = 0;
  engine::Ptr<engine::Sprite> winPicture_;
  engine::Ptr<engine::Sprite> drawPicture_;
  engine::Ptr<MultiLayerButton> levelSelectButton_;
  engine::Ptr<MultiLayerButton> replayButton_;
  bool leaving_ = false;
};

}  // namespace bsk
