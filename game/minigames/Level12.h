#pragma once
// Mini-game 12, bath: a frog sits in a foamy bath under a running shower and holds a scrubbing
// brush in the foam. Rubbing a finger over the brush raises a soap bubble (a point) for every
// stretch of rubbing; the bubble hops off the brush and drifts up the screen on a random curve
// for six seconds. Tapping a bubble pops it for another point and leaves a soap blot on the
// tiles that fades in three seconds; every eleventh pop adds 3 seconds. The shower's sound
// loops while the level is on stage. The trick badge goes by the score three seconds after the
// first touch (the level base's trick window).
//
// Layout, points, y up, with w x h the window and a, b the lift and the brush drop below: the
// bath scene is centred on (w/2, h/2 + a); the brush, the frog and the shower stand on the
// brush point (w/2, h/2 + a - b); rubbing counts only inside the square whose lower-left
// corner is (int(w/2 - boxOffset), int(h/2 + a - b)). Phone values first, tablet second.
//
// Rubbing: each move whose new location is inside that square (left and bottom edges in,
// right and top out) adds the whole distance from its previous location, kept in whole
// points; once the total is more than one rub step a bubble rises and the total starts over.
// What is left of an unfinished stroke carries over to the next.
//
// Threads: init may run on the level-building worker; the rest on the main thread.

#include <cstdint>
#include <string>

#include "engine/audio/SoundSource.h"
#include "engine/core/Geometry.h"
#include "engine/render/Sprite.h"
#include "game/level/LevelLayer.h"
#include "game/level/Menu.h"
#include "game/level/MenuItem.h"

namespace bsk {

class Level12 : public LevelLayer {
 public:
  // ---- Layout (phone, tablet), points ----------------------------------------------------------
  static constexpr int kLift[2] = {32, 0};
  static constexpr int kBrushDrop[2] = {82, 164};
  static constexpr int kBoxOffset[2] = {10, 20};
  static constexpr int kBoxSize[2] = {50, 100};
  static constexpr int kRubStep[2] = {50, 100};
  static constexpr int kBubbleSizeFactor[2] = {1, 2};
  static constexpr float kBubbleTarget = 55;  // tap-target side of a bubble at scale 1, phone

  // ---- Play ----------------------------------------------------------------------------------------
  static constexpr int kPopsPerBonus = 11;  // the eleventh pop since the last bonus gives it
  static constexpr int kBonusSeconds = 3;
  static constexpr double kTrickWindow = 3000;  // ms after the first touch

  // ---- Motion, seconds and points ---------------------------------------------------------------
  static constexpr float kBrushStroke = 10;  // both devices
  static constexpr float kBrushStrokeSeconds = 0.3f;
  static constexpr float kShowerScale = 0.9f;
  static constexpr float kShowerDelay = 0.3f;  // after the level comes on stage
  static constexpr float kWobbleSeconds = 0.5f;
  static constexpr float kHopSeconds = 0.3f;
  static constexpr float kHopHeight = 50;  // both devices
  static constexpr float kDriftSeconds = 6.0f;
  static constexpr float kBlotScale = 0.9f;
  static constexpr float kBlotFadeSeconds = 3.0f;
  static constexpr float kFrameDelay = 1.0f / 30.0f;

  // ---- Names ------------------------------------------------------------------------------------------
  static constexpr const char* kBackground = "bath-bg_new.png";
  static constexpr const char* kBathFile = "bath.png";
  static constexpr const char* kBlotFile = "bubble_pop.png";
  static constexpr const char* kBrushFrame = "brush.png";
  static constexpr const char* kFrogFrame = "frog_bathroom.png";
  static constexpr const char* kShowerFrame = "shower0001.png";
  static constexpr const char* kBubbleFrame = "bubble0001.png";
  static constexpr const char* kShowerAnimation = "shower";
  static constexpr const char* kBubbleAnimation = "bubble";
  static constexpr const char* kShowerSound = "shower-loop.caf";
  static constexpr const char* kRubSoundFormat = "bath%d.caf";        // 1 to 5
  static constexpr const char* kPopSoundFormat = "bubble-pop%d.caf";  // 1 to 4

  // Stops and lets go of the shower loop, unloads the effects init preloaded.
  ~Level12() override;

  bool init() override;
  std::string className() const override { return "Level12"; }

  void registerWithTouchDispatcher() override;
  // Every touch starts the clock and is claimed, so that its moves arrive.
  bool touchBegan(engine::Touch& touch) override;
  void touchMoved(engine::Touch& touch) override;
  void touchEnded(engine::Touch& /*touch*/) override {}

  // The shower stops with the level leaving the stage: the level object may outlive the scene
  // (the results screen fades in over it), and its loop must not play on into the next screen.
  void onExit() override;
  void paused(engine::Node* overlay) override;
  void resumed(engine::Node* overlay) override;

  // The rubbing rule for one move from `from` to `to` (layer points).
  void rub(engine::Vec2 from, engine::Vec2 to);
  // Raises one bubble from the brush (a point was scored for it already).
  void addBubble();
  // A tap on a bubble: a point, the bonus on every eleventh, the pop and its blot.
  void onBubble(MenuItem* bubble);
  // A fading soap blot where `bubble` is, at 0.9 of its width-wise scale.
  void addBlot(MenuItem* bubble);
  void clockOnTap(engine::Vec2 point);
  void itemRemoveFromParent(engine::Node* node);
  // Starts the loop unless it already plays (the help picture's close may have started it).
  void startShower();

  // ---- Rules apart from the nodes (tests) -----------------------------------------------------
  // The rubbing square's lower-left corner and side, layer points.
  engine::Rect rubbingBox() const;
  // Left and bottom edges inside, right and top edges outside.
  static bool boxContains(const engine::Rect& box, engine::Vec2 point);
  // `length` plus the distance from `from` to `to`, in whole points.
  static int rubbedLength(int length, engine::Vec2 from, engine::Vec2 to);
  // The sideways end of a bubble's hop: (draw mod int(w/2)) - w/4, truncated, signed, so that
  // bubbles hop as far left as right of the brush.
  static int hopOffset(uint32_t draw, float width);
  // A bubble's scale from one draw: (draw mod 50) / 100 + 0.5, from 0.5 to 0.99.
  static float bubbleScale(uint32_t draw);
  // A bubble's square tap target: int(55 x scale x factor).
  static int bubbleTargetSide(float scale, bool tablet);

  engine::Vec2 brushPoint() const;
  engine::Vec2 sceneCentre() const;

  // ---- Members --------------------------------------------------------------------------------
  int length() const { return length_; }
  int bubbleCount() const { return bubbleCount_; }
  Menu* bubbles() const { return bubbles_.get(); }
  engine::Node* bubblesPop() const { return bubblesPop_.get(); }
  engine::Node* clockBackground() const { return clockBackground_.get(); }
  engine::SoundSource* showerEffect() const { return showerEffect_.get(); }
  engine::Sprite* brush() const { return brush_.get(); }
  engine::Sprite* frog() const { return frog_.get(); }
  engine::Sprite* shower() const { return shower_.get(); }
  engine::Sprite* bath() const { return bath_.get(); }

 private:
  bool isTablet() const;
  void stopShower();
  void removeBubble(engine::Node* bubble);

  int length_ = 0;
  int bubbleCount_ = 0;
  engine::Ptr<Menu> bubbles_;
  engine::Ptr<engine::Node> bubblesPop_;
  engine::Ptr<engine::SoundSource> showerEffect_;
  engine::Ptr<engine::Node> clockBackground_;
  engine::Ptr<engine::Sprite> brush_;
  engine::Ptr<engine::Sprite> frog_;
  engine::Ptr<engine::Sprite> shower_;
  engine::Ptr<engine::Sprite> bath_;
};

}  // namespace bsk
