#pragma once
// Mini-game 18, balloon duel: two players on one device. A red frog hangs under a red balloon
// on the left and a blue one on the right, each balloon tied to a hand pump at the bottom
// corner of its side. After a count-down each player grabs the pump of his half (a finger
// anywhere in the half) and pumps it up and down; each full stroke inflates his balloon by
// 0.02 of its scale, from 0.4. The first balloon found full lifts its frog off the top of the
// screen and, 5.5 s later, the two-player result screen names that frog's colour. No clock
// (hidden and never started), no score, no time bonus, no trick badge.
//
// Units: points of `contentNode` (the scene but the background, clouds and overlay; 480
// points wide in the middle of a 568-point phone, else the window's width), seconds. A
// handle knows its finger by the finger's last location: a moved or ended touch whose
// previous location is that point belongs to it, so two fingers pump at once.
//
// Threads: init may run on the level-building worker; the rest runs on the main thread.

#include <string>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "game/level/LevelLayer.h"
#include "game/minigames/PompSprite.h"
#include "game/minigames/SumoFrogNode.h"
#include "game/text/LocalizedLabel.h"

namespace bsk {

// Posted when the screen is about to turn; both handles are let go (their fingers' ends may
// never arrive).
inline constexpr const char* kStatusBarOrientationWillChangeNotification =
    "ApplicationWillChangeStatusBarOrientationNotification";

class Level18 : public LevelLayer {
 public:
  static constexpr int kLevelNumber = 18;
  static constexpr const char* kSheet = "level_18.plist";
  static constexpr const char* kEyesSheet = "sumo-eyes.plist";
  static constexpr const char* kResultSheet = "sumo.plist";
  static constexpr const char* kBackground = "level_18_background.png";
  static constexpr const char* kCloudFrames = "cloud_%.2i.png";
  static constexpr int kCloudFrameCount = 5;
  static constexpr int kCloudCount = 8;
  static constexpr const char* kBoomFrame = "boom.png";
  static constexpr const char* kPumpBottomFrame = "pump_bottom.png";
  static constexpr const char* kPumpTopFrame = "pump_top.png";
  static constexpr const char* kShadowFrame = "sumo_frog_shadow.png";
  static constexpr const char* kRopeTopFrame = "bubble_rope_top.png";
  static constexpr const char* kRopeMidFrame = "bubble_rope_mid.png";
  static constexpr const char* kRopeBottomFrame = "bubble_rope_bottom.png";
  static constexpr const char* kEyeFrames = "red-eyes%.4i.png";
  static constexpr const char* kPumpOutSound = "level13-pump-out.caf";
  static constexpr const char* kPumpInSound = "level13-pump-in.caf";
  static constexpr const char* kGoKey = "countdown go";
  static constexpr const char* kRedWonKey = "red won";
  static constexpr const char* kBlueWonKey = "blue won";

  static constexpr int kCountDownStart = 4;
  static constexpr float kCountDownInterval = 1.0f;
  static constexpr float kCountDownFadeSeconds = 0.6f;
  static constexpr uint8_t kLockedOpacity = 128;
  static constexpr int kLockedZOrder = 10;
  static constexpr int kContentZOrder = 2;
  static constexpr int kCloudZOrder = 1;
  static constexpr float kEyeFrameDelay = 0.04f;
  static constexpr float kEyeScale = 0.67f;
  static constexpr float kStartBalloonScale = 0.4f;
  static constexpr double kStrokeGrowth = 0.02;
  static constexpr float kGrowSeconds = 0.1f;
  static constexpr float kPumpTravel = 0.6f;  // of the pump body's height
  static constexpr float kRockAngle = 7;      // degrees each way
  static constexpr float kRockSeconds = 1.2f;
  static constexpr float kFlySeconds = 5.0f;
  static constexpr float kFlyHeight = 1.9f;  // of the content height
  static constexpr float kFlyWaitSeconds = 0.5f;
  static constexpr float kBoomDelay = 0.1f, kBoomFadeSeconds = 0.3f;
  static constexpr float kResultFadeSeconds = 0.5f;
  static constexpr float kTallPhoneContentWidth = 480;

  // One side of the duel.
  enum class Side { Red, Blue };

  ~Level18() override;

  bool init() override;
  std::string className() const override { return "Level18"; }
  void onEnter() override;
  void onExit() override;
  void resumed(engine::Node* overlay) override;
  void registerWithTouchDispatcher() override;
  void touchesBegan(const engine::TouchSet& touches) override;
  void touchesMoved(const engine::TouchSet& touches) override;
  void touchesEnded(const engine::TouchSet& touches) override;
  void touchesCancelled(const engine::TouchSet& touches) override;

  void selectorCountDown(float dt = 0);
  void stopGoAnim();
  engine::Ptr<engine::Sprite> generateCloud();
  void launchCloud(engine::Sprite* cloud);
  void nextCloud(engine::Node* cloud);
  void rotate();
  void finishLevel(engine::Node* node);
  void removeNode(engine::Node* node);
  // The clock never runs out here: the duel ends only through finishLevel.
  void showScoreScreen() override {}

  // ---- Rules apart from the nodes (tests) -----------------------------------------------------
  // One move of a held handle. `y` is the handle's y, `onTop` the side's stroke flag, `dy`
  // the finger's move; `top` and `bottom` the travel. Answers the handle's new y, updates the
  // flag and tells what happened.
  enum class Stroke { None, Out, In, OutAndIn };
  struct PumpMove {
    float y;
    bool onTop;
    Stroke stroke;
  };
  static PumpMove pumpMove(float y, bool onTop, float dy, float top, float bottom);
  // The balloon's scale after one more stroke, single precision.
  static float grownScale(float scale) { return static_cast<float>(static_cast<double>(scale) + kStrokeGrowth); }

  // ---- Members ------------------------------------------------------------------------------------
  const std::vector<engine::Ptr<engine::SpriteFrame>>& cloudFrames() const { return cloudFrames_; }
  engine::Sprite* leftPumpBase() const { return leftPumpBase_.get(); }
  engine::Sprite* rightPumpBase() const { return rightPumpBase_.get(); }
  engine::Sprite* leftShadow() const { return leftShadow_.get(); }
  engine::Sprite* rightShadow() const { return rightShadow_.get(); }
  PompSprite* leftPump() const { return leftPump_.get(); }
  PompSprite* rightPump() const { return rightPump_.get(); }
  SumoFrogNode* redSumo() const { return redSumo_.get(); }
  SumoFrogNode* blueSumo() const { return blueSumo_.get(); }
  bool leftPumpOnTop() const { return leftPumpOnTop_; }
  bool rightPumpOnTop() const { return rightPumpOnTop_; }
  bool leftFinish() const { return leftFinish_; }
  bool rightFinish() const { return rightFinish_; }
  bool win() const { return win_; }
  engine::LayerColor* lockedLayer() const { return lockedLayer_.get(); }
  LocalizedLabel* countDownLabel() const { return countDownLabel_.get(); }
  int countDown() const { return countDown_; }
  const engine::Ptr<engine::SpriteFrame>& bloomFrame() const { return bloomFrame_; }
  engine::Node* contentNode() const { return contentNode_.get(); }

 private:
  bool isTablet() const;
  engine::Size contentSizeForDevice() const;
  engine::Ptr<SumoFrogNode> makeFrogNode(Side side, engine::Ptr<engine::Animation> eyes);
  void placePumps();
  void pump(PompSprite& handle, engine::Sprite& base, bool& onTop, SumoFrogNode& frog, engine::Vec2 previous,
            engine::Vec2 current);
  void checkFull(Side side);
  static void letGo(PompSprite& handle, engine::Vec2 previous, engine::Vec2 current);

  std::vector<engine::Ptr<engine::SpriteFrame>> cloudFrames_;
  engine::Ptr<engine::Sprite> leftPumpBase_;
  engine::Ptr<engine::Sprite> rightPumpBase_;
  engine::Ptr<engine::Sprite> leftShadow_;
  engine::Ptr<engine::Sprite> rightShadow_;
  engine::Ptr<PompSprite> leftPump_;
  engine::Ptr<PompSprite> rightPump_;
  engine::Ptr<SumoFrogNode> redSumo_;
  engine::Ptr<SumoFrogNode> blueSumo_;
  bool leftPumpOnTop_ = true;
  bool rightPumpOnTop_ = true;
  bool leftFinish_ = true;
  bool rightFinish_ = true;
  bool win_ = false;
  engine::Ptr<engine::LayerColor> lockedLayer_;
  engine::Ptr<LocalizedLabel> countDownLabel_;
  int countDown_ = kCountDownStart;
  engine::Ptr<engine::SpriteFrame> bloomFrame_;
  engine::Ptr<engine::Node> contentNode_;
  bool observing_ = false;
};

}  // namespace bsk
