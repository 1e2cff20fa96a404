#pragma once
// A figure behind a window of the shooting gallery: a civilian (tags 1..12) or a bandit (tag
// 100 x kind, 4000 for a spawned one). `frogIndex_I` is its window's row from the bottom and
// `frogIndex_J` its column from the left, set when it is placed and never changed.

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace bsk {

class Level23FrogSprite : public engine::Sprite {
 public:
  // A figure showing `frame` (an empty sprite without one).
  static engine::Ptr<Level23FrogSprite> createWithSpriteFrame(engine::Ptr<engine::SpriteFrame> frame);
  std::string className() const override { return "Level23FrogSprite"; }

  int frogIndex_I() const { return row_; }
  int frogIndex_J() const { return column_; }
  void setFrogIndex(int row, int column) {
    row_ = row;
    column_ = column;
  }

 private:
  int row_ = 0;
  int column_ = 0;
};

}  // namespace bsk
