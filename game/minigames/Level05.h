#pragma once
// Mini-game 5, lily-pad jumping: a frog sits on a pad in a river of 1,124 cells generated
// when the level is built (most hold a pad, some are open water). Two buttons make it jump
// one or two cells; the frog stays in the middle of the screen and the river scrolls under
// it. The score is the number of the cell the frog stands on. A jump into the water is a
// fall: the frog sinks and one second later the river scrolls back one cell and the frog is
// on the pad before the gap again. Thirty pads carry a clock worth 2 seconds; the trick
// badge is won by advancing its count of cells without a fall (also by the jump that reaches
// it into the water).
//
// Units: points; a cell is 70 points on a phone (times 2.1333334 on a tablet); seconds.
// Threads: init may run on the level-building worker; the rest on the main thread. The
// return after a fall is a delayed call of the main run loop that watches the level weakly
// (pausing does not hold it back; a level that is gone is never called).

#include <array>
#include <string>
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/core/Geometry.h"
#include "engine/render/MenuItem.h"
#include "engine/render/Sprite.h"
#include "game/level/LevelLayer.h"

namespace bsk {

class Level05 : public LevelLayer {
 public:
  static constexpr int kCellCount = 1124;
  static constexpr std::array<int, 6> kZoneLengths = {40, 40, 40, 40, 40, 40};
  static constexpr int kClockCount = 30;
  static constexpr int kBonusSeconds = 2;
  static constexpr double kStartTime = 20000;  // ms
  static constexpr float kJumpSeconds = 1.0f / 6.0f;
  static constexpr float kDipSeconds = 1.0f / 12.0f;
  static constexpr float kIdleDelay = 7.0f / 6.0f;  // 1.1666666 s after a landing
  static constexpr float kFallReturnDelay = 1.0f;    // run-loop seconds
  static constexpr float kBackSeconds = 0.3f;
  static constexpr float kBackLandingDelay = 0.4666667f;
  static constexpr float kBackKeyDelay = 0.6f;
  static constexpr float kBackIdleDelay = 1.6f;
  static constexpr float kEaseRate = 2;
  static constexpr int kVisibleBehind = 5;  // cells shown behind the frog; 4 ahead

  ~Level05() override;

  bool init() override;
  std::string className() const override { return "Level05"; }

  void onButton1(engine::MenuItem* sender);
  void onButton2(engine::MenuItem* sender);
  void onJump(int cells);
  void onBack();
  void frogOnLanding();
  void onKeyEnable();
  void frogIdle();
  std::string getEffectName();
  void checkAddTime(float delay);
  void addTime();
  void addObjects(int cell);
  void itemRemoveFromParent(engine::Node* node);

  // ---- The river, apart from the nodes (tests) --------------------------------------------------
  // The pads (true) and water (false) of `count` cells from arc4random: the first cell is a
  // pad, pads come in runs of one to four, water never twice in a row.
  static std::vector<bool> generateRow(int count);
  // The 30 clock cells, in order: 6, 12, ... 240, then every 40 from 280 to 600.
  static std::vector<int> clockCells();
  // How many zone boundaries (40, 80, ..., 200) lie at or below `cell`: 0 .. 5.
  static int zoneBoundariesAtOrBelow(int cell);
  // "objects00%02d.png" number of a pad: its zone's pair, by the cell's parity.
  static int padPictureNumber(int cell);

  // ---- Members --------------------------------------------------------------------------------
  engine::Node* background1() const { return background1_.get(); }
  engine::Node* background2() const { return background2_.get(); }
  engine::Node* background21() const { return background21_.get(); }
  engine::Node* background3() const { return background3_.get(); }
  engine::Node* background31() const { return background31_.get(); }
  engine::Node* background32() const { return background32_.get(); }
  engine::Node* background4() const { return background4_.get(); }
  engine::Node* background5() const { return background5_.get(); }
  engine::Node* background7() const { return background7_.get(); }
  engine::Sprite* frog() const { return frog_.get(); }
  const std::vector<bool>& lilysFlags() const { return lilysFlags_; }
  const std::vector<bool>& timeFlags() const { return timeFlags_; }
  int lilysIndex() const { return lilysIndex_; }
  bool keyEnable() const { return keyEnable_; }
  bool effectNameFlag() const { return effectNameFlag_; }
  int trickJumpsCount() const { return trickJumpsCount_; }
  // Tests lay their own river (the same length) before the first jump.
  void setLilysFlags(std::vector<bool> flags) { lilysFlags_ = std::move(flags); }

 private:
  bool isTablet() const;
  float x0() const;
  float y0() const;
  float xf() const;
  float yf() const;
  void placeSkyAndShore();
  void placeButtons();
  // The moving layers by `cells` (negative: back), eased over `seconds`.
  void slideRiver(int cells, float seconds);
  void showCell(int cell, bool visible);
  // The pad's (or water node's) dip, its step sound and the frog's dip after `delay`.
  void landingDip(int cell, float delay);
  void showBonus(engine::Vec2 at, float delay);
  engine::Node* rippleAt(int cell) const;
  engine::Node* padAt(int cell) const;

  engine::Ptr<engine::Node> background1_;
  engine::Ptr<engine::Node> background2_;
  engine::Ptr<engine::Node> background21_;
  engine::Ptr<engine::Node> background3_;
  engine::Ptr<engine::Node> background31_;
  engine::Ptr<engine::Node> background32_;
  engine::Ptr<engine::Node> background4_;
  engine::Ptr<engine::Node> background5_;
  engine::Ptr<engine::Node> background7_;
  engine::Ptr<engine::Sprite> frog_;
  std::vector<bool> lilysFlags_;
  std::vector<bool> timeFlags_;
  int lilysIndex_ = 0;
  bool keyEnable_ = true;
  bool effectNameFlag_ = false;
  int trickJumpsCount_ = 0;
  std::vector<engine::Ptr<engine::SoundSource>> soundsAhead_;  // made at init, kept loaded
};

}  // namespace bsk
