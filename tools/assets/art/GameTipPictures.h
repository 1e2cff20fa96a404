#pragma once
// The help picture of one mini-game: the sheet "game_tip_NN" with its single frame
// "game_tip_NN.png" (360 x 130 points at content scale 1), drawn by `draw`. Each mini-game's
// art file draws its own picture and makes its sheet with this.
#include "tools/assets/SpriteSheet.h"

namespace bsk::assets {

SheetSpec gameTipSheet(int number, DrawFn draw);

// A pointing finger whose tip is at (x, y), coming from below right: the tap of a help picture.
void drawFinger(cairo_t* cr, double x, double y);

}  // namespace bsk::assets
