// The picture attached to the game's posts on the social networks ("sharetimer.png"): a
// friendly frog holding up a stopwatch, on a round sunny badge so that it reads well as a
// small thumbnail in a feed.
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

// Points at content scale 1.
constexpr double kShareTimerSide = 120;

void drawBadgeGround(cairo_t* cr, double w, double h) {
  cairo_pattern_t* g = cairo_pattern_create_radial(w * 0.45, h * 0.4, 0, w / 2, h / 2, w / 2);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.80, 0.94, 1.0);
  cairo_pattern_add_color_stop_rgb(g, 1, palette::kSky.r * 0.8, palette::kSky.g * 0.8, palette::kSky.b);
  cairo_arc(cr, w / 2, h / 2, w / 2 - 2, 0, 2 * kPi);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColor(cr, palette::kGold);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// A stopwatch: the round case with its crown button on top, and the clock face inside.
void drawStopwatch(cairo_t* cr, double cx, double cy, double r) {
  art::roundedRect(cr, cx - r * 0.18, cy - r * 1.38, r * 0.36, r * 0.3, r * 0.06);
  setColor(cr, palette::kGoldDark);
  cairo_fill(cr);
  cairo_rectangle(cr, cx - r * 0.08, cy - r * 1.12, r * 0.16, r * 0.2);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r * 1.0, 0, 2 * kPi);
  setColor(cr, palette::kGold);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kGoldDark);
  cairo_set_line_width(cr, r * 0.08);
  cairo_stroke(cr);
  art::drawClock(cr, cx, cy, r * 0.82, 0.15);
}

void drawShareTimer(cairo_t* cr, double w, double h) {
  drawBadgeGround(cr, w, h);
  // The frog sits low in the badge; the stopwatch is held up at its right.
  art::drawFrog(cr, w * 0.12, h * 0.36, w * 0.62, h * 0.52, art::Eyes::LookRight);
  // The raised arm reaching the stopwatch.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, w * 0.62, h * 0.70);
  cairo_curve_to(cr, w * 0.72, h * 0.66, w * 0.72, h * 0.58, w * 0.70, h * 0.52);
  setColor(cr, palette::kFrogDark);
  cairo_set_line_width(cr, w * 0.09);
  cairo_stroke_preserve(cr);
  setColor(cr, palette::kFrogGreen);
  cairo_set_line_width(cr, w * 0.06);
  cairo_stroke(cr);
  drawStopwatch(cr, w * 0.72, h * 0.34, w * 0.16);
  // The hand around the bottom of the case.
  cairo_arc(cr, w * 0.70, h * 0.50, w * 0.05, 0, 2 * kPi);
  setColor(cr, palette::kFrogGreen);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kFrogDark);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

}  // namespace

std::vector<ImageSpec> shareTimerImages() {
  return {{"sharetimer.png", kShareTimerSide, kShareTimerSide, drawShareTimer}};
}

}  // namespace bsk::assets
