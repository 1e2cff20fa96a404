#pragma once
// Mini-game 17, colour pairs: a grid of frogs in up to eight colours stands in the middle of
// the screen, each croaking now and then. Two fingers on two frogs of the same colour at the
// same time pop both (2 points). The last frog of a grid adds one second and lays out the
// next grid of "level17_grids.txt" (after the last, the first again). The trick badge is
// reaching its score within 5 s of play.
//
// Coordinates: the layer sits at the origin, so frog positions are scene points (origin
// bottom-left). Touches: a standard (multi-touch) handler at priority 1. `touches` keeps the
// fingers that went down since a finger last came up, oldest first; every new finger re-runs
// the pair test on the current places of the two oldest.
//
// The grids file: grids separated by "\n---\n", rows by line breaks (the first row on top,
// a blank line is an empty row), cells by white space; 0 is no frog, 1..8 a colour. A
// missing or empty file lays out no frogs; a cell outside 0..8 is an empty cell.
//
// Threads: init (the file read and grid 0) may run on the level-building worker; everything
// else runs on the main thread.

#include <array>
#include <string>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Geometry.h"
#include "engine/touch/Touch.h"
#include "game/level/LevelLayer.h"
#include "game/minigames/FrogSprite.h"
#include "game/storage/LevelFile.h"
#include "game/storage/ResourceManager.h"

namespace bsk {

class Level17 : public LevelLayer {
 public:
  static constexpr int kColourCount = 8;
  // Cell value v (1..8) -> frame format and sheet of its colour, in cell-value order. Green
  // (1) and green2 (6) are different colours.
  struct Colour {
    const char* frames;
    const char* sheet;
  };
  // clang-format off
  static constexpr std::array<Colour, kColourCount> kColours{{
      {"color-green%.4i.png",  "color-green"},
      {"color-blue%.4i.png",   "color-blue"},
      {"color-pink%.4i.png",   "color-pink"},
      {"color-yellow%.4i.png", "color-yellow"},
      {"color-orange%.4i.png", "color-orange"},
      {"color-green2%.4i.png", "color-green2"},
      {"color-red%.4i.png",    "color-red"},
      {"color-purple%.4i.png", "color-purple"},
  }};
  // clang-format on
  // The sheets, in the order they are loaded.
  static constexpr std::array<const char*, 10> kSheets{"color-blue",   "color-green",  "color-orange", "color-red",
                                                       "color-green2", "color-pink",   "color-purple", "color-yellow",
                                                       "frog-pop",     "time"};

  static constexpr const char* kBackground = "level_17_background.png";
  static constexpr const char* kGridsFile = "level17_grids.txt";
  static constexpr const char* kPopFrames = "frog-hd-pop%.4i.png";
  static constexpr const char* kTimeFrames = "time%.4i.png";
  static constexpr const char* kPopSound = "pop.caf";
  static constexpr const char* kTimeSound = "time-pick.caf";
  static constexpr std::array<const char*, 4> kRibbitSounds{"ribbit1.caf", "ribbit2.caf", "ribbit3.caf",
                                                            "ribbit4.caf"};
  static constexpr float kFrameDelay = 0.03f;  // seconds per animation frame
  static constexpr float kGrowSeconds = 0.3f;
  static constexpr float kTallPhoneColumnStep = 67.2f;  // points: 0.14 of the 480-point phone
  static constexpr float kColumnStepOfWidth = 0.14f;
  static constexpr float kRowStepOfHeight = 0.18f;
  static constexpr int kPairPoints = 2;
  static constexpr int kBonusSeconds = 1;
  static constexpr float kTrickSeconds = 5.0f;
  static constexpr int kTouchPriority = 1;
  static constexpr int kFrogZ = 2;
  static constexpr int kPopZ = 3;
  static constexpr int kBackgroundZ = 1;
  static constexpr int kBonusClockZ = 2;
  static constexpr int kBonusLabelZ = 3;
  static constexpr int kMaxCroakDelay = 6;  // seconds; a drawn delay is 1 .. 6 before the pass

  // ---- The rules, apart from the nodes (tests call them) -------------------------------------
  // The croak delay of the next frog of a grid from a drawn delay: one pass over the delays
  // drawn before in this grid, in order, each equal to the delay raising it by 1; the result
  // is appended to `drawn`.
  static int croakDelay(std::vector<int>& drawn, int delay);
  // Column and row steps, points: 67.2 across on the tall phone, else 0.14 of the width;
  // 0.18 of the height down.
  static engine::Vec2 gridSteps(engine::Size window, bool tallPhone);
  // The centre of column `column` of a row of `cells` cells that is `fromBottom` rows above
  // the bottom row of a grid of `rows` rows. Rows and each row on its own are centred.
  static engine::Vec2 cellPosition(engine::Size window, engine::Vec2 steps, int rows, int fromBottom, int cells,
                                   int column);
  // The frog a finger at `point` (scene points) chooses: among the frogs whose touch area
  // holds the point, the one whose position is nearest, starting from the window's
  // diagonal; an equal distance goes to the later frog. Null when none.
  static FrogSprite* frogAt(const std::vector<engine::Ptr<FrogSprite>>& frogs, engine::Vec2 point,
                            engine::Size window);
  // Notes in `file` what keeps its grids from playing: a cell that is no colour (0 to 8), a
  // grid without frogs (the play stops there) or with an odd number of frogs of one colour (it
  // is never cleared), and a file without any frog.
  static void checkGrids(const std::vector<Grid>& grids, LevelFile& file);

  bool init() override;
  ~Level17() override;
  std::string className() const override { return "Level17"; }

  // Lays out the frogs of grid `index` (nothing for an index outside the grids).
  void placeFrogsAtGridNumber(int index);
  // With no frog left: the next grid (wrapping) with the one-second bonus.
  void nextGrid();

  void registerWithTouchDispatcher() override;
  void touchesBegan(const engine::TouchSet& touches) override;
  void touchesEnded(const engine::TouchSet& touches) override;
  // A finger the system takes away never comes up: it leaves the pair as one that ended.
  void touchesCancelled(const engine::TouchSet& touches) override;
  // The pair test on the two oldest fingers of `touches`.
  void pairTest();

  void update(float dt) override;
  void resumed(engine::Node* overlay) override;
  // Removes `node` from its parent with clean-up (the end of the pop and bonus sequences).
  void removeNode(engine::Node* node);

  // ---- Members --------------------------------------------------------------------------------
  const engine::Ptr<engine::Animation>& popAnim() const { return popAnim_; }
  const engine::Ptr<engine::Animation>& timeAnimation() const { return timeAnimation_; }
  const std::array<engine::Ptr<engine::Animation>, kColourCount>& animations() const { return animations_; }
  const std::vector<engine::Ptr<FrogSprite>>& frogs() const { return frogs_; }
  const std::vector<engine::Ptr<engine::Touch>>& touches() const { return touches_; }
  int gridCounter() const { return gridCounter_; }
  void setGridCounter(int index) { gridCounter_ = index; }
  float trickTimer() const { return trickTimer_; }
  void setTrickTimer(float seconds) { trickTimer_ = seconds; }
  const std::vector<Grid>& grids() const { return grids_; }
  void setGrids(std::vector<Grid> grids) { grids_ = std::move(grids); }
  const std::vector<engine::Ptr<FrogSprite>>& touchedFrogs() const { return touchedFrogs_; }

 private:
  void loadResources();
  void placeFrog(int colour, engine::Vec2 position, int delay);
  void pop();
  void grantBonus();

  engine::Ptr<engine::Animation> popAnim_;
  engine::Ptr<engine::Animation> timeAnimation_;
  std::array<engine::Ptr<engine::Animation>, kColourCount> animations_;
  std::vector<engine::Ptr<FrogSprite>> frogs_;
  std::vector<engine::Ptr<engine::Touch>> touches_;
  int gridCounter_ = 0;
  float trickTimer_ = 0;
  std::vector<Grid> grids_;
  std::vector<engine::Ptr<FrogSprite>> touchedFrogs_;
  // Bonus sounds still playing (a source stops when its last reference goes).
  std::vector<engine::Ptr<engine::SoundSource>> playing_;
};

}  // namespace bsk
