// The flying-frog mini-game: sky strips from day to night, stars, sun and moon ("bg"), the
// clouds ("fly40"), the things met on the way up, the balls, the flying clock and the two
// blow buttons ("fly41"), the frog's eyes ("fly41-eyes"), the ground and its tall-phone
// variant ("fly42", "fly42-568h"), the frog with its propeller and smiles ("fly43") and the
// blow nozzle's puff ("fly44"). Sizes are points at scale 1 on the 480 x 320 phone; the
// tablet draws the "-hd" art at one pixel per point, so everything doubles there with the
// level's own doubled layout.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"

namespace bsk::assets {

namespace {

using art::Rgb;
using art::roundedRect;
using art::setColor;
namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;

// Strips are scaled 400 times across: wide enough that their edge texels lie far off screen.
constexpr double kStripWidth = 8, kStripHeight = 512;
constexpr double kStarsWidth = 512, kStarsHeight = 256;
// The frog, its smiles and its eyes are all laid out in a square of this side, which lets the
// overlays line up with the frog.
constexpr double kFrogSide = 70;
// Also the period of the eye movement in drawEyes, so the look stays a closed loop when the count
// changes.
constexpr int kEyeFrames = 250;
constexpr int kPropellerFrames = 5;
constexpr int kPuffFrames = 9;

using art::numbered;

// Sky colours at the heights 0, 512, 1024, 1536 and 2048 points.
constexpr Rgb kSkyStops[] = {
    {0.62, 0.85, 0.98}, {0.45, 0.70, 0.95}, {0.28, 0.44, 0.80}, {0.13, 0.18, 0.48}, {0.04, 0.05, 0.18},
};

// index runs from 0 to 3, since the colour after it is read as well. The top colour of one strip
// is the bottom colour of the next, so strips stacked in order meet without a visible step.
void drawStrip(cairo_t* cr, double w, double h, int index) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, h, 0, 0);  // bottom to top
  const Rgb a = kSkyStops[index], b = kSkyStops[index + 1];
  cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void drawStars(cairo_t* cr, double w, double h) {
  // A fixed seed makes the same star field on every run. The arithmetic relies on unsigned 32-bit
  // wrap-around.
  uint32_t seed = 2024;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    // Uses the upper 24 bits, which gives a value from 0 up to but not including 1.
    return (seed >> 8) / static_cast<double>(1u << 24);
  };
  for (int i = 0; i < 60; ++i) {
    // Each star takes four numbers in a fixed order: x, y, radius (0.6 to 2) and, below, opacity.
    // Adding or moving a call to next() changes every star after it.
    const double x = next() * w, y = next() * h, r = 0.6 + next() * 1.4;
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    setColor(cr, {1, 1, 0.9}, 0.6 + 0.4 * next());
    cairo_fill(cr);
  }
}

void drawMoon(cairo_t* cr, double w, double h) {
  // The radius of 0.45 leaves a margin: in the 60-point frame the disc reaches 27 points from the
  // centre of 30.
  cairo_arc(cr, w / 2, h / 2, w * 0.45, 0, 2 * kPi);
  setColor(cr, {0.98, 0.96, 0.80});
  cairo_fill(cr);
  // Centre x, centre y and radius of each crater, as fractions of the frame.
  const double craters[][3] = {{0.35, 0.4, 0.08}, {0.6, 0.6, 0.1}, {0.55, 0.3, 0.05}};
  for (const auto& c : craters) {
    cairo_arc(cr, w * c[0], h * c[1], w * c[2], 0, 2 * kPi);
    setColor(cr, {0.85, 0.82, 0.62});
    cairo_fill(cr);
  }
}

void drawSun(cairo_t* cr, double w, double h) {
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 0.85, 0.3, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.7, 0.2, 0);
  cairo_set_source(cr, g);
  // Paints the whole area, not just a disc. The gradient's last stop is fully transparent and
  // carries on past its radius, so the corners stay clear.
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

// A puffy cloud of a few circles; `tint` colours it (white by day, warm at dusk, pale blue
// at night).
void drawCloud(cairo_t* cr, double w, double h, Rgb tint, double alpha, int lobes) {
  setColor(cr, tint, alpha);
  for (int i = 0; i < lobes; ++i) {
    const double t = (i + 0.5) / lobes;
    // Lobes are tallest in the middle. With three of them t is 1/6, 1/2 and 5/6, and the radii are
    // 0.35, 0.42 and 0.35 of the height.
    const double r = h * (0.28 + 0.14 * std::sin(t * kPi));
    cairo_arc(cr, w * (0.12 + 0.76 * t), h * 0.62 - r * 0.4, r, 0, 2 * kPi);
    // Each lobe is filled separately, so a translucent cloud is denser where lobes overlap.
    cairo_fill(cr);
  }
  // A flat base that ties the lobes together. Its lower edge at 0.9 h lies below the largest
  // lobe's, which ends at about 0.87 h.
  roundedRect(cr, w * 0.06, h * 0.5, w * 0.88, h * 0.4, h * 0.2);
  cairo_fill(cr);
}

void drawBalloon(cairo_t* cr, double w, double h, Rgb colour) {
  cairo_save(cr);
  // The matrix is scaled only while the circle is added to the path; the envelope then spans 0.02
  // to 0.74 of the height.
  cairo_translate(cr, w / 2, h * 0.38);
  cairo_scale(cr, w * 0.45, h * 0.36);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  setColor(cr, colour);
  cairo_fill(cr);
  setColor(cr, palette::kWhite, 0.5);
  cairo_arc(cr, w * 0.38, h * 0.26, w * 0.09, 0, 2 * kPi);
  cairo_fill(cr);
  setColor(cr, palette::kInk, 0.7);
  cairo_set_line_width(cr, 1);
  // The cords start where the envelope's edge lies at these x positions, about 0.72 h, and end on
  // the top of the basket at 0.86 h.
  cairo_move_to(cr, w * 0.35, h * 0.72);
  cairo_line_to(cr, w * 0.42, h * 0.86);
  cairo_move_to(cr, w * 0.65, h * 0.72);
  cairo_line_to(cr, w * 0.58, h * 0.86);
  cairo_stroke(cr);
  setColor(cr, palette::kWood);
  cairo_rectangle(cr, w * 0.4, h * 0.86, w * 0.2, h * 0.12);
  cairo_fill(cr);
}

void drawBird(cairo_t* cr, double w, double h) {
  setColor(cr, {0.25, 0.25, 0.35});
  cairo_set_line_width(cr, h * 0.12);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, w * 0.08, h * 0.35);
  // Both wings meet at the middle point (0.5 w, 0.55 h), which the body disc then covers.
  cairo_curve_to(cr, w * 0.3, h * 0.05, w * 0.42, h * 0.2, w * 0.5, h * 0.55);
  cairo_curve_to(cr, w * 0.58, h * 0.2, w * 0.7, h * 0.05, w * 0.92, h * 0.35);
  cairo_stroke(cr);
  cairo_arc(cr, w * 0.5, h * 0.6, h * 0.14, 0, 2 * kPi);
  cairo_fill(cr);
}

void drawAirship(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, h * 0.4);
  cairo_scale(cr, w * 0.46, h * 0.34);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  setColor(cr, {0.75, 0.75, 0.8});
  cairo_fill(cr);
  setColor(cr, palette::kRed);
  cairo_rectangle(cr, w * 0.2, h * 0.34, w * 0.6, h * 0.1);
  cairo_fill(cr);
  setColor(cr, palette::kWoodDark);
  roundedRect(cr, w * 0.4, h * 0.76, w * 0.2, h * 0.18, 2);
  cairo_fill(cr);
  cairo_move_to(cr, w * 0.04, h * 0.2);
  cairo_line_to(cr, w * 0.14, h * 0.4);
  cairo_line_to(cr, w * 0.04, h * 0.6);
  cairo_close_path(cr);
  setColor(cr, {0.6, 0.6, 0.68});
  cairo_fill(cr);
}

void drawRocket(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w / 2, 0);
  cairo_curve_to(cr, w * 0.95, h * 0.25, w * 0.8, h * 0.6, w * 0.72, h * 0.75);
  cairo_line_to(cr, w * 0.28, h * 0.75);
  // The second side returns to the nose where the path began, so the hull is closed without a
  // separate call.
  cairo_curve_to(cr, w * 0.2, h * 0.6, w * 0.05, h * 0.25, w / 2, 0);
  setColor(cr, palette::kWhite);
  cairo_fill(cr);
  cairo_arc(cr, w / 2, h * 0.32, w * 0.14, 0, 2 * kPi);
  setColor(cr, palette::kSky);
  cairo_fill(cr);
  setColor(cr, palette::kRed);
  cairo_move_to(cr, w * 0.28, h * 0.6);
  cairo_line_to(cr, 0, h * 0.82);
  cairo_line_to(cr, w * 0.3, h * 0.75);
  // A second triangle in the same path. Filling closes each open outline by itself, so both fins
  // need just one fill.
  cairo_move_to(cr, w * 0.72, h * 0.6);
  cairo_line_to(cr, w, h * 0.82);
  cairo_line_to(cr, w * 0.7, h * 0.75);
  cairo_fill(cr);
  cairo_move_to(cr, w * 0.32, h * 0.75);
  cairo_line_to(cr, w / 2, h);
  cairo_line_to(cr, w * 0.68, h * 0.75);
  setColor(cr, palette::kGold);
  cairo_fill(cr);
}

void drawUfo(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, h * 0.4);
  cairo_scale(cr, w * 0.22, h * 0.3);
  // With y down, the angles from pi to 2 pi are the upper half. The dome comes before the saucer,
  // so the saucer's hull overlaps its flat lower edge.
  cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
  cairo_restore(cr);
  setColor(cr, {0.6, 0.95, 0.85}, 0.85);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, w / 2, h * 0.58);
  cairo_scale(cr, w * 0.48, h * 0.2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  setColor(cr, {0.55, 0.58, 0.65});
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    // The lamps sit at 0.18, 0.34, 0.5, 0.66 and 0.82 of the width, evenly about the centre.
    cairo_arc(cr, w * (0.18 + 0.16 * i), h * 0.6, h * 0.06, 0, 2 * kPi);
    setColor(cr, palette::kGold);
    cairo_fill(cr);
  }
}

void drawBall(cairo_t* cr, double w, double h) {
  // The inner circle is off centre, up and to the left, which puts the highlight there; the outer
  // one is centred on the ball and slightly larger than it.
  cairo_pattern_t* g = cairo_pattern_create_radial(w * 0.38, h * 0.35, 1, w / 2, h / 2, w / 2);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.95, 0.95);
  cairo_pattern_add_color_stop_rgb(g, 0.3, 0.95, 0.35, 0.45);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.6, 0.1, 0.2);
  cairo_arc(cr, w / 2, h / 2, w * 0.46, 0, 2 * kPi);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// The flying clock: a clock with two little wings that flap over its three frames.
void drawFlyingClock(cairo_t* cr, double w, double h, int frame) {
  // Frames 1, 2 and 3 give -0.35, 0 and 0.35 radians: wings up, level, then down.
  const double flap = (frame - 2) * 0.35;
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    cairo_translate(cr, w / 2 + side * w * 0.3, h * 0.45);
    // Multiplying by side mirrors the angle, so both wing tips rise and fall together.
    cairo_rotate(cr, side * flap);
    cairo_scale(cr, w * 0.2, h * 0.12);
    // The circle's centre is one radius outwards, so the wing's inner end lies on the pivot and
    // the wing swings from there instead of about its middle.
    cairo_arc(cr, side * 1.0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setColor(cr, palette::kWhite, 0.95);
    cairo_fill(cr);
  }
  // The minute hand moves on a third of a turn per frame, to four, eight and twelve o'clock.
  art::drawClock(cr, w / 2, h * 0.55, w * 0.3, frame / 3.0);
}

// A round wooden blow button with a big arrow; `dir` -1 points left, +1 right.
void drawBlowButton(cairo_t* cr, double w, double h, int dir) {
  art::drawPlate(cr, 2, 2, w - 4, h - 4, w * 0.45, palette::kButtonGreen, palette::kFrogDark);
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  // The arrow is laid out pointing right about the button's centre, and -1 mirrors it. dir must
  // not be 0, because a zero scale cannot be inverted and cairo reports an error.
  cairo_scale(cr, dir, 1);
  cairo_move_to(cr, -w * 0.25, -h * 0.08);
  cairo_line_to(cr, w * 0.02, -h * 0.08);
  cairo_line_to(cr, w * 0.02, -h * 0.22);
  cairo_line_to(cr, w * 0.28, 0);
  cairo_line_to(cr, w * 0.02, h * 0.22);
  cairo_line_to(cr, w * 0.02, h * 0.08);
  cairo_line_to(cr, -w * 0.25, h * 0.08);
  cairo_close_path(cr);
  cairo_restore(cr);
  setColor(cr, palette::kCream);
  cairo_fill(cr);
}

// A grassy field whose top edge rises and falls; transparent above it. The picture reaches
// below the bottom of the screen on every device (centred 110 points up on a phone, 220 on a
// tablet), its grass line a little below the frog.
void drawGround(cairo_t* cr, double w, double h) {
  const double top = h * 0.59;
  cairo_move_to(cr, 0, top + 6);
  // Samples the wave every 8 points. Both widths used, 512 and 568, are multiples of 8, so the
  // last sample falls on the right edge; for another width the outline would slant from the last
  // sample to the bottom corner.
  for (double x = 0; x <= w; x += 8) cairo_line_to(cr, x, top + 6 * std::sin(x / 37.0));
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.45, 0.78, 0.3);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.25, 0.5, 0.15);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  for (int i = 0; i < 14; ++i) {
    // Fourteen flowers, each in the middle of an equal column, so a wider ground spreads them out
    // instead of adding more.
    const double x = w * (i + 0.5) / 14;
    cairo_arc(cr, x, top + h * 0.25 + 8 * std::sin(i * 2.1), 3, 0, 2 * kPi);
    setColor(cr, i % 2 ? palette::kGold : palette::kWhite, 0.9);
    cairo_fill(cr);
  }
}

// The frog body with a propeller on its head; the blades turn over the five frames.
void drawFlyingFrog(cairo_t* cr, double w, double h, int frame) {
  // drawEyes repeats this box's fractions and drawSmile is placed to suit it, so moving or
  // resizing the frog means changing both of them as well.
  art::drawFrog(cr, w * 0.12, h * 0.24, w * 0.76, h * 0.72, art::Eyes::Open);
  // The propeller mast and hub.
  setColor(cr, palette::kWoodDark);
  cairo_rectangle(cr, w / 2 - 1.5, h * 0.1, 3, h * 0.2);
  cairo_fill(cr);
  const double turn = frame / static_cast<double>(kPropellerFrames);
  // The blades' apparent length as they turn. For a 70-point frame the five values are about 23.8,
  // 9.1, -9.1, -23.8 and -29.4; a negative one swaps the red and gold sides.
  const double span = w * 0.42 * std::cos(turn * kPi);
  cairo_save(cr);
  cairo_translate(cr, w / 2, h * 0.1);
  // Flattens the discs to a quarter of their height, so the propeller looks seen from the side.
  cairo_scale(cr, 1, 0.25);
  setColor(cr, palette::kRed);
  // A radius cannot be negative, hence abs; the added 2 keeps the blade visible when it is nearly
  // end-on.
  cairo_arc(cr, span / 2, 0, std::abs(span) / 2 + 2, 0, 2 * kPi);
  cairo_fill(cr);
  setColor(cr, palette::kGold);
  cairo_arc(cr, -span / 2, 0, std::abs(span) / 2 + 2, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_restore(cr);
  // Added after the restore, so the hub is round and lies over both blades.
  cairo_arc(cr, w / 2, h * 0.1, 3, 0, 2 * kPi);
  setColor(cr, palette::kInk);
  cairo_fill(cr);
}

// A wide open smile drawn over the frog's mouth, three kinds.
void drawSmile(cairo_t* cr, double w, double h, int kind) {
  const double cx = w / 2, cy = h * 0.66;
  // kind is 1 to 3 and gives half-widths of 0.20, 0.24 and 0.28 w. Even the smallest is wider than
  // the mouth drawn on the frog, about 0.163 w, so that line does not show at the sides.
  const double mw = w * (0.16 + 0.04 * kind);
  cairo_move_to(cr, cx - mw, cy);
  cairo_curve_to(cr, cx - mw * 0.6, cy + h * (0.1 + 0.02 * kind), cx + mw * 0.6, cy + h * (0.1 + 0.02 * kind),
                 cx + mw, cy);
  cairo_close_path(cr);
  setColor(cr, {0.55, 0.1, 0.12});
  cairo_fill_preserve(cr);
  setColor(cr, palette::kFrogDark);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  if (kind >= 2) {
    // Angles from 0 to pi are the lower half with y down, and the fill closes the flat top of the
    // tongue.
    cairo_arc(cr, cx, cy + h * 0.06, mw * 0.4, 0, kPi);
    setColor(cr, {0.95, 0.45, 0.5});
    cairo_fill(cr);
  }
}

// The eyes over the frog: they look around slowly and blink now and then.
void drawEyes(cairo_t* cr, double w, double h, int frame) {
  const double cx = w / 2;
  // drawFrog's own eye height worked out for the box in drawFlyingFrog with squash 1: the foot
  // line, less half the body, less 0.38 of the body. For h = 70 it is about 38.2. This and the two
  // sizes below must follow any change to those formulas.
  const double ey = h * 0.24 + h * 0.72 * 0.97 - h * 0.72 * 0.62 / 2 - h * 0.72 * 0.62 * 0.38;
  const double bw = w * 0.76 * 0.86;
  const double er = w * 0.76 * 0.17 * 0.72;
  // Three full swings over the frames, back at 0 on the last one, so the loop has no jump. At 0.35
  // of the eye radius to either side, the pupil, half that radius in size, stays within the white.
  const double look = 0.35 * std::sin(frame * 2 * kPi / kEyeFrames * 3);
  const int inBlink = frame % 83;
  // Each blink lasts three frames. In a loop of 250 the eyes are shut at frames 78 to 80, 161 to
  // 163 and 244 to 246, none of them near the ends of the loop.
  const bool shut = inBlink >= 78 && inBlink <= 80;
  for (int side = -1; side <= 1; side += 2) {
    const double ex = cx + side * bw * 0.26;
    cairo_arc(cr, ex, ey, er, 0, 2 * kPi);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
    if (shut) {
      cairo_arc(cr, ex, ey, er * 1.03, 0, 2 * kPi);
      // Must match the frog's body colour, which drawFlyingFrog leaves at drawFrog's default, or
      // the lids would show as patches.
      setColor(cr, palette::kFrogGreen);
      cairo_fill(cr);
      continue;
    }
    cairo_arc(cr, ex + look * er, ey + er * 0.1, er * 0.5, 0, 2 * kPi);
    setColor(cr, palette::kInk);
    cairo_fill(cr);
  }
}

// The nozzle under the frog and its puff: frame 9 is the nozzle at rest, 1-8 the puff
// growing and thinning out below it.
void drawPuff(cairo_t* cr, double w, double h, int frame) {
  setColor(cr, {0.5, 0.5, 0.55});
  cairo_move_to(cr, w * 0.3, 0);
  cairo_line_to(cr, w * 0.7, 0);
  cairo_line_to(cr, w * 0.6, h * 0.3);
  cairo_line_to(cr, w * 0.4, h * 0.3);
  cairo_close_path(cr);
  cairo_fill(cr);
  if (frame >= kPuffFrames) return;
  // The 8 is the number of puff frames, one less than kPuffFrames, so t ends at 1 on the last of
  // them.
  const double t = frame / 8.0;
  for (int i = 0; i < 3; ++i) {
    // In a 24-point wide frame the radius grows from about 3.5 to 7.7 while the three circles move
    // apart and down.
    cairo_arc(cr, w / 2 + (i - 1) * w * 0.15 * t, h * (0.4 + 0.4 * t), w * (0.12 + 0.2 * t), 0, 2 * kPi);
    // Opacity falls from 0.81 on frame 1 to 0.18 on frame 8.
    setColor(cr, palette::kWhite, 0.9 * (1 - t * 0.8));
    cairo_fill(cr);
  }
}

}  // namespace

SheetSpec flyingBgSheet() {
  SheetSpec sheet{"bg", TextureKind::PvrCcz, {}};
  sheet.tight = true;  // the sky's tall strips beside a wide picture fill a square texture a sixth
  // The lambda takes i by value, as it runs after the loop variable is gone. Names count from 1
  // and the sky colours from 0, so bg1.png is the lowest strip.
  for (int i = 0; i < 4; ++i)
    sheet.frames.push_back({numbered("bg%d.png", i + 1), kStripWidth, kStripHeight,
                            [i](cairo_t* cr, double w, double h) { drawStrip(cr, w, h, i); }});
  sheet.frames.push_back({"stars2.png", kStarsWidth, kStarsHeight, drawStars});
  sheet.frames.push_back({"moon.png", 60, 60, drawMoon});
  sheet.frames.push_back({"sun.png", 110, 110, drawSun});
  return sheet;
}

SheetSpec fly40Sheet() {
  SheetSpec sheet{"fly40", TextureKind::PvrCcz, {}};
  const Rgb day = palette::kWhite, dusk{1.0, 0.82, 0.7}, night{0.7, 0.8, 1.0};
  struct CloudRow {
    const char* name;
    double w, h;
    Rgb tint;
    double alpha;
    int lobes;
  };
  // The dusk and night rows repeat the sizes and lobe counts of clouds 3, 4 and 5. A cloud's shape
  // depends on nothing else, so they are the same clouds in another tint and opacity.
  const CloudRow rows[] = {
      {"cloud1.png", 60, 26, day, 0.75, 3},  {"cloud2.png", 48, 22, day, 0.7, 3},
      {"cloud3.png", 90, 40, day, 0.9, 4},   {"cloud4.png", 76, 34, day, 0.9, 4},
      {"cloud5.png", 100, 44, day, 0.9, 5},  {"cloud6.png", 150, 64, day, 0.95, 5},
      {"cloud7.png", 130, 56, day, 0.95, 4}, {"cloud31.png", 90, 40, dusk, 0.85, 4},
      {"cloud41.png", 76, 34, dusk, 0.85, 4}, {"cloud51.png", 100, 44, dusk, 0.85, 5},
      {"cloud32.png", 90, 40, night, 0.5, 4}, {"cloud42.png", 76, 34, night, 0.5, 4},
      {"cloud52.png", 100, 44, night, 0.5, 5},
  };
  for (const CloudRow& r : rows) {
    // The draw function keeps its own copy of the row, because the table is local and gone once
    // the sheet has been returned.
    const CloudRow row = r;
    sheet.frames.push_back({row.name, row.w, row.h, [row](cairo_t* cr, double w, double h) {
                              drawCloud(cr, w, h, row.tint, row.alpha, row.lobes);
                            }});
  }
  return sheet;
}

SheetSpec fly41Sheet() {
  SheetSpec sheet{"fly41", TextureKind::PvrCcz, {}};
  sheet.frames.push_back({"balloon.png", 40, 56, [](cairo_t* cr, double w, double h) {
                            drawBalloon(cr, w, h, {0.95, 0.45, 0.2});
                          }});
  sheet.frames.push_back({"big-balloon.png", 64, 88, [](cairo_t* cr, double w, double h) {
                            drawBalloon(cr, w, h, {0.55, 0.3, 0.85});
                          }});
  sheet.frames.push_back({"birdy.png", 36, 22, drawBird});
  sheet.frames.push_back({"derijabl.png", 110, 44, drawAirship});
  sheet.frames.push_back({"rocket.png", 30, 72, drawRocket});
  sheet.frames.push_back({"ufo.png", 72, 36, drawUfo});
  sheet.frames.push_back({"flight-ball.png", 24, 24, drawBall});
  // Counts from 1 because drawFlyingClock takes frame 2 as the level wing position.
  for (int i = 1; i <= 3; ++i)
    sheet.frames.push_back({numbered("flying-clock%.4i.png", i), 36, 36,
                            [i](cairo_t* cr, double w, double h) { drawFlyingClock(cr, w, h, i); }});
  sheet.frames.push_back({"fly-left1.png", 64, 64, [](cairo_t* cr, double w, double h) { drawBlowButton(cr, w, h, -1); }});
  sheet.frames.push_back({"fly-right1.png", 64, 64, [](cairo_t* cr, double w, double h) { drawBlowButton(cr, w, h, 1); }});
  return sheet;
}

SheetSpec fly41EyesSheet() {
  SheetSpec sheet{"fly41-eyes", TextureKind::PvrCcz, {}};
  for (int i = 1; i <= kEyeFrames; ++i)
    sheet.frames.push_back({numbered("flying-eyes%.4i.png", i), kFrogSide, kFrogSide * 0.5,
                            [i](cairo_t* cr, double w, double h) {
                              // The frame is the middle half of the frog's square.
                              cairo_translate(cr, 0, -h / 2);
                              // The doubled height restores the full square that drawEyes measures
                              // in. For the 70 x 35 frame the picture is moved up 17.5 points, so
                              // rows 17.5 to 52.5 of the square show, and the eyes at about 38.2
                              // land near 20.7.
                              drawEyes(cr, w, h * 2, i);
                            }});
  return sheet;
}

SheetSpec fly42Sheet() {
  SheetSpec sheet{"fly42", TextureKind::PvrCcz, {}};
  sheet.frames.push_back({"ground.png", 512, 230, drawGround});
  return sheet;
}

SheetSpec fly42TallSheet() {
  SheetSpec sheet{"fly42-568h", TextureKind::PvrCcz, {}};
  // The grass wave is measured in points, not as a share of the width, so the wider picture
  // continues the same outline instead of stretching it.
  sheet.frames.push_back({"ground-568h.png", 568, 230, drawGround});
  return sheet;
}

SheetSpec fly43Sheet() {
  SheetSpec sheet{"fly43", TextureKind::PvrCcz, {}};
  for (int i = 1; i <= kPropellerFrames; ++i)
    sheet.frames.push_back({numbered("flying-frog%.4i.png", i), kFrogSide, kFrogSide,
                            [i](cairo_t* cr, double w, double h) { drawFlyingFrog(cr, w, h, i); }});
  // Each smile is a frame of its own with nothing else in it, in the frog's full square, so it
  // fits when laid at the frog's position.
  for (int i = 1; i <= 3; ++i)
    sheet.frames.push_back({numbered("flying-frog-smile%d.png", i), kFrogSide, kFrogSide,
                            [i](cairo_t* cr, double w, double h) { drawSmile(cr, w, h, i); }});
  return sheet;
}

SheetSpec fly44Sheet() {
  SheetSpec sheet{"fly44", TextureKind::PvrCcz, {}};
  // Runs up to and including kPuffFrames, whose frame holds the bare nozzle.
  for (int i = 1; i <= kPuffFrames; ++i)
    sheet.frames.push_back({numbered("sopla%.4i.png", i), 24, 34,
                            [i](cairo_t* cr, double w, double h) { drawPuff(cr, w, h, i); }});
  return sheet;
}

}  // namespace bsk::assets
