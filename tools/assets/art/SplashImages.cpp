// The splash picture of our studio, shown centred for the first seconds of every launch
// ("publisher.png", and "publisher-568h.png" for the 568-point phone): the studio's mark, a
// drop falling onto a lily pad in rings of water, on a deep teal ground.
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

// Sizes in points at content scale 1: 512 x 384 so that the "-hd" picture fills the tablet
// (a 480 x 320 phone shows its centre), and the tall phone's full 568 x 320.
constexpr double kSplashWidth = 512, kSplashHeight = 384;
constexpr double kTallSplashWidth = 568, kTallSplashHeight = 320;

void drawStudioMark(cairo_t* cr, double cx, double cy, double r) {
  // Rings of water.
  for (int i = 3; i >= 1; --i) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy + r * 0.35);
    cairo_scale(cr, r * (0.45 + 0.3 * i), r * (0.14 + 0.09 * i));
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setColor(cr, {0.70, 0.92, 0.95}, 0.25 + 0.15 * (3 - i));
    cairo_set_line_width(cr, r * 0.035);
    cairo_stroke(cr);
  }
  // The lily pad with its notch.
  cairo_save(cr);
  cairo_translate(cr, cx, cy + r * 0.35);
  cairo_scale(cr, r * 0.55, r * 0.2);
  cairo_move_to(cr, 0, 0);
  cairo_arc(cr, 0, 0, 1, -kPi / 2 + 0.35, 3 * kPi / 2 - 0.1);
  cairo_close_path(cr);
  cairo_restore(cr);
  setColor(cr, {0.40, 0.78, 0.32});
  cairo_fill_preserve(cr);
  setColor(cr, {0.12, 0.40, 0.15});
  cairo_set_line_width(cr, r * 0.03);
  cairo_stroke(cr);
  // The drop above it.
  const double top = cy - r * 0.75, bottom = cy + r * 0.05;
  cairo_move_to(cr, cx, top);
  cairo_curve_to(cr, cx + r * 0.08, top + r * 0.25, cx + r * 0.28, bottom - r * 0.3, cx + r * 0.28,
                 bottom - r * 0.18);
  cairo_arc(cr, cx, bottom - r * 0.18, r * 0.28, 0, kPi);
  cairo_curve_to(cr, cx - r * 0.28, bottom - r * 0.3, cx - r * 0.08, top + r * 0.25, cx, top);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(cx - r * 0.3, top, cx + r * 0.3, bottom);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.85, 0.97, 1.0);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.30, 0.70, 0.90);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColor(cr, palette::kWhite);
  cairo_set_line_width(cr, r * 0.03);
  cairo_stroke(cr);
  cairo_arc(cr, cx - r * 0.1, bottom - r * 0.26, r * 0.07, 0, 2 * kPi);
  setColor(cr, palette::kWhite, 0.8);
  cairo_fill(cr);
}

void drawSplash(cairo_t* cr, double w, double h) {
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, std::hypot(w, h) / 2);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.10, 0.38, 0.42);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.03, 0.14, 0.18);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // The mark stands in the middle of the part every device shows (480 x 320 around the centre).
  drawStudioMark(cr, w / 2, h / 2 - 6, 96);
  // A thin rule under the mark.
  cairo_move_to(cr, w / 2 - 70, h / 2 + 98);
  cairo_line_to(cr, w / 2 + 70, h / 2 + 98);
  setColor(cr, {0.70, 0.92, 0.95}, 0.5);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

}  // namespace

std::vector<ImageSpec> splashImages() {
  return {
      {"publisher.png", kSplashWidth, kSplashHeight, drawSplash},
      {"publisher-568h.png", kTallSplashWidth, kTallSplashHeight, drawSplash},
  };
}

}  // namespace bsk::assets
