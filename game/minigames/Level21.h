#pragma once
// Mini-game 21, volleyball for two players on one device: the red frog on the left half of a
// grass court, the blue frog on the right, a net between them. Each player drags his frog
// sideways with a finger and knocks the ball over the net; a ball on the floor is a point
// for the player of the other half, and the serve comes again 0.7 s later from above the
// other half than last time. First to 5 points wins; the match ends on the two-player result
// screen. There is no clock, no score for the results screen and no time bonus.
//
// The court is a Box2D world (32 points per metre; gravity (0, -6) m/s^2): floor, frame
// (ceiling and side walls), net, an invisible middle line and a second ceiling that only the
// frogs' circles meet, the ball and two frogs, each on a horizontal rail and dragged through
// a mouse joint while a finger holds it. MyContactListener lists the touching fixture pairs,
// which the frame step reads for the sounds and the points.
//
// The frame step is registered twice: once as the per-frame update (by LevelLayer) and once
// as an interval-0 timed call-back (here), so the world advances by twice the frame time
// every frame; the timed registration passes 0 on its first call.
//
// Coordinates: points of the layer (origin bottom-left); W and H are the window size.
// Threads: init may run on the level-building worker; everything else on the main thread.

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/core/Geometry.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "game/level/LevelLayer.h"
#include "game/minigames/MyContactListener.h"
#include "game/text/LocalizedLabel.h"

namespace bsk {

class Level21 : public LevelLayer {
 public:
  // ---- Files and frames -----------------------------------------------------------------------
  static constexpr const char* kBackground = "level_21_bg.png";
  static constexpr const char* kSheet = "level_21";
  static constexpr const char* kEyesSheet = "sumo-eyes.plist";
  static constexpr const char* kEyesFrameFormat = "red-eyes%.4i.png";
  static constexpr const char* kCloudFrameFormat = "level_21_cloud_%d.png";
  static constexpr int kCloudFrameCount = 5;
  static constexpr const char* kBallFrame = "level_21_ball.png";
  static constexpr const char* kRedFrogFrame = "level_21_frog_red_0.png";
  static constexpr const char* kBlueFrogFrame = "level_21_frog_blue_0.png";
  static constexpr const char* kRedCatchFrame = "level_21_frog_red_1.png";
  static constexpr const char* kBlueCatchFrame = "level_21_frog_blue_1.png";
  static constexpr const char* kNetFrame = "snood.png";
  static constexpr const char* kGrassFrame = "grass.png";
  static constexpr const char* kScoreBoxFrame = "top-box.png";
  static constexpr const char* kResultSheet = "sumo.plist";
  static constexpr const char* kRedWinnerFrame = "sumo-red.png";
  static constexpr const char* kBlueWinnerFrame = "sumo-blue.png";
  static constexpr const char* kResultBackground = "level_18_background.png";
  static constexpr const char* kBallSoundFormat = "vball%d.caf";    // 1 to 5
  static constexpr const char* kWhistleSoundFormat = "whistle%d.caf";  // 1 to 3
  static constexpr const char* kGoKey = "countdown go";
  static constexpr const char* kRedWonKey = "red won";
  static constexpr const char* kBlueWonKey = "blue won";

  // ---- Numbers ----------------------------------------------------------------------------------
  static constexpr float kPointsPerMetre = 32;
  static constexpr float kGravity = -6;  // m/s^2
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 1;
  static constexpr int kWinningGoals = 5;
  static constexpr int kServeWaitTicks = 2;  // 1-second ticks
  static constexpr float kBallScale = 0.76f;
  static constexpr float kFrogScale = 0.7f;
  static constexpr float kBallSettledScale = 0.75f;  // after its first wobble
  static constexpr float kEyesScale = 0.63f;
  static constexpr float kEyesFrameDelay = 0.04f;
  static constexpr float kDampingSpeed = 5;  // m/s: faster bodies get 0.5 linear damping
  static constexpr float kFastDamping = 0.5f;
  static constexpr float kBrakeDamping = 10;
  static constexpr float kBrakeSpin = 0.5f;  // rad/s
  static constexpr float kHoldSpin = 1.0f;   // rad/s
  static constexpr float kMaxForcePerKilogram = 1350;
  static constexpr float kDragFrequency = 5.0f;  // Hz
  static constexpr float kDragDampingRatio = 0.7f;
  static constexpr int kCloudCount = 8;
  static constexpr int kSpriteZOrder = 2;
  static constexpr int kCloudZOrder = 1;
  static constexpr int kScoreBoxZOrder = 3;
  static constexpr int kLockedLayerZOrder = 10;
  static constexpr float kPhoneBackgroundLift = 32;  // points

  // ---- Fixture filters: two fixtures collide when each mask holds a bit of the other's category.
  static constexpr uint16_t kCourtCategory = 0x0001;  // floor, frame, the frogs' tilted boxes
  static constexpr uint16_t kCourtMask = 0xFFFF;
  static constexpr uint16_t kBallCategory = 0x0002;
  static constexpr uint16_t kBallMask = 0xFFFB;  // all but the lines
  static constexpr uint16_t kLineCategory = 0x0004;
  static constexpr uint16_t kLineMask = 0x0008;  // the frogs' circles only
  static constexpr uint16_t kFrogCircleCategory = 0x0008;
  static constexpr uint16_t kFrogCircleMask = 0x0017;
  static constexpr uint16_t kNetCategory = 0x0016;
  static constexpr uint16_t kNetMask = 0x000A;  // the ball and the frogs' circles

  // The rails' limits, metres of x displacement from each frog's start: the phone's hold for a
  // 480-point court and grow with a wider one (the tablet's), the tall phone has its own.
  static constexpr float kRedRailLower = -0.8f;
  static constexpr float kRedRailUpper = 3.73f;
  static constexpr float kRedRailUpperTall = 5.0f;
  static constexpr float kBlueRailLower = -3.5f;
  static constexpr float kBlueRailLowerTall = -4.77f;
  static constexpr float kBlueRailUpper = 5.0f;
  static constexpr float kRailCourtWidth = 480;  // points: the court of the phone's limits
  struct RailLimits {
    float redLower, redUpper, blueLower, blueUpper;
  };
  static RailLimits railLimits(float windowWidth, bool tallPhone);

  // A tablet's art is twice the phone's, its court 2.4 times as high: there the ball, the frogs
  // and the net are drawn 1.2 times their art (their bodies follow), so that they stand as
  // tall against the court as on a phone.
  static constexpr float kTabletPieceScale = 1.2f;

  ~Level21() override;

  bool init() override;
  std::string className() const override { return "Level21"; }
  void onEnter() override;
  void paused(engine::Node* overlay) override;
  void resumed(engine::Node* overlay) override;

  // ---- Physics --------------------------------------------------------------------------------------
  void initPhysics();
  // A standard multi-touch handler at priority 1 that does not swallow.
  void registerWithTouchDispatcher() override;
  void touchesBegan(const engine::TouchSet& touches) override;
  void touchesMoved(const engine::TouchSet& touches) override;
  void touchesEnded(const engine::TouchSet& touches) override;
  // The frame step (the base's clock is not run: the match has none).
  void update(float dt) override;

  // ---- Match ------------------------------------------------------------------------------------------
  void selectorCountDown();
  void stopGoAnim();
  void showBall();
  void selCountForBallDrog();
  void setBallAutoPosition();
  void showScoreAndRestartRound();
  void hideGoalLabel();
  void restartBall();
  void checkFinishLevel();
  void finishLevel();
  engine::Ptr<engine::Sprite> generateCloud();
  void launchCloud(engine::Sprite* cloud);
  void nextCloud(engine::Node* cloud);

  // The serve point of a half, metres: (W x s / 32, H x 0.75 / 32), s = 0.3 on the left.
  b2Vec2 servePoint() const;
  // Which player wins a ball that lands with its centre at `ballX` points: true for red
  // (the ball on the right half, the middle included).
  static bool pointForRed(float ballX, float windowWidth) { return !(ballX < windowWidth / 2); }
  // The linear damping of a body moving at `speed` m/s that had `current`.
  static float dampingForSpeed(float speed, float current);

  // ---- Members (tests and the match read them) ---------------------------------------------------------
  b2World* world() const { return world_.get(); }
  b2Body* groundBottomBody() const { return groundBottomBody_; }
  b2Body* groundBody() const { return groundBody_; }
  b2Body* horizontalLineBody() const { return horizontalLineBody_; }
  b2Body* verticalLineBody() const { return verticalLineBody_; }
  b2Body* snoodBody() const { return snoodBody_; }
  b2Body* ballBody() const { return ballBody_; }
  b2Body* leftFrogBody() const { return leftFrogBody_; }
  b2Body* rightFrogBody() const { return rightFrogBody_; }
  b2Fixture* leftFrogFixture() const { return leftFrogFixture_; }
  b2Fixture* rightFrogFixture() const { return rightFrogFixture_; }
  b2MouseJoint* mouseJointLeft() const { return mouseJointLeft_; }
  b2MouseJoint* mouseJointRight() const { return mouseJointRight_; }
  b2PrismaticJoint* leftRail() const { return leftRail_; }
  b2PrismaticJoint* rightRail() const { return rightRail_; }
  engine::Vec2 prevLastPointLeft() const { return prevLastPointLeft_; }
  engine::Vec2 prevLastPointRight() const { return prevLastPointRight_; }
  MyContactListener* contactListener() const { return contactListener_.get(); }
  engine::Size screenSize() const { return screenSize_; }

  engine::Sprite* ballSprite() const { return ballSprite_.get(); }
  engine::Sprite* leftFrogSprite() const { return leftFrogSprite_.get(); }
  engine::Sprite* rightFrogSprite() const { return rightFrogSprite_.get(); }
  engine::Sprite* leftFrogCatchSprite() const { return leftFrogCatchSprite_.get(); }
  engine::Sprite* rightFrogCatchSprite() const { return rightFrogCatchSprite_.get(); }
  const std::vector<engine::Ptr<engine::SpriteFrame>>& cloudFrames() const { return cloudFrames_; }
  engine::LayerColor* lockedLayer() const { return lockedLayer_.get(); }
  LocalizedLabel* countDownLabel() const { return countDownLabel_.get(); }
  LocalizedLabel* goalsLabel() const { return goalsLabel_.get(); }
  int countDown() const { return countDown_; }
  bool isCountLeftPlusOne() const { return isCountLeftPlusOne_; }
  void setCountLeftPlusOne(bool left) { isCountLeftPlusOne_ = left; }
  int leftGoals() const { return leftGoals_; }
  int rightGoals() const { return rightGoals_; }
  void setGoals(int left, int right) {
    leftGoals_ = left;
    rightGoals_ = right;
  }
  bool hitGoal() const { return hitGoal_; }
  bool levelStarted() const { return levelStarted_; }
  bool ballCanMove() const { return ballCanMove_; }
  void setBallCanMove(bool free) { ballCanMove_ = free; }
  int countForBall() const { return countForBall_; }
  bool slowDownBall() const { return slowDownBall_; }
  // How many times the frame step has run (both registrations count).
  int frameSteps() const { return frameSteps_; }

 private:
  bool isTablet() const;
  void buildSprites();
  void buildEyes();
  void buildCourt(float netHeight);
  void buildBall();
  void buildFrogs();
  void buildRails();
  b2Body* staticBody(const std::vector<std::pair<b2Vec2, b2Vec2>>& edges, float density, float friction,
                     float restitution, uint16_t category, uint16_t mask);
  b2Body* frogBody(engine::Sprite& sprite, float x, bool red, b2Fixture** mainFixture);
  // A piece's size on the court: its art's size times the device's piece scale.
  engine::Size pieceSize(const engine::Sprite& sprite) const;
  b2PrismaticJoint* rail(b2Body* frog, float lower, float upper);
  void resetFrogs();
  void squash(engine::Sprite& frog, engine::Sprite& catchPicture);
  void grab(b2Vec2 target, b2MouseJoint*& joint, b2Fixture* fixture, b2Body* body);
  void holdBall();
  void showCatchPictures();
  void bodyPass();
  void walkPairs();
  void playSound(const std::string& file);
  void scheduleServeWait();

  // Physics (metres, seconds).
  std::unique_ptr<b2World> world_;
  std::unique_ptr<MyContactListener> contactListener_;
  b2Body* groundBottomBody_ = nullptr;
  b2Body* groundBody_ = nullptr;
  b2Body* horizontalLineBody_ = nullptr;
  b2Body* verticalLineBody_ = nullptr;
  b2Body* snoodBody_ = nullptr;
  b2Body* ballBody_ = nullptr;
  b2Body* leftFrogBody_ = nullptr;
  b2Body* rightFrogBody_ = nullptr;
  b2Fixture* leftFrogFixture_ = nullptr;
  b2Fixture* rightFrogFixture_ = nullptr;
  b2MouseJoint* mouseJointLeft_ = nullptr;
  b2MouseJoint* mouseJointRight_ = nullptr;
  b2PrismaticJoint* leftRail_ = nullptr;  // owned by the world
  b2PrismaticJoint* rightRail_ = nullptr;
  engine::Vec2 prevLastPointLeft_;
  engine::Vec2 prevLastPointRight_;
  engine::Size screenSize_;
  float pieceScale_ = 1;  // kTabletPieceScale on a tablet

  // Scene.
  engine::Ptr<engine::Sprite> ballSprite_;
  engine::Ptr<engine::Sprite> leftFrogSprite_;
  engine::Ptr<engine::Sprite> rightFrogSprite_;
  engine::Ptr<engine::Sprite> leftFrogCatchSprite_;
  engine::Ptr<engine::Sprite> rightFrogCatchSprite_;
  engine::Ptr<engine::Sprite> snood_;
  std::vector<engine::Ptr<engine::SpriteFrame>> cloudFrames_;
  engine::Ptr<engine::LayerColor> lockedLayer_;
  engine::Ptr<LocalizedLabel> countDownLabel_;
  engine::Ptr<LocalizedLabel> goalsLabel_;

  // Match.
  bool isCountLeftPlusOne_ = false;
  int countDown_ = 0;
  int leftGoals_ = 0;   // balls on the left half: the blue player's points
  int rightGoals_ = 0;  // balls on the right half: the red player's points
  bool hitGoal_ = false;
  bool levelStarted_ = false;
  bool ballCanMove_ = false;
  int countForBall_ = 0;
  bool slowDownBall_ = false;
  int frameSteps_ = 0;
};

}  // namespace bsk
