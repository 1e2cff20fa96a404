#pragma once
// Mini-game 8, candy logs: twelve logs lie in three rows of four; the frog stands on one and
// three candies lie on three others. Tapping a log (or a candy on it) next to the frog's,
// diagonals included, makes the frog jump there, and landing on a candy eats it for a point.
// When the three are eaten one second is added and three candies of the next kind appear
// (eight kinds, in turn). A tap on a log that is too far shows the wrong sign. The trick
// badge goes by the score three seconds after the first tap (the level base's trick window).
//
// Units: points; log offsets are phone points times k (1 phone, 2 tablet); seconds.
// Threads: init may run on the level-building worker; the rest on the main thread.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Sprite.h"
#include "game/level/LevelLayer.h"
#include "game/level/Menu.h"
#include "game/level/MenuItem.h"

namespace bsk {

class Level08 : public LevelLayer {
 public:
  static constexpr int kLogCount = 12;
  static constexpr int kColumns = 4;
  static constexpr int kCandiesPerSet = 3;
  static constexpr int kCandyKinds = 8;
  static constexpr int kBonusSeconds = 1;
  static constexpr int kTargetSide = 61;  // points on a phone; 123 on a tablet
  static constexpr float kJumpSeconds = 0.0952381f;
  static constexpr double kTrickWindow = 3000;  // ms after the first tap

  ~Level08() override;

  bool init() override;
  std::string className() const override { return "Level08"; }

  void initLevel();
  // One touch fires every enabled item under it, a candy and its log's target alike: only the
  // first item a touch fires is judged.
  void logOnTap(MenuItem* item);
  void frogOnJump();
  void frogIdle();
  void showSign(engine::Vec2 point);
  void clockOnTap(engine::Vec2 point);
  void itemRemoveFromParent(engine::Node* node);

  // A targeted handler just ahead of the two menus that claims nothing: it marks each new
  // touch as not judged yet.
  void registerWithTouchDispatcher() override;
  bool touchBegan(engine::Touch& touch) override;
  void touchMoved(engine::Touch& /*touch*/) override {}
  void touchEnded(engine::Touch& /*touch*/) override {}

  // ---- Rules apart from the nodes (tests) -----------------------------------------------------
  // The offset of log n (0 to 11) from the log picture's centre, phone points.
  static engine::Vec2 logOffset(int log);
  // The distance between two logs in (row, column) steps.
  static float logDistance(int from, int to);
  // Whether the frog on `from` may jump to `to` (a neighbour or its own log).
  static bool canJump(int from, int to) { return logDistance(from, to) < 2; }

  // Points of log n in the layer.
  engine::Vec2 tapPoint(int log) const;
  engine::Vec2 frogPoint(int log) const;
  engine::Vec2 candyPoint(int log) const;

  // ---- Members --------------------------------------------------------------------------------
  engine::Sprite* frog() const { return frog_.get(); }
  int currentIndex() const { return currentIndex_; }
  Menu* menu() const { return menu_.get(); }
  Menu* candyMenu() const { return candyMenu_.get(); }
  engine::Node* clockBackground() const { return clockBackground_.get(); }
  float logsX() const { return logsX_; }
  float logsY() const { return logsY_; }
  bool keyEnable() const { return keyEnable_; }
  int candyTypeIndex() const { return candyTypeIndex_; }

 private:
  float k() const;
  void eatCandies(bool& ate);

  engine::Ptr<engine::Sprite> frog_;
  int currentIndex_ = 0;
  engine::Ptr<Menu> menu_;
  engine::Ptr<Menu> candyMenu_;
  engine::Ptr<engine::Node> clockBackground_;
  float logsX_ = 0;
  float logsY_ = 0;
  bool keyEnable_ = true;
  bool touchJudged_ = false;  // the touch being dispatched has fired an item already
  int candyTypeIndex_ = 1;
};

}  // namespace bsk
