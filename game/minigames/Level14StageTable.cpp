/*
 * Holds the fixed stage rows of the keep-up game and looks them up by a stage number that counts
 * from 1.
 */
#include "game/minigames/Level14StageTable.h"

#include <cstddef>

namespace bsk {

namespace {

// Level14::addClock() tests for this value to show the clock picture and set its flag.
constexpr int kClock = 0;

// {bubbles, picture}, ten stages a line.
constexpr std::array<Level14Stage, Level14StageTable::kStages> kTable = {{
    {3, 1}, {1, kClock}, {3, 1}, {1, kClock}, {3, 1}, {1, kClock}, {3, 1}, {2, 2}, {1, kClock}, {4, 2},      // 1-10
    {1, kClock}, {3, 2}, {1, kClock}, {3, 2}, {3, 3}, {1, kClock}, {4, 3}, {1, kClock}, {1, 3}, {1, kClock},  // 11-20
    {4, 3}, {3, 4}, {1, kClock}, {3, 4}, {1, kClock}, {2, 4}, {1, kClock}, {4, 4}, {4, 5}, {1, kClock},      // 21-30
    {4, 5}, {1, kClock}, {4, 5}, {6, 6}, {1, kClock}, {3, 6}, {1, kClock}, {3, 6}, {6, 7}, {1, kClock},      // 31-40
    {6, 7}, {4, 8}, {1, kClock}, {12, 8}, {1, kClock}, {12, 8}, {1, kClock}, {1, 1}, {1, 2}, {1, 3},         // 41-50
    {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, kClock}, {20, 8}, {1, kClock}, {20, 8}, {1, kClock},         // 51-60
}};

}  // namespace

const std::array<Level14Stage, Level14StageTable::kStages>& Level14StageTable::stages() { return kTable; }

// The range is tested before the subtraction, so 0 or 61 gives the first row instead of reading
// outside the array. Stage 60 reads index 59, a single clock bubble.
const Level14Stage& Level14StageTable::stage(int number) {
  if (number < 1 || number > kStages) return kTable[0];
  return kTable[static_cast<size_t>(number - 1)];
}

}  // namespace bsk
