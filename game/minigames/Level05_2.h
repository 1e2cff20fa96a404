#pragma once
// The older lily-pad game, kept beside Level05 and created by nothing (no level number forms
// its name, so it is not in the built-in table). It plays like Level05 with these
// differences: zones of 30 cells and 21 clocks (the last on cell 180) worth 2 seconds each,
// with no bonus display and no change to the clock sprite; a window of 4 cells behind the
// frog and 3 ahead; no step or splash sounds, no idle loop, no landing height reset and no
// trick badge; one sprite sheet "jumper"; the clock set with setTimer to 10 s, so the label
// keeps its first text until the first frame after the start.
//
// A clock pays once here too: the cell's flag is cleared when its bonus is granted.
// Threads: as Level05 (init may run on the level-building worker; the return after a fall
// is a run-loop call that watches the level weakly).

#include <array>
#include <string>
#include <vector>

#include "engine/render/MenuItem.h"
#include "engine/render/Sprite.h"
#include "game/level/LevelLayer.h"

namespace bsk {

class Level05_2 : public LevelLayer {
 public:
  static constexpr int kCellCount = 1124;
  static constexpr std::array<int, 6> kZoneLengths = {30, 30, 30, 30, 30, 30};
  static constexpr int kClockCount = 21;
  static constexpr int kBonusSeconds = 2;
  static constexpr double kStartTime = 10000;  // ms, through setTimer
  static constexpr int kVisibleBehind = 4;     // cells behind the frog; 3 ahead

  bool init() override;
  std::string className() const override { return "Level05_2"; }

  void onButton1(engine::MenuItem* sender);
  void onButton2(engine::MenuItem* sender);
  void onJump(int cells);
  void onBack();
  void onKeyEnable();
  void addTime();
  void addObjects(int cell);

  // The 21 clock cells: 5, 10, ... 30, 36, ... 60, ..., 150, 180.
  static std::vector<int> clockCells();
  static int padPictureNumber(int cell);

  engine::Node* background3() const { return background3_.get(); }
  engine::Node* background5() const { return background5_.get(); }
  engine::Sprite* frog() const { return frog_.get(); }
  const std::vector<bool>& lilysFlags() const { return lilysFlags_; }
  const std::vector<bool>& timeFlags() const { return timeFlags_; }
  int lilysIndex() const { return lilysIndex_; }
  bool keyEnable() const { return keyEnable_; }

 private:
  bool isTablet() const;
  float x0() const;
  float y0() const;
  float xf() const;
  float yf() const;
  void placeScenery();
  void slideRiver(int cells, float seconds);
  void showCell(int cell, bool visible);
  void landingDip(int cell, float delay);
  void checkClock();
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
  engine::Ptr<engine::Sprite> frog_;
  std::vector<bool> lilysFlags_;
  std::vector<bool> timeFlags_;
  int lilysIndex_ = 0;
  bool keyEnable_ = true;
};

}  // namespace bsk
