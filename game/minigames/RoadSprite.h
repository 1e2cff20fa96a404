#pragma once
// An item on the skateboard road (Level11): a cone, a speed-up or a clock laid from a barrier
// grid, with the lane it sits in and whether the frog has already hit it.

#include <string>

#include "game/level/CollisionSprite.h"

namespace bsk {

class RoadSprite : public CollisionSprite {
 public:
  // Grid cell codes.
  static constexpr int kFirstCone = 1;
  static constexpr int kLastCone = 5;
  static constexpr int kSpeedUp = 6;
  static constexpr int kClock = 7;

  // A new item on the frame (an empty sprite for none), type 0, not hit.
  static engine::Ptr<RoadSprite> spriteWithSpriteFrame(engine::Ptr<engine::SpriteFrame> frame);
  bool initWithSpriteFrame(engine::Ptr<engine::SpriteFrame> frame);
  std::string className() const override { return "RoadSprite"; }

  // The circle test, only while the item has not been hit.
  bool collisionWithSprite(const CollisionSprite& other) const;
  // Whether the item is a cone (codes 1 to 5).
  static bool isBarrier(const RoadSprite& item);

  int type() const { return type_; }
  void setType(int type) { type_ = type; }
  // The lane as the grid counts it: the last text row of a grid is 1.
  int rowNumber() const { return rowNumber_; }
  void setRowNumber(int row) { rowNumber_ = row; }
  bool isFirstCollision() const { return firstCollision_; }
  void setFirstCollision(bool hit) { firstCollision_ = hit; }

 private:
  int type_ = 0;
  int rowNumber_ = 0;
  bool firstCollision_ = false;
};

}  // namespace bsk
