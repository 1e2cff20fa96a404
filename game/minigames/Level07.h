#pragma once
// Mini-game 7, tower building: a floor of boxes hangs from a hook and swings across the top of
// the screen from one edge to the other and back; a touch drops it onto the tower. Boxes whose
// centre lands inside the landing range stay and score a point each; the others fall away.
// The next floor has as many boxes as landed, the swing quickens with every floor (2 x 0.95^n
// seconds a crossing, at least 0.7 s), every second floor built adds one second, and from the
// third floor on the view scrolls down one box height a floor, so every floor lands at the
// same height. The trick badge: its count of floors built with all eight boxes every time.
//
// Units: points (box centres 40 apart on a phone, 80 on a tablet), seconds. The landing range
// [leftX, rightX] is in screen x, box centres truncated to integers.
// Threads: init may run on the level-building worker; the rest on the main thread.

#include <string>

#include "engine/core/Geometry.h"
#include "engine/render/Sprite.h"
#include "game/level/LevelLayer.h"

namespace bsk {

class Level07 : public LevelLayer {
 public:
  static constexpr int kBaseBoxes = 8;
  static constexpr int kBoxPictures = 22;
  static constexpr int kBonusSeconds = 1;
  static constexpr double kStartTime = 20000;  // ms
  static constexpr float kDropSeconds = 0.3f;
  static constexpr float kEaseRate = 2.0f;
  static constexpr double kFirstSwingSeconds = 2.0;
  static constexpr double kSwingFactor = 0.95;
  static constexpr float kFastestSwingSeconds = 0.7f;
  static constexpr int kClouds = 8;

  static constexpr const char* kBackground = "build-bg.png";
  static constexpr const char* kBackgroundTile = "build-bg-tile.png";
  static constexpr const char* kForegroundFrame = "build-fg.png";
  static constexpr const char* kHookFrame = "hook.png";
  static constexpr const char* kBoxFrameFormat = "box00%02d.png";
  static constexpr const char* kCloudFrameFormat = "build-cloud%d.png";
  static constexpr const char* kDustFrame = "dust0001.png";
  static constexpr const char* kMissSound = "level_miss.caf";

  ~Level07() override;

  bool init() override;
  std::string className() const override { return "Level07"; }

  void registerWithTouchDispatcher() override;
  // The drop; a touch while a floor falls is claimed and ignored.
  bool touchBegan(engine::Touch& touch) override;
  void touchMoved(engine::Touch& /*touch*/) override {}
  void touchEnded(engine::Touch& /*touch*/) override {}
  void touchCancelled(engine::Touch& /*touch*/) override {}

  // Drops the swinging floor (what a touch does while keyEnable is true).
  void dropFloor();
  void initFloor();
  void onLanding();
  void stop() override;
  void clockOnTap(engine::Vec2 point);
  void itemRemoveFromParent(engine::Node* node);

  // Seconds of one crossing of the screen for a tower of `floorsCount` floors.
  static float swingSeconds(int floorsCount);

  // ---- Members --------------------------------------------------------------------------------
  engine::Node* floors() const { return floors_.get(); }
  engine::Node* currentFloor() const { return currentFloor_.get(); }
  engine::Node* dustNode() const { return dustNode_.get(); }
  engine::Node* clouds() const { return clouds_.get(); }
  engine::Node* clockBackground() const { return clockBackground_.get(); }
  engine::Sprite* hook() const { return hook_.get(); }
  engine::Sprite* background1() const { return background1_.get(); }
  engine::Sprite* background2() const { return background2_.get(); }
  engine::Sprite* background3() const { return background3_.get(); }
  int leftX() const { return leftX_; }
  int rightX() const { return rightX_; }
  int landingY() const { return landingY_; }
  int boxCount() const { return boxCount_; }
  int floorsCount() const { return floorsCount_; }
  bool keyEnable() const { return keyEnable_; }

 private:
  bool isTablet() const;
  float k() const { return isTablet() ? 2.0f : 1.0f; }  // tablet values are twice the phone's
  float swingY() const;
  engine::Ptr<engine::Sprite> makeBox() const;
  void scrollView();

  engine::Ptr<engine::Node> floors_;
  engine::Ptr<engine::Node> currentFloor_;
  engine::Ptr<engine::Node> dustNode_;
  engine::Ptr<engine::Node> clouds_;
  engine::Ptr<engine::Node> clockBackground_;
  engine::Ptr<engine::Sprite> hook_;
  engine::Ptr<engine::Sprite> background1_;
  engine::Ptr<engine::Sprite> background2_;
  engine::Ptr<engine::Sprite> background3_;
  int leftX_ = 0;
  int rightX_ = 0;
  int landingY_ = 0;
  int boxCount_ = kBaseBoxes;
  int floorsCount_ = 1;
  bool keyEnable_ = false;
};

}  // namespace bsk
