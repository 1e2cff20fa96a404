#pragma once
// Mini-game 3, colour swap: a grid of frogs in two colours; a tap switches the nearest frog
// under the finger to the other colour with a splash of paint. When the whole grid shows one
// colour the grid is won: the score grows by the number of frogs that showed that colour
// when the grid was dealt, the clock gains a second and the next grid is dealt at once. The
// grids change over 34 stages; after the 999th grid of the last stage the play ends at once.
//
// The clock starts with the first frog switched; a touch beside every frog does nothing.
// The layer is a targeted touch handler at priority 0 that claims and does not swallow.
//
// Threads: init (with the first deal and every sheet) may run on the level-building
// worker; everything else runs on the main thread. The ribbit sounds are delayed calls of
// the main run loop that watch the level weakly, so none plays into a level that is gone.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/core/Geometry.h"
#include "engine/render/Sprite.h"
#include "game/level/LevelLayer.h"

namespace bsk {

class Level03 : public LevelLayer {
 public:
  struct Stage {
    int columns;
    int rows;
    int grids;  // grids dealt one after another in this stage
  };
  static constexpr int kStageCount = 34;
  static constexpr std::array<Stage, kStageCount> kStages = {{
      {2, 2, 1}, {3, 2, 1}, {4, 2, 1}, {2, 4, 1}, {8, 1, 1}, {4, 2, 1}, {2, 4, 1}, {3, 3, 1}, {8, 1, 1},
      {5, 2, 1}, {7, 3, 1}, {6, 2, 1}, {7, 2, 1}, {5, 3, 1}, {2, 4, 1}, {4, 4, 1}, {8, 2, 1}, {6, 3, 1},
      {3, 2, 1}, {4, 2, 1}, {2, 4, 1}, {8, 1, 1}, {4, 2, 1}, {5, 4, 1}, {4, 4, 1}, {7, 3, 1}, {8, 3, 1},
      {6, 4, 1}, {4, 4, 1}, {7, 4, 1}, {3, 2, 1}, {4, 2, 1}, {2, 4, 1}, {8, 4, 999},
  }};
  static constexpr std::array<const char*, 4> kColours = {"green", "orange", "blue", "red"};

  static constexpr const char* kBackground = "colorize_background.png";
  static constexpr const char* kStillFrameFormat = "color-%@0001.png";
  static constexpr const char* kAnimationFormat = "color-%@";      // animation name
  static constexpr const char* kAnimationFramesFormat = "color-%@00%02d.png";
  static constexpr const char* kSplatFrameFormat = "%@-splat-hd.png";
  static constexpr int kRibbitFrameCount = 25;
  static constexpr float kFrameDelay = 1.0f / 30.0f;  // seconds per animation frame
  static constexpr float kGrowSeconds = 0.3f;
  static constexpr float kRibbitSoundDelay = 0.2f;  // seconds after the animation starts
  static constexpr double kStartTime = 20000;       // ms
  static constexpr double kTrickWindow = 5000;      // ms
  static constexpr int kBonusSeconds = 1;
  static constexpr float kTallPhoneColumnStep = 57.6f;  // points
  static constexpr float kColumnStepOfWidth = 0.12f;
  static constexpr float kRowStepOfHeight = 0.18f;

  ~Level03() override;

  bool init() override;
  std::string className() const override { return "Level03"; }

  void initLevel();
  void nextLevel();

  void registerWithTouchDispatcher() override;
  bool touchBegan(engine::Touch& touch) override;
  void touchMoved(engine::Touch& /*touch*/) override {}
  void touchEnded(engine::Touch& /*touch*/) override {}

  void frogOnTap(engine::Sprite* frog);
  void changeFrog(int index);
  void splatAnimationCompleted(engine::Node* splat);
  void setFrogsScale();
  void update(float dt) override;
  void onMenu() override;
  void clockOnTap2(engine::Vec2 point);
  void itemRemoveFromParent(engine::Node* node);

  // ---- The rules, apart from the nodes (tests use them) ------------------------------------
  // n entries of one random bit b, then n / 2 entries at random positions (repeats allowed)
  // set to the other value. Draws from engine::rng::arc4random().
  static std::vector<bool> dealFlags(int n);
  // The cell of position k (rows from the bottom, columns from the left) of a grid of
  // columns x rows centred in a window of `win` points.
  static engine::Vec2 cellPoint(int k, int columns, int rows, engine::Size win, bool tallPhone);
  // The points a won grid pays: the dealt count of the colour every frog shows now; 0 while
  // the grid still shows both colours.
  static int winningPoints(const std::vector<bool>& flags, int firstColorCount, int secondColorCount);
  // The frog the touch switches: among the candidates (frog picture under the point), the
  // nearest centre; of equally near ones the later. -1 when none is a candidate.
  static int nearestCandidate(const std::vector<engine::Vec2>& centres, const std::vector<bool>& candidates,
                              engine::Vec2 point, float startDistance);

  // ---- Members --------------------------------------------------------------------------------
  engine::Node* frogs() const { return frogs_.get(); }
  const std::vector<bool>& flags() const { return flags_; }
  const std::string& firstColorName() const { return firstColorName_; }
  const std::string& secondColorName() const { return secondColorName_; }
  int firstColorCount() const { return firstColorCount_; }
  int secondColorCount() const { return secondColorCount_; }
  engine::Animation* animationGreenFrog() const { return animationGreenFrog_.get(); }
  engine::Animation* animationOrangeFrog() const { return animationOrangeFrog_.get(); }
  engine::Node* splatsGreen() const { return splatsGreen_.get(); }
  engine::Node* splatsOrange() const { return splatsOrange_.get(); }
  int currentLevel() const { return currentLevel_; }
  void setCurrentLevel(int stage) { currentLevel_ = stage; }
  int currentSublevel() const { return currentSublevel_; }
  void setCurrentSublevel(int grid) { currentSublevel_ = grid; }
  double ribbitTimer() const { return ribbitTimer_; }
  void setRibbitTimer(double seconds) { ribbitTimer_ = seconds; }
  engine::Node* clockBackground() const { return clockBackground_.get(); }

 private:
  static std::string colourName(const char* format, const std::string& colour);
  void ribbitStep(float dt);

  engine::Ptr<engine::Node> frogs_;
  std::vector<bool> flags_;
  std::string firstColorName_;
  std::string secondColorName_;
  int firstColorCount_ = 0;
  int secondColorCount_ = 0;
  engine::Ptr<engine::Animation> animationGreenFrog_;
  engine::Ptr<engine::Animation> animationOrangeFrog_;
  engine::Ptr<engine::Node> splatsGreen_;
  engine::Ptr<engine::Node> splatsOrange_;
  int currentLevel_ = 1;
  int currentSublevel_ = 1;
  double ribbitTimer_ = 0;
  engine::Ptr<engine::Node> clockBackground_;
};

}  // namespace bsk
