#pragma once
// Mini-game 11, skateboard road: a frog on a skateboard keeps near the left edge of a
// three-lane road while the road, its items, the sidewalk and the background scroll left on
// four parallax planes. The up and down buttons change lanes. Items come from the barrier grid
// files "barriers_level1.txt", "barriers_level2.txt", ...: cones (thrown away, brake the
// frog hard), speed-ups (a burst of speed and a small lasting gain) and clocks (+4 seconds).
// The score is the way travelled in whole metres; the trick badge needs its score without a
// single cone hit.
//
// Units: points of the layer, which is the screen (y up). All motion is counted per frame:
// each running frame advances the run by one step of way, whatever the frame time. A metre
// (`meterUnit`) is 120 points on a phone, 142 on the tall phone and 240 on a tablet, and is
// also the width of a grid cell.
//
// Threads: init may run on the level-building worker; the rest runs on the main thread.

#include <map>
#include <string>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/actions/InstantActions.h"
#include "engine/core/Geometry.h"
#include "engine/render/MenuItem.h"
#include "engine/render/SpriteFrame.h"
#include "game/level/CollisionSprite.h"
#include "game/level/LevelLayer.h"
#include "game/minigames/ParallaxLayer.h"
#include "game/minigames/RoadSprite.h"
#include "game/storage/LevelFile.h"
#include "game/storage/ResourceManager.h"

namespace bsk {

class Level11 : public LevelLayer {
 public:
  static constexpr const char* kBarrierFileFormat = "barriers_level%i.txt";
  static constexpr int kLanes = 3;
  static constexpr int kBonusSeconds = 4;
  static constexpr double kStartTime = 20000;  // ms
  static constexpr const char* kTimePickSound = "time-pick.caf";
  static constexpr const char* kConeSound = "cone1.caf";
  static constexpr const char* kLaneChangeSound = "lane-change.caf";
  static constexpr const char* kSpeedUpSound = "speedup.caf";

  ~Level11() override;

  bool init() override;
  std::string className() const override { return "Level11"; }
  void update(float dt) override;
  void stop() override;

  // The two buttons; the first press of either starts the run.
  void selectorUp();
  void selectorDown();
  // Starts the skate animation and the clock, once.
  void start();
  // Lays one barrier grid out with its lower-left corner at `point` (road space = screen),
  // cells of `cellSize`; the first text row is the top lane.
  void generateBarrierObjectAtPoint(engine::Vec2 point, const Grid& barriers, engine::Size cellSize);
  // The end of an item's or effect's action: the road plane forgets and removes it.
  void roadBarriersLayerAnimationComplited(engine::Node* node);

  // Where the frog stands in lane n (1 bottom to 3 top), anchor (0, 0).
  engine::Vec2 lanePosition(int lane) const;
  // Notes in `file` what in its barrier grids does not lay out as meant: a grid of other
  // than three rows (one a lane) and a code that places nothing (other than 0 to 7).
  static void checkBarrierGrids(const std::vector<Grid>& grids, LevelFile& file);

  // ---- Members, for tests -------------------------------------------------------------------
  ParallaxLayer* bgParallaxLayer() const { return bgParallaxLayer_.get(); }
  engine::Node* bgNode() const { return bgNode_.get(); }
  ParallaxLayer* sidewalkParallaxLayer() const { return sidewalkParallaxLayer_.get(); }
  size_t sidewalkObjectCount() const { return sidewalkObject_.size(); }
  float sidewalkWay() const { return sidewalkWay_; }
  ParallaxLayer* roadStripsLayer() const { return roadStripsLayer_.get(); }
  engine::Node* stripsNode() const { return stripsNode_.get(); }
  CollisionSprite* frog() const { return frog_.get(); }
  engine::Node* bonusTimeLabel() const { return bonusTimeLabel_.get(); }
  const std::vector<std::vector<Grid>>& barrierLevels() const { return barrierLevels_; }
  // Tests lay their own grids.
  void setBarrierLevels(std::vector<std::vector<Grid>> levels) { barrierLevels_ = std::move(levels); }
  ParallaxLayer* roadBarriersLayer() const { return roadBarriersLayer_.get(); }
  int barrierLevelsCounter() const { return barrierLevelsCounter_; }
  int barriersCounter() const { return barriersCounter_; }
  engine::Rect screenFrame() const { return screenFrame_; }
  engine::Rect roadFrame() const { return roadFrame_; }
  bool crash() const { return crash_; }
  double currentBarrierWay() const { return currentBarrierWay_; }
  void setCurrentBarrierWay(double way) { currentBarrierWay_ = way; }
  double speed() const { return speed_; }
  double acceleration() const { return acceleration_; }
  double accelWay() const { return accelWay_; }
  double decceleration() const { return decceleration_; }
  double deccelWay() const { return deccelWay_; }
  double totalWay() const { return totalWay_; }
  double meterUnit() const { return meterUnit_; }
  double currentTrackNumber() const { return currentTrackNumber_; }
  // The road items on the road plane now (cones, speed-ups, clocks; not the frog).
  std::vector<RoadSprite*> roadItems() const;

 private:
  void buildBackground();
  void buildRoad();
  void buildFrog();
  void buildBonusLabel();
  void buildButtons();
  void loadBarrierFiles();
  void changeLane(int delta);
  void stepBackground(double d);
  void stepSidewalk(double d);
  void stepStrips(double d);
  void stepCollisions();
  void hit(RoadSprite& item);
  void hitCone(RoadSprite& cone);
  void hitSpeedUp();
  void pickUpClock(RoadSprite& clock);
  void stepNextGrid(double d);
  void stepSpeedUpDecay(double d);
  void stepBrakingDecay();
  engine::Ptr<engine::CallFuncN> completion();

  engine::Ptr<ParallaxLayer> bgParallaxLayer_;
  engine::Ptr<engine::Node> bgNode_;
  engine::Ptr<ParallaxLayer> sidewalkParallaxLayer_;
  std::vector<engine::Ptr<engine::SpriteFrame>> sidewalkObject_;
  float sidewalkWay_ = 0;
  engine::Ptr<ParallaxLayer> roadStripsLayer_;
  engine::Ptr<engine::Node> stripsNode_;
  engine::Ptr<engine::Animation> frogAnimation_;
  engine::Ptr<CollisionSprite> frog_;
  engine::Ptr<engine::Animation> timeAnimation_;
  engine::Ptr<engine::Node> bonusTimeLabel_;
  std::vector<std::vector<Grid>> barrierLevels_;
  engine::Ptr<ParallaxLayer> roadBarriersLayer_;
  std::map<int, engine::Ptr<engine::SpriteFrame>> barriersFrames_;
  engine::Ptr<engine::Animation> speedUpAnimation_;
  int barrierLevelsCounter_ = 0;
  int barriersCounter_ = 0;
  engine::Rect screenFrame_;
  engine::Rect roadFrame_;
  bool crash_ = false;
  double frogAlignPosX_ = -0.1;
  double frogAlignPosY_ = 0.07;
  double currentBarrierWay_ = 0;
  double speed_ = 0;
  double acceleration_ = 0;
  double accelWay_ = 0;
  double decceleration_ = 0;
  double deccelWay_ = 0;
  double totalWay_ = 0;
  double meterUnit_ = 120;
  double currentTrackNumber_ = 2;
};

}  // namespace bsk
