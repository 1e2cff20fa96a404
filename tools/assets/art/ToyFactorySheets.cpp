// The toy-factory mini-game: a bright workshop background (and its tall-phone variant), the
// toy shadow, and three sheets: "level19-toys" (twenty toys, 44 points square: ten kinds in
// two colourings), "level19-transporter" (the belt's pieces, the boxes and the frog's plinth)
// and "level19-frog" (the worker frog's 12-frame breathing loop and its arm's 10-frame reach),
// and the help picture "game_tip_19.png". Sizes are points at scale 1, for the 480 x 320
// phone; the tablet draws the "-hd" art at one pixel per point, twice the size.
//
// The belt is laid out by the level around its own origin: the body halves (290 x 12) meet at
// the origin, the upper run (300 x 5 pieces) lies on top of it, the lower run (300 x 4) under
// it, the motor plate (40 x 9) sits on the middle of the upper run and the legs (290 x 18)
// hang below.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"
#include "tools/assets/art/GameTipPictures.h"

namespace bsk::assets {

namespace {

using art::Rgb;
using art::setColor;
// The drawing code below passes 2 * kPi for a full circle. Cairo angles are radians, and since y
// points down here, growing angles turn clockwise on screen.
constexpr double kPi = std::numbers::pi;

constexpr double kToySide = 44;
// Must stay the product of the two tables below, ten kinds times two colourings. A toy number 21
// would read kToyColours[2], one past the end.
constexpr int kToys = 20;
// The back, front and lid frames share this size, so the three pictures line up when stacked at
// one position.
constexpr double kBoxWidth = 64, kBoxHeight = 56;
// These counts are both the loop limits in level19FrogSheet and the divisors that turn a frame
// number into a phase, so changing one re-times the motion as well as adding or dropping frames.
constexpr int kFrogFrames = 12, kArmFrames = 10;
constexpr double kFrogWidth = 80, kFrogHeight = 90;
// The shoulder is the frame's centre, so only half the width is free for the reach. The longest
// arm is 0.44 * 110 = 48.4 points, inside the 55 available.
constexpr double kArmWidth = 110, kArmHeight = 70;
constexpr Rgb kCardboard{0.82, 0.62, 0.38};
constexpr Rgb kCardboardDark{0.58, 0.40, 0.22};
constexpr Rgb kSteel{0.45, 0.50, 0.56};
constexpr Rgb kSteelDark{0.24, 0.27, 0.31};
constexpr Rgb kRubber{0.18, 0.18, 0.20};

using art::numbered;

// Strokes whatever path the caller has built and leaves the path empty, as cairo_stroke does. The
// width is measured in the scale in force at this call, so undo any stretching first.
void outline(cairo_t* cr, Rgb c, double width) {
  setColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void fillAndOutline(cairo_t* cr, Rgb fill) {
  setColor(cr, fill);
  // The path has to survive the fill, because the outline strokes that same path. The stroke then
  // clears it, so the next shape starts fresh.
  cairo_fill_preserve(cr);
  outline(cr, art::palette::kInk, 1.4);
}

// ---- Toys ---------------------------------------------------------------------------------------

struct ToyColours {
  // Two roles rather than fixed parts: the ball's body is `main`, while the duck's body is
  // `second` and its beak `main`.
  Rgb main, second;
};
// Indexed by (number - 1) / 10, so the first row colours toys 1 to 10 and the second toys 11 to
// 20.
constexpr ToyColours kToyColours[2] = {
    {{0.90, 0.22, 0.20}, {0.98, 0.84, 0.20}},  // red and yellow
    {{0.22, 0.50, 0.92}, {0.40, 0.80, 0.30}},  // blue and green
};

void drawBall(cairo_t* cr, double w, double h, ToyColours c) {
  cairo_arc(cr, w / 2, h / 2, w * 0.4, 0, 2 * kPi);
  fillAndOutline(cr, c.main);
  // A curved band: the outer edge runs clockwise from -0.3 to 0.9, then the inner edge runs back.
  // The return needs cairo_arc_negative; a plain cairo_arc from 0.9 to -0.3 would go the long way
  // round. On a 44-point toy the radii are 17.6 and 7.9.
  cairo_arc(cr, w / 2, h / 2, w * 0.4, -0.3, 0.9);
  cairo_arc_negative(cr, w / 2, h / 2, w * 0.18, 0.9, -0.3);
  cairo_close_path(cr);
  setColor(cr, c.second);
  cairo_fill(cr);
  setColor(cr, {1, 1, 1}, 0.6);
  cairo_arc(cr, w * 0.38, h * 0.34, w * 0.07, 0, 2 * kPi);
  cairo_fill(cr);
}

// Positions scale with the frame but corner radii and line widths are fixed points, so the small
// copy in the help picture looks slightly heavier.
void drawBlock(cairo_t* cr, double w, double h, ToyColours c) {
  art::roundedRect(cr, w * 0.14, h * 0.14, w * 0.72, h * 0.72, 4);
  fillAndOutline(cr, c.main);
  art::roundedRect(cr, w * 0.28, h * 0.28, w * 0.44, h * 0.44, 3);
  fillAndOutline(cr, c.second);
  setColor(cr, art::palette::kInk);
  cairo_set_line_width(cr, 2.5);
  cairo_move_to(cr, w * 0.42, h * 0.62);
  cairo_line_to(cr, w * 0.5, h * 0.36);
  cairo_line_to(cr, w * 0.58, h * 0.62);
  // Starts a second piece of the same path, so one stroke draws the whole letter. At this height
  // the slanted legs are at about 0.445 and 0.555 of the width, so the bar just meets them.
  cairo_move_to(cr, w * 0.45, h * 0.54);
  cairo_line_to(cr, w * 0.55, h * 0.54);
  cairo_stroke(cr);
}

void drawDuck(cairo_t* cr, double w, double h, ToyColours c) {
  cairo_save(cr);
  cairo_translate(cr, w * 0.48, h * 0.66);
  cairo_scale(cr, w * 0.36, h * 0.2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  // The ellipse is already stored in its stretched shape, so the scale can go before the outline
  // is drawn. Left in place, it would stretch the 1.4-point pen to about 22 points across and 12
  // down on a 44-point toy.
  cairo_restore(cr);
  fillAndOutline(cr, c.second);
  cairo_arc(cr, w * 0.62, h * 0.36, w * 0.17, 0, 2 * kPi);
  fillAndOutline(cr, c.second);
  cairo_move_to(cr, w * 0.76, h * 0.36);
  cairo_line_to(cr, w * 0.94, h * 0.42);
  cairo_line_to(cr, w * 0.76, h * 0.46);
  cairo_close_path(cr);
  fillAndOutline(cr, c.main);
  setColor(cr, art::palette::kInk);
  cairo_arc(cr, w * 0.65, h * 0.32, 2, 0, 2 * kPi);
  cairo_fill(cr);
}

void drawCar(cairo_t* cr, double w, double h, ToyColours c) {
  art::roundedRect(cr, w * 0.08, h * 0.42, w * 0.84, h * 0.26, 5);
  fillAndOutline(cr, c.main);
  // The cabin reaches down to 0.46 of the height and the body starts at 0.42, so they overlap and
  // leave no gap.
  art::roundedRect(cr, w * 0.26, h * 0.22, w * 0.46, h * 0.24, 5);
  fillAndOutline(cr, c.main);
  art::roundedRect(cr, w * 0.32, h * 0.27, w * 0.34, h * 0.14, 2);
  fillAndOutline(cr, {0.75, 0.90, 0.98});
  for (double x : {0.28, 0.72}) {
    cairo_arc(cr, w * x, h * 0.7, w * 0.11, 0, 2 * kPi);
    fillAndOutline(cr, kRubber);
    cairo_arc(cr, w * x, h * 0.7, w * 0.04, 0, 2 * kPi);
    setColor(cr, c.second);
    cairo_fill(cr);
  }
}

void drawStarToy(cairo_t* cr, double w, double h, ToyColours c) {
  art::drawStar(cr, w / 2, h * 0.52, w * 0.44, c.second, art::palette::kInk);
  cairo_arc(cr, w / 2, h * 0.54, w * 0.1, 0, 2 * kPi);
  setColor(cr, c.main);
  cairo_fill(cr);
}

void drawRocket(cairo_t* cr, double w, double h, ToyColours c) {
  cairo_move_to(cr, w / 2, h * 0.06);
  // The right side and its mirror image below are written out by hand: 0.72 pairs with 0.28, 0.68
  // with 0.32 and 0.64 with 0.36. Change both sides together or the hull turns lopsided.
  cairo_curve_to(cr, w * 0.72, h * 0.2, w * 0.68, h * 0.6, w * 0.64, h * 0.76);
  cairo_line_to(cr, w * 0.36, h * 0.76);
  cairo_curve_to(cr, w * 0.32, h * 0.6, w * 0.28, h * 0.2, w / 2, h * 0.06);
  fillAndOutline(cr, {0.94, 0.94, 0.96});
  // `side` mirrors one fin about the centre line. The fins come after the hull and overlap its
  // edge, so they look attached to it.
  for (int side : {-1, 1}) {
    cairo_move_to(cr, w / 2 + side * w * 0.16, h * 0.56);
    cairo_line_to(cr, w / 2 + side * w * 0.32, h * 0.86);
    cairo_line_to(cr, w / 2 + side * w * 0.14, h * 0.76);
    cairo_close_path(cr);
    fillAndOutline(cr, c.main);
  }
  cairo_arc(cr, w / 2, h * 0.38, w * 0.09, 0, 2 * kPi);
  fillAndOutline(cr, c.second);
  // The flame starts at 0.78 of the height, just under the hull's base at 0.76, and is filled
  // without an outline.
  cairo_move_to(cr, w * 0.42, h * 0.78);
  cairo_line_to(cr, w / 2, h * 0.96);
  cairo_line_to(cr, w * 0.58, h * 0.78);
  cairo_close_path(cr);
  setColor(cr, {1.0, 0.6, 0.1});
  cairo_fill(cr);
}

void drawBear(cairo_t* cr, double w, double h, ToyColours c) {
  const Rgb fur{0.70, 0.46, 0.26};
  // The ears go first so that the head, drawn next, hides their inner halves and outlines.
  for (double x : {0.26, 0.74}) {
    cairo_arc(cr, w * x, h * 0.26, w * 0.13, 0, 2 * kPi);
    fillAndOutline(cr, fur);
  }
  cairo_arc(cr, w / 2, h * 0.55, w * 0.34, 0, 2 * kPi);
  fillAndOutline(cr, fur);
  cairo_arc(cr, w / 2, h * 0.66, w * 0.13, 0, 2 * kPi);
  setColor(cr, {0.92, 0.80, 0.62});
  cairo_fill(cr);
  setColor(cr, art::palette::kInk);
  for (double x : {0.38, 0.62}) {
    cairo_arc(cr, w * x, h * 0.48, 2.2, 0, 2 * kPi);
    cairo_fill(cr);
  }
  cairo_arc(cr, w / 2, h * 0.62, 2.4, 0, 2 * kPi);
  cairo_fill(cr);
  // A bow tie in the toy's colour.
  cairo_move_to(cr, w / 2, h * 0.86);
  cairo_line_to(cr, w * 0.36, h * 0.8);
  cairo_line_to(cr, w * 0.36, h * 0.94);
  cairo_close_path(cr);
  // The second triangle starts at the same knot and joins the same path, so one call fills and
  // outlines the whole tie. The tie is the only part that differs between toys 7 and 17.
  cairo_move_to(cr, w / 2, h * 0.86);
  cairo_line_to(cr, w * 0.64, h * 0.8);
  cairo_line_to(cr, w * 0.64, h * 0.94);
  cairo_close_path(cr);
  fillAndOutline(cr, c.main);
}

void drawDrum(cairo_t* cr, double w, double h, ToyColours c) {
  cairo_rectangle(cr, w * 0.16, h * 0.34, w * 0.68, h * 0.42);
  fillAndOutline(cr, c.main);
  setColor(cr, c.second);
  cairo_set_line_width(cr, 2);
  for (int i = 0; i < 4; ++i) {
    // Each cord starts where the one before it ended, one step of 0.17 to the right. The fourth
    // ends at 0.16 + 4 * 0.17 = 0.84, the drum's right edge.
    const double x = w * (0.16 + 0.17 * i);
    cairo_move_to(cr, x, h * 0.36);
    cairo_line_to(cr, x + w * 0.17, h * 0.74);
  }
  cairo_stroke(cr);
  // A unit circle stretched into the drum's top. It is drawn after the side wall to cover that
  // wall's straight upper edge, and the scale is undone before outlining to keep the pen even.
  cairo_save(cr);
  cairo_translate(cr, w / 2, h * 0.34);
  cairo_scale(cr, w * 0.34, h * 0.1);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  fillAndOutline(cr, {0.96, 0.94, 0.88});
  setColor(cr, art::palette::kWood);
  cairo_set_line_width(cr, 2.5);
  cairo_move_to(cr, w * 0.3, h * 0.06);
  cairo_line_to(cr, w * 0.44, h * 0.3);
  cairo_move_to(cr, w * 0.72, h * 0.08);
  cairo_line_to(cr, w * 0.58, h * 0.3);
  cairo_stroke(cr);
}

void drawBoat(cairo_t* cr, double w, double h, ToyColours c) {
  cairo_move_to(cr, w * 0.06, h * 0.62);
  cairo_line_to(cr, w * 0.94, h * 0.62);
  cairo_line_to(cr, w * 0.78, h * 0.86);
  cairo_line_to(cr, w * 0.22, h * 0.86);
  cairo_close_path(cr);
  fillAndOutline(cr, c.main);
  setColor(cr, art::palette::kInk);
  cairo_set_line_width(cr, 1.6);
  cairo_move_to(cr, w * 0.5, h * 0.62);
  cairo_line_to(cr, w * 0.5, h * 0.08);
  cairo_stroke(cr);
  // The sails stop 0.04 of the width short of the mast on each side. At 44 points that is 1.76,
  // just more than half the mast plus half the sail's outline (0.8 + 0.7), so the mast stays
  // visible.
  cairo_move_to(cr, w * 0.54, h * 0.1);
  cairo_line_to(cr, w * 0.86, h * 0.56);
  cairo_line_to(cr, w * 0.54, h * 0.56);
  cairo_close_path(cr);
  fillAndOutline(cr, c.second);
  cairo_move_to(cr, w * 0.46, h * 0.18);
  cairo_line_to(cr, w * 0.2, h * 0.56);
  cairo_line_to(cr, w * 0.46, h * 0.56);
  cairo_close_path(cr);
  fillAndOutline(cr, {0.98, 0.98, 0.98});
}

void drawRobot(cairo_t* cr, double w, double h, ToyColours c) {
  setColor(cr, art::palette::kInk);
  cairo_set_line_width(cr, 1.6);
  cairo_move_to(cr, w / 2, h * 0.16);
  cairo_line_to(cr, w / 2, h * 0.06);
  cairo_stroke(cr);
  cairo_arc(cr, w / 2, h * 0.06, 3, 0, 2 * kPi);
  fillAndOutline(cr, c.second);
  art::roundedRect(cr, w * 0.22, h * 0.16, w * 0.56, h * 0.34, 5);
  fillAndOutline(cr, kSteel);
  for (double x : {0.38, 0.62}) {
    cairo_arc(cr, w * x, h * 0.32, 3.6, 0, 2 * kPi);
    fillAndOutline(cr, c.second);
  }
  art::roundedRect(cr, w * 0.16, h * 0.52, w * 0.68, h * 0.4, 5);
  fillAndOutline(cr, c.main);
  art::roundedRect(cr, w * 0.34, h * 0.6, w * 0.32, h * 0.14, 2);
  fillAndOutline(cr, c.second);
}

using ToyDraw = void (*)(cairo_t*, double, double, ToyColours);
// The order is the toy numbering: entry 0 is toys 1 and 11, entry 9 is toys 10 and 20. Reordering
// changes the picture behind each frame name and the toys drawTip19 picks by number.
constexpr ToyDraw kToyKinds[10] = {drawBall, drawBlock, drawDuck, drawCar, drawStarToy,
                                   drawRocket, drawBear, drawDrum, drawBoat, drawRobot};

// Expects a number from 1 to 20 and does not check it. Toy 13, for example, gives kind 12 % 10 =
// 2, the duck, and colouring 12 / 10 = 1, blue and green.
void drawToy(cairo_t* cr, double w, double h, int number) {
  const int kind = (number - 1) % 10;
  kToyKinds[kind](cr, w, h, kToyColours[(number - 1) / 10]);
}

// ---- Boxes, belt and plinth ------------------------------------------------------------------------

// The inside of an open box: the back wall and the two back flaps folded out.
void drawBoxBack(cairo_t* cr, double w, double h) {
  for (int side : {-1, 1}) {
    const double x0 = w / 2 + side * w * 0.06, x1 = w / 2 + side * w * 0.5;
    cairo_move_to(cr, x0, h * 0.2);
    cairo_line_to(cr, x1, h * 0.02);
    cairo_line_to(cr, x1, h * 0.2);
    cairo_close_path(cr);
    setColor(cr, kCardboard);
    cairo_fill_preserve(cr);
    outline(cr, kCardboardDark, 1.2);
  }
  // Drawn after the flaps and starting slightly higher than their lower edge (0.18 against 0.2 of
  // the height), so it hides that outlined edge across its width.
  cairo_rectangle(cr, w * 0.06, h * 0.18, w * 0.88, h * 0.5);
  setColor(cr, kCardboardDark);
  cairo_fill(cr);
}

// The front face of an open box with the round label the toy's picture sits on.
void drawBoxFront(cairo_t* cr, double w, double h) {
  // The front starts at 0.3 of the height and the back wall at 0.18. The strip left between them
  // is the dark opening of the box.
  cairo_rectangle(cr, w * 0.06, h * 0.3, w * 0.88, h * 0.68);
  setColor(cr, kCardboard);
  cairo_fill_preserve(cr);
  outline(cr, kCardboardDark, 1.4);
  // The front flap hanging open.
  cairo_move_to(cr, w * 0.06, h * 0.3);
  cairo_line_to(cr, w * 0.94, h * 0.3);
  cairo_line_to(cr, w * 0.86, h * 0.4);
  cairo_line_to(cr, w * 0.14, h * 0.4);
  cairo_close_path(cr);
  setColor(cr, {0.74, 0.54, 0.32});
  cairo_fill(cr);
  // The label's centre, half the width and 0.62 of the height, is repeated in drawTip19 to place
  // the small toy. Move both together.
  cairo_arc(cr, w / 2, h * 0.62, w * 0.27, 0, 2 * kPi);
  setColor(cr, {0.98, 0.96, 0.90});
  cairo_fill_preserve(cr);
  outline(cr, kCardboardDark, 1);
}

// The closed top of a box, drawn over the front: flaps shut with a strip of tape.
void drawBoxLid(cairo_t* cr, double w, double h) {
  // The lid spans 0.14 to 0.32 of the height, which covers the opening and laps just over the
  // front's top edge at 0.3.
  cairo_move_to(cr, w * 0.02, h * 0.32);
  cairo_line_to(cr, w * 0.14, h * 0.14);
  cairo_line_to(cr, w * 0.86, h * 0.14);
  cairo_line_to(cr, w * 0.98, h * 0.32);
  cairo_close_path(cr);
  setColor(cr, {0.88, 0.68, 0.44});
  cairo_fill_preserve(cr);
  outline(cr, kCardboardDark, 1.4);
  // The tape runs on to 0.4 of the height, past the lid's lower edge, so it appears to hold the
  // lid to the front.
  cairo_rectangle(cr, w * 0.42, h * 0.14, w * 0.16, h * 0.26);
  setColor(cr, {0.96, 0.86, 0.50}, 0.95);
  cairo_fill(cr);
  // A green tick on the label: this one is done.
  setColor(cr, {0.20, 0.66, 0.22});
  cairo_set_line_width(cr, 3.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, w * 0.64, h * 0.8);
  cairo_line_to(cr, w * 0.72, h * 0.9);
  cairo_line_to(cr, w * 0.9, h * 0.66);
  cairo_stroke(cr);
}

void drawBeltBody(cairo_t* cr, double w, double h) {
  art::roundedRect(cr, 0, 0, w, h, 2);
  setColor(cr, kSteel);
  cairo_fill(cr);
  setColor(cr, kSteelDark);
  // On the 290-point body the rollers sit at 12, 36 and so on up to 276, twelve in all. The
  // translucent highlight comes afterwards so that it lies over them too.
  for (double x = 12; x < w; x += 24) {
    cairo_arc(cr, x, h / 2, h * 0.3, 0, 2 * kPi);
    cairo_fill(cr);
  }
  setColor(cr, {1, 1, 1}, 0.3);
  cairo_rectangle(cr, 0, 0, w, h * 0.2);
  cairo_fill(cr);
}

void drawRun(cairo_t* cr, double w, double h, Rgb base) {
  cairo_rectangle(cr, 0, 0, w, h);
  setColor(cr, base);
  cairo_fill(cr);
  setColor(cr, {1, 1, 1}, 0.18);
  // The ribs repeat every 12 points, and a 300-point piece holds exactly 25 repeats. Pieces laid
  // end to end therefore show no seam; a width that is not a multiple of 12 would break the
  // pattern at each joint.
  for (double x = 0; x < w; x += 12) {
    cairo_rectangle(cr, x, 0, 5, h);
    cairo_fill(cr);
  }
}

void drawMotor(cairo_t* cr, double w, double h) {
  // The half-point inset keeps the 1-point outline, which straddles the path, fully inside the
  // frame.
  art::roundedRect(cr, 0.5, 0.5, w - 1, h - 1, 2);
  setColor(cr, art::palette::kGold);
  cairo_fill_preserve(cr);
  outline(cr, art::palette::kGoldDark, 1);
  setColor(cr, art::palette::kInk, 0.8);
  // At 40 points wide the slanted stripes start at 4, 12, 20 and 28. The last reaches 35, so none
  // touches the right border.
  for (double x = 4; x < w - 4; x += 8) {
    cairo_move_to(cr, x, h - 1);
    cairo_line_to(cr, x + 4, 1);
    cairo_line_to(cr, x + 7, 1);
    cairo_line_to(cr, x + 3, h - 1);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

void drawLegs(cairo_t* cr, double w, double h) {
  setColor(cr, kSteelDark);
  for (double x = 30; x < w; x += 80) {
    // Each leg ends at h - 3 while the foot bar starts at h - 4. The one-point overlap in the same
    // colour hides the joint.
    cairo_rectangle(cr, x, 0, 6, h - 3);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 0, h - 4, w, 4);
  cairo_fill(cr);
}

void drawPlinth(cairo_t* cr, double w, double h) {
  art::roundedRect(cr, w * 0.04, h * 0.08, w * 0.92, h * 0.9, 4);
  setColor(cr, art::palette::kWood);
  cairo_fill_preserve(cr);
  outline(cr, art::palette::kWoodDark, 1.5);
  setColor(cr, art::palette::kWoodDark);
  cairo_set_line_width(cr, 1.2);
  for (double y : {0.35, 0.62}) {
    cairo_move_to(cr, w * 0.08, h * y);
    cairo_line_to(cr, w * 0.92, h * y);
  }
  cairo_stroke(cr);
  // The top slab comes last, covering the body's upper edge: it reaches down to 0.14 of the height
  // and the body begins at 0.08.
  art::roundedRect(cr, 0, 0, w, h * 0.14, 3);
  setColor(cr, {0.66, 0.44, 0.24});
  cairo_fill(cr);
}

// ---- The worker frog ----------------------------------------------------------------------------------

// A frog in a yellow cap, breathing: the body rises and falls a little; it blinks once.
void drawWorkerFrog(cairo_t* cr, double w, double h, int frame) {
  // Dividing by the frame count, not the count less one, makes the loop seamless: frame 12 is at
  // 11/12, and the next step is frame 1 at 0, with no pose shown twice.
  const double t = (frame - 1) / static_cast<double>(kFrogFrames);
  // The factor runs from 0.97 to 1.03, highest at frame 4 and lowest at frame 10.
  const double breath = 1.0 + 0.03 * std::sin(2 * kPi * t);
  // The lids are half shut on frame 6, shut on 7 and half shut on 8. Frame 7 is the middle of the
  // breath, where the factor is 1 again.
  const art::Eyes eyes = frame == 7 ? art::Eyes::Shut : (frame == 6 || frame == 8 ? art::Eyes::HalfShut : art::Eyes::Open);
  art::drawFrog(cr, w * 0.06, h * 0.2, w * 0.88, h * 0.78, eyes, breath);
  // The cap, on top of the head between the eye bumps.
  cairo_save(cr);
  // The cap follows the same breath as the body, shifting by at most 0.03 * 20 = 0.6 points either
  // way.
  cairo_translate(cr, w / 2, h * 0.37 + (breath - 1) * 20);
  // From pi to 2 pi is the upper half of the circle because y points down. Closing the path adds
  // the flat base, which the brim then covers.
  cairo_arc(cr, 0, 0, w * 0.22, kPi, 2 * kPi);
  cairo_close_path(cr);
  setColor(cr, art::palette::kGold);
  cairo_fill_preserve(cr);
  outline(cr, art::palette::kGoldDark, 1.5);
  art::roundedRect(cr, -w * 0.3, -2, w * 0.6, 5, 2);
  setColor(cr, art::palette::kGoldDark);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The frog's arm from its shoulder (the frame's centre) reaching out and up to the right
// and back: frame 1 at rest (the level shows it again after the reach).
void drawArm(cairo_t* cr, double w, double h, int frame) {
  const double t = (frame - 1) / static_cast<double>(kArmFrames);
  // Frame 1 gives 0, frame 6 the full 1 and frame 10 about 0.31, so the arm is still on its way
  // back when the frames run out.
  const double reach = std::sin(kPi * t);  // 0 .. 1 .. nearly 0
  // Runs from 0.9 at rest to -0.4 at full reach. With y pointing down, the negative value lifts
  // the hand above the shoulder.
  const double angle = 0.9 - 1.3 * reach;  // radians below the horizontal
  const double length = w * (0.22 + 0.22 * reach);
  const double sx = w / 2, sy = h / 2;
  const double ex = sx + length * std::cos(angle), ey = sy + length * std::sin(angle);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColor(cr, art::palette::kFrogDark);
  // The rim is made with two passes over one line: dark at 11 points, then green at 8, leaving 1.5
  // points of dark on each side. The wider pass must come first or it would hide the green.
  cairo_set_line_width(cr, 11);
  cairo_move_to(cr, sx, sy);
  cairo_line_to(cr, ex, ey);
  cairo_stroke(cr);
  setColor(cr, art::palette::kFrogGreen);
  cairo_set_line_width(cr, 8);
  cairo_move_to(cr, sx, sy);
  cairo_line_to(cr, ex, ey);
  cairo_stroke(cr);
  // The hand goes on last so that it covers the arm's rounded end.
  cairo_arc(cr, ex, ey, 6.5, 0, 2 * kPi);
  setColor(cr, art::palette::kFrogBelly);
  cairo_fill_preserve(cr);
  outline(cr, art::palette::kFrogDark, 1.5);
}

// ---- Pictures -------------------------------------------------------------------------------------------

// A sunny workshop: a pale wall with windows, a shelf of finished boxes, a tiled floor.
void drawWorkshop(cairo_t* cr, double w, double h) {
  cairo_pattern_t* wall = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(wall, 0, 0.98, 0.92, 0.78);
  cairo_pattern_add_color_stop_rgb(wall, 1, 0.94, 0.82, 0.64);
  cairo_set_source(cr, wall);
  cairo_paint(cr);
  // Cairo's context holds its own reference to the source, so this releases only the one obtained
  // from the create call.
  cairo_pattern_destroy(wall);
  // Windows in the upper wall.
  for (int i = 0; i < 4; ++i) {
    // Positions are fractions of the picture because the same code draws both the 512 x 384 and
    // the 568 x 320 background. Line widths stay in points.
    const double x = w * (0.14 + 0.22 * i), y = h * 0.08, ww = w * 0.13, wh = h * 0.2;
    art::roundedRect(cr, x, y, ww, wh, 4);
    setColor(cr, art::palette::kSky);
    cairo_fill_preserve(cr);
    outline(cr, art::palette::kWood, 3);
    setColor(cr, art::palette::kWood);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, x + ww / 2, y);
    cairo_line_to(cr, x + ww / 2, y + wh);
    cairo_move_to(cr, x, y + wh / 2);
    cairo_line_to(cr, x + ww, y + wh / 2);
    cairo_stroke(cr);
  }
  // A stripe of bunting under the windows.
  const Rgb flags[] = {{0.90, 0.25, 0.22}, {0.98, 0.80, 0.20}, {0.25, 0.55, 0.92}, {0.40, 0.78, 0.30}};
  for (int i = 0; i < 16; ++i) {
    // Sixteen flags, each a sixteenth of the width, fill the row edge to edge. At 512 points a
    // flag is 32 wide with its tip 16 along.
    const double x = w * i / 16.0, y = h * 0.32;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w / 16.0, y);
    cairo_line_to(cr, x + w / 32.0, y + h * 0.05);
    cairo_close_path(cr);
    setColor(cr, flags[i % 4]);
    cairo_fill(cr);
  }
  // Floor tiles under the lower belt.
  const double floorY = h * 0.8;
  cairo_rectangle(cr, 0, floorY, w, h - floorY);
  setColor(cr, {0.72, 0.66, 0.60});
  cairo_fill(cr);
  setColor(cr, {0.60, 0.54, 0.48});
  cairo_set_line_width(cr, 1);
  for (double x = 0; x < w; x += 32) {
    // The slanted joints only collect in the path here; the single stroke after the floor's edge
    // is added draws them all.
    cairo_move_to(cr, x, floorY);
    cairo_line_to(cr, x - 12, h);
  }
  cairo_move_to(cr, 0, floorY);
  cairo_line_to(cr, w, floorY);
  cairo_stroke(cr);
  // A shelf of closed boxes on the right, between the belts.
  const double shelfY = h * 0.56;
  setColor(cr, art::palette::kWoodDark);
  cairo_rectangle(cr, w * 0.7, shelfY, w * 0.28, 4);
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    // The boxes are a fixed 20 points and are placed upwards from shelfY, so their bottoms rest on
    // the shelf at either background size.
    cairo_rectangle(cr, w * (0.72 + 0.085 * i), shelfY - 20, 20, 20);
    setColor(cr, kCardboard, 0.8);
    cairo_fill(cr);
  }
}

void drawShadow(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_scale(cr, w / 2, h / 2);
  cairo_pattern_t* soft = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(soft, 0, 0, 0, 0, 0.45);
  cairo_pattern_add_color_stop_rgba(soft, 1, 0, 0, 0, 0);
  // Cairo fixes a pattern to the scale in force when it is set as the source. Setting it after the
  // scaling squashes the fade into the same ellipse as the shape, 22 by 6 points in radius for the
  // 44 x 12 picture, so it reaches zero right at the rim.
  cairo_set_source(cr, soft);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(soft);
  cairo_restore(cr);
}

// Three toys above, three boxes below, a finger on the toy the marked box asks for.
void drawTip19(cairo_t* cr, double w, double h) {
  const double side = 34;
  // Toy numbers as drawToy takes them: the car, the ball and the bear, all in the first colouring.
  const int toys[] = {4, 1, 7};
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_translate(cr, w / 2 - 70 + 70 * i - side / 2, h * 0.06);
    drawToy(cr, side, side, toys[i]);
    cairo_restore(cr);
  }
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    const double bw = 48, bh = 42;
    // Uses the same column centres as the toys, 70 points apart around the middle, so each box
    // stands directly under a toy.
    cairo_translate(cr, w / 2 - 70 + 70 * i - bw / 2, h * 0.62);
    drawBoxBack(cr, bw, bh);
    drawBoxFront(cr, bw, bh);
    // Adds to the box's own shift, which puts the 22-point toy's centre on the label's centre:
    // half the box's width across and 0.62 of its height down.
    cairo_translate(cr, bw / 2 - 11, bh * 0.62 - 11);
    // The middle box must show the same number as the middle toy above, since the arrow joins them
    // as a match. The others show the boat (9) and the blue and green duck (13), which are not
    // among the toys above.
    drawToy(cr, 22, 22, i == 1 ? 1 : (i == 0 ? 9 : 13));
    cairo_restore(cr);
  }
  // An arrow from the middle toy down into the middle box, and the finger on the toy.
  setColor(cr, {0.20, 0.66, 0.22});
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, w / 2, h * 0.36);
  cairo_line_to(cr, w / 2, h * 0.56);
  cairo_stroke(cr);
  // The arrowhead's tip lies at 0.6 of the height, beyond the line's end at 0.56, so the head
  // covers the blunt end.
  cairo_move_to(cr, w / 2 - 7, h * 0.5);
  cairo_line_to(cr, w / 2, h * 0.6);
  cairo_line_to(cr, w / 2 + 7, h * 0.5);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_save(cr);
  // The origin becomes the fingertip, so the rotation pivots there and the tip stays put while the
  // rest of the finger leans down to the right. It is drawn last to lie over the toy.
  cairo_translate(cr, w / 2 + 14, h * 0.2);
  cairo_rotate(cr, -0.5);
  art::roundedRect(cr, -6, 0, 12, 34, 6);
  setColor(cr, {1.0, 0.86, 0.72});
  cairo_fill_preserve(cr);
  outline(cr, {0.55, 0.38, 0.28}, 1.5);
  cairo_restore(cr);
}

}  // namespace

SheetSpec level19ToysSheet() {
  SheetSpec sheet{"level19-toys", TextureKind::PvrCcz, {}};
  // `t` is captured by value because the drawers leave with the returned sheet and can run after
  // this loop's variable is gone.
  for (int t = 1; t <= kToys; ++t)
    sheet.frames.push_back({numbered("level-19-toy%i.png", t), kToySide, kToySide,
                            [t](cairo_t* cr, double w, double h) { drawToy(cr, w, h, t); }});
  return sheet;
}

SheetSpec level19TransporterSheet() {
  SheetSpec sheet{"level19-transporter", TextureKind::PvrCcz, {}};
  sheet.frames.push_back({"level-19-transporter00.png", 40, 9, drawMotor});
  // drawRun needs a colour on top of the usual context and size, so a small lambda supplies it;
  // the lower run does the same with a darker base.
  sheet.frames.push_back({"level-19-transporter01.png", 300, 5,
                          [](cairo_t* cr, double w, double h) { drawRun(cr, w, h, kRubber); }});
  sheet.frames.push_back({"level-19-transporter02.png", 290, 12, drawBeltBody});
  sheet.frames.push_back({"level-19-transporter03.png", 300, 4,
                          [](cairo_t* cr, double w, double h) { drawRun(cr, w, h, {0.12, 0.12, 0.14}); }});
  sheet.frames.push_back({"level-19-transporter04.png", 290, 18, drawLegs});
  // Numbered in stacking order: the back, then the front over it, then the lid over both.
  sheet.frames.push_back({"level-19-box1.png", kBoxWidth, kBoxHeight, drawBoxBack});
  sheet.frames.push_back({"level-19-box2.png", kBoxWidth, kBoxHeight, drawBoxFront});
  sheet.frames.push_back({"level-19-box3.png", kBoxWidth, kBoxHeight, drawBoxLid});
  sheet.frames.push_back({"level-19-plinth.png", 56, 70, drawPlinth});
  return sheet;
}

SheetSpec level19FrogSheet() {
  SheetSpec sheet{"level19-frog", TextureKind::PvrCcz, {}};
  // Counting starts at 1 for the drawers as well as the names: both compute their phase from frame
  // - 1.
  for (int i = 1; i <= kFrogFrames; ++i)
    sheet.frames.push_back({numbered("toys-frog-%.4i.png", i), kFrogWidth, kFrogHeight,
                            [i](cairo_t* cr, double w, double h) { drawWorkerFrog(cr, w, h, i); }});
  for (int i = 1; i <= kArmFrames; ++i)
    sheet.frames.push_back({numbered("frog-hand_%.4i.png", i), kArmWidth, kArmHeight,
                            [i](cairo_t* cr, double w, double h) { drawArm(cr, w, h, i); }});
  return sheet;
}

SheetSpec gameTip19Sheet() { return gameTipSheet(19, drawTip19); }

std::vector<ImageSpec> toyFactoryImages() {
  return {
      {"level19-bg.png", 512, 384, drawWorkshop},
      {"level19-bg-568h.png", 568, 320, drawWorkshop},
      {"toys_shadow.png", 44, 12, drawShadow},
  };
}

}  // namespace bsk::assets
