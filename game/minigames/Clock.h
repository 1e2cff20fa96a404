#pragma once
// A flying clock of the candy-bounce mini-game: it falls from above the screen at a fixed
// speed and, caught on the platform, gives the stage's bonus seconds. It carries the same
// flight fields as a candy; the level uses only `v` (the fall speed, points per second) and
// `platformEnable` (it can still be caught or lost).
//
// Main thread, except creation, which the level may do while it is built.

#include <string>

#include "engine/render/Sprite.h"

namespace bsk {

class Clock : public engine::Sprite {
 public:
  // A clock showing the named frame (an empty sprite when the frame is missing).
  static engine::Ptr<Clock> spriteWithSpriteFrameName(const std::string& name);
  static engine::Ptr<Clock> spriteWithSpriteFrame(engine::Ptr<engine::SpriteFrame> frame);

  std::string className() const override { return "Clock"; }

  float n = 0;
  float x0 = 0;
  float y0 = 0;
  float v = 0;
  float yk = 0;
  bool enable = false;
  bool platformEnable = false;
  int state = 0;
};

}  // namespace bsk
