#pragma once
// Mini-game 2, astro-frog counting: a frog in a space suit floats in the middle of the stars
// and numbered asteroids appear around it on twelve fixed places. The player taps them in
// ascending order of their numbers: each right tap scores a point and removes that asteroid;
// the last one of a set adds three seconds and deals the next set; a wrong tap scores nothing
// and deals a new set of the same size at once. Nine stages, sets of 3 to 11 asteroids;
// stage 9 deals 100 sets, after which the play ends at once.
//
// Coordinates: the layer, its `menu` and the label and sign containers sit at the origin,
// so every place is a scene point (origin bottom-left): the place fractions times the window
// size. The asteroids are bsk::MenuItem tap targets whose touch boxes are their frames.
//
// A dealt set shows 0.3 s later through a delayed call on the main run loop. That call
// watches the level weakly and is cancelled when the level leaves the stage or deals again,
// so it never fires into a freed or finished level.
//
// Threads: init may run on the level-building worker; everything else on the main thread.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/core/Node.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/Sprite.h"
#include "game/level/LevelLayer.h"
#include "game/level/Menu.h"
#include "game/level/MenuItem.h"

namespace bsk {

class Level02 : public LevelLayer {
 public:
  enum class Numbering { ByTens, BySteps };

  struct Stage {
    int asteroids;  // in a set
    int sets;       // sets dealt in the stage
    Numbering numbering;
  };

  static constexpr int kStageCount = 9;
  // clang-format off
  static constexpr std::array<Stage, kStageCount> kStages{{
      { 3,   2, Numbering::ByTens},   // 1
      { 4,   2, Numbering::ByTens},   // 2
      { 5,   2, Numbering::ByTens},   // 3
      { 6,   2, Numbering::ByTens},   // 4
      { 7,   2, Numbering::ByTens},   // 5
      { 8,   2, Numbering::ByTens},   // 6
      { 9,   2, Numbering::BySteps},  // 7
      {10,   2, Numbering::BySteps},  // 8
      {11, 100, Numbering::BySteps},  // 9
  }};
  // clang-format on

  static constexpr int kPlaceCount = 12;
  // Places as fractions of the window: the points of a 480 x 320 screen over 480 and 320.
  // clang-format off
  static constexpr std::array<engine::Vec2, kPlaceCount> kPlaces{{
      { 50 / 480.0f,  90 / 320.0f},  //  0
      { 50 / 480.0f, 190 / 320.0f},  //  1
      {140 / 480.0f,  50 / 320.0f},  //  2
      {130 / 480.0f, 130 / 320.0f},  //  3
      {140 / 480.0f, 230 / 320.0f},  //  4
      {250 / 480.0f,  40 / 320.0f},  //  5
      {250 / 480.0f, 255 / 320.0f},  //  6
      {330 / 480.0f,  50 / 320.0f},  //  7
      {340 / 480.0f, 130 / 320.0f},  //  8
      {340 / 480.0f, 230 / 320.0f},  //  9
      {430 / 480.0f,  90 / 320.0f},  // 10
      {430 / 480.0f, 190 / 320.0f},  // 11
  }};
  // clang-format on

  static constexpr int kBonusSeconds = 3;
  static constexpr double kStartTimeMs = 20000;
  static constexpr double kTrickWindowMs = 3000;
  static constexpr int kClockBackgroundZ = 10;
  static constexpr float kShowDelaySeconds = 0.3f;  // from a deal to its asteroids showing
  static constexpr float kShowHideSeconds = 0.3f;
  static constexpr float kSignFadeSeconds = 0.3f;  // each way
  static constexpr int kSpinSpread = 80;           // degrees per second: 40 - (random mod 80)
  static constexpr int kSpinBase = 40;
  static constexpr int kMaxNumber = 89;
  static constexpr float kFrameDelay = 1.0f / 30.0f;
  static constexpr float kFloatSeconds = 2.0f;
  static constexpr float kFloatRate = 2.0f;
  static constexpr float kFloatPhone = 10;  // points up and back
  static constexpr float kFloatTablet = 24;
  static constexpr float kFrogX = 0.5f;  // of the window
  static constexpr float kFrogY = 0.45f;
  static constexpr float kFirstCroakSeconds = 5.6f;
  static constexpr float kSecondCroakSeconds = 1.3f;
  static constexpr float kCroakPauseSeconds = 1.2f;
  static constexpr int kShowHideActionTag = 0x2001;  // the scale of a place
  static constexpr int kShowHideFadeTag = 0x2002;    // the fade of a place

  static constexpr const char* kBackground = "cosmos_background.png";
  static constexpr const char* kFirstAsteroidFrame = "asteroid_01.png";
  static constexpr const char* kAsteroidFrameFormat = "asteroid_0%d.png";
  static constexpr const char* kNumberFont = "dragu.fnt";
  static constexpr const char* kNumberPlaceholder = "19";
  static constexpr const char* kCorrectPicture = "correct.png";
  static constexpr const char* kWrongPicture = "wrong.png";
  static constexpr const char* kFrogBottomPicture = "space-frog-bottom.png";
  static constexpr const char* kFrogTopPicture = "space-frog-top.png";
  static constexpr const char* kBodyFrames = "astrofrog0%03d.png";
  static constexpr int kBodyFrameCount = 243;
  static constexpr const char* kLegsFrames = "space-frog-legs00%02d.png";
  static constexpr int kLegsFrameCount = 30;
  static constexpr const char* kCorrectSound = "correct.mp3";
  static constexpr const char* kWrongSound = "wrong.mp3";
  static constexpr const char* kSpaceRibbitSounds = "space-ribbit%d.caf";
  static constexpr std::array<const char*, 5> kPreparedSounds{"correct.mp3", "wrong.mp3", "time-pick.caf",
                                                              "space-ribbit1.caf", "space-ribbit2.caf"};

  // The row of stage `number` (1 to 9; others are clamped into that range).
  static const Stage& stage(int number);
  // `count` distinct places, each drawn at random from those not drawn yet.
  static std::vector<int> dealPlaces(int count);
  // The ascending numbers of a set of stage `number` (see the stage table's numbering).
  static std::vector<int> dealNumbers(int number);
  // The point of place `place` in a window of `window` points.
  static engine::Vec2 placePoint(engine::Size window, int place);

  bool init() override;
  ~Level02() override;
  std::string className() const override { return "Level02"; }

  void onEnter() override;
  void onExit() override;

  // Creates the item and the number label of one place at (x, y); answers the item (the
  // caller tags it with the place).
  engine::Ptr<MenuItem> addAsteroid(float x, float y);
  // Deals a new set for the current stage; it shows 0.3 s later.
  void initLevel();
  void showAsteroids();
  void hideAll();
  void showHide(int place, bool show);
  // Flashes the right or wrong sign at a place with its sound; a right one scores a point.
  void showSign(int place, bool correct);
  // The tap rule.
  void asteroidOnTap(MenuItem* item);
  // The time bonus (three seconds) at `point`.
  void clockOnTap(engine::Vec2 point);
  void nextLevel();
  void playSpaceRibbit();
  void paused(engine::Node* overlay) override;
  void resumed(engine::Node* overlay) override;
  // Removes `node` from its parent without cleanup (the last step of action sequences).
  void itemRemoveFromParent(engine::Node* node);

  const engine::Ptr<Menu>& menu() const { return menu_; }
  const engine::Ptr<engine::Node>& numbers() const { return numbers_; }
  const engine::Ptr<engine::Node>& correctSigns() const { return correctSigns_; }
  const engine::Ptr<engine::Node>& wrongSigns() const { return wrongSigns_; }
  const engine::Ptr<engine::Node>& clockBackground() const { return clockBackground_; }
  int currentLevel() const { return currentLevel_; }
  void setCurrentLevel(int level) { currentLevel_ = level; }
  int currentSublevels() const { return currentSublevels_; }
  void setCurrentSublevels(int sets) { currentSublevels_ = sets; }
  const std::vector<int>& asteroidsIndexes() const { return asteroidsIndexes_; }
  const std::vector<int>& asteroidsNumbers() const { return asteroidsNumbers_; }
  int tapIndex() const { return tapIndex_; }
  void setTapIndex(int index) { tapIndex_ = index; }
  const engine::Ptr<engine::Animation>& animationAstrofrog() const { return animationAstrofrog_; }
  const engine::Ptr<engine::Animation>& animationLegs() const { return animationLegs_; }
  // The floating frog's node.
  engine::Node* floatingFrog() const { return frog_.get(); }

  // The item and label of a place (null outside 0 to 11).
  MenuItem* itemAt(int place) const;
  engine::LabelBMFont* labelAt(int place) const;
  engine::Sprite* signAt(int place, bool correct) const;

 private:
  void loadResources();
  void buildPlaces();
  void buildFloatingFrog();
  static void spin(engine::Node& node, float degreesPerSecond);
  static float randomSpin();
  void cancelPendingShow();

  engine::Ptr<Menu> menu_;
  engine::Ptr<engine::Node> numbers_;
  engine::Ptr<engine::Node> correctSigns_;
  engine::Ptr<engine::Node> wrongSigns_;
  engine::Ptr<engine::Node> clockBackground_;
  engine::Ptr<engine::Node> frog_;
  int currentLevel_ = 1;
  int currentSublevels_ = 1;
  std::vector<int> asteroidsIndexes_;
  std::vector<int> asteroidsNumbers_;
  int tapIndex_ = 0;
  engine::Ptr<engine::Animation> animationAstrofrog_;
  engine::Ptr<engine::Animation> animationLegs_;
  uint64_t pendingShow_ = 0;  // the run loop's id of the delayed showAsteroids, 0 for none
  bool dealt_ = false;        // the first set was dealt on entry
};

}  // namespace bsk
