#pragma once
// Mini-game 6, fruit conveyor: a belt of six fruits (five on screen, one waiting beyond the
// right edge) runs towards a frog at the left, and five fruit buttons stand along the bottom.
// Pressing the button of the fruit at the head of the belt makes the frog lick it up, moves
// the belt on by one slot and brings a new fruit in from the right. A match scores 1 point,
// every tenth match adds 3 seconds; a wrong button only starts the clock.
//
// Belt slots: slot a (1 to 7) is x = belt.x - 0.92 W + (a - 1) x 0.2 W, truncated, where the
// belt sprite is anchored at its right edge (belt.x is the window width) and W is its width
// (350 points on a phone, 700 on a tablet, so one slot is the 70 / 140 points a match moves
// every fruit). Slots 1-5 are on screen, 6 just beyond the edge, 7 where new fruits are made.
//
// The head of the belt is the first fruit of fruitsNode that is not being eaten: an eaten
// fruit keeps dropping into the frog's mouth for 0.0952381 s and is then removed by itself,
// so a press in the frame between the end of the button lock and that removal is judged
// against the fruit that moved into slot 1, never against the one already eaten.
//
// Units: points, seconds. Threads: init may run on the level-building worker; the rest on
// the main thread.

#include <string>

#include "engine/core/Geometry.h"
#include "engine/render/MenuItem.h"
#include "engine/render/Sprite.h"
#include "game/level/LevelLayer.h"
#include "game/ui/TouchDownMenu.h"

namespace bsk {

class Level06 : public LevelLayer {
 public:
  static constexpr int kFruitTypes = 5;
  static constexpr int kBeltFruits = 6;
  static constexpr int kNewFruitSlot = 7;
  static constexpr int kMatchesPerBonus = 10;
  static constexpr int kBonusSeconds = 3;
  static constexpr double kStartTime = 20000;       // ms
  static constexpr double kTrickWindow = 1000;      // ms after the first press
  static constexpr float kStepSeconds = 0.0952381f;  // the button lock and one belt step
  static constexpr float kDropForwardSeconds = 0.05442177f;
  static constexpr float kDropDownSeconds = 0.04081633f;
  static constexpr float kEaseRate = 2.0f;
  static constexpr int kEatenTag = 0;  // an eaten fruit's tag: no button has it

  static constexpr const char* kBackground = "fruits-bg.png";
  static constexpr const char* kBeltFrame = "konveer0001.png";
  static constexpr const char* kFrogFrame = "fruit-frog0001.png";
  static constexpr const char* kFruitFrameFormat = "fruits000%d.png";
  static constexpr const char* kButtonFrameFormat = "fruits-button000%d.png";
  static constexpr const char* kButtonTapFrameFormat = "fruits-button-tap000%d.png";

  ~Level06() override;

  bool init() override;
  std::string className() const override { return "Level06"; }

  // The type of the next fruit: one of 1..5 other than previousFruitType (arc4random).
  int getFruitType();
  // A fruit of a new type in `slot`, appended to fruitsNode.
  void addFruit(int slot);
  // The target of all five buttons (the item's tag is its fruit type).
  void buttonOnTap(engine::MenuItem* button);
  void onKeyEnable();
  // Takes an eaten fruit off the belt (the end of its drop into the frog's mouth).
  void removeFruit(engine::Node* fruit);
  void clockOnTap(engine::Vec2 point);
  void itemRemoveFromParent(engine::Node* node);

  // The x of belt slot `slot` for a belt whose right edge is at `beltX` and whose picture is
  // `beltWidth` wide (points).
  static int slotX(int slot, float beltX, float beltWidth);
  // The fruit the right button eats now (null when the belt is empty).
  engine::Node* headFruit() const;

  // ---- Members --------------------------------------------------------------------------------
  engine::Sprite* frog() const { return frog_.get(); }
  engine::Sprite* konveer() const { return konveer_.get(); }
  TouchDownMenu* konveerMenu() const { return konveerMenu_.get(); }
  engine::Node* fruitsNode() const { return fruitsNode_.get(); }
  engine::Node* clockBackground() const { return clockBackground_.get(); }
  bool keyEnable() const { return keyEnable_; }
  int previousFruitType() const { return previousFruitType_; }
  int fruitsCount() const { return fruitsCount_; }
  // The button of `type` (null when there is none).
  engine::MenuItem* button(int type) const;

 private:
  bool isTablet() const;
  int halfWidth() const;
  int halfHeight() const;
  void placeBelt();
  void placeFrog();
  void placeButtons();
  void lickFruit();
  void moveBelt(engine::Node* eaten);

  engine::Ptr<engine::Sprite> frog_;
  engine::Ptr<engine::Sprite> konveer_;
  engine::Ptr<TouchDownMenu> konveerMenu_;
  engine::Ptr<engine::Node> fruitsNode_;
  engine::Ptr<engine::Node> clockBackground_;
  bool keyEnable_ = false;
  int previousFruitType_ = 0;
  int fruitsCount_ = 0;
};

}  // namespace bsk
