#pragma once
// Mini-game 19, toy factory: a frog works at two conveyor belts. The upper belt holds a row of
// toys, the lower one a row of open boxes, each showing the toy that belongs in it. The boxes
// are asked for one by one in a random order; the player taps the one toy of the row that
// belongs in the box being filled: it flies in, the box closes, 1 point, and a fresh toy row
// pops up for the next box. A wrong toy gets a red cross and the row is drawn again (no
// points or time lost). A full row of boxes adds the pattern's bonus seconds, and the next
// pattern's boxes slide in. The trick badge: reaching, without any wrong toy in the play, a
// row of boxes that asks for the toy numbered like the badge's count.
//
// Patterns come from "level19_patterns.txt" (grids separated by "\n---\n", rows by line
// breaks, numbers by white space), five rows each: toys per toy row (f); the decoys (at
// least f numbers); boxes per row (n); the toys asked for (at least n, numbers 1..20); the
// bonus seconds. Patterns that break these rules are left out when the file is read, so a
// missing or broken file gives a factory with empty belts, never an index out of range.
//
// Coordinates: the layer and both rows sit at the origin, so positions are scene points
// (origin bottom-left). Touches: a targeted handler at priority 0 that never claims a touch.
//
// Threads: init (the file read, the first row of boxes and of toys) may run on the
// level-building worker; everything else runs on the main thread.

#include <array>
#include <string>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/audio/SoundSource.h"
#include "engine/render/Sprite.h"
#include "game/level/LevelLayer.h"
#include "game/minigames/Level19Toy.h"
#include "game/minigames/Level19Transporter.h"
#include "game/minigames/Level19TransporterDelegate.h"
#include "game/storage/LevelFile.h"
#include "game/storage/ResourceManager.h"

namespace bsk {

class Level19 : public LevelLayer, public Level19TransporterDelegate {
 public:
  // Rows of a pattern.
  enum PatternRow { kToysRow = 0, kDecoysRow = 1, kBoxesRow = 2, kAskedRow = 3, kBonusRow = 4, kPatternRows = 5 };
  static constexpr int kToyCount = 20;  // toy numbers 1..20
  // The sound of toy t landing in its box: entry t - 1.
  static constexpr std::array<const char*, kToyCount> kDropSounds{
      "drop6.caf", "drop1.caf", "drop1.caf", "drop6.caf", "drop5.caf", "drop4.caf", "drop6.caf",
      "drop6.caf", "drop3.caf", "drop3.caf", "drop2.caf", "drop2.caf", "drop1.caf", "drop6.caf",
      "drop3.caf", "drop3.caf", "drop4.caf", "drop5.caf", "drop1.caf", "drop1.caf"};

  static constexpr const char* kPatternsFile = "level19_patterns.txt";
  static constexpr const char* kBackground = "level19-bg.png";
  static constexpr std::array<const char*, 4> kSheets{"level19-toys", "level19-transporter", "level19-frog", "time"};
  static constexpr const char* kToyFrame = "level-19-toy%i.png";
  static constexpr const char* kBoxBackFrame = "level-19-box1.png";
  static constexpr const char* kBoxFrontFrame = "level-19-box2.png";
  static constexpr const char* kBoxLidFrame = "level-19-box3.png";
  static constexpr const char* kPlinthFrame = "level-19-plinth.png";
  static constexpr const char* kShadowFile = "toys_shadow.png";
  static constexpr const char* kWrongFile = "wrong.png";
  static constexpr const char* kFrogFrames = "toys-frog-%.4i.png";
  static constexpr const char* kFrogArmFrames = "frog-hand_%.4i.png";
  static constexpr const char* kTimeFrames = "time%.4i.png";
  static constexpr const char* kErrorSound = "level19-error.caf";
  static constexpr const char* kRibbitSound = "ribbit4.caf";
  static constexpr float kFrogFrameDelay = 0.05f;
  static constexpr float kArmFrameDelay = 0.03f;
  static constexpr float kTimeFrameDelay = 0.03f;

  static constexpr float kSlotOfWidth = 0.2f;   // box and toy spacing, of the window width
  static constexpr float kRowSlideSeconds = 0.4f;
  static constexpr float kPopUpSeconds = 0.4f;
  static constexpr float kFlightSeconds = 0.2f;
  static constexpr float kBeltMoveSeconds = 0.4f;
  static constexpr int kBoxBackTag = 100;
  static constexpr int kRowZ = 6;
  static constexpr int kBonusClockZ = 10;
  static constexpr int kBonusLabelZ = 11;

  // ---- The rules, apart from the nodes (tests call them) -------------------------------------
  // True when `pattern` has the five rows with their counts and toy numbers.
  static bool isPlayable(const Grid& pattern) { return patternProblem(pattern).empty(); }
  // What keeps `pattern` from playing, in words; "" when it plays.
  static std::string patternProblem(const Grid& pattern);
  // Notes in `file` every pattern of `patterns` (as read from it) that is left out, and a
  // file without any pattern that plays.
  static void checkPatterns(const std::vector<Grid>& patterns, LevelFile& file);
  // The x of slot i of `count` slots spaced 0.2 of the width apart, centred.
  static float slotX(float width, int count, int i);
  // The index of the first box (left to right) whose tag is `tag`; -1 when none.
  static int boxForTag(const std::vector<engine::Ptr<engine::Sprite>>& boxes, int tag);
  // The drop sound of toy `toy`; "" outside 1..20.
  static std::string dropSound(int toy);

  bool init() override;
  ~Level19() override;
  std::string className() const override { return "Level19"; }

  void nextPatternWithAnimation(bool animated, int patternIndex);
  void nextVariantWithAnimation(bool animated, int patternIndex, int chooseIndex);

  void registerWithTouchDispatcher() override;
  bool touchBegan(engine::Touch& touch) override;
  // The tap rule at a point of the scene (points): what touchBegan does after onStart.
  void tapAt(engine::Vec2 point);

  void paused(engine::Node* overlay) override;
  void resumed(engine::Node* overlay) override;

  // Call-backs of the animations.
  void finishRedX();
  void moveToyFinishAnimation(engine::Node* toy);
  void closeTheBox(engine::Node* box);
  void playSoundForNode(engine::Node* toy);
  void removeFromParentNode(engine::Node* node);
  void finishMoveTransporter(Level19Transporter* transporter) override;

  // ---- Members --------------------------------------------------------------------------------
  const std::vector<Grid>& patterns() const { return patterns_; }
  // Replaces the patterns (the unplayable ones are left out) and starts over at pattern 0
  // without animation, as init does.
  void setPatterns(std::vector<Grid> patterns);
  int currentPatternIndex() const { return currentPatternIndex_; }
  int currentChooseIndex() const { return currentChooseIndex_; }
  const std::vector<int>& chooseSequence() const { return chooseSequence_; }
  const std::vector<engine::Ptr<engine::Sprite>>& currentBoxes() const { return currentBoxes_; }
  const std::vector<engine::Ptr<Level19Toy>>& currentVariants() const { return currentVariants_; }
  engine::Node* currentPatternNode() const { return currentPatternNode_.get(); }
  engine::Node* currentVariantNode() const { return currentVariantNode_.get(); }
  int bonusTime() const { return bonusTime_; }
  bool lockTouch() const { return lockTouch_; }
  void setLockTouch(bool lock) { lockTouch_ = lock; }
  bool mistakeTrickBadge() const { return mistakeTrickBadge_; }
  Level19Transporter* topTransporter() const { return topTransporter_.get(); }
  Level19Transporter* bottomTransporter() const { return bottomTransporter_.get(); }
  engine::Animation* frogAnimation() const { return frogAnimation_.get(); }
  engine::Animation* frogArmAnimation() const { return frogArmAnimation_.get(); }
  engine::Animation* timeAnimation() const { return timeAnimation_.get(); }
  engine::Sprite* frogArm() const { return frogArm_.get(); }
  const std::vector<std::string>& sounds() const { return sounds_; }

 private:
  void buildScene();
  void startPlay();
  void rightToy(Level19Toy& toy, engine::Sprite& box);
  void wrongToy(Level19Toy& toy);
  void grantBonus();
  void playArm();

  std::vector<Grid> patterns_;
  int currentPatternIndex_ = 0;
  int currentChooseIndex_ = 0;
  std::vector<int> chooseSequence_;
  std::vector<engine::Ptr<engine::Sprite>> currentBoxes_;
  std::vector<engine::Ptr<Level19Toy>> currentVariants_;
  engine::Ptr<engine::Node> currentPatternNode_;
  engine::Ptr<engine::Node> currentVariantNode_;
  int bonusTime_ = 0;
  bool lockTouch_ = false;
  bool mistakeTrickBadge_ = false;
  engine::Ptr<Level19Transporter> topTransporter_;
  engine::Ptr<Level19Transporter> bottomTransporter_;
  engine::Ptr<engine::Animation> frogAnimation_;
  engine::Ptr<engine::Animation> frogArmAnimation_;
  engine::Ptr<engine::Animation> timeAnimation_;
  engine::Ptr<engine::Sprite> frogArm_;
  std::vector<std::string> sounds_;
  // Bonus sounds still playing (a source stops when its last reference goes).
  std::vector<engine::Ptr<engine::SoundSource>> playing_;
};

}  // namespace bsk
