// The help pictures of the mini-games ("game_tip_NN", one frame "game_tip_NN.png" each):
// a small scene of the play, centred on the help board below its three text lines.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "tools/assets/art/GameTipPictures.h"
#include "tools/assets/art/Draw.h"

namespace bsk::assets {

// (x, y) is the tip of the finger: the shapes are built downwards from the origin, and the turn of
// -0.5 radians swings them so that the hand trails down and to the right. Callers therefore pass
// the point being touched, not a corner or centre.
void drawFinger(cairo_t* cr, double x, double y) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, -0.5);
  art::roundedRect(cr, -6, 0, 12, 34, 6);
  art::setColor(cr, {1.0, 0.86, 0.72});
  cairo_fill_preserve(cr);
  art::setColor(cr, {0.55, 0.38, 0.28});
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The hand starts at 24 while the finger runs to 34, so it is painted last to hide the finger's
  // lower end and join the two. Its outline reuses the 1.5 line width set above.
  art::roundedRect(cr, -11, 24, 22, 26, 8);
  art::setColor(cr, {1.0, 0.86, 0.72});
  cairo_fill_preserve(cr);
  art::setColor(cr, {0.55, 0.38, 0.28});
  cairo_stroke(cr);
  cairo_restore(cr);
}

namespace {

using art::Eyes;
using art::setColor;
namespace palette = art::palette;

// Points at content scale 1: the board is 430 x 290 and its text takes the top 80 points.
constexpr double kTipWidth = 360, kTipHeight = 130;
constexpr double kPi = std::numbers::pi;

constexpr art::Rgb kGrey{0.62, 0.65, 0.68};
constexpr art::Rgb kGreyDark{0.35, 0.37, 0.40};
constexpr art::Rgb kSpace{0.10, 0.12, 0.28};
constexpr art::Rgb kRock{0.58, 0.47, 0.38};
constexpr art::Rgb kRockDark{0.36, 0.28, 0.22};
constexpr art::Rgb kWater{0.30, 0.62, 0.86};
constexpr art::Rgb kPad{0.30, 0.62, 0.20};
constexpr art::Rgb kOrange{0.95, 0.55, 0.15};
constexpr art::Rgb kBlue{0.25, 0.45, 0.90};

// Rays around (x, y): a tap or a pop.
void drawBurst(cairo_t* cr, double x, double y, double r, art::Rgb colour) {
  // Eight spokes, 45 degrees apart, run from 0.55 r to r, leaving the middle open. Colour, line
  // width and round caps stay set on the context afterwards, as nothing is saved here.
  setColor(cr, colour);
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4;
    cairo_move_to(cr, x + std::cos(a) * r * 0.55, y + std::sin(a) * r * 0.55);
    cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
  }
  cairo_stroke(cr);
}

void drawArrow(cairo_t* cr, double x0, double y0, double cx, double cy, double x1, double y1,
               art::Rgb colour = palette::kInk) {
  // Drops any leftover current point, so the arrow starts from an empty path.
  cairo_new_path(cr);
  setColor(cr, colour, 0.8);
  cairo_set_line_width(cr, 2.5);
  cairo_set_dash(cr, nullptr, 0, 0);
  const double dashes[] = {6, 4};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_move_to(cr, x0, y0);
  // One point serves as both control points, so the curve arrives at (x1, y1) along the line from
  // (cx, cy). The head's angle below depends on that.
  cairo_curve_to(cr, cx, cy, cx, cy, x1, y1);
  cairo_stroke(cr);
  // Dashes are part of the context's state and would carry over into whatever the caller strokes
  // next.
  cairo_set_dash(cr, nullptr, 0, 0);
  // The head is a filled triangle with its tip on the end point and two corners 10 points back,
  // 0.45 radians to either side. In drawTip03 the end lies 25 right of and 30 below the control
  // point, giving an angle of about 50 degrees, down to the right.
  const double a = std::atan2(y1 - cy, x1 - cx);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x1 - 10 * std::cos(a - 0.45), y1 - 10 * std::sin(a - 0.45));
  cairo_line_to(cr, x1 - 10 * std::cos(a + 0.45), y1 - 10 * std::sin(a + 0.45));
  cairo_close_path(cr);
  cairo_fill(cr);
}

// One stroked glyph ('1', '2', '3' or '+') in a box of size x size centred at (cx, cy). Drawn
// as paths: the toy text API would pull in the system's font configuration.
void strokeGlyph(cairo_t* cr, char glyph, double cx, double cy, double size) {
  // Only adds to the current path; drawLabel sets the pen and strokes. Cairo joins an arc to an
  // existing current point with a straight line, so '2' and '3', which begin with an arc, need to
  // start on an empty path.
  const double s = size, x = cx - s * 0.3, y = cy - s / 2;  // a box 0.6 s wide, s high
  switch (glyph) {
    case '1':
      cairo_move_to(cr, x + s * 0.12, y + s * 0.22);
      cairo_line_to(cr, x + s * 0.32, y);
      cairo_line_to(cr, x + s * 0.32, y + s);
      break;
    case '2':
      cairo_arc(cr, x + s * 0.3, y + s * 0.28, s * 0.26, kPi * 1.05, kPi * 2.15);
      cairo_line_to(cr, x + s * 0.04, y + s);
      cairo_line_to(cr, x + s * 0.58, y + s);
      break;
    case '3':
      cairo_arc(cr, x + s * 0.3, y + s * 0.26, s * 0.24, kPi * 1.1, kPi * 2.5);
      // The upper bowl ends at 0.50 s and the lower one starts at 0.48 s, both at the same x, so
      // the strokes meet at the waist without a connecting line.
      cairo_new_sub_path(cr);
      cairo_arc(cr, x + s * 0.3, y + s * 0.74, s * 0.26, kPi * 1.5, kPi * 2.9);
      break;
    case '+':
      cairo_move_to(cr, x, cy);
      cairo_line_to(cr, x + s * 0.6, cy);
      cairo_move_to(cr, x + s * 0.3, cy - s * 0.3);
      cairo_line_to(cr, x + s * 0.3, cy + s * 0.3);
      break;
    // Any other character adds nothing, though drawLabel still leaves its width blank.
    default:
      break;
  }
}

void drawLabel(cairo_t* cr, double x, double y, double size, const std::string& text, art::Rgb colour) {
  cairo_new_path(cr);
  const double advance = size * 0.75;
  // Centres the row on x. "+1" at size 22 advances 16.5, so the glyphs sit at x - 8.25 and x +
  // 8.25. The cast comes before the subtraction because size() is unsigned and would wrap for an
  // empty text.
  double cx = x - advance * (static_cast<double>(text.size()) - 1) / 2;
  for (char glyph : text) {
    strokeGlyph(cr, glyph, cx, y, size);
    cx += advance;
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The pen scales with the glyph, 3.52 at size 22, but never gets thinner than 2, a floor that
  // takes effect below size 12.5.
  cairo_set_line_width(cr, std::max(2.0, size * 0.16));
  setColor(cr, colour);
  cairo_stroke(cr);
}

// A frog under a grey helmet dome.
void drawHelmetFrog(cairo_t* cr, double x, double y, double size) {
  art::drawFrog(cr, x, y, size, size * 0.8, Eyes::Open);
  // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle, and
  // closing the path draws the flat rim. The dome is painted after the frog to cover its top.
  cairo_arc(cr, x + size / 2, y + size * 0.28, size * 0.42, kPi, 2 * kPi);
  cairo_close_path(cr);
  setColor(cr, kGrey);
  cairo_fill_preserve(cr);
  setColor(cr, kGreyDark);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// Pop the frogs: a grid of frogs, one popping under a finger, one in a helmet.
void drawTip01(cairo_t* cr, double w, double h) {
  const double size = 44;
  const double x0 = w / 2 - 110, y0 = 8;
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 4; ++col) {
      const double x = x0 + col * 56, y = y0 + row * 60;
      if (row == 0 && col == 1) {
        drawBurst(cr, x + size / 2, y + size / 2, 24, palette::kGold);
      } else if (row == 1 && col == 2) {
        drawHelmetFrog(cr, x, y, size);
      } else {
        art::drawFrog(cr, x, y, size, size * 0.8, Eyes::Open);
      }
    }
  }
  // Drawn after the grid so that the finger lies over the frogs. Its tip is 4 points below the
  // centre of the burst in row 0, column 1, and has to move with that cell.
  drawFinger(cr, x0 + 56 + size / 2, y0 + size / 2 + 4);
  drawLabel(cr, w - 40, h / 2, 22, "+1", palette::kFrogDark);
}

// Astro-frog counting: numbered asteroids around a frog in space, tapped in order.
void drawTip02(cairo_t* cr, double w, double h) {
  art::roundedRect(cr, 20, 2, w - 40, h - 4, 14);
  setColor(cr, kSpace);
  cairo_fill(cr);
  setColor(cr, palette::kWhite, 0.8);
  for (int i = 0; i < 18; ++i) {
    // The remainders scatter the stars in a fixed pattern, so each run gives the same picture. At
    // 360 x 130, star 6 lands at x = 30 + 318 % 300 = 48, y = 8 + 222 % 114 = 116. The divisors
    // need w of at least 61 and h of at least 17 to stay above zero.
    cairo_arc(cr, 30 + (i * 53) % static_cast<int>(w - 60), 8 + (i * 37) % static_cast<int>(h - 16), 1.2, 0,
              2 * kPi);
    cairo_fill(cr);
  }
  art::drawFrog(cr, w / 2 - 24, h / 2 - 20, 48, 40, Eyes::LookLeft);
  cairo_arc(cr, w / 2, h / 2, 30, 0, 2 * kPi);
  setColor(cr, palette::kSky, 0.35);
  cairo_fill(cr);
  // The order matters: the index gives each rock its number, and the arrows lead from 0 to 1 to 2.
  const double rocks[3][2] = {{w / 2 - 120, 40}, {w / 2 + 80, 36}, {w / 2 + 120, 96}};
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, rocks[i][0], rocks[i][1], 20, 0, 2 * kPi);
    setColor(cr, kRock);
    cairo_fill_preserve(cr);
    setColor(cr, kRockDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    drawLabel(cr, rocks[i][0], rocks[i][1], 20, std::to_string(i + 1), palette::kWhite);
  }
  drawArrow(cr, rocks[0][0] + 22, rocks[0][1] - 8, w / 2 - 20, 0, rocks[1][0] - 24, rocks[1][1] - 6, palette::kWhite);
  drawArrow(cr, rocks[1][0] + 14, rocks[1][1] + 18, rocks[1][0] + 40, 70, rocks[2][0] - 6, rocks[2][1] - 22,
            palette::kWhite);
}

// Colour swap: frogs of two colours, one changing under a finger.
void drawTip03(cairo_t* cr, double w, double /*h*/) {
  const art::Rgb colours[] = {palette::kFrogGreen, kOrange, palette::kFrogGreen, palette::kFrogGreen};
  for (int i = 0; i < 4; ++i) art::drawFrog(cr, w / 2 - 150 + i * 64, 30, 50, 42, Eyes::Open, 1.0, colours[i]);
  // The tip rests on the middle of the second frog, the orange one: 64 is the spacing and 25 half
  // a frog's width.
  drawFinger(cr, w / 2 - 150 + 64 + 25, 56);
  drawArrow(cr, w / 2 + 110, 50, w / 2 + 135, 20, w / 2 + 160, 50);
  art::drawFrog(cr, w / 2 + 118, 70, 40, 34, Eyes::Open, 1.0, palette::kFrogGreen);
}

// Flying frog: a frog rising over a fan, catching a ball and a clock.
void drawTip04(cairo_t* cr, double w, double h) {
  for (int i = 0; i < 2; ++i) {
    const double fx = w / 2 - 100 + i * 200;
    art::roundedRect(cr, fx - 26, h - 22, 52, 18, 6);
    setColor(cr, kGrey);
    cairo_fill_preserve(cr);
    setColor(cr, kGreyDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    setColor(cr, palette::kSky, 0.9);
    for (int j = 0; j < 3; ++j) {
      cairo_move_to(cr, fx - 14 + j * 14, h - 26);
      cairo_line_to(cr, fx - 14 + j * 14, h - 46);
      cairo_stroke(cr);
    }
  }
  drawFinger(cr, w / 2 - 100, h - 12);
  drawArrow(cr, w / 2 - 90, h - 50, w / 2 - 60, 10, w / 2 - 10, 40);
  art::drawFrog(cr, w / 2 - 20, 20, 50, 42, Eyes::LookRight, 0.85);
  cairo_arc(cr, w / 2 + 70, 34, 13, 0, 2 * kPi);
  setColor(cr, kBlue);
  cairo_fill(cr);
  art::drawClock(cr, w / 2 + 120, 70, 16, 0.2);
}

// Lily-pad jumping: pads on the water, the frog jumping one or two ahead.
void drawTip05(cairo_t* cr, double w, double h) {
  art::roundedRect(cr, 20, h - 50, w - 40, 44, 14);
  setColor(cr, kWater);
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) {
    const double px = w / 2 - 120 + i * 80;
    cairo_save(cr);
    cairo_translate(cr, px, h - 28);
    cairo_scale(cr, 1.0, 0.4);
    cairo_arc(cr, 0, 0, 30, 0.3, 2 * kPi - 0.3);
    cairo_line_to(cr, 0, 0);
    cairo_close_path(cr);
    // The path keeps its squashed shape, 30 by 12 in radius, after the scale is undone. The arc
    // stops 0.3 radians short on both sides, and the line to the centre cuts the pad's notch.
    cairo_restore(cr);
    setColor(cr, kPad);
    cairo_fill(cr);
  }
  art::drawClock(cr, w / 2 + 120, h - 44, 12, 0.5);
  art::drawFrog(cr, w / 2 - 146, h - 80, 52, 44, Eyes::LookRight, 1.1);
  drawArrow(cr, w / 2 - 110, h - 84, w / 2 - 80, 0, w / 2 - 44, h - 50);
  // The pads are centred at w / 2 - 120, -40, +40 and +120, so the arrows end near the second and
  // third. The control point lies above the picture, but the curve only bends towards it: at 130
  // high, its midpoint is at y 0.75.
  drawArrow(cr, w / 2 - 110, h - 84, w / 2 - 20, -20, w / 2 + 36, h - 50);
  drawLabel(cr, w / 2 - 76, 16, 16, "1", palette::kInk);
  drawLabel(cr, w / 2 + 8, 6, 16, "2", palette::kInk);
}

}  // namespace

SheetSpec gameTipSheet(int number, DrawFn draw) {
  char base[32];
  // Pads the number to two digits, so 6 gives "game_tip_06". The buffer has room for any int.
  std::snprintf(base, sizeof base, "game_tip_%.2i", number);
  return {base, TextureKind::Png, {{std::string(base) + ".png", kTipWidth, kTipHeight, std::move(draw)}}};
}

// The number only makes the name; the drawing is passed separately, so the two must be kept
// matched.
SheetSpec gameTip01Sheet() { return gameTipSheet(1, drawTip01); }
SheetSpec gameTip02Sheet() { return gameTipSheet(2, drawTip02); }
SheetSpec gameTip03Sheet() { return gameTipSheet(3, drawTip03); }
SheetSpec gameTip04Sheet() { return gameTipSheet(4, drawTip04); }
SheetSpec gameTip05Sheet() { return gameTipSheet(5, drawTip05); }

}  // namespace bsk::assets
