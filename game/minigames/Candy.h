#pragma once
// A candy thrown across the pond in the candy-bounce mini-game: a sprite that carries the
// state of its current flight segment. The level moves it every frame from these values
// (Level13's flight model); the candy itself does nothing on its own but spin.
//
// Units: points of the level layer, steps (the step counter grows by the stage's rate x dt).
// Main thread, except creation, which the level may do while it is built.

#include <string>

#include "engine/render/Sprite.h"

namespace bsk {

class Candy : public engine::Sprite {
 public:
  // A candy showing the named frame of the shared frame cache (an empty sprite when the
  // frame is missing).
  static engine::Ptr<Candy> spriteWithSpriteFrameName(const std::string& name);
  static engine::Ptr<Candy> spriteWithSpriteFrame(engine::Ptr<engine::SpriteFrame> frame);

  std::string className() const override { return "Candy"; }

  float n = 0;    // step counter of the current segment
  float x0 = 0;   // the segment's start point
  float y0 = 0;
  float v = 0;    // upward launch parameter of the segment
  float yk = 0;   // vertical scale of the segment
  bool enable = false;          // still in flight: the level's frame step moves it
  bool platformEnable = false;  // can still bounce, be lost or be eaten
  int state = 0;                // 0 on the throw segment, 1 from the relaunch at the left shore
};

}  // namespace bsk
