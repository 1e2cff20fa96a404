#pragma once
// Mini-game 24, underwater maze: a frog swims in a grid of sea items laid out by the tile map
// "level24tiles.json". A tap on a cell turns the frog towards the tap and sends it to the
// cell's centre (a tap beside the grid sends it to the tap point). On its way it eats candies
// (type 1), pops what type 3 tiles show, and is pushed back by obstacles (type 2), which then
// shrink away; other types are scenery. When the last candy of a grid is eaten the next grid
// grows in around the frog, after the last the first again. The clock starts at 100 s with
// the first tap; there is no score, no bonus time and no sound of the game's own. Bubbles rise
// and fish cross behind the items.
//
// Directions that do not exist: a tap exactly on the frog gives no direction, so the frog does
// not turn (it still swims to the tapped cell's centre); an obstacle met while the last swim
// had no length (no swim yet, or one to the frog's own place) pushes nowhere, though it still
// stops the swim, counts once and shrinks away.
//
// Coordinates: the layer sits at the origin, so layer points are scene points (origin
// bottom-left). The grid node is anchored at its bottom centre on the bottom centre of the
// screen; its items sit at their tiles' cell centres in its space. Touches: a targeted handler
// at priority 0 that claims every touch and does not swallow it.
//
// Threads: init (sheets, the tile map, the first grid, the first fish) may run on the
// level-building worker; everything else runs on the main thread. A missing or malformed tile
// map gives no grid at all: the frog swims in empty water until the clock runs out.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/core/Geometry.h"
#include "game/level/CollisionSprite.h"
#include "game/level/LevelLayer.h"
#include "game/storage/GridNode.h"
#include "game/storage/TileGrid.h"

namespace bsk {

class Level24 : public LevelLayer {
 public:
  // What an item does when the frog touches it, by its tile set's collision type.
  enum ItemType : unsigned { kScenery = 0, kCandy = 1, kObstacle = 2, kRemovable = 3 };

  static constexpr const char* kTilesFile = "level24tiles.json";
  static constexpr const char* kBackground = "underwater_background.png";
  static constexpr const char* kBubbleTexture = "bubbleParticle.png";
  // Sheets with compressed textures, in loading order.
  static constexpr std::array<const char*, 4> kSheets{"level_24", "frog_swim_idle", "frog_swim", "fish"};
  static constexpr const char* kTapFrames = "tap_effect%.4i.png";
  static constexpr const char* kIdleFrames = "frog_swim_idle%.4i.png";
  static constexpr const char* kSwimFrames = "frog_swim%.4i.png";
  static constexpr std::array<const char*, 4> kFishFrames{"fish_01%.4i.png", "fish_02%.4i.png", "fish_03%.4i.png",
                                                          "fish_04%.4i.png"};

  static constexpr double kStartTimeMs = 100000;
  static constexpr float kFrameDelay = 0.05f;  // seconds per frame of every animation here
  // Radii, of each sprite's default collision radius (the smaller side of its picture).
  static constexpr float kFrogRadiusFactor = 0.25f;
  static constexpr float kItemRadiusFactor = 0.4f;
  // A swim.
  static constexpr float kTurnSeconds = 0.1f;
  static constexpr float kSwimSeconds = 0.5f;
  static constexpr float kSwimEaseRate = 2.0f;
  static constexpr float kTurnBackSeconds = 0.5f;
  // A push-back: out of the overlap plus this much of the frog's radius, in this time.
  static constexpr float kPushMargin = 0.2f;
  static constexpr float kPushSeconds = 0.03f;
  // Items: the grow-in of a new grid, the bob (of the item's height, each way), the shrink of
  // a met obstacle.
  static constexpr float kGrowSeconds = 0.4f;
  static constexpr float kBobSeconds = 1.5f;
  static constexpr float kBobOfHeight = 0.05f;
  static constexpr float kShrinkSeconds = 0.7f;
  // Fish: how many kinds new fish choose from, before the second grid, from it, from the third.
  static constexpr int kFirstFishVariants = 2;
  static constexpr int kFishUnderWay = 2;
  // Bubbles.
  static constexpr unsigned kBubbleCount = 50;
  static constexpr float kBubbleLife = 20;  // seconds
  static constexpr float kBubbleSize = 20, kBubbleSizeVar = 10;  // points
  static constexpr float kBubbleAngle = 90, kBubbleAngleVar = 20;  // degrees
  static constexpr float kBubbleSpeed = 200, kBubbleSpeedVar = 100;  // points a second
  static constexpr float kBubbleGravity = 2;

  // Action tags.
  static constexpr int kSwimTag = 10;
  static constexpr int kPushTag = 11;
  static constexpr int kIdleTag = 20;
  static constexpr int kSwimAnimationTag = 21;
  // Stacking orders.
  static constexpr int kBackgroundZ = 1;
  static constexpr int kBubblesZ = 2;
  static constexpr int kFishZ = 3;
  static constexpr int kGridZ = 4;
  static constexpr int kFrogZ = 5;
  static constexpr int kTapEffectZ = 6;

  // ---- Rules, apart from the nodes (tests call them) -----------------------------------------
  // The turn that makes the frog's top face along `d` (degrees, clockwise from up); none for a
  // vector without a direction.
  static std::optional<float> headingOf(engine::Vec2 d);
  // The push-back move: back along the last swim `swim` by the overlap of two circles whose
  // centres lie `distance` apart, plus kPushMargin of the frog's radius. (0, 0) when the last
  // swim has no direction.
  static engine::Vec2 pushBack(engine::Vec2 swim, float itemRadius, float frogRadius, float distance);
  // The height of a fish as a fraction of the screen's, from a draw of rand(): 0.1 up to 0.3.
  static float fishHeightFraction(uint32_t draw);
  // The fish kinds in play once the index of the next grid has become `nextIndex`: three from
  // the second grid placed on, four from the third; the count never goes down.
  static int fishVariantsAfter(int nextIndex, int current);

  bool init() override;
  std::string className() const override { return "Level24"; }

  void registerWithTouchDispatcher() override;
  bool touchBegan(engine::Touch& touch) override;
  void touchMoved(engine::Touch& /*touch*/) override {}
  void touchEnded(engine::Touch& /*touch*/) override {}

  // A tap at `point` (layer coordinates), as a touch there.
  void tapAt(engine::Vec2 point);
  void update(float dt) override;

  // A new grid node for grid `index` of the tile map, one item per tile; counts its candies.
  // Null for an index outside the grids.
  engine::Ptr<GridNode> nextGridNodeWithIndex(int index);
  // Replaces the grid on stage by the next one (after the last, the first).
  void putNextGridWithAnimation(bool animated);
  void runIdleAnimation();
  void generateFish();
  void removeNode(engine::Node* node);

  // ---- Members --------------------------------------------------------------------------------
  CollisionSprite* frog() const { return frog_.get(); }
  GridNode* currentGridNode() const { return currentGridNode_.get(); }
  const std::vector<engine::Ptr<TileGrid>>& tilesGrids() const { return tilesGrids_; }
  void setTilesGrids(std::vector<engine::Ptr<TileGrid>> grids) { tilesGrids_ = std::move(grids); }
  int currentGridIndex() const { return currentGridIndex_; }
  int candyCount() const { return candyCount_; }
  int fishVariants() const { return fishVariants_; }
  engine::Vec2 frogVectorDirect() const { return frogVectorDirect_; }
  const engine::Ptr<engine::Animation>& touchAnimation() const { return touchAnimation_; }
  const engine::Ptr<engine::Animation>& idleFrogAnimation() const { return idleFrogAnimation_; }
  const engine::Ptr<engine::Animation>& swimFrogAnimation() const { return swimFrogAnimation_; }
  const std::array<engine::Ptr<engine::Animation>, 4>& fishAnimations() const { return fishAnimations_; }

 private:
  void addBubbles();
  void loadAnimations();
  void addFrog();
  engine::Ptr<CollisionSprite> itemOfTile(const GridTile& tile);
  void showItem(CollisionSprite& item, bool animated);
  engine::Vec2 targetOf(engine::Vec2 touch) const;
  void swimTo(engine::Vec2 target, std::optional<float> heading);
  void showTapEffect(engine::Vec2 at);
  void contactPass();
  void pushFrogBackFrom(CollisionSprite& obstacle);
  void stopFrogSwim();

  int currentGridIndex_ = 0;
  int candyCount_ = 0;
  int fishVariants_ = kFirstFishVariants;
  engine::Vec2 frogVectorDirect_;
  engine::Ptr<CollisionSprite> frog_;
  engine::Ptr<engine::Animation> touchAnimation_;
  engine::Ptr<engine::Animation> idleFrogAnimation_;
  engine::Ptr<engine::Animation> swimFrogAnimation_;
  std::array<engine::Ptr<engine::Animation>, 4> fishAnimations_;
  engine::Ptr<GridNode> currentGridNode_;
  std::vector<engine::Ptr<TileGrid>> tilesGrids_;
};

}  // namespace bsk
