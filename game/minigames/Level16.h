#pragma once
// Mini-game 16, space jet-pack: a frog with a jet-pack hangs at a fixed x on the left while a
// course of items scrolls right to left past it. A finger held anywhere thrusts the frog up;
// letting go lets it fall. A candy scores a point, a booster speeds the flight up, an obstacle
// or the sputnik slows it down and tumbles away as debris, a clock item adds 6 seconds.
//
// The course is Level16PatternTable (53 patterns of 14 x 35 item types, flown end to end and
// repeated) shown on a ring of 35 x 14 recycled PatternItem cells: a cell that leaves the left
// edge takes its place in the next pattern and jumps 35 columns to the right. Behind the
// course the far backdrop, the planet, the mountains and the horizon scroll at their own
// fractions of the flight speed (the two strips through their repeating texture rectangles).
//
// Units: points of the layer, seconds; speeds in points per second. f is 1 on a phone and 2
// on a tablet: phone/tablet pairs below are written as kXxx[tablet]. Until the first touch
// nothing but the stars and the frog's ribbit moves and the clock stands still.
//
// Threads: init may run on the level-building worker; the rest runs on the main thread.

#include <string>

#include "engine/audio/SoundId.h"
#include "engine/core/Geometry.h"
#include "engine/render/Sprite.h"
#include "game/level/LevelLayer.h"
#include "game/minigames/PatternItem.h"

namespace bsk {

class Level16 : public LevelLayer {
 public:
  static constexpr double kStartTime = 20000;  // ms
  static constexpr int kBonusSeconds = 6;
  static constexpr int kColumns = 35;
  static constexpr int kRows = 14;
  static constexpr float kCellSpacingX = 25;  // phone points between columns
  static constexpr float kCruiseSpeed = 300;  // x f
  static constexpr float kBoostSpeed = 590;   // x f
  static constexpr float kHitSpeed = 100;     // x f
  static constexpr float kAcceleration = 100;  // x f, per second, while slower than cruise
  static constexpr float kDeceleration = 300;  // x f, per second, while faster
  static constexpr float kCourseRate = 0.7f;   // of v
  static constexpr float kFarRate = 0.025f;
  static constexpr float kPlanetRate = 0.05f;
  static constexpr float kMountainsRate = 0.1f;
  static constexpr float kHorizonRate = 0.7f;
  static constexpr float kDebrisDrift = 210;  // points per second, to the right
  static constexpr float kDebrisSpin = 100;   // degrees per second
  static constexpr float kFlightScale = 50;   // (thrust - gravity) x this = points per second, per second
  static constexpr float kGravity[2] = {9, 18};
  static constexpr float kThrust[2] = {25, 50};
  static constexpr float kFloor[2] = {50, 130};
  static constexpr float kBounce[2] = {200, 350};
  static constexpr float kCeilingGap[2] = {39, 78};
  static constexpr float kFrogHalfWidth[2] = {20, 40};
  static constexpr float kFrogHalfHeight[2] = {36, 72};
  static constexpr float kTrickLine = 0.3f;  // of the window width
  static constexpr int kStarsPerNode = 50;
  static constexpr float kFrameDelay = 1.0f / 30.0f;

  static constexpr const char* kJetLoopSound = "jet-loop.caf";
  static constexpr const char* kCandySound = "coin1.caf";
  static constexpr const char* kBoosterSound = "bonus2.caf";
  static constexpr const char* kHitSound = "bonus1.caf";

  ~Level16() override;

  bool init() override;
  std::string className() const override { return "Level16"; }
  void registerWithTouchDispatcher() override;
  bool touchBegan(engine::Touch& touch) override;
  void touchMoved(engine::Touch& /*touch*/) override {}
  void touchEnded(engine::Touch& touch) override;
  void touchCancelled(engine::Touch& touch) override;

  void update(float dt) override;
  void onStart() override;
  void onExit() override;
  void paused(engine::Node* overlay) override;
  void resumed(engine::Node* overlay) override;

  // Shows the cell's item from the pattern table at its own pattern, row and column.
  void updatePatternItem(PatternItem* cell);
  // 50 twinkling "star_effect.png" sprites at random places inside the node.
  void generateStarsOnNode(engine::Node* node);
  // The time bonus (6 s) at `point` of the layer, its nodes under clockBackground.
  void clockOnTap(engine::Vec2 point);
  void itemRemoveFromParent(engine::Node* node);
  void soplaAnimation();
  void idleAnimation();

  // ---- Rules apart from the nodes (tests) -----------------------------------------------------
  // The speed after a frame: up by 100 f dt while below cruise, then down by 300 f dt while above.
  static float steppedSpeed(float v, float cruise, float f, float dt);
  // The next pattern after `index` (after the last, the first again).
  static int nextPatternIndex(int index);
  struct Flight {
    float y;
    float vy;
  };
  // The frog's height and vertical speed after a frame (floor bounce, then ceiling stop).
  static Flight steppedFlight(float y, float vy, bool thrust, bool tablet, float windowHeight, float dt);
  // Whether the frog's box at `frog` meets the cell's box at `cell` (w x h, integer halves).
  static bool boxesMeet(engine::Vec2 frog, bool tablet, engine::Vec2 cell, int width, int height);
  // The shadow's scale for the frog at height y.
  static float shadowScale(float y, float windowHeight);

  // ---- Members ------------------------------------------------------------------------------
  engine::Sprite* background1() const { return background1_.get(); }
  engine::Sprite* background2() const { return background2_.get(); }
  engine::Sprite* planetSprite() const { return planetSprite_.get(); }
  engine::Sprite* mountains() const { return mountains_.get(); }
  engine::Sprite* horizon() const { return horizon_.get(); }
  engine::Node* patternItems() const { return patternItems_.get(); }
  engine::Node* cosmoAsteroidsNode() const { return cosmoAsteroidsNode_.get(); }
  engine::Node* effectNode() const { return effectNode_.get(); }
  engine::Sprite* cosmoShadow() const { return cosmoShadow_.get(); }
  engine::Node* frogNode() const { return frogNode_.get(); }
  engine::Sprite* cosmoFrog() const { return cosmoFrog_.get(); }
  engine::Sprite* speedVfxSprite() const { return speedVfxSprite_.get(); }
  engine::Node* clockBackground() const { return clockBackground_.get(); }
  float cv() const { return cv_; }
  float v() const { return v_; }
  void setV(float v) { v_ = v; }
  float vy() const { return vy_; }
  void setVy(float vy) { vy_ = vy; }
  bool touchBeganFlag() const { return touchBegan_; }  // a finger is down: thrust on
  int candyCount() const { return candyCount_; }
  int trickScoreCount() const { return trickScoreCount_; }
  engine::SoundId jetLoopSoundId() const { return jetLoopSoundId_; }

 private:
  bool isTablet() const;
  float f() const { return isTablet() ? 2.0f : 1.0f; }
  void placeBackdrop();
  void placeStrip(engine::Ptr<engine::Sprite>& strip, const char* frame, engine::Vec2 at);
  void placeCourse();
  void placeFrog();
  void stepBackdrop(float dt);
  void stepCourse(float dt);
  void hit(PatternItem& cell, float& newV);
  void shrinkAndFade(PatternItem& cell);
  void flash(const PatternItem& cell);
  void stopJetLoop();
  void thrustOff();

  engine::Ptr<engine::Sprite> background1_;
  engine::Ptr<engine::Sprite> background2_;
  engine::Ptr<engine::Sprite> planetSprite_;
  engine::Ptr<engine::Sprite> mountains_;
  engine::Ptr<engine::Sprite> horizon_;
  engine::Ptr<engine::Node> patternItems_;
  engine::Ptr<engine::Node> cosmoAsteroidsNode_;
  engine::Ptr<engine::Node> effectNode_;
  engine::Ptr<engine::Sprite> cosmoShadow_;
  engine::Ptr<engine::Node> frogNode_;
  engine::Ptr<engine::Sprite> cosmoFrog_;
  engine::Ptr<engine::Sprite> speedVfxSprite_;
  engine::Ptr<engine::Node> clockBackground_;
  float cv_ = kCruiseSpeed;
  float v_ = kCruiseSpeed;
  float vy_ = 0;
  bool touchBegan_ = false;
  int candyCount_ = 0;
  int trickScoreCount_ = 0;
  engine::SoundId jetLoopSoundId_ = 0;
};

}  // namespace bsk
