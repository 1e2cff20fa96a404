#pragma once
// Mini-game 9, stick climbing: the frog sits at a fixed height near the bottom of the screen
// under a lattice of sticks, seven cells a row in a checkerboard (a row uses either the even
// or the odd cells). The two buttons jump it one row up and one cell left or right while the
// whole scene scrolls down one row. Landing on a stick scores a point; a broken stick or an
// empty cell makes it fall (no point, the streak broken) and it comes back on a stick of that
// row. Rows come from six compiled-in nine-row patterns (a random one after each), and the
// ten row nodes are recycled as they leave the screen at the bottom, in the look the
// landings so far have earned. One stick of each pattern carries a clock worth 2 seconds.
// The trick badge: a streak of landings as long as the badge's count.
//
// Units: points of the layer; phone/tablet pairs are written kXxx[tablet]; seconds.
// Threads: init may run on the level-building worker; the rest on the main thread. Action
// call-backs hold the level weakly.

#include <array>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/render/Sprite.h"
#include "game/level/LevelLayer.h"
#include "game/level/Menu.h"
#include "game/level/MenuItem.h"
#include "game/minigames/Stick.h"

namespace bsk {

class Level09 : public LevelLayer {
 public:
  // What a cell holds; a Stick's tag.
  enum CellCode : int { kEmpty = 0, kBroken = 1, kPlain = 2, kClock = 3 };

  static constexpr int kCells = 7;
  static constexpr int kPatternRows = 9;
  static constexpr int kPatterns = 6;
  static constexpr int kRowNodes = 10;  // also the rows of one pattern cycle: 9 and the default row
  using Row = std::array<int, kCells>;
  using Pattern = std::array<Row, kPatternRows>;

  // Rows 0 to 8 of each pattern, each cell 0 first. Row 8 is climbed first, row 0 last,
  // then the default row. Rows 0, 2, 4, 6 and 8 use the even cells, the others and the
  // default row the odd ones; each pattern has exactly one clock stick.
  // clang-format off
  static constexpr std::array<Pattern, kPatterns> kStickPatterns = {{
      //  row 0                  row 1                  row 2                  row 3                  row 4                  row 5                  row 6                  row 7                  row 8
      {{{1, 0, 2, 0, 1, 0, 1}, {0, 1, 0, 2, 0, 1, 0}, {1, 0, 2, 0, 2, 0, 1}, {0, 2, 0, 2, 0, 2, 0}, {1, 0, 2, 0, 1, 0, 2}, {0, 1, 0, 1, 0, 2, 0}, {1, 0, 1, 0, 3, 0, 2}, {0, 1, 0, 2, 0, 2, 0}, {1, 0, 2, 0, 1, 0, 2}}},
      {{{1, 0, 2, 0, 1, 0, 1}, {0, 1, 0, 3, 0, 1, 0}, {1, 0, 2, 0, 2, 0, 1}, {0, 1, 0, 2, 0, 2, 0}, {1, 0, 2, 0, 1, 0, 2}, {0, 1, 0, 2, 0, 2, 0}, {1, 0, 2, 0, 2, 0, 1}, {0, 2, 0, 2, 0, 2, 0}, {2, 0, 1, 0, 2, 0, 2}}},
      {{{1, 0, 2, 0, 1, 0, 1}, {0, 2, 0, 1, 0, 1, 0}, {2, 0, 1, 0, 1, 0, 1}, {0, 2, 0, 1, 0, 1, 0}, {3, 0, 2, 0, 1, 0, 1}, {0, 2, 0, 1, 0, 1, 0}, {1, 0, 2, 0, 1, 0, 1}, {0, 2, 0, 2, 0, 1, 0}, {1, 0, 2, 0, 2, 0, 1}}},
      {{{1, 0, 2, 0, 2, 0, 1}, {0, 1, 0, 2, 0, 2, 0}, {1, 0, 1, 0, 3, 0, 2}, {0, 1, 0, 1, 0, 2, 0}, {1, 0, 1, 0, 1, 0, 2}, {0, 1, 0, 1, 0, 2, 0}, {1, 0, 1, 0, 2, 0, 1}, {0, 1, 0, 2, 0, 1, 0}, {1, 0, 2, 0, 2, 0, 1}}},
      {{{1, 0, 2, 0, 2, 0, 1}, {0, 1, 0, 2, 0, 2, 0}, {1, 0, 1, 0, 3, 0, 2}, {0, 1, 0, 2, 0, 2, 0}, {1, 0, 1, 0, 2, 0, 1}, {0, 1, 0, 2, 0, 1, 0}, {1, 0, 2, 0, 1, 0, 1}, {0, 1, 0, 2, 0, 1, 0}, {1, 0, 2, 0, 2, 0, 1}}},
      {{{2, 0, 1, 0, 1, 0, 1}, {0, 2, 0, 1, 0, 1, 0}, {2, 0, 1, 0, 1, 0, 1}, {0, 2, 0, 1, 0, 1, 0}, {2, 0, 3, 0, 1, 0, 1}, {0, 2, 0, 1, 0, 1, 0}, {1, 0, 2, 0, 1, 0, 1}, {0, 1, 0, 2, 0, 1, 0}, {1, 0, 2, 0, 2, 0, 1}}},
  }};
  // clang-format on
  static constexpr Row kDefaultStickRow = {0, 2, 0, 2, 0, 2, 0};

  static constexpr int kBonusSeconds = 2;
  static constexpr int kStartCell = 3;
  static constexpr float kRowBase[2] = {70, 140};    // y of the row the frog stands on
  static constexpr float kFrogY[2] = {126, 252};
  static constexpr float kFrogStep[2] = {48, 97};    // sideways per jump
  static constexpr float kClockLift[2] = {30, 60};   // the clock picture above its row
  static constexpr float kFallDrop[2] = {200, 400};
  static constexpr float kScrollSeconds = 0.15f;
  static constexpr float kJumpSeconds = 0.15f;
  static constexpr float kLandingDelay = 0.2f;       // from the press to the landing test
  static constexpr float kFallSeconds = 0.3f;
  static constexpr float kRecoveryDelay = 0.4f;      // from the fall to the frog's return
  static constexpr float kReturnFadeSeconds = 0.15f;
  static constexpr float kKeyDelay = 0.2f;           // from the return to the next jump
  static constexpr float kIdleDelay = 1.0f;
  static constexpr float kFrameDelay = 1.0f / 30.0f;
  // The scene's parts sink by these fractions of a row per jump.
  static constexpr float kMountainsSink = 0.0125f;
  static constexpr float kCloudsSink = 0.25f;
  static constexpr float kTreesSink = 0.25f;
  static constexpr int kLook2From = 51;  // landings before a row is recycled in the second look
  static constexpr int kLook3From = 101;

  static constexpr const char* kJumpSound = "wood-jump.caf";
  static constexpr const char* kMissSound = "level_miss.caf";
  static constexpr const char* kRibbitSound = "ribbit2.caf";
  static constexpr const char* kClockFrame = "level09-clock.png";
  static constexpr const char* kEmptyFrame = "4pixels.png";
  static constexpr const char* kBrokenFrame = "stick_broken.png";
  static constexpr const char* kStickFrameFormat = "stick_03_0%d.png";
  static constexpr const char* kJumpUpAnimation = "frog_jump_up";
  static constexpr const char* kJumpDownAnimation = "frog_jump_down";
  static constexpr const char* kIdleAnimation = "frog_log_idle";

  bool init() override;
  std::string className() const override { return "Level09"; }
  // A targeted handler at priority 0 that claims every touch and lets it through; the
  // buttons are items of `menu`.
  void registerWithTouchDispatcher() override;
  bool touchBegan(engine::Touch& touch) override;
  void touchMoved(engine::Touch& /*touch*/) override {}
  void touchEnded(engine::Touch& /*touch*/) override {}

  // The left and right buttons: nothing at the edge cell (not even the clock's start);
  // otherwise the clock starts and, when a jump may start, the frog jumps.
  void onButton1(MenuItem* sender);
  void onButton2(MenuItem* sender);
  // A jump one row up and one cell aside (-1 left, +1 right); refused while a jump or a fall
  // runs and off the lattice's edges.
  void frogOnTap(int direction);
  // Scrolls the scene down by `rows` rows, recycling the rows, clouds and trees that left it.
  void itemsAction(int rows);
  // The landing test, 0.2 s after the jump started.
  void frogOnJump();
  // Puts the frog back on its row after a fall.
  void frogOnLanding();
  void onKeyEnable() { keyEnable_ = true; }
  // The cell the frog comes back to after falling at the row it jumped to.
  int getXIndex() const;
  void frogIdle();
  void clockOnTap(engine::Vec2 point);
  void itemRemoveFromParent(engine::Node* node);

  // ---- Rules apart from the nodes (tests) -----------------------------------------------------
  // The codes of the row at `position` (0-9) of a pattern's cycle: pattern row 8 - position,
  // and for 9 the default row.
  static const Row& cycleRow(int pattern, int position);
  // x of cell 0-6 in a window `width` wide.
  static float cellX(int cell, float width, bool tablet);
  // The distance between two rows: half the height less the row base, in whole points.
  static int rowSpacing(float height, bool tablet);
  // The stick look (1-3) of a row recycled after `landings` landings.
  static int stickLook(int landings);
  // The frame of a cell code in a look.
  static std::string cellFrame(int code, int look);
  // Where a frog that fell at a row comes back: its first plain stick, else its clock stick,
  // else its first other used cell; -1 for a row of empty cells.
  static int recoveryCell(const Row& codes);

  // ---- Members --------------------------------------------------------------------------------
  engine::Node* background1() const { return background1_.get(); }
  engine::Sprite* background2() const { return background2_.get(); }
  engine::Sprite* background3() const { return background3_.get(); }
  engine::Node* clouds() const { return clouds_.get(); }
  engine::Node* clockBackground() const { return clockBackground_.get(); }
  bool keyEnable() const { return keyEnable_; }
  engine::Sprite* frog() const { return frog_.get(); }
  engine::Node* sticks() const { return sticks_.get(); }
  int sticksCount() const { return sticksCount_; }
  engine::Node* trees() const { return trees_.get(); }
  Menu* menu() const { return menu_.get(); }
  int currentPatternIndex() const { return currentPatternIndex_; }
  int currentLineIndex() const { return currentLineIndex_; }
  int currentMaxLineIndex() const { return currentMaxLineIndex_; }
  int currentXIndex() const { return currentXIndex_; }
  int trickJumpsCount() const { return trickJumpsCount_; }
  // The picture over the clock stick placed last, and the one over the clock stick before.
  engine::Sprite* clockSprite() const { return clockSprite_.get(); }
  engine::Sprite* previousClockSprite() const { return previousClockSprite_.get(); }
  // Row node `index` (0-9, creation order) and its cell `cell`.
  engine::Node* row(int index) const;
  Stick* cell(int rowIndex, int cell) const;
  // The row the frog stands on or jumps to (none on the ground).
  engine::Node* currentRow() const { return currentLineIndex_ > 0 ? row(currentLineIndex_ - 1) : nullptr; }

 private:
  bool isTablet() const;
  float rowSpacing() const { return static_cast<float>(rowSpacing(ws().height, isTablet())); }
  void buildScenery();
  void buildRows();
  void buildButtons();
  // Gives each cell of `row` its code, frame and place; a clock stick gets a clock picture.
  void fillRow(engine::Node& row, const Row& codes, int look);
  void placeClockOver(const engine::Node& row, int cell);
  // Hides the clock picture that stands over `stick`, if one does.
  void takeClockOver(const Stick& stick);
  void recycleRows(float spacing);
  void recycleDecor(engine::Node& layer, float gap);
  void fall(Stick& stick);

  engine::Ptr<engine::Node> background1_;
  engine::Ptr<engine::Sprite> background2_;
  engine::Ptr<engine::Sprite> background3_;
  engine::Ptr<engine::Node> clouds_;
  engine::Ptr<engine::Node> clockBackground_;
  bool keyEnable_ = true;
  engine::Ptr<engine::Sprite> frog_;
  engine::Ptr<engine::Node> sticks_;
  int sticksCount_ = 0;
  engine::Ptr<engine::Node> trees_;
  engine::Ptr<Menu> menu_;
  int currentPatternIndex_ = 0;
  int currentLineIndex_ = 0;
  int currentMaxLineIndex_ = kRowNodes - 1;
  int currentXIndex_ = kStartCell;
  int trickJumpsCount_ = 0;
  engine::Ptr<engine::Sprite> clockSprite_;
  engine::Ptr<engine::Sprite> previousClockSprite_;
};

}  // namespace bsk
