#pragma once
// One stage of the window shooting gallery, read from one line of its stage file: a grid of
// `rowsCount` x `columnsCount` windows, `banditosCount` bandits of the stage's type (1 plain,
// 2 jumpers, 3 dynamite, 4 spawners; 5 one boss and that many guards; other values none) and
// `civiliansCount` civilians.

namespace bsk {

struct Level23Grids {
  int rowsCount = 0;
  int columnsCount = 0;
  int banditosType = 0;
  int banditosCount = 0;
  int civiliansCount = 0;

  bool operator==(const Level23Grids&) const = default;
};

}  // namespace bsk
