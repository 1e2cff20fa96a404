// Single pictures loaded by file name that many screens share: the menu background (and its
// tall-phone variant), the pop-up frames and their close cross, the snow flake and the
// plain white and empty pictures. The cross is an SVG drawing in assets/art/.
#include <cairo.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"

namespace bsk::assets {

namespace {

using art::setColor;
namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;

// Sizes in points at content scale 1. The background is 512 x 384 so that its "-hd" picture
// (1024 x 768) fills the tablet; a 480 x 320 phone shows its centre (art::visiblePart).
constexpr double kBackgroundWidth = 512, kBackgroundHeight = 384;
constexpr double kTallBackgroundWidth = 568, kTallBackgroundHeight = 320;
// The badge card's title stands centred at the height of its cross (0.91 of the width):
// the wide card and the small cross leave the title 266 points.
constexpr double kPopUpWidth = 360, kPopUpHeight = 250;
constexpr double kInfoWidth = 320, kInfoHeight = 210;
constexpr double kCrossSide = 28;
constexpr double kSnowSide = 16;
constexpr double kWhiteSide = 8;
constexpr double kEmptySide = 2;

// A pond at the foot of green hills under a light sky. Clouds, hills, pads and reeds stand
// in the part every screen shows; the sky and the water carry on beyond it.
void drawPond(cairo_t* cr, double w, double h) {
  const art::VisiblePart v = art::visiblePart(w, h);
  const double shore = v.atY(0.6);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, v.y, 0, shore);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.45, 0.74, 0.93);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.80, 0.93, 0.98);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  // Clouds.
  const double clouds[][3] = {{0.18, 0.16, 1.0}, {0.62, 0.1, 0.8}, {0.86, 0.22, 0.7}};
  for (const auto& c : clouds) {
    for (int i = 0; i < 3; ++i) {
      cairo_arc(cr, v.atX(c[0]) + (i - 1) * 18 * c[2], v.atY(c[1]) + (i == 1 ? -6 : 0), 14 * c[2] + (i == 1 ? 5 : 0),
                0, 2 * kPi);
      setColor(cr, palette::kWhite, 0.9);
      cairo_fill(cr);
    }
  }
  // Hills.
  const double hills[][3] = {{0.2, 0.55, 0.45}, {0.7, 0.5, 0.5}, {1.05, 0.58, 0.35}};
  for (const auto& hl : hills) {
    cairo_save(cr);
    cairo_translate(cr, v.atX(hl[0]), v.atY(0.62));
    cairo_scale(cr, v.w * hl[2], v.h * (0.62 - hl[1]) + 40);
    cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
    cairo_restore(cr);
    setColor(cr, {0.42, 0.70, 0.30});
    cairo_fill(cr);
  }
  // Water.
  cairo_pattern_t* water = cairo_pattern_create_linear(0, shore, 0, v.y + v.h);
  cairo_pattern_add_color_stop_rgb(water, 0, 0.30, 0.62, 0.70);
  cairo_pattern_add_color_stop_rgb(water, 1, 0.15, 0.42, 0.55);
  cairo_rectangle(cr, 0, shore, w, h - shore);
  cairo_set_source(cr, water);
  cairo_fill(cr);
  cairo_pattern_destroy(water);
  // Ripples and lily pads.
  setColor(cr, palette::kWhite, 0.25);
  cairo_set_line_width(cr, 1.5);
  for (int i = 0; i < 7; ++i) {
    const double y = v.atY(0.66 + 0.05 * i);
    const double x = v.x + std::fmod(i * 97.0, v.w);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 40, y);
    cairo_stroke(cr);
  }
  const double pads[][3] = {{0.15, 0.82, 30}, {0.45, 0.9, 24}, {0.8, 0.78, 34}, {0.93, 0.9, 20}};
  for (const auto& p : pads) {
    cairo_save(cr);
    cairo_translate(cr, v.atX(p[0]), v.atY(p[1]));
    cairo_scale(cr, p[2], p[2] * 0.45);
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, 1, 0.3, 2 * kPi - 0.1);
    cairo_close_path(cr);
    cairo_restore(cr);
    setColor(cr, {0.25, 0.58, 0.20});
    cairo_fill(cr);
  }
  // Reeds at both edges.
  setColor(cr, {0.30, 0.52, 0.18});
  cairo_set_line_width(cr, 3);
  for (int i = 0; i < 6; ++i) {
    const double x = (i < 3) ? v.x + 8 + i * 9 : v.x + v.w - 8 - (i - 3) * 9;
    cairo_move_to(cr, x, v.atY(0.7));
    cairo_curve_to(cr, x + 4, v.atY(0.55), x - 3, v.atY(0.48), x + 2, v.atY(0.38 + 0.03 * i));
    cairo_stroke(cr);
  }
}

void drawPaperPanel(cairo_t* cr, double w, double h, art::Rgb banner) {
  art::roundedRect(cr, 2, 4, w - 4, h - 4, 20);
  setColor(cr, palette::kInk, 0.35);
  cairo_fill(cr);
  art::roundedRect(cr, 2, 2, w - 4, h - 6, 20);
  setColor(cr, palette::kWood);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kWoodDark);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  art::roundedRect(cr, 12, 12, w - 24, h - 26, 12);
  setColor(cr, palette::kCream);
  cairo_fill(cr);
  art::roundedRect(cr, 24, 12, w - 48, 10, 4);
  setColor(cr, banner, 0.8);
  cairo_fill(cr);
  // Two wooden knobs in the top corners; the close cross stands on the right one (0.91 and
  // 0.88 of the size). A pressed cross adds its colour to what lies under it, so it needs a
  // dark ground to stay a cross.
  for (double x : {w * 0.09, w * 0.91}) {
    cairo_arc(cr, x, h * 0.12, kCrossSide / 2 + 2, 0, 2 * kPi);
    setColor(cr, palette::kWood);
    cairo_fill_preserve(cr);
    setColor(cr, palette::kWoodDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, x, h * 0.12, kCrossSide / 2 - 4, kPi * 1.1, kPi * 1.6);
    setColor(cr, palette::kCream, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

// The pop-up's paper with a wooden well in the middle, where the rate prompt's answers
// stand (0.15 to 0.52 of the height) and the badge card shows the badge and its share
// buttons: pressed, a button adds its colour to the well, which keeps it readable.
void drawPopUp(cairo_t* cr, double w, double h) {
  drawPaperPanel(cr, w, h, palette::kButtonGreen);
  const double left = w * 0.22, right = w * 0.78, top = h * 0.4, bottom = h * 0.94;
  art::roundedRect(cr, left, top, right - left, bottom - top, 14);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.48, 0.33, 0.18);
  cairo_pattern_add_color_stop_rgb(g, 0.1, 0.60, 0.43, 0.25);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.56, 0.39, 0.22);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColor(cr, palette::kWood);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}
void drawInfo(cairo_t* cr, double w, double h) { drawPaperPanel(cr, w, h, {0.25, 0.5, 0.85}); }

void drawSnow(cairo_t* cr, double w, double h) {
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.8);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

void drawWhite(cairo_t* cr, double, double) {
  setColor(cr, palette::kWhite);
  cairo_paint(cr);
}

void drawNothing(cairo_t*, double, double) {}

}  // namespace

std::vector<ImageSpec> sharedImages() {
  return {
      {"background.png", kBackgroundWidth, kBackgroundHeight, drawPond},
      {"background-568h.png", kTallBackgroundWidth, kTallBackgroundHeight, drawPond},
      {"achiev_info.png", kPopUpWidth, kPopUpHeight, drawPopUp},
      {"newlevel_info.png", kInfoWidth, kInfoHeight, drawInfo},
      {"achiev_info_cross.png", kCrossSide, kCrossSide, std::string("art/achiev_info_cross.svg")},
      {"snow_particle.png", kSnowSide, kSnowSide, drawSnow},
      {"white.png", kWhiteSide, kWhiteSide, drawWhite},
      {"4pixels.png", kEmptySide, kEmptySide, drawNothing},
  };
}

}  // namespace bsk::assets
