#pragma once
// Mini-game 23, window shooting gallery: a house facade with a grid of windows, bandits and
// civilians behind some of them. The first touch opens the windows and starts the clock
// without shooting; from then on a tap on a bandit scores one point and removes it, each
// kind with its own rule (a jumper flees to an empty window, a dynamite bandit takes the
// dynamite bandits of the four neighbouring windows with it, a spawner fills the empty
// windows around it with spawned bandits, the boss can only be shot once no guard is left).
// Civilians cannot be shot. When a touch ends with no bandit left the windows close, 1 s (3 s
// when a jumper was hit in the stage) is added and the next stage opens by itself.
//
// Stages are the lines of "level23_grids.txt" (see parseGrid), played in order and again
// from the first after the last, each pass with a new arrangement.
//
// The layer is a standard (multi-touch) handler at priority 1. Threads: init (file reading,
// sheets, the facade and the first stage) may run on the level-building worker; everything
// else runs on the main thread.

#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/core/Geometry.h"
#include "engine/render/SpriteFrame.h"
#include "game/level/LevelLayer.h"
#include "game/minigames/Level23FrogSprite.h"
#include "game/minigames/Level23Grids.h"
#include "game/minigames/Level23WindowSprite.h"
#include "game/storage/LevelFile.h"

namespace bsk {

class Level23 : public LevelLayer {
 public:
  // Figure kinds (node tags) and window marks.
  static constexpr int kPlain = 100;
  static constexpr int kJumper = 200;
  static constexpr int kDynamite = 300;
  static constexpr int kSpawner = 400;
  static constexpr int kGuard = 500;
  static constexpr int kBoss = 600;
  static constexpr int kSpawned = 4000;
  static constexpr int kEmpty = -1;
  static constexpr int kJumpedInto = 100500;  // also the tag of the dynamite's prop
  static constexpr int kCivilianKinds = 12;
  static constexpr int kBanditKinds = 6;

  static constexpr const char* kBackground = "level_23_bg.png";
  static constexpr const char* kSheet = "level_23.plist";
  static constexpr const char* kPopSheet = "frog-pop.plist";
  static constexpr const char* kStageFile = "level23_grids.txt";
  static constexpr const char* kCivilianFrameFormat = "level_23_frog_%d.png";
  static constexpr const char* kBanditFrameFormat = "level_23_mobster_%d.png";
  static constexpr const char* kDynamitePropFrame = "level_23_mobster_3_1.png";
  static constexpr const char* kSpawnedFrame = "level_23_mobster_4_1.png";
  static constexpr const char* kBoomFrame = "level_23_boom.png";
  static constexpr const char* kWindowBackFrame = "window_back.png";
  static constexpr const char* kWindowClosedFrame = "window_closed.png";
  static constexpr const char* kWindowFrameFormat = "window_%d.png";  // from 0
  static constexpr const char* kPopFrameFormat = "frog-hd-pop%.4i.png";

  // The permanent facade.
  static constexpr int kFacadeRows = 4;
  static constexpr int kFacadeColumns = 6;
  // The largest stage a file may ask for: twice the facade each way (a grid beyond it is
  // left out), and at most this many bandits or civilians.
  static constexpr int kMaxRows = 2 * kFacadeRows;
  static constexpr int kMaxColumns = 2 * kFacadeColumns;
  static constexpr int kMaxFigures = 1000;
  // Layout, points and window fractions.
  static constexpr float kTallPhoneColumnStep = 72;
  static constexpr float kColumnStepOfWidth = 0.15f;
  static constexpr float kRowStepOfHeight = 0.19f;
  static constexpr float kWindowDrop = 0.2f;        // of the closed window's height
  static constexpr float kPropAnchorX = 0.5f;       // of the dynamite bandit's size
  static constexpr float kPropAnchorY = 0.515f;
  static constexpr float kJumpDip = 0.4f;           // of the jumper's height
  static constexpr float kHiddenScale = 0.5f;
  static constexpr float kBoomScale = 0.7f;
  static constexpr float kBoomDistance = 50;        // points
  // Timings, seconds.
  static constexpr float kFrameDelay = 0.02f;
  static constexpr float kShowDelay = 0.1f;
  static constexpr float kCloseWait = 0.1f;
  static constexpr float kBoomSeconds = 0.25f;
  static constexpr float kJumpSeconds = 0.02f;
  static constexpr float kSettleSeconds = 0.15f;
  static constexpr float kElasticPeriod = 0.3f;
  // Z orders.
  static constexpr int kBackgroundZ = 1;
  static constexpr int kFacadeZ = 1;
  static constexpr int kBackZ = 1;
  static constexpr int kHiddenFigureZ = 2;
  static constexpr int kTempWindowZ = 2;
  static constexpr int kWindowZ = 3;
  static constexpr int kFigureZ = 3;
  static constexpr int kEffectZ = 3;
  static constexpr int kPlusLabelZ = 4;
  static constexpr int kSecondsLabelZ = 3;
  static constexpr int kBonusSeconds = 1;
  static constexpr int kJumperBonusSeconds = 3;

  bool init() override;
  std::string className() const override { return "Level23"; }

  void registerWithTouchDispatcher() override;
  void touchesBegan(const engine::TouchSet& touches) override;
  void touchesEnded(const engine::TouchSet& touches) override;

  // ---- Files and rules ----------------------------------------------------------------------
  // The stages of the stage file; none for a missing file.
  static std::vector<Level23Grids> loadGrid(const std::filesystem::path& path);
  // Every line of every block ("\n---\n") is a stage: its first five tokens (split at every
  // single white-space character) are rows, columns, type, bandits and civilians; a token
  // that does not begin with an integer leaves its field 0, later tokens are ignored. Lines
  // that give no window (rows or columns not above 0: an empty line, a line break at the end)
  // are left out. With `file`, notes there a line of fewer than five fields, a line left out,
  // a stage without bandits to shoot and a file without any stage.
  static std::vector<Level23Grids> parseGrid(std::string_view text, LevelFile* file = nullptr);
  // The point of the window of row `row` (from the bottom) and column `column` in a grid of
  // rows x columns, in a window of `win` points; `closedHeight` is the closed window's height.
  static engine::Vec2 windowPoint(int row, int column, int rows, int columns, engine::Size win, bool tallPhone,
                                  float closedHeight);

  // ---- Play -----------------------------------------------------------------------------------
  void createWindowsAtBackgroud();
  void generateFrogsGrid(int stage);
  void placeWindowsAndFrogs();
  void openWindowsWithFrogs();
  void showFrogsAndBackWindows();
  void checkNextGrid();
  void nextGrid();
  void addMuchachoTo(engine::Sprite* window);
  void killWestern(Level23FrogSprite* figure);
  // Seeds random() with the time the first time it runs in the process, then swaps entry i
  // with entry i + random() % (n - i) for every i.
  static void shuffleArray(std::vector<engine::Ptr<engine::Sprite>>& items);
  void removeNode(engine::Node* node);
  // Shoots at a point of the layer as one touch does.
  void shootAt(engine::Vec2 point);

  // ---- Members --------------------------------------------------------------------------------
  const std::vector<Level23Grids>& loadedGridsFromFile() const { return loadedGridsFromFile_; }
  int gridCounter() const { return gridCounter_; }
  const std::vector<std::vector<int>>& generatedFrogsGrid() const { return generatedFrogsGrid_; }
  const std::vector<std::vector<engine::Ptr<engine::Sprite>>>& windowsGrid() const { return windowsGrid_; }
  const std::vector<engine::Ptr<engine::Sprite>>& windowsSprites() const { return windowsSprites_; }
  const std::vector<engine::Ptr<Level23FrogSprite>>& frogsSprites() const { return frogsSprites_; }
  const std::vector<engine::Ptr<engine::Sprite>>& backWindowsSprites() const { return backWindowsSprites_; }
  const std::vector<engine::Ptr<engine::Sprite>>& tempWindows() const { return tempWindows_; }
  bool levelStarted() const { return levelStarted_; }
  bool canKickCap() const { return canKickCap_; }
  bool wasNinja() const { return wasNinja_; }

 private:
  void startPlay();
  engine::Ptr<engine::SpriteFrame> figureFrame(int kind) const;
  engine::Vec2 cellPoint(int row, int column, int rows, int columns) const;
  engine::Sprite* windowAt(int row, int column) const;
  bool hits(const Level23FrogSprite& figure, engine::Vec2 point) const;
  void pop(const Level23FrogSprite& figure);
  void removeFigure(Level23FrogSprite* figure);
  bool guardLeft() const;
  void explode(Level23FrogSprite& figure);
  void showBoom(engine::Vec2 at);
  bool jump(Level23FrogSprite& figure);
  void spawnAround(const Level23FrogSprite& figure);

  std::vector<Level23Grids> loadedGridsFromFile_;
  int gridCounter_ = 0;
  std::vector<std::vector<int>> generatedFrogsGrid_;
  std::vector<std::vector<engine::Ptr<engine::Sprite>>> windowsGrid_;
  std::vector<engine::Ptr<engine::Sprite>> windowsSprites_;
  std::vector<engine::Ptr<Level23FrogSprite>> frogsSprites_;
  std::vector<engine::Ptr<engine::Sprite>> backWindowsSprites_;
  std::vector<engine::Ptr<engine::Sprite>> tempWindows_;
  std::array<engine::Ptr<engine::SpriteFrame>, kCivilianKinds + 1> frogsImages_;
  std::array<engine::Ptr<engine::SpriteFrame>, kBanditKinds + 1> banditosImages_;
  engine::Ptr<engine::Animation> windowsOpening_;
  engine::Ptr<engine::Animation> windowsClosing_;
  engine::Ptr<engine::Animation> popAnim_;
  bool levelStarted_ = false;
  bool canKickCap_ = false;
  bool wasNinja_ = false;
};

}  // namespace bsk
