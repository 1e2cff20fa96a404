// The board behind every mini-game's help picture ("game_tips_background"): a pinned paper
// sheet on a wooden board; the mini-game's own "game_tip_NN.png" is centred on it.
#include <cairo.h>

#include <numbers>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"

namespace bsk::assets {

namespace {

using art::setColor;
namespace palette = art::palette;

// Points at content scale 1: most of a 480 x 320 phone screen.
constexpr double kBoardWidth = 430, kBoardHeight = 290;

void drawBoard(cairo_t* cr, double w, double h) {
  art::roundedRect(cr, 3, 6, w - 6, h - 8, 18);
  setColor(cr, palette::kInk, 0.35);
  cairo_fill(cr);
  art::drawPlate(cr, 2, 2, w - 4, h - 8, 18, palette::kWood, palette::kWoodDark);
  // Wood grain.
  setColor(cr, palette::kWoodDark, 0.25);
  cairo_set_line_width(cr, 1.5);
  for (int i = 1; i < 6; ++i) {
    const double y = h * i / 6.0;
    cairo_move_to(cr, 12, y);
    cairo_curve_to(cr, w * 0.3, y - 4, w * 0.7, y + 4, w - 12, y);
    cairo_stroke(cr);
  }
  // The paper.
  art::roundedRect(cr, 22, 20, w - 44, h - 48, 6);
  setColor(cr, palette::kCream);
  cairo_fill_preserve(cr);
  setColor(cr, {0.8, 0.74, 0.6});
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Pins in the corners.
  for (double px : {34.0, w - 34}) {
    cairo_arc(cr, px, 30, 5, 0, 2 * std::numbers::pi);
    setColor(cr, palette::kRed);
    cairo_fill_preserve(cr);
    setColor(cr, {0.45, 0.05, 0.05});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

}  // namespace

SheetSpec gameTipsBackgroundSheet() {
  return {"game_tips_background", TextureKind::Png,
          {{"game_tips_background.png", kBoardWidth, kBoardHeight, drawBoard}}};
}

}  // namespace bsk::assets
