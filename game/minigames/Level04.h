#pragma once
// Mini-game 4, flying frog: a frog with a propeller hangs near the bottom of the screen; two
// blow buttons push it sideways and each press adds upward speed, which decays. The climb
// scrolls a stack of sky layers downward at different rates, and a column of 29 balls and one
// flying clock falls towards the frog at a rate tied to the speed: a ball caught scores a
// point, the clock adds 4 seconds and makes the frog smile. With height the sky turns to
// night, stars fade in, clouds change and birds fly; the trick badge is judged once, at the
// first frame at a fixed height, against the balls caught by then.
//
// Units: points of the layer (phone-screen positions go through deviceScaledPoint on a
// tablet), seconds, `velocity` in points per second, `distance` in the level's height units.
// Before the first press nothing moves and the clock stands still.
//
// Threads: init may run on the level-building worker; the rest runs on the main thread.

#include <string>

#include "engine/audio/SoundSource.h"
#include "engine/core/Geometry.h"
#include "engine/render/Sprite.h"
#include "game/level/LevelLayer.h"
#include "game/level/Menu.h"
#include "game/level/MenuItem.h"

namespace bsk {

// A position laid out on the 480 x 320 phone screen, for the running device: on a tablet x
// times 2.1333334 and y times 2.0 (not 2.4 as scalePointForDevice does); unchanged on a phone.
engine::Vec2 deviceScaledPoint(float x, float y);

class Level04 : public LevelLayer {
 public:
  static constexpr int kColumnItems = 30;  // 29 balls, then the clock
  static constexpr int kClockTag = 1;
  static constexpr int kBonusSeconds = 4;
  static constexpr double kStartTime = 20000;  // ms
  static constexpr double kPressSpeed = 100;   // points per second added by a press
  static constexpr double kMaxSpeed = 350;
  static constexpr float kDecay = 200;         // points per second, per second
  static constexpr float kPushSeconds = 0.5f;  // the sideways push
  static constexpr float kPushEaseRate = 2;
  static constexpr double kTrickHeightPhone = 7000;
  static constexpr double kTrickHeightTablet = 14000;
  static constexpr double kBirdsHeightPhone = 2700;
  static constexpr double kBirdsHeightTablet = 5400;
  static constexpr double kNightHeight = 4000;  // stars, far and near clouds (both devices)
  static constexpr double kDeepNightHeight = 7000;
  static constexpr float kFrogScale = 0.8f;
  static constexpr float kPropellerDelay = 0.3f;  // seconds after the level comes on stage
  static constexpr float kSmileSeconds = 1.0f;

  ~Level04() override;

  bool init() override;
  std::string className() const override { return "Level04"; }
  void registerWithTouchDispatcher() override;
  bool touchBegan(engine::Touch& /*touch*/) override { return true; }
  void touchMoved(engine::Touch& /*touch*/) override {}
  void touchEnded(engine::Touch& /*touch*/) override {}

  void update(float dt) override;
  void onButton1(MenuItem* sender);
  void onButton2(MenuItem* sender);
  void frogOnTap(int direction);
  void ballOnTap(engine::Node* ball);
  void clockOnTap(engine::Node* clock);
  void updateClockX();
  void frogSmileAction();
  void itemRemoveFromParent(engine::Node* node);
  void stop() override;
  void paused(engine::Node* overlay) override;
  void resumed(engine::Node* overlay) override;
  void playPropeller();

  // ---- Rules apart from the nodes (tests) -----------------------------------------------------
  // The sideways move of a press: +1 right, -1 left. The edges push back inside whatever the
  // button; the left edge wins when both hold.
  static int pushDirection(float frogX, float windowWidth, float margin, int direction);
  // The speed after a frame: decayed by kDecay x dt (single precision), kept in [0, 350].
  static double decayedVelocity(double velocity, float dt);
  // A star's opacity at a height.
  static int starOpacity(double distance);

  // ---- Members ------------------------------------------------------------------------------
  engine::Node* background1() const { return background1_.get(); }
  engine::Node* stars() const { return stars_.get(); }
  engine::Node* layerMoon() const { return layerMoon_.get(); }
  engine::Node* layerUfo() const { return layerUfo_.get(); }
  engine::Node* background12() const { return background12_.get(); }
  engine::Node* background2() const { return background2_.get(); }
  engine::Node* background11() const { return background11_.get(); }
  engine::Node* background3() const { return background3_.get(); }
  engine::Node* background4() const { return background4_.get(); }
  engine::Node* background5() const { return background5_.get(); }
  engine::Node* layerClock() const { return layerClock_.get(); }
  engine::Node* frogNode() const { return frogNode_.get(); }
  engine::Node* clockBackground() const { return clockBackground_.get(); }
  engine::Sprite* bird1() const { return bird1_.get(); }
  engine::Sprite* bird2() const { return bird2_.get(); }
  engine::Sprite* frogSmile() const { return frogSmile_.get(); }
  int frogSmileIndex() const { return frogSmileIndex_; }
  engine::Sprite* soploLeft() const { return soploLeft_.get(); }
  engine::Sprite* soploRight() const { return soploRight_.get(); }
  Menu* menu() const { return menu_.get(); }
  engine::SoundSource* propellerEffect() const { return propellerEffect_.get(); }
  double velocity() const { return velocity_; }
  void setVelocity(double v) { velocity_ = v; }
  double distance() const { return distance_; }
  void setDistance(double d) { distance_ = d; }
  bool birdsFlag() const { return birdsFlag_; }
  int clockX() const { return clockX_; }
  int clockPathIndex() const { return clockPathIndex_; }
  int clockPathCount() const { return clockPathCount_; }
  int clockPathK() const { return clockPathK_; }
  bool stopFlag() const { return stopFlag_; }

 private:
  bool isTablet() const;
  void placeSky();
  void placeClouds(engine::Node* layer, int count, std::initializer_list<const char*> digits, int phoneSpacing,
                   int tabletSpacing);
  void placeColumn();
  void placeFrog();
  void placeCaptionsAndButtons();
  void recycleCloud(engine::Node* cloud, bool near);
  void stepClouds(float c, float dt);
  void stepColumn(float dt);

  engine::Ptr<engine::Node> background1_;
  engine::Ptr<engine::Node> stars_;
  engine::Ptr<engine::Node> layerMoon_;
  engine::Ptr<engine::Node> layerUfo_;
  engine::Ptr<engine::Node> background12_;
  engine::Ptr<engine::Node> background2_;
  engine::Ptr<engine::Node> background11_;
  engine::Ptr<engine::Node> background3_;
  engine::Ptr<engine::Node> background4_;
  engine::Ptr<engine::Node> background5_;
  engine::Ptr<engine::Node> layerClock_;
  engine::Ptr<engine::Node> frogNode_;
  engine::Ptr<engine::Node> clockBackground_;
  engine::Ptr<engine::Sprite> bird1_;
  engine::Ptr<engine::Sprite> bird2_;
  engine::Ptr<engine::Sprite> frogSmile_;
  int frogSmileIndex_ = 1;
  engine::Ptr<engine::Sprite> soploLeft_;
  engine::Ptr<engine::Sprite> soploRight_;
  engine::Ptr<Menu> menu_;
  engine::Ptr<engine::SoundSource> propellerEffect_;
  engine::Ptr<engine::SoundSource> smileEffect_;  // kept so the smile is not cut off
  double velocity_ = 0;
  double distance_ = 0;
  bool birdsFlag_ = false;
  int clockX_ = 0;
  int clockPathIndex_ = 1;
  int clockPathCount_ = 3;
  int clockPathK_ = 1;
  bool stopFlag_ = false;
};

}  // namespace bsk
