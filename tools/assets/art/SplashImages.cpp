// The splash picture of our studio, shown centred for the first seconds of every launch
// ("publisher.png", and "publisher-568h.png" for the 568-point phone): the team's emblem, a
// frog on its lily pad under a falling drop in a gold-rimmed medallion, and the team's name,
// on a deep teal ground.
#include <cairo.h>

#include <cmath>
#include <numbers>
#include <string_view>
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

// The team's emblem: a round medallion with a gold rim, inside it a frog on its lily pad
// looking up at a drop about to fall into the pond's rings.
void drawEmblem(cairo_t* cr, double cx, double cy, double r) {
  // Medallion: shadow, gold rim, the evening pond inside.
  cairo_arc(cr, cx, cy + r * 0.04, r, 0, 2 * kPi);
  setColor(cr, palette::kInk, 0.45);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  setColor(cr, palette::kGold);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kGoldDark);
  cairo_set_line_width(cr, r * 0.03);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r * 0.9, 0, 2 * kPi);
  cairo_pattern_t* water = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
  cairo_pattern_add_color_stop_rgb(water, 0, 0.30, 0.62, 0.78);
  cairo_pattern_add_color_stop_rgb(water, 0.55, 0.20, 0.50, 0.62);
  cairo_pattern_add_color_stop_rgb(water, 1, 0.08, 0.30, 0.40);
  cairo_set_source(cr, water);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(water);
  cairo_save(cr);
  cairo_clip(cr);
  // Rings of water round the pad.
  const double padY = cy + r * 0.38;
  for (int i = 3; i >= 1; --i) {
    art::ellipse(cr, cx, padY, r * (0.42 + 0.2 * i), r * (0.12 + 0.06 * i));
    setColor(cr, {0.75, 0.94, 0.97}, 0.2 + 0.12 * (3 - i));
    cairo_set_line_width(cr, r * 0.025);
    cairo_stroke(cr);
  }
  // The lily pad with its notch, and a flower at its edge.
  cairo_save(cr);
  cairo_translate(cr, cx, padY);
  cairo_scale(cr, r * 0.5, r * 0.16);
  cairo_move_to(cr, 0, 0);
  cairo_arc(cr, 0, 0, 1, -kPi / 2 + 0.35, 3 * kPi / 2 - 0.1);
  cairo_close_path(cr);
  cairo_restore(cr);
  setColor(cr, {0.40, 0.78, 0.32});
  cairo_fill_preserve(cr);
  setColor(cr, {0.12, 0.40, 0.15});
  cairo_set_line_width(cr, r * 0.02);
  cairo_stroke(cr);
  for (int petal = 0; petal < 5; ++petal) {
    const double a = -kPi / 2 + petal * 2 * kPi / 5;
    art::ellipse(cr, cx + r * 0.4 + std::cos(a) * r * 0.05, padY - r * 0.02 + std::sin(a) * r * 0.04, r * 0.05,
                 r * 0.035);
    setColor(cr, {0.98, 0.70, 0.82});
    cairo_fill(cr);
  }
  cairo_arc(cr, cx + r * 0.4, padY - r * 0.02, r * 0.025, 0, 2 * kPi);
  setColor(cr, palette::kGold);
  cairo_fill(cr);
  cairo_restore(cr);
  // The frog sits on the pad, looking up.
  art::drawFrog(cr, cx - r * 0.3, padY - r * 0.52, r * 0.6, r * 0.56, art::Eyes::Open);
  // The drop above its head.
  const double top = cy - r * 0.74, bottom = cy - r * 0.2;
  cairo_move_to(cr, cx, top);
  cairo_curve_to(cr, cx + r * 0.05, top + r * 0.16, cx + r * 0.17, bottom - r * 0.2, cx + r * 0.17, bottom - r * 0.11);
  cairo_arc(cr, cx, bottom - r * 0.11, r * 0.17, 0, kPi);
  cairo_curve_to(cr, cx - r * 0.17, bottom - r * 0.2, cx - r * 0.05, top + r * 0.16, cx, top);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(cx - r * 0.2, top, cx + r * 0.2, bottom);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.88, 0.98, 1.0);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.35, 0.75, 0.92);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColor(cr, palette::kWhite);
  cairo_set_line_width(cr, r * 0.025);
  cairo_stroke(cr);
  cairo_arc(cr, cx - r * 0.06, bottom - r * 0.16, r * 0.045, 0, 2 * kPi);
  setColor(cr, palette::kWhite, 0.85);
  cairo_fill(cr);
}

// The team's name under the emblem, between two short rules.
void drawWordmark(cairo_t* cr, double cx, double top, double unit) {
  constexpr std::string_view kTeam = "BRISKLET TEAM";
  constexpr double kGap = 0.5;
  const double width = art::strokeTextWidth(kTeam, unit, kGap);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_new_path(cr);
  art::strokeTextPath(cr, kTeam, cx - width / 2, top, unit, kGap);
  setColor(cr, {0.75, 0.94, 0.97});
  cairo_set_line_width(cr, unit * 0.24);
  cairo_stroke(cr);
  for (int side = -1; side <= 1; side += 2) {
    const double inner = cx + side * (width / 2 + unit * 1.2);
    cairo_move_to(cr, inner, top + unit * 0.7);
    cairo_line_to(cr, inner + side * unit * 3.5, top + unit * 0.7);
  }
  setColor(cr, palette::kGold, 0.8);
  cairo_set_line_width(cr, unit * 0.2);
  cairo_stroke(cr);
}

void drawSplash(cairo_t* cr, double w, double h) {
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, std::hypot(w, h) / 2);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.10, 0.38, 0.42);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.03, 0.14, 0.18);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // Emblem and name stand in the middle of the part every device shows (480 x 320 around
  // the centre).
  drawEmblem(cr, w / 2, h / 2 - 22, 80);
  drawWordmark(cr, w / 2, h / 2 + 78, 9);
}

}  // namespace

std::vector<ImageSpec> splashImages() {
  return {
      {"publisher.png", kSplashWidth, kSplashHeight, drawSplash},
      {"publisher-568h.png", kTallSplashWidth, kTallSplashHeight, drawSplash},
  };
}

}  // namespace bsk::assets
