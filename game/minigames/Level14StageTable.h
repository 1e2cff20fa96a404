#pragma once
// The stages of the ball keep-up game: 60 rows of (bubbles to reach, bubble picture number),
// stage 1 first; picture 0 is the clock bubble. After stage 60 the table starts again at 1.

#include <array>

namespace bsk {

struct Level14Stage {
  int bubbles;
  int picture;  // "bubble_%.2i.png"; 0: the clock bubble "level_14_clock.png"
};

class Level14StageTable {
 public:
  static constexpr int kStages = 60;
  static const std::array<Level14Stage, kStages>& stages();
  // Stage 1..60; a number outside gives stage 1.
  static const Level14Stage& stage(int number);
  // The stage after `number` (after 60, 1).
  static int nextStage(int number) { return number >= kStages ? 1 : number + 1; }
};

}  // namespace bsk
