#pragma once
// Mini-game 22, underwater ascent: a frog swims up through the water. It keeps its height
// on the screen while chunks of a tile map ("level22tiles.json", one chunk a sublevel, in
// order and round again) scroll down towards it; the player steers it between five lanes
// with a left and a right button. Things vanish when the frog touches them, boosts make the
// water scroll faster, obstacles are knocked aside and, met head-on, slow it down. The water
// colour, the plants of the sea floor, fish and rising bubbles move behind the frog. No
// points and no sounds of its own besides the buttons' clicks; the clock is set to
// 10,000 s, so a play in practice ends from the pause menu.
//
// Lanes: the five lane centres lie at 0.1 w + 0.2 w x i of the screen width w and a move
// is one lane, so the frog lands on a lane on every screen. The map is laid out for a
// 480-point-wide screen with its tiles on those lanes (a tablet doubles the tile size); a
// chunk spreads its tiles across the width by w / TilesWidth so they stay on the lanes,
// pictures unstretched.
//
// Units: points of the layer, y up; the scroll is counted in points a frame (the frame time
// is not used). Random draws: random() for the obstacles' and bubbles' timing and places,
// rand() for the fish.
//
// Threads: init may run on the level-building worker; the rest runs on the main thread.

#include <optional>
#include <string>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/core/Geometry.h"
#include "engine/render/LayerGradient.h"
#include "engine/render/Sprite.h"
#include "game/level/LevelLayer.h"
#include "game/minigames/Level22FrogSprite.h"
#include "game/minigames/Level22InteractiveSprite.h"
#include "game/storage/TileGrid.h"
#include "game/ui/MultiLayerButton.h"
#include "game/ui/MultiLayerButtonDelegate.h"

namespace bsk {

class Level22 : public LevelLayer, public MultiLayerButtonDelegate {
 public:
  // What a tile does when the frog touches it (its tile set's "collisionType").
  enum TileType : unsigned {
    kScenery = 0,
    kBobbingThing = 1,  // bobs; vanishes
    kThing = 2,         // vanishes
    kObstacle = 3,      // bobs and rocks; knocked aside, head-on it slows the scroll
    kOtherThing = 4,    // vanishes
    kBoost = 5,         // vanishes; the scroll step rises
  };

  static constexpr const char* kTileMapFile = "level22tiles.json";
  static constexpr int kLaneCount = 5;
  static constexpr float kFirstLaneFraction = 0.1f;  // of the width
  static constexpr float kLaneStepFraction = 0.2f;
  static constexpr float kLaneMoveSeconds = 0.15f;
  static constexpr float kStartScrollStep = 2.5f;  // points a frame
  static constexpr float kBoostStep = 0.5f;
  static constexpr float kHeadOnStep = 1.5f;
  static constexpr float kSlowestScrollStep = 1.0f;
  static constexpr double kPlayMilliseconds = 10'000'000;
  static constexpr int kKnockedTag = 99999;  // an obstacle that has been hit
  static constexpr int kGradientHolderTag = 999;
  static constexpr int kPlantsTag = 888;
  static constexpr float kFrogHeightFraction = 0.35f;
  static constexpr float kFrogBoxScale = 0.65f;
  static constexpr float kObstacleBoxHeightScale = 0.8f;
  static constexpr float kSwimFrameSeconds = 0.045f;  // the slowest swim
  static constexpr float kFastestSwimFrameSeconds = 0.005f;
  static constexpr float kSwimTempoStep = 0.02f;
  static constexpr int kFishCount = 10;

  // Stacking orders.
  static constexpr int kFishZOrder = 1;
  static constexpr int kStripeZOrder = 2;
  static constexpr int kFrogZOrder = 2;
  static constexpr int kChunkZOrder = 3;
  static constexpr int kButtonZOrder = 10;

  ~Level22() override;

  bool init() override;
  std::string className() const override { return "Level22"; }
  void update(float dt) override;
  void pressedButton(MultiLayerButton& button) override;
  void releasedButton(MultiLayerButton& button) override;

  // A new chunk of `tiles()[index]`, its bottom edge on the top edge of the screen; null for
  // an index outside the map.
  engine::Ptr<engine::Node> tilesNodeWithIndex(int index);
  // One bubble emitter somewhere along the bottom edge.
  void startBuddles();
  // An emitter now, and the next one 1 to 7 s later.
  void startBubblesNext();
  // One fish across the water; when it has crossed, the next one starts.
  void generateFish();
  void removeNode(engine::Node* node);

  // ---- Rules apart from the nodes (tests) -----------------------------------------------
  // The centre of lane `lane` (0 the leftmost) on a screen `width` points wide.
  static float laneCentre(int lane, float width);
  // The lane whose centre `x` is on (within half a point); none while the frog moves.
  static std::optional<int> laneAt(float x, float width);
  // How far a chunk spreads its tiles across: the screen width over the map's.
  static float tileSpread(float width, float tilesWidth);
  // The scroll step after a boost and after a head-on obstacle.
  static float boostedStep(float step) { return step + kBoostStep; }
  static float slowedStep(float step);
  // The swim frame time after a boost (faster) and after a head-on obstacle (slower).
  static float fasterSwim(float seconds);
  static float slowerSwim(float seconds);
  // `toFrog` from an obstacle's box centre to the frog's: met head-on when the frog lies
  // more below it than beside it.
  static bool isHeadOn(engine::Vec2 toFrog);
  // Which way a hit obstacle is knocked: +1 right (the frog on its left), -1 left.
  static float knockDirection(engine::Vec2 toFrog) { return toFrog.x < 0 ? 1.0f : -1.0f; }

  // ---- Members ------------------------------------------------------------------------------
  float speedTilesNodesMoveDelta() const { return speedTilesNodesMoveDelta_; }
  void setSpeedTilesNodesMoveDelta(float step) { speedTilesNodesMoveDelta_ = step; }
  float swimFrameSeconds() const { return swimFrameSeconds_; }
  engine::LayerGradient* layerGradient() const { return layerGradient_.get(); }
  engine::Node* fishNode() const { return fishNode_.get(); }
  Level22FrogSprite* frog() const { return frog_.get(); }
  MultiLayerButton* leftButton() const { return leftButton_.get(); }
  MultiLayerButton* rightButton() const { return rightButton_.get(); }
  bool leftButtonFlag() const { return leftButtonFlag_; }
  bool rightButtonFlag() const { return rightButtonFlag_; }
  const std::vector<engine::Ptr<TileGrid>>& tiles() const { return tiles_; }
  const std::vector<engine::Ptr<engine::Node>>& liveTileNodes() const { return liveTileNodes_; }
  int currentTilesGridIndex() const { return currentTilesGridIndex_; }

 private:
  bool isTablet() const;
  void fitClockLabel();
  void buildWater();
  void buildStripes();
  MultiLayerButton* addButton(engine::Ptr<MultiLayerButton>& slot, const char* frame, float xFraction);
  void buildFrog();
  void buildFirstChunk();
  void startFrogSwim();
  void setSwimFrameSeconds(float seconds);
  void turnFrog(float angle, float seconds, bool eased);
  void decorate(Level22InteractiveSprite& tile);

  void stepWater();
  void stepChunks();
  void stepLanes();
  void stepContacts();
  void touchTile(Level22InteractiveSprite& tile);
  void knockAside(Level22InteractiveSprite& obstacle);

  float speedTilesNodesMoveDelta_ = kStartScrollStep;
  float swimFrameSeconds_ = kSwimFrameSeconds;
  engine::Ptr<engine::LayerGradient> layerGradient_;
  engine::Ptr<engine::Sprite> plants_;
  bool leftButtonFlag_ = false;   // a move was started by the held left button
  bool rightButtonFlag_ = false;  // and by the right one
  engine::Ptr<MultiLayerButton> leftButton_;
  engine::Ptr<MultiLayerButton> rightButton_;
  engine::Ptr<Level22FrogSprite> frog_;
  engine::Ptr<engine::Animation> frogAnimation_;
  engine::Ptr<engine::Animation> frogSwim_;
  std::vector<engine::Ptr<TileGrid>> tiles_;
  std::vector<engine::Ptr<engine::Node>> liveTileNodes_;  // oldest (lowest) first
  int currentTilesGridIndex_ = 0;
  std::vector<engine::Ptr<engine::Animation>> fishAnimations_;
  engine::Ptr<engine::Node> fishNode_;
};

}  // namespace bsk
