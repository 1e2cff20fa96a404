// The results screen's new-rank pop-up ("new_rank"): its box, which holds the rank frog at
// 0.8 in the middle, the two title lines above and the share caption and buttons below, and
// its close cross; and the flash of light laid over it as it opens ("gradient_vfx.png").
#include <cairo.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"

namespace bsk::assets {

namespace {

using art::setColor;
namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;

// Sizes in points at content scale 1. The box must hold the 120-point rank frog at 0.8
// around 0.54 of its height, the titles at 0.9 and 0.83 and the buttons at 0.2, inside a
// 320-point phone. The rank's name stands centred at the height of the cross (0.83 of the
// width), so the box is wide and the cross small enough to leave the name 236 points; the
// share buttons stand 0.1 of the width apart, 40 points.
constexpr double kBoxWidth = 400, kBoxHeight = 270;
constexpr double kCrossSide = 28;
constexpr double kFlashSide = 300;

void drawBox(cairo_t* cr, double w, double h) {
  art::roundedRect(cr, 3, 6, w - 6, h - 8, 24);
  setColor(cr, palette::kInk, 0.4);
  cairo_fill(cr);
  art::roundedRect(cr, 3, 3, w - 6, h - 8, 24);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.22, 0.45, 0.80);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.10, 0.22, 0.50);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColor(cr, palette::kGold);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // Sun rays behind the frog's place (0.54 of the height from the bottom).
  const double cx = w * 0.51, cy = h * 0.46;
  cairo_save(cr);
  art::roundedRect(cr, 10, 10, w - 20, h - 22, 18);
  cairo_clip(cr);
  for (int i = 0; i < 16; ++i) {
    const double a = i * kPi / 8;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, w * 0.6, a, a + kPi / 16);
    cairo_close_path(cr);
  }
  setColor(cr, palette::kWhite, 0.08);
  cairo_fill(cr);
  cairo_restore(cr);
  // A light pool for the frog and a dark band under the titles.
  cairo_arc(cr, cx, cy, h * 0.22, 0, 2 * kPi);
  setColor(cr, palette::kWhite, 0.12);
  cairo_fill(cr);
  art::roundedRect(cr, w * 0.12, h * 0.05, w * 0.76, h * 0.16, 10);
  setColor(cr, palette::kInk, 0.3);
  cairo_fill(cr);
  for (double x : {w * 0.08, w * 0.92}) art::drawStar(cr, x, h * 0.13, 10, palette::kGold, palette::kGoldDark);
}

// A red round button with a white cross.
void drawCross(cairo_t* cr, double w, double h) {
  cairo_arc(cr, w / 2, h / 2 + 1, w / 2 - 1, 0, 2 * kPi);
  setColor(cr, palette::kInk, 0.35);
  cairo_fill(cr);
  cairo_arc(cr, w / 2, h / 2, w / 2 - 2, 0, 2 * kPi);
  setColor(cr, palette::kRed);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kWhite);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const auto& [width, color] : {std::pair{w * 0.2, art::Rgb{0.45, 0.05, 0.05}}, std::pair{w * 0.11, palette::kWhite}}) {
    cairo_move_to(cr, w * 0.33, h * 0.33);
    cairo_line_to(cr, w * 0.67, h * 0.67);
    cairo_move_to(cr, w * 0.67, h * 0.33);
    cairo_line_to(cr, w * 0.33, h * 0.67);
    setColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, w / 2, h * 0.28);
  cairo_scale(cr, w * 0.28, h * 0.12);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  setColor(cr, palette::kWhite, 0.3);
  cairo_fill(cr);
}

// Added over the box with (source alpha, destination alpha): a warm white centre fading out.
void drawFlash(cairo_t* cr, double w, double h) {
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.4, 1, 0.95, 0.6, 0.6);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.5, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

}  // namespace

SheetSpec newRankSheet() {
  return {"new_rank",
          TextureKind::Png,
          {
              {"new_rank_box_2.png", kBoxWidth, kBoxHeight, drawBox},
              {"cross.png", kCrossSide, kCrossSide, drawCross},
          }};
}

std::vector<ImageSpec> newRankImages() { return {{"gradient_vfx.png", kFlashSide, kFlashSide, drawFlash}}; }

}  // namespace bsk::assets
