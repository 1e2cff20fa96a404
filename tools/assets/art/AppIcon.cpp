// The game's icon for the desktop ("brisklet-icon.png", 128 points, and its 256-pixel "-hd"
// sibling): a frog on a lily pad in a rounded square of pond water, with a gold star over it.
// The install puts the two into the icon theme under the game's id.
#include <cairo.h>

#include <numbers>
#include <vector>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"

namespace bsk::assets {

namespace {

using art::setColor;
namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;
constexpr double kIconSide = 128;  // points; the icon theme's 128 and 256 pixel sizes

void drawAppIcon(cairo_t* cr, double w, double h) {
  const double margin = w * 0.04, radius = w * 0.2;
  art::roundedRect(cr, margin, margin, w - 2 * margin, h - 2 * margin, radius);
  cairo_pattern_t* water = cairo_pattern_create_linear(0, margin, 0, h - margin);
  cairo_pattern_add_color_stop_rgb(water, 0, 0.45, 0.78, 0.93);
  cairo_pattern_add_color_stop_rgb(water, 1, 0.18, 0.48, 0.62);
  cairo_set_source(cr, water);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(water);
  setColor(cr, {0.10, 0.32, 0.42});
  cairo_set_line_width(cr, w * 0.025);
  cairo_stroke(cr);

  // The lily pad, its notch towards the viewer.
  cairo_save(cr);
  cairo_translate(cr, w * 0.5, h * 0.76);
  cairo_scale(cr, w * 0.38, h * 0.12);
  cairo_move_to(cr, 0, 0);
  cairo_arc(cr, 0, 0, 1, kPi / 2 + 0.25, kPi / 2 - 0.25 + 2 * kPi);
  cairo_close_path(cr);
  cairo_restore(cr);
  art::fillAndEdge(cr, {0.40, 0.78, 0.32}, {0.12, 0.40, 0.15}, w * 0.02);

  art::drawFrog(cr, w * 0.22, h * 0.30, w * 0.56, h * 0.48, art::Eyes::Open);
  art::drawStar(cr, w * 0.78, h * 0.22, w * 0.12, palette::kGold, palette::kGoldDark);
}

}  // namespace

std::vector<ImageSpec> appIconImages() { return {{"brisklet-icon.png", kIconSide, kIconSide, drawAppIcon}}; }

}  // namespace bsk::assets
