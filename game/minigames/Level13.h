#pragma once
// Mini-game 13, candy bounce: a frog sits on the right-hand shore of a pond; candies come in
// from beyond the left edge, reach the left shore and fly on in a high arc over the pond. The
// player moves a raft left and right with two arrow buttons; a candy that comes down on the
// raft bounces into the frog's mouth (1 point), one that comes down beside it sinks. A table
// of 63 stages sets how many candies a stage throws, how often and how fast, their picture
// and whether finishing the stage drops a flying clock, which, caught on the raft, adds the
// current stage's bonus seconds. The trick badge is earned by eating its count of candies
// before the first candy is lost.
//
// Units: points of the layer (phone values; the tablet's are twice as large, k = 2), seconds;
// candy flights are counted in steps (the stage's rate a second) and the raft moves a fixed
// step a frame. The clock stands still until the first touch anywhere (an arrow included).
//
// Threads: init may run on the level-building worker; the rest runs on the main thread.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Sprite.h"
#include "game/level/LevelLayer.h"
#include "game/minigames/Candy.h"
#include "game/minigames/Clock.h"
#include "game/ui/MultiLayerButton.h"
#include "game/ui/MultiLayerButtonDelegate.h"

namespace bsk {

// One stage of the throws. Single precision, as the game compares them.
struct CandyStage {
  float candies;   // candies thrown in the stage
  float interval;  // seconds between two throws
  float rate;      // flight steps a second
  float bonus;     // seconds a caught clock adds while the stage is current
  float image;     // candy picture number, "candy_0%d.png"
  float clock;     // 1: finishing the stage drops a flying clock
};

class Level13 : public LevelLayer, public MultiLayerButtonDelegate {
 public:
  static constexpr int kStageCount = 63;
  static constexpr int kLeftArrowTag = 1;
  static constexpr int kRightArrowTag = 2;
  static constexpr float kSegmentScale = 0.3f;  // yk of every segment in play
  static constexpr float kStepWidth = 5;        // points a step, times k
  static constexpr float kFirstLaunch = 20;     // previousV at the start
  static constexpr float kLaunchStep = 5;
  static constexpr float kLowestLaunch = 10, kHighestLaunch = 30;
  static constexpr float kCandyScale = 0.7f;
  static constexpr float kStreakFade = 10;      // opacity a frame
  static constexpr float kStreakGrowth = 0.01f;  // scale a frame
  static constexpr float kStreakScale = 0.8f;
  static constexpr double kPlatformLeftLimit = 0.3, kPlatformRightLimit = 0.7;  // of the width
  static constexpr float kClockFallSpeed = 180;  // points a second, times k

  ~Level13() override;

  bool init() override;
  std::string className() const override { return "Level13"; }
  void registerWithTouchDispatcher() override;
  bool touchBegan(engine::Touch& touch) override;
  void touchMoved(engine::Touch& /*touch*/) override {}
  void touchEnded(engine::Touch& /*touch*/) override {}

  void update(float dt) override;
  void addCandy();
  void addClock();
  void checkCandy();
  void generateBigCloud(bool first);
  void generateSmallCloud();
  void pressedButton(MultiLayerButton& button) override;
  void clockOnTap(engine::Vec2 point);
  void itemRemoveFromParent(engine::Node* node);

  // ---- Rules apart from the nodes (tests) -----------------------------------------------------
  // Row `stage` (1 to 63) of the stage table; stages outside are held to 1 and 63.
  static const CandyStage& candyStage(int stage);
  // The flight model: the point at step n of a segment from (x0, y0) with launch v and
  // vertical scale yk, on a device of factor k (1 phone, 2 tablet).
  static engine::Vec2 flightPoint(float x0, float y0, float v, float yk, float n, float k);
  // The launch v that takes a segment from `from` through `target`.
  static float aimedLaunch(engine::Vec2 from, engine::Vec2 target, float yk, float k);
  // The launch after `previousV` at a relaunch: up a step when `up`, else down, turned back
  // at 30 and at 10.
  static float nextLaunch(float previousV, bool up);
  // The platform's x after a step, held within 0.3 and 0.7 of the width.
  static float platformStep(float x, float delta, float width);

  // ---- Members --------------------------------------------------------------------------------
  engine::Node* platformNode() const { return platformNode_.get(); }
  engine::Sprite* platform() const { return platform_.get(); }
  engine::Sprite* platformMoveEffectSprite() const { return platformMoveEffectSprite_.get(); }
  engine::Node* candyNode() const { return candyNode_.get(); }
  engine::Node* clocks() const { return clocks_.get(); }
  engine::Sprite* frog() const { return frog_.get(); }
  engine::Node* clockBackground() const { return clockBackground_.get(); }
  MultiLayerButton* leftArrow() const { return leftArrow_.get(); }
  MultiLayerButton* rightArrow() const { return rightArrow_.get(); }
  MultiLayerButton* selectedItem() const { return selectedItem_.lock().get(); }
  float platformDeltaX() const { return platformDeltaX_; }
  float platformEffectOpacity() const { return platformEffectOpacity_; }
  bool candyLose() const { return candyLose_; }
  int frogStatus() const { return frogStatus_; }
  float candyTime() const { return candyTime_; }
  float bonusTime() const { return bonusTime_; }
  int currentLevel() const { return currentLevel_; }
  void setCurrentLevel(int stage) { currentLevel_ = stage; }
  int candyCount() const { return candyCount_; }
  float previousV() const { return previousV_; }
  void setPreviousV(float v) { previousV_ = v; }
  int trickScoreCount() const { return trickScoreCount_; }

  // Fixed points of the device (points of the layer).
  engine::Vec2 throwStart() const;
  engine::Vec2 leftShorePoint() const;
  engine::Vec2 frogMouthPoint() const;
  float platformLine() const;
  float clockWaterLine() const;
  float platformHalfWidth() const;
  float splashHeight() const;
  float mouthRadius() const;

 private:
  float k() const;
  bool isTablet() const;
  void placeScene();
  void placeArrows();
  void startFrog();
  void stepPlatform();
  void stepCandy(Candy& candy, float dt);
  void stepClock(Clock& clock, float dt);
  void bouncePlatform();
  void loseCandy(Candy& candy, float x, float y);
  void eatCandy(Candy& candy);
  void splashAt(engine::Vec2 at, int z);
  void leave(engine::Node& node);

  engine::Ptr<engine::Node> platformNode_;
  engine::Ptr<engine::Sprite> platform_;
  engine::Ptr<engine::Sprite> platformMoveEffectSprite_;
  engine::Ptr<engine::Node> candyNode_;
  engine::Ptr<engine::Node> clocks_;
  engine::Ptr<engine::Sprite> frog_;
  engine::Ptr<engine::Node> clockBackground_;
  engine::Ptr<MultiLayerButton> leftArrow_;
  engine::Ptr<MultiLayerButton> rightArrow_;
  engine::Weak<MultiLayerButton> selectedItem_;
  float platformDeltaX_ = 0;
  float platformEffectOpacity_ = 0;
  bool candyLose_ = false;
  int frogStatus_ = 0;
  float candyTime_ = 0;
  float bonusTime_ = 0;
  int currentLevel_ = 1;
  int candyCount_ = 0;
  float previousV_ = kFirstLaunch;
  int trickScoreCount_ = 0;
  std::vector<engine::Ptr<engine::Node>> leftObjects_;
};

}  // namespace bsk
