// The space jet-pack mini-game (Level16): the course's items, the frog's shadow, helmet and
// the twinkling star ("level_16"), the far backdrop halves ("level_16_back_01", "_02"), the
// two repeating strips, mountains and horizon, stacked full-width in one texture so each
// repeats across on its own rows ("level_16_horizon"), the boosters, the clock item and the
// speed streak ("level_16_bonus"), the planet ("planet_01"), the pick-up flash
// ("cosmo_effect"), the frog with its jet-pack and its throat's ribbit ("cosmo-frog"), and the
// help picture "game_tip_16.png". Sizes are points at scale 1 on the phone; the tablet draws
// the "-hd" art at one pixel per point, so everything doubles there, as the level's layout
// does.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"
#include "tools/assets/art/GameTipPictures.h"

namespace bsk::assets {

namespace {

using art::Rgb;
using art::roundedRect;
using art::setColor;
namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;

// Full-width strips: 2 pixels short of the texture side, the packer's gap.
constexpr double kStripWidth = 510;
// Same width as the strips. The two halves are drawn separately with their own seeds, so only
// drawSpace's care at the edges makes them meet.
constexpr double kBackWidth = 510, kBackHeight = 400;
// Shared by the frog's frames, the helmet's frame and the help picture. drawHelmet finds the head
// by offsets from the frame's centre, so the two must keep one size to line up when laid over each
// other.
constexpr double kFrogWidth = 60, kFrogHeight = 110;
// drawJetFrog splits this range by frame number. Its idle part, 22 to 41, is 20 frames long and
// exactly one bob, so another count would make the idle loop jump at its end.
constexpr int kFrogFrames = 41;
// Ten seconds at 30 frames a second. It is a multiple of the five-frame flutter in drawRibbit, so
// frame 300 runs on into frame 1 without a step.
constexpr int kRibbitFrames = 300;
// Also the divisor in drawFlash: the last frame is where the glow's alpha reaches zero.
constexpr int kFlashFrames = 15;

// drawCandy indexes this directly with no range check, and level16Sheet makes one candy frame for
// each of its eight entries. Change the table and that loop together.
constexpr Rgb kCandyColours[] = {{0.95, 0.30, 0.45}, {1.00, 0.62, 0.15}, {0.98, 0.88, 0.20}, {0.40, 0.85, 0.35},
                                 {0.25, 0.75, 0.95}, {0.55, 0.45, 0.95}, {0.95, 0.45, 0.85}, {0.98, 0.98, 0.98}};
// drawRock averages this with its tint, so passing kRock itself as the tint gives the plain rock
// colour.
constexpr Rgb kRock{0.55, 0.50, 0.58};
constexpr Rgb kRockDark{0.30, 0.27, 0.34};
constexpr Rgb kMetal{0.72, 0.76, 0.82};
constexpr Rgb kMetalDark{0.38, 0.42, 0.50};
// Shared by the horizon strip, the strip below it and the help picture's floor. The first two meet
// on screen, so they must stay the same colour.
constexpr Rgb kGround{0.42, 0.30, 0.52};
constexpr Rgb kGroundDark{0.26, 0.17, 0.34};
constexpr Rgb kSpaceTop{0.03, 0.03, 0.14};
constexpr Rgb kSpaceLow{0.16, 0.08, 0.32};
constexpr Rgb kFlame{1.00, 0.62, 0.12};
constexpr Rgb kGlass{0.70, 0.90, 1.00};

using art::numbered;

// A tiny deterministic generator, so the art is the same on every build.
struct Dice {
  // Unsigned, so the multiplication below wraps modulo 2^32, which is well defined; a signed seed
  // could overflow.
  uint32_t seed;
  double next() {
    // A linear congruential step. The low 8 bits, the least random ones in such a generator, are
    // dropped, and the remaining 24 are divided by 2^24, giving a value from 0 up to but not
    // including 1. Seed 1 becomes 1015568748, which yields about 0.2365.
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / static_cast<double>(1u << 24);
  }
};

using art::ellipse;

using art::fillAndEdge;

// ---- Course items --------------------------------------------------------------------------

// A wrapped sweet: a round middle with two twisted ends.
void drawCandy(cairo_t* cr, double w, double h, int index) {
  // The index must be 0 to 7.
  const Rgb c = kCandyColours[index];
  const Rgb dark{c.r * 0.6, c.g * 0.6, c.b * 0.6};
  // Mirrored triangles, one for each side. Their inner points lie 0.18 w from the centre, about
  // 4.3 points in a 24 x 23 frame, well inside the middle's radius of about 7.8, so the circle
  // drawn afterwards hides the joints.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, w / 2 + side * w * 0.18, h / 2);
    cairo_line_to(cr, w / 2 + side * w * 0.48, h * 0.18);
    cairo_line_to(cr, w / 2 + side * w * 0.48, h * 0.82);
    cairo_close_path(cr);
    fillAndEdge(cr, c, dark, 1);
  }
  cairo_arc(cr, w / 2, h / 2, h * 0.34, 0, 2 * kPi);
  fillAndEdge(cr, c, dark, 1.2);
  cairo_set_line_width(cr, 2);
  setColor(cr, palette::kWhite, 0.7);
  // Angles run clockwise on screen because y points down, so this arc is a highlight from the left
  // side to just past the top.
  cairo_arc(cr, w / 2, h / 2, h * 0.2, kPi * 1.1, kPi * 1.6);
  cairo_stroke(cr);
}

// A glowing lightning bolt in a ring: the booster.
void drawBooster(cairo_t* cr, double w, double h) {
  // The last stop is fully transparent at radius w / 2, and a cairo gradient keeps its last colour
  // beyond its end. The paint below can therefore cover the whole frame and still leave the
  // corners empty.
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.5, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 0.55, 0.1, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.4, 0.0, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  // The context holds its own reference to the source, so ours can be dropped as soon as the
  // painting is done.
  cairo_pattern_destroy(g);
  // The bolt is given in fractions of the frame, since the same drawing serves a 30-point and a
  // 20-point item.
  cairo_move_to(cr, w * 0.56, h * 0.12);
  cairo_line_to(cr, w * 0.30, h * 0.55);
  cairo_line_to(cr, w * 0.50, h * 0.55);
  cairo_line_to(cr, w * 0.42, h * 0.88);
  cairo_line_to(cr, w * 0.72, h * 0.42);
  cairo_line_to(cr, w * 0.52, h * 0.42);
  cairo_close_path(cr);
  fillAndEdge(cr, palette::kWhite, palette::kGoldDark, 1.2);
}

// A floating rock with craters; `tint` shifts its colour per family.
void drawRock(cairo_t* cr, double w, double h, Rgb tint, uint32_t seed) {
  // The outline and the craters come from this one sequence, so a seed fixes the whole rock. An
  // extra next() call anywhere changes what follows it.
  Dice dice{seed};
  const int points = 11;
  for (int i = 0; i < points; ++i) {
    const double a = 2 * kPi * i / points;
    // Each corner sits at 0.84 to 0.98 of the radius. Together with the 1.5 points taken off
    // below, this keeps the outline's stroke inside the frame: in a 36-point frame a corner
    // reaches at most about 16.2 of the 18 points.
    const double r = 0.84 + 0.14 * dice.next();
    const double x = w / 2 + std::cos(a) * (w / 2 - 1.5) * r, y = h / 2 + std::sin(a) * (h / 2 - 1.5) * r;
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  // Halfway between the base rock and the tint, so the families differ in hue but still look like
  // the same stone.
  const Rgb body{(kRock.r + tint.r) / 2, (kRock.g + tint.g) / 2, (kRock.b + tint.b) / 2};
  fillAndEdge(cr, body, kRockDark, 1.5);
  for (int i = 0; i < 4; ++i) {
    // Centres stay in the middle half of the frame so that craters keep off the ragged edge.
    // Separate declarators run left to right, which fixes the order of the dice; as arguments of
    // one call their order would be unspecified.
    const double cx = w * (0.25 + 0.5 * dice.next()), cy = h * (0.25 + 0.5 * dice.next());
    const double r = std::min(w, h) * (0.07 + 0.08 * dice.next());
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    setColor(cr, kRockDark, 0.55);
    cairo_fill(cr);
  }
  ellipse(cr, w * 0.35, h * 0.3, w * 0.14, h * 0.07);
  setColor(cr, palette::kWhite, 0.25);
  cairo_fill(cr);
}

// A piece of space junk: a satellite panel bar (long obstacles) with a rock core.
void drawJunk(cairo_t* cr, double w, double h, Rgb tint, uint32_t seed) {
  // The panel runs along the longer side and takes 0.7 of the shorter one. A 75 x 36 frame gets a
  // panel 75 by 25.2, less a point at each edge for the outline.
  const bool across = w >= h;
  const double pw = across ? w : w * 0.7, ph = across ? h * 0.7 : h;
  roundedRect(cr, (w - pw) / 2 + 1, (h - ph) / 2 + 1, pw - 2, ph - 2, 4);
  fillAndEdge(cr, {0.20, 0.30, 0.60}, kMetalDark, 1.5);
  cairo_set_line_width(cr, 1);
  setColor(cr, {0.55, 0.75, 1.0}, 0.7);
  // Roughly one cell per 12 points, rounded down: 75 points give 6 cells and so 5 dividing lines.
  // With fewer than two cells the loop draws none, so it never divides by zero.
  const int cells = static_cast<int>((across ? w : h) / 12);
  for (int i = 1; i < cells; ++i) {
    const double t = static_cast<double>(i) / cells;
    if (across) {
      cairo_move_to(cr, w * t, (h - ph) / 2 + 2);
      cairo_line_to(cr, w * t, (h + ph) / 2 - 2);
    } else {
      cairo_move_to(cr, (w - pw) / 2 + 2, h * t);
      cairo_line_to(cr, (w + pw) / 2 - 2, h * t);
    }
  }
  // The dividers were gathered into one path and are stroked together, so the translucent colour
  // is laid down once.
  cairo_stroke(cr);
  // The core is a square as large as the short side, centred on the long one. In a 75 x 36 frame
  // it is 36 points wide and starts at x 19.5, and it overhangs the narrower panel above and
  // below.
  const double side = std::min(w, h);
  cairo_save(cr);
  // drawRock draws from the origin, so the origin is moved to the square's corner and put back
  // afterwards.
  cairo_translate(cr, (w - side) / 2, (h - side) / 2);
  drawRock(cr, side, side, tint, seed);
  cairo_restore(cr);
}

// Ground decor: craters, crystals, rocks and antennas. The cells sit low on the screen (rows
// 11 to 13), so each stands on a line just under the frame's middle.
void drawDecor(cairo_t* cr, double w, double h, int index) {
  // The shapes below are laid out for a ground line near 0.8 h, and this lifts it to about 0.55 h.
  // In an 80-point frame the antenna's foot moves from 64 to 44.
  cairo_translate(cr, 0, -0.25 * h);
  // The seven frames pass 0 to 6, so the crater, crystals and rocks come up twice and the antenna
  // once, at index 3.
  switch (index % 4) {
    case 0:  // crater
      ellipse(cr, w / 2, h * 0.7, w * 0.42, h * 0.13);
      fillAndEdge(cr, kGroundDark, kGround, 3);
      break;
    case 1:  // crystals
      for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, w / 2 + i * w * 0.16 - w * 0.07, h * 0.78);
        // The middle crystal (i = 0) rises to 0.35 h and its neighbours only to 0.45 h.
        cairo_line_to(cr, w / 2 + i * w * 0.2, h * (0.35 + 0.1 * std::abs(i)));
        cairo_line_to(cr, w / 2 + i * w * 0.16 + w * 0.07, h * 0.78);
        cairo_close_path(cr);
        // Index 1 gives the turquoise crystals and index 5 the pink ones.
        fillAndEdge(cr, index < 4 ? Rgb{0.45, 0.95, 0.85} : Rgb{0.95, 0.55, 0.95}, {0.15, 0.40, 0.45}, 1.2);
      }
      break;
    case 2:  // rocks
      for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, w * (0.15 + 0.35 * i), h * (0.5 + 0.08 * i));
        // The seed depends on both index and i so that no two of these rocks match: index 2 uses
        // 83 and 84, index 6 uses 95 and 96.
        drawRock(cr, w * 0.42, h * 0.3, kGround, 77u + static_cast<uint32_t>(index * 3 + i));
        cairo_restore(cr);
      }
      break;
    default: {  // antenna with a blinking tip
      cairo_set_line_width(cr, 2.5);
      setColor(cr, kMetalDark);
      cairo_move_to(cr, w / 2, h * 0.8);
      cairo_line_to(cr, w / 2, h * 0.3);
      cairo_stroke(cr);
      cairo_arc(cr, w / 2, h * 0.3, w * 0.05, 0, 2 * kPi);
      setColor(cr, palette::kRed);
      cairo_fill(cr);
      cairo_arc(cr, w / 2, h * 0.42, w * 0.16, kPi * 1.1, kPi * 1.9);
      cairo_set_line_width(cr, 2);
      setColor(cr, kMetal);
      cairo_stroke(cr);
      break;
    }
  }
}

// Ground objects: little domed huts and a flag.
void drawGroundObject(cairo_t* cr, double w, double h, int index) {
  cairo_translate(cr, 0, -0.25 * h);
  const Rgb roofs[] = {{0.95, 0.55, 0.20}, {0.30, 0.75, 0.40}, {0.35, 0.60, 0.95}, {0.95, 0.80, 0.25}, {0.85, 0.35, 0.45}};
  // Index 4 is the flag and leaves here, so the huts below are indexes 0 to 3.
  if (index == 4) {
    cairo_set_line_width(cr, 2);
    setColor(cr, kMetalDark);
    cairo_move_to(cr, w * 0.4, h * 0.8);
    cairo_line_to(cr, w * 0.4, h * 0.3);
    cairo_stroke(cr);
    cairo_rectangle(cr, w * 0.4, h * 0.3, w * 0.3, h * 0.18);
    fillAndEdge(cr, palette::kFrogGreen, palette::kFrogDark, 1);
    return;
  }
  cairo_rectangle(cr, w * 0.2, h * 0.55, w * 0.6, h * 0.25);
  fillAndEdge(cr, kMetal, kMetalDark, 1.5);
  // From pi to 2 pi is the upper half of the circle, as y points down. Its radius of 0.3 w is half
  // the wall's width, so the dome ends flush with the walls.
  cairo_arc(cr, w / 2, h * 0.55, w * 0.3, kPi, 2 * kPi);
  fillAndEdge(cr, roofs[index], kMetalDark, 1.5);
  cairo_arc(cr, w / 2, h * 0.68, w * 0.07, 0, 2 * kPi);
  fillAndEdge(cr, {1.0, 0.95, 0.6}, kMetalDark, 1);
}

// The landed rocket at the frog's starting place.
void drawSpaceship(cairo_t* cr, double w, double h) {
  const double cx = w / 2;
  // The fins come first so that the hull, drawn over them, covers their inner edges.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, cx + side * w * 0.16, h * 0.55);
    cairo_line_to(cr, cx + side * w * 0.34, h * 0.92);
    cairo_line_to(cr, cx + side * w * 0.12, h * 0.82);
    cairo_close_path(cr);
    fillAndEdge(cr, palette::kRed, {0.45, 0.08, 0.06}, 1.5);
  }
  cairo_move_to(cr, cx, h * 0.04);
  cairo_curve_to(cr, cx + w * 0.26, h * 0.25, cx + w * 0.2, h * 0.7, cx + w * 0.14, h * 0.88);
  cairo_line_to(cr, cx - w * 0.14, h * 0.88);
  // The right side's control points mirrored and in reverse order, which keeps the hull symmetric
  // on its way back to the nose.
  cairo_curve_to(cr, cx - w * 0.2, h * 0.7, cx - w * 0.26, h * 0.25, cx, h * 0.04);
  fillAndEdge(cr, palette::kCream, kMetalDark, 2);
  cairo_arc(cr, cx, h * 0.38, w * 0.09, 0, 2 * kPi);
  fillAndEdge(cr, kGlass, kMetalDark, 2);
}

// The antennas are drawn first, from a point inside the ball, so the ball hides where they start.
void drawSputnik(cairo_t* cr, double w, double h) {
  cairo_set_line_width(cr, 1.5);
  setColor(cr, kMetalDark);
  for (int i = 0; i < 4; ++i) {
    // Angles of 0.15, 0.38, 0.61 and 0.84 pi. With y pointing down, the antennas fan out below the
    // ball, which itself sits a little up and left of the frame's centre.
    const double a = kPi * (0.15 + 0.23 * i);
    cairo_move_to(cr, w * 0.45, h * 0.45);
    cairo_line_to(cr, w * 0.45 + std::cos(a) * w * 0.55, h * 0.45 + std::sin(a) * h * 0.55);
  }
  cairo_stroke(cr);
  cairo_arc(cr, w * 0.42, h * 0.42, std::min(w, h) * 0.26, 0, 2 * kPi);
  // The inner circle is shifted up and left of the ball's centre, so the ball looks lit from
  // there.
  cairo_pattern_t* g = cairo_pattern_create_radial(w * 0.35, h * 0.33, 1, w * 0.42, h * 0.42, w * 0.3);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(g, 1, kMetal.r * 0.8, kMetal.g * 0.8, kMetal.b * 0.8);
  cairo_set_source(cr, g);
  // The path is kept so that the same circle can be edged below, with the line width still set for
  // the antennas.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColor(cr, kMetalDark);
  cairo_stroke(cr);
}

void drawClockItem(cairo_t* cr, double w, double h) {
  // A translucent halo behind the clock. Its radius of 0.48 w stays just inside the frame, 14.4 of
  // 15 points.
  cairo_arc(cr, w / 2, h / 2, w * 0.48, 0, 2 * kPi);
  setColor(cr, palette::kGold, 0.35);
  cairo_fill(cr);
  art::drawClock(cr, w / 2, h / 2 + 1, w * 0.36, 0.15);
}

// A soft white streak trailing to the left of the frog.
void drawSpeedStreak(cairo_t* cr, double w, double h) {
  for (int i = 0; i < 5; ++i) {
    // The (i * 3) % 5 term runs 0, 3, 1, 4, 2, which staggers the lengths unevenly from 0.55 w to
    // 0.87 w instead of forming a wedge.
    const double y = h * (0.2 + 0.15 * i), len = w * (0.55 + 0.08 * ((i * 3) % 5));
    // Every line has its own gradient because each starts at a different x. It is clear at that
    // line's tail and brightest at the common right end, 0.85 w.
    cairo_pattern_t* g = cairo_pattern_create_linear(w - len, 0, w * 0.85, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.6, 0.9, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.9, 0.97, 1, 0.9);
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, w - len, y);
    cairo_line_to(cr, w * 0.85, y);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
  }
}

// A round glow that fades out at the frame's sides, crossed by two thin lines reaching from edge
// to edge.
void drawStarSparkle(cairo_t* cr, double w, double h) {
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.35, 0.9, 0.95, 1, 0.6);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.8, 0.9, 1, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  setColor(cr, palette::kWhite, 0.9);
  cairo_set_line_width(cr, 0.8);
  cairo_move_to(cr, w / 2, 0);
  cairo_line_to(cr, w / 2, h);
  cairo_move_to(cr, 0, h / 2);
  cairo_line_to(cr, w, h / 2);
  cairo_stroke(cr);
}

// ---- Backdrop and strips -------------------------------------------------------------------

void drawSpace(cairo_t* cr, double w, double h, uint32_t seed) {
  // The colour changes only from top to bottom, so two halves with different seeds still have the
  // same background along their common edge.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, kSpaceTop.r, kSpaceTop.g, kSpaceTop.b);
  cairo_pattern_add_color_stop_rgb(g, 1, kSpaceLow.r, kSpaceLow.g, kSpaceLow.b);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // The nebula takes its numbers first and the stars follow from the same sequence, so changing
  // the number of clouds also moves every star.
  Dice dice{seed};
  // A faint nebula, kept away from the left and right edges so the halves meet cleanly.
  for (int i = 0; i < 3; ++i) {
    // Centres lie between 0.25 w and 0.75 w and the radius is 0.22 w, so a cloud reaches from 0.03
    // w to 0.97 w at the widest.
    const double cx = w * (0.25 + 0.5 * dice.next()), cy = h * (0.2 + 0.5 * dice.next()), r = w * 0.22;
    cairo_pattern_t* n = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(n, 0, 0.55 + 0.3 * dice.next(), 0.25, 0.75, 0.22);
    cairo_pattern_add_color_stop_rgba(n, 1, 0.3, 0.1, 0.5, 0);
    cairo_set_source(cr, n);
    cairo_paint(cr);
    cairo_pattern_destroy(n);
  }
  // The count does not depend on the frame's size, so the small help picture gets a denser sky
  // than the backdrop. Each star takes four numbers: x, y, radius (0.4 to 1.5) and brightness.
  for (int i = 0; i < 140; ++i) {
    const double x = dice.next() * w, y = dice.next() * h, r = 0.4 + dice.next() * 1.1;
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    setColor(cr, {1, 1, 0.92}, 0.4 + 0.6 * dice.next());
    cairo_fill(cr);
  }
}

void drawPlanet(cairo_t* cr, double w, double h) {
  const double r = w * 0.36;
  cairo_arc(cr, w / 2, h / 2, r, 0, 2 * kPi);
  // The bright spot is off centre, up and left, which shades the disc like a ball.
  cairo_pattern_t* g = cairo_pattern_create_radial(w * 0.4, h * 0.4, r * 0.1, w / 2, h / 2, r);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.98, 0.72, 0.45);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.70, 0.30, 0.35);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_save(cr);
  // A circle's points are squashed first, then tilted, then moved to the centre, the reverse of
  // the calls' order. The negative angle raises the ring's right end by about 20 degrees.
  cairo_translate(cr, w / 2, h / 2);
  cairo_rotate(cr, -0.35);
  cairo_scale(cr, 1, 0.25);
  cairo_arc(cr, 0, 0, w * 0.48, 0, 2 * kPi);
  // The path survives the restore because it is not part of the saved state, while the squashing
  // ends here. The stroke below therefore has an even width of 3 all round; stroked before the
  // restore it would be thinned along with the ring.
  cairo_restore(cr);
  cairo_set_line_width(cr, 3);
  setColor(cr, {0.98, 0.88, 0.65}, 0.8);
  cairo_stroke(cr);
}

// Periodic over the strip's width, so the repeat has no step.
double wave(double x, double w, double a, double b, double c) {
  // The factors 3, 7 and 13 must stay whole numbers: each sine then completes full turns over the
  // width and has the same value at x = 0 and x = w. The result never exceeds a + b + c either
  // way.
  const double t = 2 * kPi * x / w;
  return a * std::sin(3 * t) + b * std::sin(7 * t + 1.3) + c * std::sin(13 * t + 0.4);
}

void drawMountains(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, 0, h);
  // The ridge stays between 0.10 h and 0.80 h, as the three waves add up to 0.35 h at most. The
  // step of 2 divides the strip's 510 points, so the last sample falls exactly on the right edge,
  // where it must match the left one.
  for (double x = 0; x <= w; x += 2) cairo_line_to(cr, x, h * 0.45 + wave(x, w, h * 0.18, h * 0.12, h * 0.05));
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.45, 0.32, 0.62);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.22, 0.14, 0.36);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void drawHorizon(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, 0, h);
  // The same outline as the mountains' but flatter, between 0.16 h and 0.44 h, which leaves the
  // craters' rows below it on solid ground.
  for (double x = 0; x <= w; x += 2) cairo_line_to(cr, x, h * 0.3 + wave(x, w, h * 0.06, h * 0.05, h * 0.03));
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  setColor(cr, kGround);
  cairo_fill(cr);
  // Craters: 8 across, evenly spaced so the strip repeats.
  for (int i = 0; i < 8; ++i) {
    // Centres run from 1/16 to 15/16 of the width, so the gap across the seam is also 1/8 and no
    // crater is cut by an edge. The heights cycle through 0.6 h, 0.7 h and 0.8 h.
    const double cx = w * (i + 0.5) / 8, cy = h * (0.6 + 0.2 * (i % 3) / 2.0);
    ellipse(cr, cx, cy, w * 0.022, h * 0.07);
    setColor(cr, kGroundDark, 0.8);
    cairo_fill(cr);
  }
}

// One flat colour, so stretching the small frame cannot show, and the same one as the horizon's
// ground.
void drawBottom(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  setColor(cr, kGround);
  cairo_fill(cr);
}

// ---- The frog ---------------------------------------------------------------------------

// The frog faces the flight (right); the jet-pack sits on its back. Body centre at the
// frame's centre: the level's hit box is 40 x 72 around it.
void drawJetFrog(cairo_t* cr, double w, double h, int frame) {
  // Flame length by frame: 1-5 lighting, 6-9 full and flickering, 10-21 dying, 22-41 none.
  double flame = 0;
  // Worked through: frame 1 gives 0.2 and frame 5 gives 1; frames 6 to 9 alternate between 0.85
  // and 1; frame 10 gives about 0.92 and frame 21 about 0.08.
  if (frame <= 5) flame = frame / 5.0;
  else if (frame <= 9) flame = 0.85 + 0.15 * ((frame % 2) ? 1 : 0);
  else if (frame <= 21) flame = 1.0 - (frame - 9) / 13.0;
  // Idle: a slow bob and the legs paddling (a five-frame beat, so no frame repeats the last).
  const bool idle = frame >= 22;
  // One bob over the 20 idle frames, and four paddle beats in the same time, so both return to
  // their start together when frame 41 is followed by 22. The bob enters through cy and so carries
  // the whole frog.
  const double bob = idle ? std::sin((frame - 22) / 20.0 * 2 * kPi) * 2.0 : 0;
  const double paddle = idle ? std::sin((frame - 22) / 5.0 * 2 * kPi) * 1.5 : 0;
  const double cx = w / 2, cy = h / 2 + bob;
  // Jet-pack tank and nozzle behind the frog.
  roundedRect(cr, cx - 22, cy - 16, 12, 34, 5);
  fillAndEdge(cr, kMetal, kMetalDark, 1.2);
  // Drawn after the tank and before the nozzle, which covers the flame's flat top. At full length
  // the tip is 42 points below the body's centre, still within the 110-point frame.
  if (flame > 0) {
    const double len = 22 * flame;
    cairo_move_to(cr, cx - 21, cy + 20);
    cairo_curve_to(cr, cx - 22, cy + 20 + len * 0.6, cx - 16, cy + 20 + len, cx - 16, cy + 20 + len);
    cairo_curve_to(cr, cx - 16, cy + 20 + len, cx - 10, cy + 20 + len * 0.6, cx - 11, cy + 20);
    cairo_close_path(cr);
    setColor(cr, kFlame, 0.9);
    cairo_fill_preserve(cr);
    setColor(cr, palette::kGold);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  roundedRect(cr, cx - 20, cy + 16, 8, 5, 1.5);
  fillAndEdge(cr, kMetalDark, palette::kInk, 0.8);
  // Legs dangling below.
  for (int side = 0; side < 2; ++side) {
    // The two legs get opposite signs, so one swings forward as the other swings back.
    ellipse(cr, cx - 3 + side * 12 + (side ? paddle : -paddle), cy + 30 - side * 1, 7, 5);
    fillAndEdge(cr, palette::kFrogGreen, palette::kFrogDark, 1);
  }
  // Body with a belly.
  ellipse(cr, cx + 2, cy + 12, 15, 20);
  fillAndEdge(cr, palette::kFrogGreen, palette::kFrogDark, 1.3);
  ellipse(cr, cx + 6, cy + 14, 8, 13);
  setColor(cr, palette::kFrogBelly);
  cairo_fill(cr);
  // Head and eyes (the throat at the frame's centre, where the ribbit puffs).
  ellipse(cr, cx + 3, cy - 14, 16, 12);
  fillAndEdge(cr, palette::kFrogGreen, palette::kFrogDark, 1.3);
  for (int side = 0; side < 2; ++side) {
    const double ex = cx - 4 + side * 13, ey = cy - 24;
    cairo_arc(cr, ex, ey, 5.5, 0, 2 * kPi);
    fillAndEdge(cr, palette::kFrogGreen, palette::kFrogDark, 1);
    cairo_arc(cr, ex, ey, 4, 0, 2 * kPi);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
    // The pupils sit 1.5 points right of the eyes' centres, looking along the flight.
    cairo_arc(cr, ex + 1.5, ey, 2, 0, 2 * kPi);
    setColor(cr, palette::kInk);
    cairo_fill(cr);
  }
  cairo_set_line_width(cr, 1.2);
  setColor(cr, palette::kFrogDark);
  cairo_arc(cr, cx + 8, cy - 12, 7, 0.2 * kPi, 0.75 * kPi);
  cairo_stroke(cr);
  // An arm reaching forward.
  ellipse(cr, cx + 15, cy + 6, 6, 4);
  fillAndEdge(cr, palette::kFrogGreen, palette::kFrogDark, 1);
}

// The helmet: a glass bubble over the head, drawn over the frog (same frame size).
void drawHelmet(cairo_t* cr, double w, double h) {
  // Matches the head in drawJetFrog: the same x offset of 3, and 3 points higher so that the eyes
  // fit in too. The helmet takes no frame number and does not bob; its radius of 22 leaves room
  // for the frog's 2-point movement. Move the head and this must follow.
  const double cx = w / 2 + 3, cy = h / 2 - 17;
  cairo_arc(cr, cx, cy, 22, 0, 2 * kPi);
  setColor(cr, kGlass, 0.22);
  cairo_fill_preserve(cr);
  setColor(cr, kGlass, 0.9);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_arc(cr, cx - 6, cy - 8, 9, kPi * 1.05, kPi * 1.5);
  setColor(cr, palette::kWhite, 0.8);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  // The collar comes last, to cover the bottom of the glass rim.
  roundedRect(cr, cx - 18, cy + 17, 36, 5, 2);
  fillAndEdge(cr, kMetal, kMetalDark, 1);
}

// The throat: it flutters all the time (a five-frame beat) and swells into a pouch on three
// puffs of the 10 s loop (0.23 s, 1.33 s and 5.23 s in, with the croaks).
void drawRibbit(cairo_t* cr, double w, double h, int frame) {
  // First frames of the puffs, counted from 1 at 30 frames a second: frame 41 is 40 / 30 = 1.33 s
  // in.
  const int starts[] = {8, 41, 158};
  double swell = 0;
  for (int s : starts) {
    const int t = frame - s;
    // A puff lasts 14 frames and is fullest at the seventh after its start. The starts lie further
    // apart than that, so puffs never overlap and at most one sets the value.
    if (t >= 0 && t < 14) swell = std::sin(t / 14.0 * kPi);
  }
  const double flutter = 1 + 0.15 * std::sin(frame / 5.0 * 2 * kPi);
  // At rest the throat is 0.4 of its full size, before the flutter scales it by up to 15 percent.
  const double grow = 0.4 + 0.6 * swell;
  ellipse(cr, w / 2 + 2, h / 2 + 1, (w / 2 - 1) * grow * flutter, (h / 2 - 1) * grow * flutter);
  // Only a swollen throat gets the pouch's colour and edge. A puff's very first frame has zero
  // swell and still looks at rest.
  if (swell > 0.01) {
    fillAndEdge(cr, {0.90, 0.88, 0.62}, palette::kFrogDark, 0.8);
  } else {
    setColor(cr, palette::kFrogBelly, 0.9);
    cairo_fill(cr);
  }
}

void drawShadow(cairo_t* cr, double w, double h) {
  ellipse(cr, w / 2, h / 2, w / 2 - 1, h / 2 - 1);
  setColor(cr, palette::kInk, 0.45);
  cairo_fill(cr);
}

// A burst of sparkles around a glow that opens and fades.
void drawFlash(cairo_t* cr, double w, double h, int frame) {
  // Runs from 1/15 to 1, as frames are counted from 1. In a 40-point frame the stars' circle grows
  // from about 6.9 to 20 points.
  const double t = frame / static_cast<double>(kFlashFrames);
  const double r = w * (0.15 + 0.35 * t), alpha = 1.0 - t;
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r * 0.9);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.85, 0.95 * alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 0.85, 0.3, 0.6 * alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.7, 0.1, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, w / 2, h / 2, r * 0.9, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  for (int i = 0; i < 8; ++i) {
    // Adding t turns the ring of stars by nearly one radian during the burst.
    const double a = 2 * kPi * i / 8 + t;
    // The stars ignore alpha: while the glow fades out, they shrink to half their size.
    art::drawStar(cr, w / 2 + std::cos(a) * r, h / 2 + std::sin(a) * r, w * 0.08 * (1 - t * 0.5), palette::kGold,
                  palette::kGoldDark);
  }
}

// ---- The help picture --------------------------------------------------------------------

void drawTip16(cairo_t* cr, double w, double h) {
  // This outline becomes the clip two lines down. drawSpace paints without a shape of its own, so
  // the clip alone gives the picture its rounded corners.
  roundedRect(cr, 0, 0, w, h, 10);
  cairo_save(cr);
  cairo_clip(cr);
  drawSpace(cr, w, h, 16);
  cairo_rectangle(cr, 0, h - 22, w, 22);
  setColor(cr, kGround);
  cairo_fill(cr);
  // A line of candies ahead of the frog, one rock.
  for (int i = 0; i < 6; ++i) {
    cairo_save(cr);
    // Candies stand 30 points apart from x = 150 to 300, right of the frog's frame, which ends at
    // 130, and weave 10 points up and down.
    cairo_translate(cr, 150 + 30 * i, 40 + 10 * std::sin(i * 0.9));
    drawCandy(cr, 24, 23, i);
    cairo_restore(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, 300, 78);
  drawRock(cr, 34, 34, {0.6, 0.4, 0.4}, 5);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 70, 0);
  // Frame 7 has the flame at full length and no bob, so the helmet drawn over it at the same
  // origin sits right.
  drawJetFrog(cr, kFrogWidth, kFrogHeight, 7);
  drawHelmet(cr, kFrogWidth, kFrogHeight);
  cairo_restore(cr);
  // An arrow up beside the frog and a finger holding down.
  cairo_set_line_width(cr, 3);
  setColor(cr, palette::kWhite);
  cairo_move_to(cr, 45, 90);
  cairo_line_to(cr, 45, 35);
  cairo_stroke(cr);
  cairo_move_to(cr, 37, 45);
  cairo_line_to(cr, 45, 32);
  cairo_line_to(cr, 53, 45);
  cairo_stroke(cr);
  // Ends the clip as well as the saved state, so the finger below is drawn unclipped.
  cairo_restore(cr);
  ellipse(cr, 30, 112, 9, 13);
  fillAndEdge(cr, {0.98, 0.82, 0.68}, {0.55, 0.35, 0.25}, 1.5);
  cairo_arc(cr, 30, 104, 14, 0, 2 * kPi);
  setColor(cr, palette::kWhite, 0.5);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

}  // namespace

SheetSpec level16Sheet() {
  SheetSpec sheet{"level_16", TextureKind::PvrCcz, {}};
  // File names count from 1 while the drawing index counts from 0. The lambda copies i because it
  // runs only after this loop, and the function, have ended.
  for (int i = 0; i < 8; ++i)
    sheet.frames.push_back({numbered("cosmo_candy_%02d.png", i + 1), 24, 23,
                            [i](cairo_t* cr, double w, double h) { drawCandy(cr, w, h, i); }});
  struct Obstacle {
    const char* name;
    double w, h;
    Rgb tint;
  };
  const Obstacle obstacles[] = {
      {"cosmo_air_object_01.png", 36, 36, kRock},         {"cosmo_air_object_02.png", 36, 36, kRock},
      {"cosmo_air_object_03.png", 75, 36, kRock},         {"cosmo_air_object_04.png", 42, 75, kRock},
      {"cosmo_air_object_05.png", 110, 42, kRock},        {"cosmo_air_object_a01.png", 36, 36, {0.75, 0.45, 0.35}},
      {"cosmo_air_object_a02.png", 36, 36, {0.75, 0.45, 0.35}}, {"cosmo_air_object_a03.png", 85, 42, {0.75, 0.45, 0.35}},
      {"cosmo_air_object_a04.png", 42, 110, {0.75, 0.45, 0.35}}, {"cosmo_air_object_b01.png", 36, 36, {0.40, 0.55, 0.75}},
      {"cosmo_air_object_b02.png", 36, 36, {0.40, 0.55, 0.75}}, {"cosmo_air_object_b03.png", 85, 42, {0.40, 0.55, 0.75}},
      {"cosmo_air_object_b04.png", 42, 110, {0.40, 0.55, 0.75}}, {"cosmo_air_object_c01.png", 36, 36, {0.50, 0.70, 0.45}},
      {"cosmo_air_object_c02.png", 36, 36, {0.50, 0.70, 0.45}}, {"cosmo_air_object_c03.png", 85, 42, {0.50, 0.70, 0.45}},
      {"cosmo_air_object_c04.png", 42, 85, {0.50, 0.70, 0.45}},
  };
  // Seeds follow the table's order, so a row inserted in the middle gives the obstacles after it
  // new shapes. Append rows to keep the existing art.
  uint32_t seed = 1;
  for (const Obstacle& o : obstacles) {
    // Plain copies for the lambda to hold, since the table is local and gone by the time the frame
    // is drawn.
    const Rgb tint = o.tint;
    const uint32_t s = seed++;
    // The size alone picks the drawing: equal sides make a rock, anything else a panel with a rock
    // core.
    const bool square = o.w == o.h;
    sheet.frames.push_back({o.name, o.w, o.h, [tint, s, square](cairo_t* cr, double w, double h) {
                              if (square) drawRock(cr, w, h, tint, s);
                              else drawJunk(cr, w, h, tint, s);
                            }});
  }
  for (int i = 0; i < 7; ++i)
    sheet.frames.push_back({numbered("cosmo_ground_decor_%02d.png", i + 1), 80, 80,
                            [i](cairo_t* cr, double w, double h) { drawDecor(cr, w, h, i); }});
  for (int i = 0; i < 5; ++i)
    sheet.frames.push_back({numbered("cosmo_ground_object_%02d.png", i + 1), 80, 80,
                            [i](cairo_t* cr, double w, double h) { drawGroundObject(cr, w, h, i); }});
  sheet.frames.push_back({"spaceship.png", 100, 100, drawSpaceship});
  sheet.frames.push_back({"sputnik.png", 66, 62, drawSputnik});
  sheet.frames.push_back({"cosmo_shadow.png", 50, 14, drawShadow});
  sheet.frames.push_back({"cosmo-helmet.png", kFrogWidth, kFrogHeight, drawHelmet});
  sheet.frames.push_back({"star_effect.png", 9, 9, drawStarSparkle});
  // Stretched 1000 times across under the horizon.
  sheet.frames.push_back({"bottom_back.png", 4, 120, drawBottom});
  return sheet;
}

SheetSpec level16Back01Sheet() {
  return {"level_16_back_01", TextureKind::PvrCcz,
          {{"cosmo_back_01.png", kBackWidth, kBackHeight, [](cairo_t* cr, double w, double h) { drawSpace(cr, w, h, 1601); }}}};
}

SheetSpec level16Back02Sheet() {
  return {"level_16_back_02", TextureKind::PvrCcz,
          {{"cosmo_back_02.png", kBackWidth, kBackHeight, [](cairo_t* cr, double w, double h) { drawSpace(cr, w, h, 1602); }}}};
}

SheetSpec level16HorizonSheet() {
  return {"level_16_horizon", TextureKind::PvrCcz,
          {{"mountains.png", kStripWidth, 100, drawMountains}, {"cosmo_horizon_01.png", kStripWidth, 80, drawHorizon}}};
}

// The two boosters share one drawing at different sizes.
SheetSpec level16BonusSheet() {
  return {"level_16_bonus",
          TextureKind::PvrCcz,
          {{"speed_bonus.png", 30, 30, drawBooster},
           {"cosmo_bonus1.png", 20, 20, drawBooster},
           {"cosmo_clock.png", 30, 30, drawClockItem},
           {"speed_vfx.png", 90, 50, drawSpeedStreak}}};
}

SheetSpec planet01Sheet() { return {"planet_01", TextureKind::PvrCcz, {{"planet_01.png", 120, 120, drawPlanet}}}; }

SheetSpec cosmoEffectSheet() {
  SheetSpec sheet{"cosmo_effect", TextureKind::PvrCcz, {}};
  // Counts from 1 to match both the file names and drawFlash, which reaches t = 1 on the last
  // frame.
  for (int i = 1; i <= kFlashFrames; ++i)
    sheet.frames.push_back({numbered("cosmo_effect_0100%02d.png", i), 40, 40,
                            [i](cairo_t* cr, double w, double h) { drawFlash(cr, w, h, i); }});
  return sheet;
}

SheetSpec cosmoFrogSheet() {
  SheetSpec sheet{"cosmo-frog", TextureKind::PvrCcz, {}};
  // The number in the file name is the one drawJetFrog tests, so renumbering the frames would
  // shift the flame's stages.
  for (int i = 1; i <= kFrogFrames; ++i)
    sheet.frames.push_back({numbered("cosmo-frog00%02d.png", i), kFrogWidth, kFrogHeight,
                            [i](cairo_t* cr, double w, double h) { drawJetFrog(cr, w, h, i); }});
  for (int i = 1; i <= kRibbitFrames; ++i)
    sheet.frames.push_back({numbered("cosmo-ribbit0%03d.png", i), 18, 12,
                            [i](cairo_t* cr, double w, double h) { drawRibbit(cr, w, h, i); }});
  return sheet;
}

// drawTip16 places most of its parts at fixed points, so it relies on the 360 x 130 frame of the
// help pictures.
SheetSpec gameTip16Sheet() { return gameTipSheet(16, drawTip16); }

}  // namespace bsk::assets
