// The underwater ascent (Level22): the sheet "level_22" with the frog's still picture
// "level_22_frog_1.png", the two steering buttons, and the tiles the map
// "level22tiles.json" names (scenery: "level_22_bubbles.png", "level_22_leaf.png"; things
// that vanish: "level_22_starfish.png", "level_22_shell.png", "level_22_pearl.png"; the
// obstacles "level_22_jellyfish.png" and "level_22_urchin.png"; the boost
// "level_22_boost.png"); the sea floor "plants.png" the frog leaves behind; and the help
// picture "game_tip_22". The swimming frog, the fish and the bubble are UnderwaterSheets'.
// Sizes are points at scale 1 for the 480-point screen, whose lanes are 96 points apart.
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"
#include "tools/assets/art/GameTipPictures.h"
#include "tools/assets/art/UnderwaterDrawing.h"

namespace bsk::assets {

namespace {

using art::Rgb;
using art::fillAndEdge;
using art::setColor;
namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;

// Points. drawSteerButton turns a 64-point box into a circle of radius 30.
constexpr double kButtonSide = 64;
// The width equals the 480-point screen. drawPlants mixes fractions of these sizes with lengths in
// plain points, so changing them moves and stretches the fronds but does not thicken them.
constexpr double kPlantsWidth = 480, kPlantsHeight = 200;

constexpr Rgb kSand{0.93, 0.83, 0.55};
constexpr Rgb kSandDark{0.75, 0.62, 0.36};
constexpr Rgb kWeed{0.20, 0.62, 0.35};
constexpr Rgb kWeedDark{0.08, 0.36, 0.18};
constexpr Rgb kStone{0.48, 0.50, 0.56};
constexpr Rgb kStoneDark{0.28, 0.30, 0.36};
constexpr Rgb kJelly{0.95, 0.55, 0.85};
constexpr Rgb kJellyDark{0.62, 0.22, 0.55};
// Colours both the spines and the rim of the urchin's ball, so that the spines seem to grow out of
// it.
constexpr Rgb kUrchin{0.35, 0.18, 0.45};
constexpr Rgb kCoral{0.98, 0.45, 0.40};
constexpr Rgb kCoralDark{0.70, 0.20, 0.20};
constexpr Rgb kBoost{0.45, 0.95, 1.00};
// The bottom and top colours of the water in the help picture.
constexpr Rgb kDeep{0.07, 0.05, 0.88};
constexpr Rgb kShallow{0.08, 0.50, 0.89};

// A round button with a white arrow, pointing left or right.
void drawSteerButton(cairo_t* cr, double w, double h, bool left) {
  // The 2-point margin leaves room for the outline, which reaches 1 point past r, and for the
  // shadow, which sits 1.5 points lower. In a 64-point box r is 30, so the shadow ends at 32 + 1.5
  // + 30 = 63.5, just inside.
  const double r = std::min(w, h) / 2 - 2;
  cairo_arc(cr, w / 2, h / 2 + 1.5, r, 0, 2 * kPi);
  setColor(cr, palette::kInk, 0.35);
  cairo_fill(cr);
  cairo_arc(cr, w / 2, h / 2, r, 0, 2 * kPi);
  cairo_pattern_t* body = cairo_pattern_create_linear(0, h / 2 - r, 0, h / 2 + r);
  cairo_pattern_add_color_stop_rgb(body, 0, 1.00, 0.78, 0.25);
  cairo_pattern_add_color_stop_rgb(body, 1, 0.92, 0.48, 0.08);
  cairo_set_source(cr, body);
  // Keeps the circle as the current path so the stroke below can outline it; a plain fill would
  // clear it.
  cairo_fill_preserve(cr);
  // Gives up only this function's reference. The context holds its own until another source is
  // set.
  cairo_pattern_destroy(body);
  setColor(cr, {0.55, 0.26, 0.04});
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The sheen.
  art::ellipse(cr, w / 2, h / 2 - r * 0.5, r * 0.62, r * 0.3);
  setColor(cr, palette::kWhite, 0.35);
  cairo_fill(cr);
  // The arrow is built around the button's centre. Only the path is wanted from this transform:
  // cairo converts points as they are added and does not save the path with the state, so the
  // arrow outlives the restore.
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  // The points below describe an arrow to the right; mirroring x turns it left, and the
  // translation above makes the button's centre the mirror axis.
  if (left) cairo_scale(cr, -1, 1);
  // The arrow's points are laid out for a radius of 22. With r = 30 the scale is about 1.36, which
  // puts the tip some 20 points from the centre.
  const double s = r / 22;
  cairo_move_to(cr, -12 * s, -6 * s);
  cairo_line_to(cr, 1 * s, -6 * s);
  cairo_line_to(cr, 1 * s, -14 * s);
  cairo_line_to(cr, 15 * s, 0);
  cairo_line_to(cr, 1 * s, 14 * s);
  cairo_line_to(cr, 1 * s, 6 * s);
  cairo_line_to(cr, -12 * s, 6 * s);
  cairo_close_path(cr);
  cairo_restore(cr);
  fillAndEdge(cr, palette::kWhite, {0.55, 0.26, 0.04}, 1.5);
}

// The frog from above at rest, legs drawn in, head up.
void drawFrogAtRest(cairo_t* cr, double w, double h) { art::drawSwimmingFrog(cr, w, h, 0); }

// Scenery: a loose cluster of small bubbles.
void drawBubbleCluster(cairo_t* cr, double w, double h) {
  // Each entry is x, y and radius. x and the radius are fractions of the width, y of the height,
  // so bubbles stay round in a tile that is not square. In the 44 x 48 tile the first is centred
  // at (13.2, 36) with a radius of about 7.
  constexpr std::array<std::array<double, 3>, 6> kBubbles = {{
      {0.30, 0.75, 0.16}, {0.62, 0.62, 0.12}, {0.45, 0.40, 0.10},
      {0.72, 0.25, 0.08}, {0.25, 0.30, 0.07}, {0.55, 0.12, 0.06},
  }};
  for (const auto& [x, y, r] : kBubbles) {
    cairo_arc(cr, x * w, y * h, r * w, 0, 2 * kPi);
    setColor(cr, palette::kWhite, 0.18);
    cairo_fill_preserve(cr);
    setColor(cr, palette::kWhite, 0.7);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // A small glint, up and to the left by 0.35 of the bubble's radius on each axis.
    cairo_arc(cr, x * w - r * w * 0.35, y * h - r * w * 0.35, r * w * 0.25, 0, 2 * kPi);
    setColor(cr, palette::kWhite, 0.8);
    cairo_fill(cr);
  }
}

// Scenery: a drifting seaweed leaf.
void drawLeaf(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.5, h * 0.96);
  // Up the left edge to the tip, which sits right of the middle at 0.55; the next curve comes back
  // down the right edge to the stem.
  cairo_curve_to(cr, w * 0.05, h * 0.65, w * 0.15, h * 0.2, w * 0.55, h * 0.04);
  cairo_curve_to(cr, w * 0.95, h * 0.3, w * 0.85, h * 0.7, w * 0.5, h * 0.96);
  cairo_close_path(cr);
  setColor(cr, kWeed, 0.75);
  cairo_fill_preserve(cr);
  setColor(cr, kWeedDark, 0.8);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // The midrib. Stroking cleared the outline but left colour and line width set, so this line
  // matches the edge.
  cairo_move_to(cr, w * 0.5, h * 0.92);
  cairo_curve_to(cr, w * 0.45, h * 0.6, w * 0.5, h * 0.3, w * 0.55, h * 0.1);
  cairo_stroke(cr);
}

void drawStarfish(cairo_t* cr, double w, double h) {
  art::starPath(cr, w / 2, h / 2 + 1, w * 0.48, w * 0.2);
  fillAndEdge(cr, {1.0, 0.55, 0.35}, {0.70, 0.25, 0.12}, 1.5);
  setColor(cr, {1.0, 0.85, 0.65});
  for (int k = 0; k < 5; ++k) {
    // Five directions 72 degrees apart. y grows downwards in cairo, so -kPi / 2 points straight
    // up.
    const double a = -kPi / 2 + k * 2 * kPi / 5;
    // Two dots in each direction, as fractions of the width: about 5.3 and 9.9 points from the
    // centre in the 38-point tile.
    for (double d : {0.14, 0.26}) {
      cairo_arc(cr, w / 2 + std::cos(a) * w * d, h / 2 + 1 + std::sin(a) * w * d, 1.3, 0, 2 * kPi);
      cairo_fill(cr);
    }
  }
}

void drawShell(cairo_t* cr, double w, double h) {
  // A scallop: a fan of ribs over a small hinge.
  const double cx = w / 2, base = h * 0.86;
  cairo_move_to(cr, cx, base);
  // With a current point set, cairo_arc first draws a line to the arc's start, which makes the
  // fan's left side; closing the path makes the right one. From 1.05 to 1.95 pi the arc passes
  // over the top, a fan of 162 degrees.
  cairo_arc(cr, cx, base, w * 0.46, kPi * 1.05, kPi * 1.95);
  cairo_close_path(cr);
  fillAndEdge(cr, {1.0, 0.82, 0.78}, {0.75, 0.42, 0.40}, 1.5);
  setColor(cr, {0.75, 0.42, 0.40});
  cairo_set_line_width(cr, 1);
  for (int k = 1; k < 7; ++k) {
    // Six ribs split the fan into seven equal parts. k = 0 and k = 7 would fall on the fan's own
    // sides, so they are left out; k = 1 gives about 212 degrees.
    const double a = kPi * (1.05 + 0.9 * k / 7.0);
    cairo_move_to(cr, cx, base);
    // Slightly shorter than the fan's 0.46 radius, so the ribs stop short of the rim.
    cairo_line_to(cr, cx + std::cos(a) * w * 0.44, base + std::sin(a) * w * 0.44);
  }
  cairo_stroke(cr);
  // Drawn last, to cover the point where all the ribs meet.
  art::roundedRect(cr, cx - w * 0.12, base - 2, w * 0.24, h * 0.12, 2);
  fillAndEdge(cr, {0.95, 0.70, 0.66}, {0.75, 0.42, 0.40}, 1);
}

void drawPearl(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 2;
  cairo_arc(cr, w / 2, h / 2, r, 0, 2 * kPi);
  // The inner circle is off centre, up and to the left, which places the highlight there. The
  // outer circle is the pearl's own outline, so the darkest colour falls on the rim.
  cairo_pattern_t* shine = cairo_pattern_create_radial(w * 0.38, h * 0.35, 1, w / 2, h / 2, r);
  cairo_pattern_add_color_stop_rgb(shine, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(shine, 0.6, 0.92, 0.90, 0.98);
  cairo_pattern_add_color_stop_rgb(shine, 1, 0.72, 0.70, 0.85);
  cairo_set_source(cr, shine);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(shine);
  setColor(cr, {0.50, 0.48, 0.65});
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// The obstacles: a jellyfish with trailing arms and a spiny urchin.
void drawJellyfish(cairo_t* cr, double w, double h) {
  // The arms come first because the dome painted later hides their upper ends, which start at 0.5
  // of the height, just above its hem.
  setColor(cr, kJellyDark, 0.85);
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int k = 0; k < 5; ++k) {
    const double x = w * (0.24 + 0.13 * k);
    cairo_move_to(cr, x, h * 0.5);
    cairo_curve_to(cr, x - 5, h * 0.65, x + 5, h * 0.8, x - 2, h * 0.96);
  }
  // One stroke for all five arms, so the translucent colour does not build up where arms might
  // touch.
  cairo_stroke(cr);
  cairo_move_to(cr, w * 0.06, h * 0.52);
  cairo_curve_to(cr, w * 0.06, h * 0.02, w * 0.94, h * 0.02, w * 0.94, h * 0.52);
  for (int k = 0; k < 6; ++k) {
    // Six scallops close the hem from right to left. The first runs from 0.94 to about 0.793 of
    // the width and the last ends at 0.06, where the dome began. Their control points at 0.6 make
    // them sag to 0.58 of the height.
    const double x0 = w * (0.94 - 0.88 * k / 6.0), x1 = w * (0.94 - 0.88 * (k + 1) / 6.0);
    cairo_curve_to(cr, x0, h * 0.6, x1, h * 0.6, x1, h * 0.52);
  }
  cairo_close_path(cr);
  cairo_pattern_t* dome = cairo_pattern_create_linear(0, 0, 0, h * 0.55);
  cairo_pattern_add_color_stop_rgb(dome, 0, 1.0, 0.78, 0.95);
  cairo_pattern_add_color_stop_rgb(dome, 1, kJelly.r, kJelly.g, kJelly.b);
  cairo_set_source(cr, dome);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(dome);
  setColor(cr, kJellyDark);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // A cross face: two eyes frowning.
  for (double side : {-1.0, 1.0}) {
    cairo_arc(cr, w / 2 + side * w * 0.14, h * 0.34, w * 0.06, 0, 2 * kPi);
    fillAndEdge(cr, palette::kWhite, palette::kInk, 1);
    // The pupils sit a little inwards and below the eyes' centres.
    cairo_arc(cr, w / 2 + side * w * 0.13, h * 0.35, w * 0.03, 0, 2 * kPi);
    setColor(cr, palette::kInk);
    cairo_fill(cr);
    // The brow's inner end is lower than its outer end, which makes the frown. It is stroked in
    // the ink colour left from the pupil.
    cairo_move_to(cr, w / 2 + side * w * 0.06, h * 0.25);
    cairo_line_to(cr, w / 2 + side * w * 0.22, h * 0.22);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

void drawUrchin(cairo_t* cr, double w, double h) {
  // The radius leaves room for the spines. In a 56-point box r is 14.56 and the longest spine
  // reaches 1.85 r, about 26.9 of the 28 points available, plus 1 for its round cap.
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.26;
  setColor(cr, kUrchin);
  cairo_set_line_width(cr, 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int k = 0; k < 18; ++k) {
    const double a = k * 2 * kPi / 18;
    // Long and short spines alternate; the count must stay even or two long ones would meet where
    // the circle closes.
    const double spike = r * (k % 2 == 0 ? 1.85 : 1.55);
    // Each spine starts inside the ball, which is painted over its root.
    cairo_move_to(cr, cx + std::cos(a) * r * 0.8, cy + std::sin(a) * r * 0.8);
    cairo_line_to(cr, cx + std::cos(a) * spike, cy + std::sin(a) * spike);
  }
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_pattern_t* ball = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, 1, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(ball, 0, 0.70, 0.45, 0.80);
  cairo_pattern_add_color_stop_rgb(ball, 1, kUrchin.r, kUrchin.g, kUrchin.b);
  cairo_set_source(cr, ball);
  cairo_fill(cr);
  for (double side : {-1.0, 1.0}) {
    cairo_arc(cr, cx + side * r * 0.38, cy - r * 0.1, r * 0.2, 0, 2 * kPi);
    fillAndEdge(cr, palette::kWhite, palette::kInk, 0.8);
    cairo_arc(cr, cx + side * r * 0.38, cy - r * 0.05, r * 0.1, 0, 2 * kPi);
    setColor(cr, palette::kInk);
    cairo_fill(cr);
  }
}

// The boost: a glowing current pointing up.
void drawBoost(cairo_t* cr, double w, double h) {
  // The glow fades to nothing at half the width, so painting the whole box shows no hard edge at
  // its sides. Past that radius a cairo gradient keeps its last colour, here fully transparent.
  cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, 2, w / 2, h / 2, w * 0.5);
  cairo_pattern_add_color_stop_rgba(glow, 0, kBoost.r, kBoost.g, kBoost.b, 0.55);
  cairo_pattern_add_color_stop_rgba(glow, 1, kBoost.r, kBoost.g, kBoost.b, 0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  for (int k = 0; k < 3; ++k) {
    // The tips lie at 0.22, 0.46 and 0.70 of the height. A band is 0.1 thick and the step is 0.24,
    // so a gap of 0.14 stays between them.
    const double y = h * (0.22 + 0.24 * k);
    cairo_move_to(cr, w * 0.14, y + h * 0.2);
    cairo_line_to(cr, w * 0.5, y);
    cairo_line_to(cr, w * 0.86, y + h * 0.2);
    cairo_line_to(cr, w * 0.86, y + h * 0.3);
    cairo_line_to(cr, w * 0.5, y + h * 0.1);
    cairo_line_to(cr, w * 0.14, y + h * 0.3);
    cairo_close_path(cr);
    // Each lower chevron is fainter: 0.95, 0.75, then 0.55 for the fill.
    setColor(cr, palette::kWhite, 0.95 - 0.2 * k);
    cairo_fill_preserve(cr);
    setColor(cr, {0.05, 0.55, 0.75}, 0.9 - 0.2 * k);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
}

// One frond of seaweed from (x, base) up to `height`, swaying by `lean`.
void drawFrond(cairo_t* cr, double x, double base, double height, double lean, double width, Rgb colour) {
  cairo_move_to(cr, x - width / 2, base);
  // Up the left side to the tip. The control points stand a full width from the centre line while
  // the foot is half a width from it, so the frond swells above its root. The second curve mirrors
  // this down the right side. A negative lean bends it left.
  cairo_curve_to(cr, x - width + lean * 0.3, base - height * 0.35, x + lean * 0.8 - width, base - height * 0.7,
                 x + lean, base - height);
  cairo_curve_to(cr, x + lean * 0.8 + width, base - height * 0.7, x + width + lean * 0.3, base - height * 0.35,
                 x + width / 2, base);
  cairo_close_path(cr);
  fillAndEdge(cr, colour, kWeedDark, 1.2);
}

// The sea floor: sand with stones, coral and seaweed, tall at the sides so the middle stays
// open for the frog.
void drawPlants(cairo_t* cr, double w, double h) {
  // The mean height of the sand's surface, 156 in the 200-point picture; everything below is
  // placed from it.
  const double floor = h * 0.78;
  cairo_move_to(cr, 0, floor);
  for (int k = 0; k <= 12; ++k) {
    const double x = w * k / 12.0;
    // Thirteen points make a ripple of at most 5 points either way. At k = 0 the sine is 0, so the
    // line starts level with the corner.
    cairo_line_to(cr, x, floor + std::sin(k * 1.7) * 5);
  }
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  cairo_pattern_t* sand = cairo_pattern_create_linear(0, floor, 0, h);
  cairo_pattern_add_color_stop_rgb(sand, 0, kSand.r, kSand.g, kSand.b);
  cairo_pattern_add_color_stop_rgb(sand, 1, kSandDark.r, kSandDark.g, kSandDark.b);
  cairo_set_source(cr, sand);
  cairo_fill(cr);
  // Fronds: x, height, lean, width, light or dark.
  struct Frond {
    // x and height are fractions of the picture's width and height; lean and width are points.
    double x, height, lean, width;
    bool dark;
  };
  // Heights fall from the sides towards the middle, which is what keeps it open. They count the
  // whole picture, not just the part above the sand: 0.62 is 124 points, from a foot at y = 160 to
  // a tip at 36.
  constexpr Frond kFronds[] = {
      {0.02, 0.95, 12, 9, true}, {0.06, 0.80, -10, 8, false}, {0.11, 0.62, 8, 7, false},
      {0.16, 0.42, -6, 6, true}, {0.30, 0.22, 5, 5, false},   {0.47, 0.16, -4, 4, true},
      {0.66, 0.24, 6, 5, false}, {0.83, 0.46, -7, 6, true},   {0.89, 0.66, 9, 7, false},
      {0.94, 0.84, -11, 8, false}, {0.98, 0.97, 10, 9, true},
  };
  for (const Frond& f : kFronds)
    drawFrond(cr, f.x * w, floor + 4, f.height * h, f.lean, f.width, f.dark ? Rgb{0.14, 0.50, 0.28} : kWeed);
  // Stones and a coral on the sand.
  for (const auto& [x, rx, ry] : {std::array<double, 3>{0.22, 16, 9}, {0.58, 12, 7}, {0.76, 20, 10}}) {
    // The radii are points, x a fraction of the width.
    art::ellipse(cr, x * w, floor + 10, rx, ry);
    fillAndEdge(cr, kStone, kStoneDark, 1.2);
  }
  cairo_save(cr);
  // All branches grow from this origin. Each pair below is a branch's sideways reach and its
  // height in points, negated because y grows downwards.
  cairo_translate(cr, w * 0.38, floor + 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const auto& [dx, top] : {std::array<double, 2>{-10, 26}, {0, 38}, {9, 30}, {16, 20}}) {
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, dx * 0.3, -top * 0.4, dx, -top * 0.6, dx, -top);
  }
  setColor(cr, kCoralDark);
  cairo_set_line_width(cr, 7);
  // Stroking the same path 7 wide and then 5 wide leaves a dark rim of 1 point on each side. Doing
  // all branches in one pass per colour keeps that rim from crossing the place where they join.
  cairo_stroke_preserve(cr);
  setColor(cr, kCoral);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The help picture: the lanes of the water, the frog steering round a jellyfish towards a
// boost, a finger on the right button.
void drawTip22(cairo_t* cr, double w, double h) {
  // Five equal lanes; lane k, counted from 0, has its centre at left + (k + 0.5) * lane.
  const double left = w * 0.16, right = w * 0.84, lane = (right - left) / 5;
  art::roundedRect(cr, left, 2, right - left, h - 4, 10);
  // Runs from the bottom up, so stop 0 is the deep water.
  cairo_pattern_t* water = cairo_pattern_create_linear(0, h, 0, 0);
  cairo_pattern_add_color_stop_rgb(water, 0, kDeep.r, kDeep.g, kDeep.b);
  cairo_pattern_add_color_stop_rgb(water, 1, kShallow.r, kShallow.g, kShallow.b);
  cairo_set_source(cr, water);
  cairo_fill(cr);
  cairo_pattern_destroy(water);
  // A faint tint on every second lane makes the lanes visible without drawing lines.
  for (int k : {1, 3}) {
    cairo_rectangle(cr, left + k * lane, 2, lane, h - 4);
    setColor(cr, palette::kWhite, 0.1);
    cairo_fill(cr);
  }
  // Draws a picture centred on (x, y) at its own size. The save and restore also keep its line
  // caps and widths from leaking into the next one. The lambdas passed in must capture nothing, or
  // they would not convert to this function pointer.
  auto place = [cr](double x, double y, double pw, double ph, void (*draw)(cairo_t*, double, double)) {
    cairo_save(cr);
    cairo_translate(cr, x - pw / 2, y - ph / 2);
    draw(cr, pw, ph);
    cairo_restore(cr);
  };
  place(left + 2.5 * lane, h * 0.26, 34, 36, drawJellyfish);
  place(left + 3.5 * lane, h * 0.22, 26, 34, drawBoost);
  place(left + 1.5 * lane, h * 0.3, 22, 22, drawStarfish);
  // The frog on its way from the middle lane to the right, turned towards it.
  cairo_save(cr);
  // Read from the last call back: the 34 x 40 frog is centred on the origin, turned 45 degrees
  // clockwise about its middle, then moved into place. In another order it would swing round its
  // corner instead.
  cairo_translate(cr, left + 3.1 * lane, h * 0.7);
  cairo_rotate(cr, kPi / 4);
  cairo_translate(cr, -17, -20);
  drawFrogAtRest(cr, 34, 40);
  cairo_restore(cr);
  // A dotted path from the frog's lane to the next.
  setColor(cr, palette::kWhite, 0.8);
  cairo_set_line_width(cr, 2);
  const double dash[] = {3, 4};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_move_to(cr, left + 2.5 * lane, h * 0.85);
  cairo_curve_to(cr, left + 2.6 * lane, h * 0.6, left + 3.4 * lane, h * 0.6, left + 3.5 * lane, h * 0.42);
  cairo_stroke(cr);
  // Back to solid lines; otherwise the outlines of the buttons and the finger would be dashed too.
  cairo_set_dash(cr, nullptr, 0, 0);
  // The buttons at the sides, the right one pressed.
  place(w * 0.08, h * 0.72, 40, 40, [](cairo_t* c, double bw, double bh) { drawSteerButton(c, bw, bh, true); });
  place(w * 0.92, h * 0.72, 40, 40, [](cairo_t* c, double bw, double bh) { drawSteerButton(c, bw, bh, false); });
  cairo_save(cr);
  // The origin is the fingertip, on the right button. The turn of -0.4 radians swings the finger's
  // lower end about 12 points to the right, so it seems to come in from the corner.
  cairo_translate(cr, w * 0.93, h * 0.78);
  cairo_rotate(cr, -0.4);
  art::roundedRect(cr, -6, 0, 12, 30, 6);
  fillAndEdge(cr, {1.0, 0.86, 0.72}, {0.55, 0.38, 0.28}, 1.5);
  cairo_restore(cr);
}

// The pictures the tile map's tile sets name, in the sheet and also as single pictures under the
// same names, so that the map opened from the resource folder in a tile-map editor shows them.
std::vector<ImageSpec> mapTiles() {
  // The one list behind both the sheet's frames and the single pictures, so a name or size changed
  // here changes in both.
  return {
      {"level_22_bubbles.png", 44, 48, drawBubbleCluster}, {"level_22_leaf.png", 30, 44, drawLeaf},
      {"level_22_starfish.png", 38, 38, drawStarfish},     {"level_22_shell.png", 38, 32, drawShell},
      {"level_22_pearl.png", 28, 28, drawPearl},           {"level_22_jellyfish.png", 56, 62, drawJellyfish},
      {"level_22_urchin.png", 56, 56, drawUrchin},         {"level_22_boost.png", 44, 58, drawBoost},
  };
}

}  // namespace

// Gathers the still frog, the two buttons and the map's tiles. Both buttons share one drawing
// function, and the flag in each lambda picks the arrow's direction.
SheetSpec level22Sheet() {
  SheetSpec sheet{"level_22", TextureKind::PvrCcz, {}};
  sheet.frames.emplace_back("level_22_frog_1.png", 56, 64, drawFrogAtRest);
  sheet.frames.emplace_back("level_22_left_button.png", kButtonSide, kButtonSide,
                            [](cairo_t* cr, double w, double h) { drawSteerButton(cr, w, h, true); });
  sheet.frames.emplace_back("level_22_right_button.png", kButtonSide, kButtonSide,
                            [](cairo_t* cr, double w, double h) { drawSteerButton(cr, w, h, false); });
  for (const ImageSpec& tile : mapTiles()) sheet.frames.emplace_back(tile.fileName, tile.width, tile.height, tile.draw);
  return sheet;
}

SheetSpec gameTip22Sheet() { return gameTipSheet(22, drawTip22); }

// The sea floor exists only as a single picture, while the tiles repeat what level22Sheet also
// packs.
std::vector<ImageSpec> level22Images() {
  std::vector<ImageSpec> images = {{"plants.png", kPlantsWidth, kPlantsHeight, drawPlants}};
  for (const ImageSpec& tile : mapTiles()) images.push_back(tile);
  return images;
}

}  // namespace bsk::assets
