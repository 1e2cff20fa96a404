#pragma once
// Mini-game 14, ball keep-up: a frog rolls inside a transparent ball that bounces on the floor
// and off the side walls. A tap close to the ball kicks it up and away from the finger; steered
// into the bubble in the upper middle of the screen, the bubble pops for a point (a clock
// bubble: 5 seconds instead) and the next one comes up on the other half. Level14StageTable
// says how many bubbles each stage holds and which picture they show. The trick: a number of
// bubbles before the ball has ever touched the floor in the play.
//
// Units: points of the layer; the ball's speeds are points per frame times 3 (it moves by a
// third of them every frame: the physics counts frames, not seconds). Phone/tablet pairs are
// written kXxx[tablet]. Before the first touch the ball stands still and the clock too.
//
// Threads: init may run on the level-building worker; the rest runs on the main thread.

#include <string>

#include "engine/core/Geometry.h"
#include "engine/render/Sprite.h"
#include "game/level/LevelLayer.h"

namespace bsk {

class Level14 : public LevelLayer {
 public:
  static constexpr int kBonusSeconds = 5;
  static constexpr float kGravity[2] = {1.6f, 3.2f};
  static constexpr float kMargin[2] = {50, 100};
  static constexpr float kFloorOffset[2] = {10, 20};
  static constexpr float kKickRadius[2] = {70, 140};
  static constexpr float kKickSpeed[2] = {30, 60};
  static constexpr float kStartHeight[2] = {0.2f, 0.16f};  // of the window height
  static constexpr float kSquashSeconds = 0.1f;
  static constexpr int kBallZ = 2;
  static constexpr const char* kBackground = "level_14_background.png";
  static constexpr const char* kBallFile = "ball_with_frog.png";


  // Unloads the effects init preloaded.
  ~Level14() override;

  bool init() override;
  std::string className() const override { return "Level14"; }
  void registerWithTouchDispatcher() override;
  bool touchBegan(engine::Touch& touch) override;
  void touchMoved(engine::Touch& /*touch*/) override {}
  void touchEnded(engine::Touch& /*touch*/) override {}

  void update(float dt) override;
  // Places the next bubble on the other half of the screen, with the current stage's picture.
  void addClock();
  void clockOnTap(engine::Vec2 point);
  void itemRemoveFromParent(engine::Node* node);

  // ---- Rules apart from the nodes (tests) -----------------------------------------------------
  // Whether a touch at `touch` kicks the ball at `ball` (strictly inside the kick radius).
  static bool kicks(engine::Vec2 ball, engine::Vec2 touch, bool tablet);
  struct Ball {
    float x, y, vx, vy;
    float rotation;     // degrees added this frame
    int wall = 0;       // -1 the left wall, 1 the right one, 0 none
    bool floor = false;  // the ball touched the floor this frame
  };
  // One frame of the ball in a window of width w.
  static Ball stepBall(float x, float y, float vx, float vy, bool tablet, float w);
  // How deep a floor rebound of speed `vy` (> 5) squashes the ball, at most 0.05.
  static float squashDepth(float vy);

  // ---- Members ------------------------------------------------------------------------------
  engine::Sprite* frog() const { return frog_.get(); }
  engine::Sprite* frogShadow() const { return frogShadow_.get(); }
  engine::Sprite* clockSprite() const { return clockSprite_.get(); }
  engine::Node* clockBackground() const { return clockBackground_.get(); }
  float vx() const { return vx_; }
  float vy() const { return vy_; }
  void setSpeed(float vx, float vy) {
    vx_ = vx;
    vy_ = vy;
  }
  bool loseBall() const { return loseBall_; }
  bool leftRightBuble() const { return leftRightBuble_; }
  bool clockFlag() const { return clockFlag_; }
  int trickScoreCount() const { return trickScoreCount_; }
  int currentLevel() const { return currentLevel_; }
  void setCurrentLevel(int stage) { currentLevel_ = stage; }
  int candyCount() const { return candyCount_; }

 private:
  bool isTablet() const;
  void squash(float k);
  void bubbleReached();

  engine::Ptr<engine::Sprite> frogShadow_;
  engine::Ptr<engine::Sprite> frog_;
  engine::Ptr<engine::Sprite> clockSprite_;
  engine::Ptr<engine::Node> clockBackground_;
  float vx_ = 6;
  float vy_ = 2;
  bool loseBall_ = false;
  bool leftRightBuble_ = false;
  bool clockFlag_ = false;
  int trickScoreCount_ = 0;
  int currentLevel_ = 1;
  int candyCount_ = 0;
};

}  // namespace bsk
