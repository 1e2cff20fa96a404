#pragma once
// Mini-game 10, two-player sumo: a red frog on the left and a blue frog on the right of one
// device. After a count-down ("3", "2", "1", go) each player taps his own frog: it steps
// towards the other and, when the two touch, shoves the other back by the same step. A frog
// shoved past the line near its own edge falls; when the 10-second clock runs out first, the
// frog standing nearer the centre wins, or the play is a draw. The result goes to the
// two-player result screen; no points, no bonus time, no trick badge.
//
// Units: points of the layer (origin bottom-left), seconds. The red frog is anchored at its
// bottom-left corner and the blue one at its bottom-right, so their x positions are their
// outer edges: the result rule compares those. Every touch that begins in one event counts
// together (two fingers at once), so both frogs may be tapped in the same event.
//
// Threads: init may run on the level-building worker; the rest runs on the main thread.

#include <string>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "game/level/LevelLayer.h"
#include "game/level/SumoFrogSprite.h"
#include "game/text/LocalizedLabel.h"

namespace bsk {

class Level10 : public LevelLayer {
 public:
  static constexpr int kLevelNumber = 10;
  static constexpr const char* kBackground = "sumo-bg.png";
  static constexpr const char* kSumoSheet = "sumo.plist";
  static constexpr const char* kEyesSheet = "sumo-eyes.plist";
  static constexpr const char* kRedFrame = "sumo-red.png";
  static constexpr const char* kBlueFrame = "sumo-blue.png";
  static constexpr const char* kEyeFrames = "red-eyes%.4i.png";
  static constexpr const char* kSumoSounds = "sumo_%i.caf";
  static constexpr int kSumoSoundCount = 4;
  static constexpr const char* kGoKey = "countdown go";
  static constexpr const char* kRedWonKey = "red won";
  static constexpr const char* kBlueWonKey = "blue won";
  static constexpr const char* kDrawKey = "draw";
  static constexpr const char* kResultBackground = "sumo_win_background.png";

  static constexpr double kPlayTime = 10000;  // ms
  static constexpr int kCountDownStart = 4;   // lowered once on entry: "3" shows first
  static constexpr float kCountDownInterval = 1.0f;
  static constexpr float kCountDownFadeSeconds = 0.6f;
  static constexpr uint8_t kLockedOpacity = 128;
  static constexpr float kEyeFrameDelay = 0.04f;
  static constexpr float kRedEyeLoopSeconds = 15.0f;  // the red frog's blink is stretched
  static constexpr float kStepSize[2] = {10, 20};     // points: phone, tablet
  static constexpr float kStepSeconds = 0.1f;
  static constexpr float kSquashX = 1.1f, kSquashY = 0.95f;
  static constexpr float kGroundPhone = 0.02f, kGroundTablet = 0.09f;  // of the height
  static constexpr float kLossLine = 0.1f;           // of the width, from each edge
  static constexpr float kLossSlack = 0.05f;         // of the frog's width
  static constexpr float kFallAngle = 20;            // degrees, outwards
  static constexpr float kFallTurnSeconds = 0.2f;
  static constexpr float kFallDropSeconds = 0.4f;
  static constexpr float kFallWaitSeconds = 0.5f;
  static constexpr float kResultFadeSeconds = 0.5f;

  enum class Outcome { RedWon, BlueWon, Draw };

  ~Level10() override;

  bool init() override;
  std::string className() const override { return "Level10"; }
  void onEnter() override;
  void registerWithTouchDispatcher() override;
  void touchesBegan(const engine::TouchSet& touches) override;

  void selectorCountDown(float dt = 0);
  void stopGoAnim();
  void showScoreScreen() override;

  // ---- Rules apart from the nodes (tests) -----------------------------------------------------
  // Points per step on the device.
  static float stepSize(bool tablet) { return kStepSize[tablet ? 1 : 0]; }
  // The red frog (centre x, width) is over its line near the left edge of a window `width` wide.
  static bool redOverLine(float centerX, float frogWidth, float width);
  static bool blueOverLine(float centerX, float frogWidth, float width);
  // Who won, from the red frog's x (its left edge) and the blue frog's x (its right edge):
  // the one nearer the middle; the exact tie is a draw. Single precision, as the frogs keep it.
  static Outcome outcome(float width, float redX, float blueX);

  // ---- Members -----------------------------------------------------------------------------------
  SumoFrogSprite* redSumo() const { return redSumo_.get(); }
  SumoFrogSprite* blueSumo() const { return blueSumo_.get(); }
  engine::Sprite* redSumoEye() const { return redSumoEye_.get(); }
  engine::Sprite* blueSumoEye() const { return blueSumoEye_.get(); }
  const engine::Ptr<engine::Animation>& eyesFrames() const { return eyesFrames_; }
  bool levelComplited() const { return levelComplited_; }
  engine::LayerColor* lockedLayer() const { return lockedLayer_.get(); }
  LocalizedLabel* countDownLabel() const { return countDownLabel_.get(); }
  int countDown() const { return countDown_; }

 private:
  bool isTablet() const;
  void placeFrogs();
  void addEyes();
  // True when a touch at `point` (scene space) lies on the frog's own rectangle.
  static bool touches(const SumoFrogSprite& frog, engine::Vec2 point);
  // One frog's push: a step of `step` (signed) with its squash, shoving `other` by `shove`
  // when they touch.
  void push(SumoFrogSprite& frog, float step);
  void shove(SumoFrogSprite& frog, float by);
  void playPushSound();
  void fall(SumoFrogSprite& frog, float angle);

  engine::Ptr<SumoFrogSprite> redSumo_;
  engine::Ptr<SumoFrogSprite> blueSumo_;
  engine::Ptr<engine::Sprite> redSumoEye_;
  engine::Ptr<engine::Sprite> blueSumoEye_;
  engine::Ptr<engine::Animation> eyesFrames_;
  bool levelComplited_ = false;
  engine::Ptr<engine::LayerColor> lockedLayer_;
  engine::Ptr<LocalizedLabel> countDownLabel_;
  int countDown_ = kCountDownStart;
};

}  // namespace bsk
