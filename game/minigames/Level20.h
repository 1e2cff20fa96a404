#pragma once
// Mini-game 20, colour sorting: rows of coloured balls float on the pond and frogs of eight
// colours sit on some of them. A tap on a frog sends it jumping to the first free ball (the
// lowest row first, each row from the left). When a jump ends with every frog on a ball of
// its own colour the layout is solved: one point per frog, 1, 2 or 4 bonus seconds, the
// layout shrinks away and 0.07 s later the next stage's layout is laid out.
//
// Layouts are read from the resources: "level20_grids.txt" lists one layout file number per
// stage, "level20_grid_N.txt" (N = 0, 1, ... up to the first missing one) holds alternative
// layouts of which one is drawn with random() per stage. See parseLayouts for the layout.
//
// The layer is a targeted touch handler at priority 1 that claims every touch and does not
// swallow. Threads: init (file reading, sheets, the first layout) may run on the
// level-building worker; everything else runs on the main thread.

#include <array>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Geometry.h"
#include "engine/render/SpriteFrame.h"
#include "game/level/LevelLayer.h"
#include "game/minigames/Level20FrogSprite.h"
#include "game/minigames/Level20PlatformSprite.h"
#include "game/storage/LevelFile.h"

namespace bsk {

class Level20 : public LevelLayer {
 public:
  // A layout: rows of integers, the file's first line (the top row) first.
  using Layout = std::vector<std::vector<int>>;
  using Layouts = std::vector<Layout>;

  static constexpr const char* kBackground = "level20-bg.png";
  static constexpr std::array<const char*, 10> kSheets = {
      "level20-frog-blue.plist",   "level20-frog-green.plist",  "level20-frog-orange.plist",
      "level20-frog-red.plist",    "level20-frog-pink.plist",   "level20-frog-purple.plist",
      "level20-frog-yellow.plist", "level20-frog-grey.plist",   "level20-balls.plist",
      "time.plist"};
  static constexpr const char* kWavesSheet = "level-13-waves";
  // Frog colours by tag - 1.
  static constexpr std::array<const char*, 8> kFrogFrameFormats = {
      "color-red-%.4i.png",    "color-blue-%.4i.png",   "color-pink-%.4i.png",  "color-green-%.4i.png",
      "color-purple-%.4i.png", "color-yellow-%.4i.png", "color-orange-%.4i.png", "color-grey-%.4i.png"};
  // Ball pictures by colour index (the pictures 04 and 06 are not used).
  static constexpr std::array<const char*, 9> kBallFrames = {
      "level20_ball_00.png", "level20_ball_01.png", "level20_ball_02.png",
      "level20_ball_03.png", "level20_ball_05.png", "level20_ball_07.png",
      "level20_ball_08.png", "level20_ball_09.png", "level20_ball_10.png"};
  static constexpr const char* kTimeFrameFormat = "time%.4i.png";
  static constexpr const char* kWavesFrameFormat = "waves%.4i.png";
  static constexpr const char* kLayoutFileFormat = "level20_grid_%d.txt";
  static constexpr const char* kStageListFile = "level20_grids.txt";
  static constexpr std::array<const char*, 4> kRibbitSounds = {"ribbit1.caf", "ribbit2.caf", "ribbit3.caf",
                                                               "ribbit4.caf"};

  static constexpr int kColourCount = 8;
  static constexpr int kJumpActionTag = 13;
  static constexpr int kDipActionTag = 14;
  static constexpr float kFrameDelay = 0.03f;  // seconds per frame of every animation here
  // Layout, points and window fractions.
  static constexpr float kTallPhoneColumnStep = 33.6f;
  static constexpr float kColumnStepOfWidth = 0.07f;
  static constexpr float kRowStepOfHeight = 0.09f;
  static constexpr float kBallBelowFrog = 0.65f;    // of the ball's height
  static constexpr float kWavesAboveBall = 0.95f;   // of the ball's height
  static constexpr float kLandingDrop = 0.1f;       // of the frog's height
  static constexpr float kDipDepth = 0.03f;         // of the frog's height
  static constexpr float kJumpHeight = 50;          // points
  // Timings, seconds.
  static constexpr float kGrowSeconds = 0.07f;
  static constexpr float kCrouchSeconds = 0.05f;
  static constexpr float kCrouchScale = 0.7f;
  static constexpr float kJumpSeconds = 0.07f;
  static constexpr float kStandUpSeconds = 0.05f;
  static constexpr float kSettleSeconds = 0.15f;
  static constexpr float kElasticPeriod = 0.3f;
  static constexpr float kDipWaitSeconds = 0.14f;
  static constexpr float kDipSeconds = 0.1f;
  static constexpr float kShrinkSeconds = 0.07f;
  // Z orders.
  static constexpr int kBackgroundZ = 1;
  static constexpr int kWavesZ = 1;
  static constexpr int kBallZ = 2;
  static constexpr int kFrogZ = 3;
  static constexpr int kBonusClockZ = 2;
  static constexpr int kBonusLabelZ = 3;

  bool init() override;
  std::string className() const override { return "Level20"; }

  void registerWithTouchDispatcher() override;
  bool touchBegan(engine::Touch& touch) override;
  void touchMoved(engine::Touch& /*touch*/) override {}
  void touchEnded(engine::Touch& /*touch*/) override {}

  // ---- Files ------------------------------------------------------------------------------
  // The frog layouts (tokens 0, 2, 4, ... of each line) and the ball layouts (tokens 1, 3,
  // 5, ...) of a layout file; a missing file gives none.
  static Layouts loadFrogs(const std::filesystem::path& path);
  static Layouts loadPlatforms(const std::filesystem::path& path);
  // The stage list: one file number per block; none for a missing file.
  static std::vector<int> loadGrids(const std::filesystem::path& path);
  // The same over text. Blocks split at "\n---\n", lines at "\n", tokens at every single
  // white-space character (two in a row make an empty token, which still takes a position);
  // a token that begins with an optional sign and digits gives that integer, others none.
  // `parity` 0 keeps the tokens at even positions, 1 those at odd ones.
  static Layouts parseLayouts(std::string_view text, int parity);
  // The last number of each block; a block without one repeats the one before (0 first).
  static std::vector<int> parseStageList(std::string_view text);
  // Notes in `file` what keeps a layout file's layouts from playing as written: a frog value
  // other than -1 to 8, a ball value other than 0 to 8, a line with fewer balls than frogs and
  // a layout without a frog (the play stops there).
  static void checkLayouts(const Layouts& frogs, const Layouts& balls, LevelFile& file);
  // Notes in `file` (the stage list) every stage that names a layout file beyond the `files`
  // there are (it plays the file of its number modulo the files).
  static void checkStageList(const std::vector<int>& stages, int files, LevelFile& file);

  // ---- Rules ------------------------------------------------------------------------------
  // Bonus seconds for a solved layout of `frogs` frogs: 1 below 3, 2 for 3 or 4, else 4.
  static int bonusSeconds(int frogs);
  // A croak delay drawn as `drawn`, raised by 1 at each delay of `given` (in order) it then
  // equals.
  static int croakDelay(int drawn, const std::vector<int>& given);
  // The stand point of cell `cell` of row `row` (from the bottom) of a layout of `rows` rows
  // whose row holds `cells` cells, in a window of `win` points.
  static engine::Vec2 standPoint(int row, int cell, int rows, int cells, engine::Size win, bool tallPhone);

  // ---- Play -------------------------------------------------------------------------------
  void placeFrogsAtGridNumber(int stage);
  void checkForNextGrid();
  void nextGrid();
  void placeFrogsAtNextGrid();
  void removeNode(engine::Node* node);
  // The last ball of a solved layout: lays out the next one, then goes.
  void removeLastPlatform(engine::Node* node);
  // Sends `frog` to the first free ball; false when no ball is free.
  bool jumpFrog(Level20FrogSprite* frog);
  // The first ball without a frog, in placing order; null when none.
  Level20PlatformSprite* firstFreePlatform() const;
  // True when every frog stands on a ball of its own colour.
  bool isSorted() const;

  // ---- Members ------------------------------------------------------------------------------
  const std::vector<engine::Ptr<Level20FrogSprite>>& frogs() const { return frogs_; }
  const std::vector<engine::Ptr<Level20PlatformSprite>>& platforms() const { return platforms_; }
  const std::vector<std::pair<Layouts, Layouts>>& allFiles() const { return allFiles_; }
  const std::vector<int>& controlGrid() const { return controlGrid_; }
  int gridCounter() const { return gridCounter_; }
  bool gotoNextGrid() const { return gotoNextGrid_; }
  const std::vector<int>& croakDelays() const { return croakDelays_; }
  engine::Animation* timeAnimation() const { return timeAnimation_.get(); }
  engine::Animation* waves() const { return waves_.get(); }

 private:
  void loadFiles();
  void placeCell(int frogValue, int ballValue, engine::Vec2 stand);
  void croak(Level20FrogSprite& frog);
  void dip(Level20PlatformSprite& ball, float frogHeight);
  void splashAt(const Level20PlatformSprite& ball);

  std::array<engine::Ptr<engine::Animation>, kColourCount> animations_;
  std::array<engine::Ptr<engine::SpriteFrame>, 9> ballsFrames_;
  engine::Ptr<engine::Animation> timeAnimation_;
  engine::Ptr<engine::Animation> waves_;
  std::vector<engine::Ptr<Level20FrogSprite>> frogs_;
  std::vector<engine::Ptr<Level20PlatformSprite>> platforms_;
  std::vector<std::pair<Layouts, Layouts>> allFiles_;
  std::vector<int> controlGrid_;
  int gridCounter_ = 0;
  bool gotoNextGrid_ = false;
  std::vector<int> croakDelays_;
  // The bonus sounds still playing: a source must outlive its sound.
  std::vector<engine::Ptr<engine::SoundSource>> bonusSounds_;
};

}  // namespace bsk
