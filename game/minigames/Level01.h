#pragma once
// Mini-game 1, "pop the frogs": a grid of frogs on a paper background; each tap on a frog
// pops it (a helmeted frog loses its helmet first). A popped frog scores one point; the last
// frog of a grid adds one second (the time bonus) and the next grid is dealt in the same
// touch. 24 stages of growing grids, helmets from stage 5 on; stage 24 deals 999 grids.
// The play ends at the clock's time-up, or at once after the last grid.
//
// Coordinates: the layer and its `frogs` node sit at the origin, so frog positions are scene
// points (origin bottom-left). Touches: a targeted handler at priority 0 that claims every
// touch without swallowing it; at most two fingers play at once.
//
// Threads: init (and the first deal) may run on the level-building worker; everything else
// runs on the main thread.

#include <array>
#include <string>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Node.h"
#include "game/level/LevelLayer.h"

namespace bsk {

class Frog;

class Level01 : public LevelLayer {
 public:
  // The kinds of frog a grid holds.
  enum class FrogKind { Plain = 1, Helmet = 2, LightHelmet = 3 };

  struct Stage {
    int columns;
    int rows;
    int frogs;         // columns x rows
    int helmets;       // FrogWithHelmet (three taps); applied on stages 9 to 24 only
    int lightHelmets;  // FrogWithHelmet3 (two taps); applied on stages 5 to 8 only
    int grids;         // grids dealt one after another in the stage
  };

  static constexpr int kStageCount = 24;
  // clang-format off
  static constexpr std::array<Stage, kStageCount> kStages{{
      // columns rows frogs helmets light grids
      {2, 2,  4,  0, 0,   1},  //  1
      {3, 2,  6,  0, 0,   1},  //  2
      {4, 2,  8,  0, 0,   1},  //  3
      {3, 3,  9,  0, 0,   1},  //  4
      {5, 2, 10,  0, 1,   1},  //  5
      {4, 3, 12,  0, 2,   1},  //  6
      {7, 2, 14,  0, 3,   1},  //  7
      {5, 3, 15,  0, 3,   1},  //  8
      {8, 1,  8,  2, 0,   1},  //  9
      {2, 2,  4,  2, 0,   1},  // 10
      {3, 2,  6,  3, 0,   1},  // 11
      {4, 2,  8,  3, 0,   1},  // 12
      {3, 3,  9,  4, 0,   1},  // 13
      {5, 2, 10,  4, 0,   1},  // 14
      {4, 3, 12,  4, 0,   1},  // 15
      {7, 2, 14,  5, 0,   1},  // 16
      {5, 3, 15,  6, 0,   1},  // 17
      {4, 4, 16,  7, 0,   1},  // 18
      {5, 4, 20,  8, 0,   1},  // 19
      {8, 1,  8,  8, 0,   1},  // 20
      {8, 3, 24,  8, 0,   1},  // 21
      {6, 4, 24, 10, 0,   1},  // 22
      {7, 4, 28, 12, 0,   1},  // 23
      {8, 4, 32, 20, 0, 999},  // 24
  }};
  // clang-format on
  static constexpr int kFirstHelmetStage = 9;       // FrogWithHelmet counts apply from here
  static constexpr int kFirstLightHelmetStage = 5;  // FrogWithHelmet3 counts, up to stage 8
  static constexpr int kLastLightHelmetStage = 8;

  static constexpr int kBonusSeconds = 1;
  static constexpr double kStartTimeMs = 20000;
  static constexpr double kTrickWindowMs = 5000;
  static constexpr int kMaxFingers = 2;
  static constexpr int kTouchPriority = 0;
  static constexpr int kClockBackgroundZ = 10;
  static constexpr float kTallPhoneColumnStep = 57.6f;  // points: the 480-point phone's spacing
  static constexpr float kColumnStepOfWidth = 0.12f;
  static constexpr float kRowStepOfHeight = 0.18f;
  static constexpr float kGrowSeconds = 0.3f;
  static constexpr float kPlainStartScale = 0.5f;
  static constexpr float kFrameDelay = 1.0f / 30.0f;  // seconds per animation frame
  static constexpr int kRibbitActionTag = 0x1001;

  static constexpr const char* kBackground = "paper_background.png";
  static constexpr const char* kPopAnimation = "frog-hd-pop";
  static constexpr const char* kPopFrames = "frog-hd-pop00%02d.png";
  static constexpr const char* kRibbitFrames = "frog-ribbit100%02d.png";
  static constexpr const char* kHelmetAnimation = "helmet_animation";
  static constexpr const char* kHelmetFrames = "0100%02d.png";
  static constexpr const char* kPopSound = "pop.caf";
  static constexpr const char* kRibbitSounds = "ribbit%d.caf";
  static constexpr std::array<const char*, 5> kPreloadedEffects{"ribbit.caf", "time-pick.caf", "helmet-crack.mp3",
                                                                "helmet-off.mp3", "pop.caf"};

  // The row of stage `number` (1 to 24; others are clamped into that range).
  static const Stage& stage(int number);
  // The kinds of one grid of stage `number`, in position order (rows from the bottom, columns
  // from the left): the stage's helmet counts placed at random, the rest plain.
  static std::vector<FrogKind> dealKinds(int number);
  // Column and row steps, points, for a window of `window` points on the running device.
  static engine::Vec2 gridSteps(engine::Size window);
  // The centre of the frog in column c, row r of a columns x rows grid centred in `window`.
  static engine::Vec2 frogPosition(engine::Size window, engine::Vec2 steps, int columns, int rows, int c, int r);

  bool init() override;
  ~Level01() override;
  std::string className() const override { return "Level01"; }

  // Deals the grid of the current stage (dropping the previous one).
  void initLevel();
  // The next grid or stage, or the end of the play after the last grid of stage 24.
  void nextLevel();

  void registerWithTouchDispatcher() override;
  bool touchBegan(engine::Touch& touch) override;
  void touchMoved(engine::Touch& touch) override;
  void touchEnded(engine::Touch& touch) override;
  // A touch the system takes away counts down like one that ended.
  void touchCancelled(engine::Touch& touch) override;
  // The tap rule at a point of the scene (points): what touchBegan does after counting the
  // finger and starting the clock.
  void tapAt(engine::Vec2 point);

  void update(float dt) override;
  void paused(engine::Node* overlay) override;
  void resumed(engine::Node* overlay) override;
  // The time bonus (one second) at `point`.
  void clockOnTap2(engine::Vec2 point);
  // Removes `node` from its parent without cleanup (the last step of action sequences).
  void itemRemoveFromParent(engine::Node* node);

  const engine::Ptr<engine::Node>& frogs() const { return frogs_; }
  void setFrogs(engine::Ptr<engine::Node> frogs) { frogs_ = std::move(frogs); }
  int currentLevel() const { return currentLevel_; }
  void setCurrentLevel(int level) { currentLevel_ = level; }
  int currentSublevel() const { return currentSublevel_; }
  void setCurrentSublevel(int sublevel) { currentSublevel_ = sublevel; }
  const engine::Ptr<engine::Animation>& animationRibbit() const { return animationRibbit_; }
  void setAnimationRibbit(engine::Ptr<engine::Animation> animation) { animationRibbit_ = std::move(animation); }
  double ribbitTimer() const { return ribbitTimer_; }
  void setRibbitTimer(double seconds) { ribbitTimer_ = seconds; }
  const engine::Ptr<engine::Node>& clockBackground() const { return clockBackground_; }
  void setClockBackground(engine::Ptr<engine::Node> node) { clockBackground_ = std::move(node); }
  int touchCount() const { return touchCount_; }
  void setTouchCount(int count) { touchCount_ = count; }

 private:
  void loadResources();
  engine::Ptr<Frog> makeFrog(FrogKind kind) const;
  static void growIn(Frog& frog, FrogKind kind);
  void pop(Frog& frog);
  bool anyFrogEnabled() const;
  void ribbitStep(float dt);
  // Plays `file` on a new sound source, kept until it has finished.
  void playThroughSource(const std::string& file);

  engine::Ptr<engine::Node> frogs_;
  int currentLevel_ = 1;
  int currentSublevel_ = 1;
  engine::Ptr<engine::Animation> animationRibbit_;
  double ribbitTimer_ = 0;
  engine::Ptr<engine::Node> clockBackground_;
  int touchCount_ = 0;
  bool finished_ = false;  // the last grid is done and the results are on their way
  std::vector<engine::Ptr<engine::SoundSource>> playing_;
};

}  // namespace bsk
