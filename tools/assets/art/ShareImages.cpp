// The two share buttons' pictures, loaded by file name on the main screen, the badge card,
// the launch-date pop-up and the new-rank pop-up: the social network ("facebook_icon.png", a
// letter f) and the microblog ("twitter_icon.png", a little bird), each a round button of
// our own drawing.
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

// Points at content scale 1: the buttons stand side by side, closest in the new-rank pop-up
// (0.1 of its 400-point box, 40 points apart), and keep clear of the "share" caption above.
constexpr double kShareSide = 34;

void roundButton(cairo_t* cr, double w, double h, art::Rgb top, art::Rgb bottom) {
  cairo_arc(cr, w / 2, h / 2 + 1, w / 2 - 1, 0, 2 * kPi);
  setColor(cr, palette::kInk, 0.35);
  cairo_fill(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_arc(cr, w / 2, h / 2, w / 2 - 2, 0, 2 * kPi);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColor(cr, palette::kWhite);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void sheen(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, h * 0.3);
  cairo_scale(cr, w * 0.3, h * 0.13);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  setColor(cr, palette::kWhite, 0.3);
  cairo_fill(cr);
}

void drawNetwork(cairo_t* cr, double w, double h) {
  roundButton(cr, w, h, {0.35, 0.50, 0.85}, {0.18, 0.30, 0.62});
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, w * 0.62, h * 0.24);
  cairo_curve_to(cr, w * 0.5, h * 0.2, w * 0.45, h * 0.28, w * 0.45, h * 0.38);
  cairo_line_to(cr, w * 0.45, h * 0.78);
  cairo_move_to(cr, w * 0.34, h * 0.46);
  cairo_line_to(cr, w * 0.6, h * 0.46);
  setColor(cr, palette::kWhite);
  cairo_set_line_width(cr, w * 0.11);
  cairo_stroke(cr);
  sheen(cr, w, h);
}

void drawMicroblog(cairo_t* cr, double w, double h) {
  roundButton(cr, w, h, {0.45, 0.78, 0.98}, {0.20, 0.55, 0.85});
  // A round little bird facing right: body, head, beak, a raised wing.
  setColor(cr, palette::kWhite);
  cairo_save(cr);
  cairo_translate(cr, w * 0.46, h * 0.56);
  cairo_scale(cr, w * 0.22, h * 0.16);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_fill(cr);
  cairo_arc(cr, w * 0.63, h * 0.42, w * 0.11, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_move_to(cr, w * 0.72, h * 0.38);
  cairo_line_to(cr, w * 0.82, h * 0.41);
  cairo_line_to(cr, w * 0.72, h * 0.46);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_move_to(cr, w * 0.3, h * 0.5);
  cairo_curve_to(cr, w * 0.3, h * 0.32, w * 0.42, h * 0.3, w * 0.5, h * 0.48);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_arc(cr, w * 0.65, h * 0.41, w * 0.025, 0, 2 * kPi);
  setColor(cr, {0.15, 0.40, 0.70});
  cairo_fill(cr);
  sheen(cr, w, h);
}

}  // namespace

std::vector<ImageSpec> shareImages() {
  return {
      {"facebook_icon.png", kShareSide, kShareSide, drawNetwork},
      {"twitter_icon.png", kShareSide, kShareSide, drawMicroblog},
  };
}

}  // namespace bsk::assets
