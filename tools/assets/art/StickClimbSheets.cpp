// The stick-climbing mini-game: the sticks in their three looks, the clock that sits on one
// stick a pattern, the invisible empty cell, the clouds, the leafy branches at the screen's
// sides and the two jump buttons ("level_09_items"); the broken stick ("stick_broken"); the
// frog's jump (frames 1-12, "frog_jump") and its idle loop with two croaks (frames 1-200,
// "frog_log_idle"); the mountains ("mountains"); the ground under the first rows ("bottom",
// and "bottom-568h" for the tall phone); and the help picture. The sky strips are the flying
// frog's ("bg").
//
// Sizes are points at scale 1 on the 480 x 320 phone; the tablet shows the "-hd" art at one
// pixel per point. The level stands the frog 56 points above the row it sits on (112 on a
// tablet): a stick is centred on its row and its top is 32 points up, and the frog's frame is
// centred on the frog with its feet 24 points below the centre, so it sits on the stick's top.
// The clock is centred 30 points above its row, over the stick's top. On the ground the frog's
// feet are 102 points above the bottom edge, where "bottom.png" (anchored at its bottom
// centre) has its grass.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"
#include "tools/assets/art/GameTipPictures.h"

namespace bsk::assets {

namespace {

using art::ellipse;
using art::numbered;
using art::Rgb;
using art::setColor;
namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;

constexpr double kStickWidth = 14, kStickHeight = 64;
constexpr double kFrogWidth = 64, kFrogHeight = 80;
constexpr double kFrogFeet = 64;  // from the frame's top: 24 below its centre
constexpr double kClockSide = 30;
constexpr double kGroundWidth = 512, kTallGroundWidth = 568, kGroundHeight = 120;
constexpr double kGrassTop = 18;  // from the top of the ground picture: 102 above the bottom edge
constexpr double kMountainsWidth = 380, kMountainsHeight = 200;
constexpr double kLeftBranchWidth = 100, kRightBranchWidth = 90, kBranchHeight = 130;
constexpr double kButtonSide = 64;
constexpr int kJumpFrames = 12, kIdleFrames = 200;

struct StickLook {
  Rgb body, shade, top, mark;
};
// 1: plain wood; 2 (after 50 landings): bamboo; 3 (after 100): gold.
constexpr StickLook kLooks[] = {
    {{0.66, 0.45, 0.24}, {0.42, 0.26, 0.12}, {0.90, 0.74, 0.50}, {0.36, 0.22, 0.10}},
    {{0.52, 0.74, 0.28}, {0.28, 0.48, 0.14}, {0.86, 0.92, 0.62}, {0.24, 0.42, 0.12}},
    {{0.98, 0.80, 0.20}, {0.74, 0.50, 0.06}, {1.00, 0.95, 0.62}, {0.62, 0.40, 0.04}},
};
constexpr Rgb kBrokenBody{0.50, 0.44, 0.38}, kBrokenShade{0.30, 0.26, 0.22}, kBrokenInside{0.80, 0.68, 0.50};
constexpr Rgb kLeaf{0.30, 0.58, 0.22}, kLeafDark{0.18, 0.40, 0.14}, kLeafLight{0.46, 0.72, 0.30};
constexpr Rgb kBark{0.42, 0.28, 0.16};

// A vertical pole from y0 to y1 (y down), `w` wide, centred at cx, shaded round.
void polePath(cairo_t* cr, double cx, double y0, double y1, double w) {
  art::roundedRect(cr, cx - w / 2, y0, w, y1 - y0, w * 0.3);
}

void shadePole(cairo_t* cr, double cx, double w, Rgb body, Rgb shade) {
  cairo_pattern_t* g = cairo_pattern_create_linear(cx - w / 2, 0, cx + w / 2, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, shade.r, shade.g, shade.b);
  cairo_pattern_add_color_stop_rgb(g, 0.35, body.r, body.g, body.b);
  cairo_pattern_add_color_stop_rgb(g, 1, shade.r, shade.g, shade.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColor(cr, shade);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void drawStick(cairo_t* cr, double w, double h, int look) {
  const StickLook& l = kLooks[look - 1];
  const double cx = w / 2, pw = w - 2, topY = 3;
  polePath(cr, cx, topY, h - 1, pw);
  shadePole(cr, cx, pw, l.body, l.shade);
  setColor(cr, l.mark);
  cairo_set_line_width(cr, 1.2);
  if (look == 2) {
    // Bamboo nodes.
    for (double y : {h * 0.38, h * 0.72}) {
      cairo_move_to(cr, cx - pw / 2, y);
      cairo_line_to(cr, cx + pw / 2, y);
      cairo_stroke(cr);
    }
  } else {
    // Grain lines.
    for (double dx : {-pw * 0.18, pw * 0.16}) {
      cairo_move_to(cr, cx + dx, h * 0.25);
      cairo_curve_to(cr, cx + dx + 1, h * 0.45, cx + dx - 1, h * 0.6, cx + dx, h * 0.85);
      cairo_stroke(cr);
    }
  }
  ellipse(cr, cx, topY + 1.5, pw / 2, 2.5);  // the cut top the frog sits on
  setColor(cr, l.top);
  cairo_fill_preserve(cr);
  setColor(cr, l.shade);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  if (look == 3) {
    cairo_rectangle(cr, cx - pw * 0.28, topY + 6, pw * 0.14, h - topY - 14);
    setColor(cr, palette::kWhite, 0.55);
    cairo_fill(cr);
  }
}

// A weathered stick snapped in the middle: a jagged, split top and a crack down the stump,
// greyer than any look so it reads apart from them at a glance.
void drawBrokenStick(cairo_t* cr, double w, double h) {
  const double cx = w / 2, pw = w - 2, breakY = h * 0.42;
  cairo_move_to(cr, cx - pw / 2, h - 2);
  cairo_line_to(cr, cx - pw / 2, breakY + 4);
  cairo_line_to(cr, cx - pw * 0.25, breakY - 6);
  cairo_line_to(cr, cx - pw * 0.05, breakY + 5);
  cairo_line_to(cr, cx + pw * 0.15, breakY - 9);
  cairo_line_to(cr, cx + pw * 0.32, breakY + 2);
  cairo_line_to(cr, cx + pw / 2, breakY - 3);
  cairo_line_to(cr, cx + pw / 2, h - 2);
  cairo_close_path(cr);
  shadePole(cr, cx, pw, kBrokenBody, kBrokenShade);
  // Pale wood where it broke.
  cairo_move_to(cr, cx - pw * 0.25, breakY - 6);
  cairo_line_to(cr, cx - pw * 0.05, breakY + 5);
  cairo_line_to(cr, cx + pw * 0.15, breakY - 9);
  cairo_line_to(cr, cx + pw * 0.1, breakY + 9);
  cairo_line_to(cr, cx - pw * 0.2, breakY + 6);
  cairo_close_path(cr);
  setColor(cr, kBrokenInside);
  cairo_fill(cr);
  cairo_move_to(cr, cx + pw * 0.05, breakY + 6);
  cairo_line_to(cr, cx - pw * 0.1, h * 0.62);
  cairo_line_to(cr, cx + pw * 0.08, h * 0.78);
  setColor(cr, palette::kInk, 0.7);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // A splinter hanging off the break.
  cairo_move_to(cr, cx + pw / 2, breakY - 2);
  cairo_line_to(cr, cx + pw / 2 + 0.5, breakY - 16);
  cairo_line_to(cr, cx + pw * 0.3, breakY + 1);
  cairo_close_path(cr);
  setColor(cr, kBrokenShade);
  cairo_fill(cr);
}

void drawStickClock(cairo_t* cr, double w, double h) {
  ellipse(cr, w / 2, h - 4, w * 0.3, 2.5);  // its shadow on the stick's top
  setColor(cr, palette::kInk, 0.3);
  cairo_fill(cr);
  art::drawClock(cr, w / 2, h * 0.56, w * 0.36, 0.15);
}

void drawNothing(cairo_t* /*cr*/, double /*w*/, double /*h*/) {}

void drawCloud(cairo_t* cr, double w, double h, int lobes) {
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_path(cr);
    for (int i = 0; i < lobes; ++i) {
      const double t = (i + 0.5) / lobes;
      const double r = h * (0.28 + 0.14 * std::sin(kPi * t));
      cairo_new_sub_path(cr);
      cairo_arc(cr, w * (0.12 + 0.76 * t), h * 0.62 - r * 0.4 - pass * 2, r, 0, 2 * kPi);
    }
    art::roundedRect(cr, w * 0.08, h * 0.5 - pass * 2, w * 0.84, h * 0.38, h * 0.18);
    if (pass == 0) {
      setColor(cr, {0.72, 0.80, 0.90}, 0.8);
    } else {
      setColor(cr, palette::kWhite, 0.95);
    }
    cairo_fill(cr);
  }
}

// A leaf: a pointed oval from its stem at (x, y), `len` long, turned by `angle`.
void drawLeaf(cairo_t* cr, double x, double y, double len, double angle, Rgb colour) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, len * 0.3, -len * 0.32, len * 0.75, -len * 0.3, len, 0);
  cairo_curve_to(cr, len * 0.75, len * 0.3, len * 0.3, len * 0.32, 0, 0);
  setColor(cr, colour);
  cairo_fill_preserve(cr);
  setColor(cr, kLeafDark);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  cairo_move_to(cr, len * 0.1, 0);
  cairo_line_to(cr, len * 0.85, 0);
  setColor(cr, kLeafDark, 0.6);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A branch of a big tree off screen, reaching in from the left (`fromLeft`) or right edge of
// its frame: a tapering bough with a twig and bunches of leaves at their ends.
void drawBranch(cairo_t* cr, double w, double h, bool fromLeft, int kind) {
  cairo_save(cr);
  if (!fromLeft) {
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
  }
  const double baseY = h * (0.62 + 0.06 * kind), tipX = w * (0.78 + 0.06 * kind), tipY = h * (0.34 - 0.04 * kind);
  const double midX = tipX * 0.55, midY = (baseY + tipY) / 2 + h * 0.06;
  // The bough, thick at the edge and thin at the tip.
  cairo_move_to(cr, 0, baseY - 6);
  cairo_curve_to(cr, midX * 0.6, baseY - 7, midX, midY - 2, tipX, tipY);
  cairo_curve_to(cr, midX, midY + 3, midX * 0.6, baseY + 4, 0, baseY + 6);
  cairo_close_path(cr);
  setColor(cr, kBark);
  cairo_fill(cr);
  const double twigX = midX * 1.15, twigY = h * 0.86;
  cairo_move_to(cr, midX * 0.8, midY + 3);
  cairo_curve_to(cr, midX * 0.95, h * 0.7, twigX * 0.95, h * 0.8, twigX, twigY);
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // Bunches of leaves: at the tip, at the twig's end, and two along the bough.
  const double bunches[][3] = {{tipX, tipY, 22}, {twigX, twigY, 17}, {midX * 0.9, midY - 6, 18}, {midX * 0.35, baseY - 9, 15}};
  for (const auto& b : bunches) {
    const int leaves = 8;
    for (int i = 0; i < leaves; ++i) {
      const double a = -kPi * 0.95 + i * kPi * 1.3 / (leaves - 1) + 0.2 * kind;
      drawLeaf(cr, b[0], b[1], b[2] * (0.85 + 0.15 * ((i + kind) % 3)), a, i % 2 ? kLeaf : kLeafLight);
    }
  }
  cairo_restore(cr);
}

// A round green button with a fat arrow pointing up and aside (`side` -1 left, +1 right).
void drawJumpButton(cairo_t* cr, double w, double h, int side) {
  cairo_arc(cr, w / 2, h / 2 + 1.5, w / 2 - 2, 0, 2 * kPi);
  setColor(cr, palette::kInk, 0.3);
  cairo_fill(cr);
  art::drawPlate(cr, 2, 1, w - 4, h - 4, (w - 4) / 2, palette::kButtonGreen, palette::kFrogDark);
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_rotate(cr, side * kPi / 4);
  const double s = w * 0.3;
  cairo_move_to(cr, 0, -s);
  cairo_line_to(cr, s * 0.8, -s * 0.1);
  cairo_line_to(cr, s * 0.3, -s * 0.1);
  cairo_line_to(cr, s * 0.3, s * 0.85);
  cairo_line_to(cr, -s * 0.3, s * 0.85);
  cairo_line_to(cr, -s * 0.3, -s * 0.1);
  cairo_line_to(cr, -s * 0.8, -s * 0.1);
  cairo_close_path(cr);
  cairo_restore(cr);
  setColor(cr, palette::kCream);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kFrogDark);
  cairo_set_line_width(cr, 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// ---- The frog -------------------------------------------------------------------------------------

struct FrogPose {
  double lift = 0;     // body raised above the feet
  double squash = 1;   // > 1 flattened, < 1 stretched
  double legs = 0;     // 0..1: hind legs stretched down below the feet
  double throat = 0;   // 0..1: the croak's swell
  art::Eyes eyes = art::Eyes::Open;
};

// The frog from the front, feet on the line kFrogFeet (or its legs trailing below it).
void drawFrogPose(cairo_t* cr, double w, double /*h*/, const FrogPose& p) {
  const double bw = w * 0.8, bh = bw * 0.9, feet = kFrogFeet - p.lift;
  if (p.legs > 0) {
    for (int side : {-1, 1}) {
      cairo_move_to(cr, w / 2 + side * bw * 0.22, feet - 6);
      cairo_line_to(cr, w / 2 + side * bw * 0.16, feet + 14 * p.legs);
      cairo_set_line_width(cr, 5);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      setColor(cr, palette::kFrogDark);
      cairo_stroke(cr);
    }
  }
  for (int side : {-1, 1}) {
    ellipse(cr, w / 2 + side * bw * (p.legs > 0 ? 0.16 : 0.3), p.legs > 0 ? feet + 14 * p.legs : feet - 2.5,
            bw * 0.14, 3);
    setColor(cr, palette::kFrogDark);
    cairo_fill(cr);
  }
  art::drawFrog(cr, (w - bw) / 2, feet - bh * 0.97, bw, bh, p.eyes, p.squash);
  if (p.throat > 0) {
    const double cy = feet - bh * 0.22;
    ellipse(cr, w / 2, cy, bw * (0.08 + 0.14 * p.throat), bh * (0.04 + 0.09 * p.throat));
    setColor(cr, {0.95, 0.92, 0.75}, 0.92);
    cairo_fill(cr);
  }
}

FrogPose jumpPose(int frame) {
  // 1 the push-off, 2-4 in the air (the scene scrolls a row under the frog in 0.15 s), 5 the
  // touch-down, then a bounce that settles into the sitting pose of frame 12. A fall plays
  // 9-12 while the frog drops out of the screen.
  switch (frame) {
    case 1: return {0, 1.25, 0, 0, art::Eyes::HalfShut};
    case 2: return {6, 0.78, 1.0, 0, art::Eyes::Open};
    case 3: return {10, 0.82, 0.8, 0, art::Eyes::Open};
    case 4: return {8, 0.9, 0.4, 0, art::Eyes::Open};
    case 5: return {0, 1.28, 0, 0, art::Eyes::HalfShut};
    case 6: return {0, 1.16, 0, 0, art::Eyes::Open};
    case 7: return {2, 0.96, 0, 0, art::Eyes::Open};
    case 8: return {3, 0.94, 0, 0, art::Eyes::Open};
    case 9: return {2, 0.97, 0, 0, art::Eyes::Open};
    case 10: return {0, 1.06, 0, 0, art::Eyes::Open};
    case 11: return {0, 1.03, 0, 0, art::Eyes::Open};
    default: return {};
  }
}

FrogPose idlePose(int frame) {
  // Croaks 0.1 s and 2.27 s into the 6.67 s loop (frames 4 and 69), a blink at frame 140.
  auto swell = [frame](int start) {
    return frame >= start && frame < start + 20 ? std::sin(kPi * (frame - start) / 20.0) : 0.0;
  };
  FrogPose p;
  // Breathing in and out every 50 frames at an even pace, so that no two frames are alike.
  const double breath = std::abs((frame % 50) / 25.0 - 1.0);
  p.squash = 1 + 0.05 * (breath - 0.5);
  p.throat = std::max(swell(4), swell(69));
  if (frame >= 140 && frame < 146) p.eyes = art::Eyes::Shut;
  if (frame >= 100 && frame < 120) p.eyes = art::Eyes::LookLeft;
  if (frame >= 170 && frame < 190) p.eyes = art::Eyes::LookRight;
  return p;
}

// ---- Scenery --------------------------------------------------------------------------------------

void ridge(cairo_t* cr, double w, double h, double base, const double (&peaks)[7], Rgb colour) {
  cairo_move_to(cr, 0, h);
  cairo_line_to(cr, 0, base);
  for (int i = 0; i < 7; ++i) cairo_line_to(cr, w * (i + 0.5) / 7, base - peaks[i]);
  cairo_line_to(cr, w, base);
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  setColor(cr, colour);
  cairo_fill(cr);
}

void drawMountains(cairo_t* cr, double w, double h) {
  const double far[7] = {60, 120, 85, 150, 110, 135, 70};
  const double near[7] = {30, 70, 45, 90, 60, 40, 75};
  ridge(cr, w, h, h * 0.95, far, {0.56, 0.62, 0.80});
  // Snow on the far peaks.
  for (int i = 1; i < 6; i += 2) {
    const double px = w * (i + 0.5) / 7, py = h * 0.95 - far[i];
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, px + 16, py + 20);
    cairo_line_to(cr, px + 4, py + 16);
    cairo_line_to(cr, px - 6, py + 22);
    cairo_line_to(cr, px - 15, py + 19);
    cairo_close_path(cr);
    setColor(cr, palette::kWhite, 0.9);
    cairo_fill(cr);
  }
  ridge(cr, w, h, h, near, {0.42, 0.56, 0.62});
}

// The meadow the frog starts on: a low hill whose crest is the grass line.
void drawGround(cairo_t* cr, double w, double h) {
  auto crest = [w](double x) { return kGrassTop + 22 * std::pow(std::abs(x - w / 2) / (w / 2), 2) + 2 * std::sin(x / 23); };
  cairo_move_to(cr, 0, h);
  for (double x = 0; x <= w; x += 4) cairo_line_to(cr, x, crest(x));
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, kGrassTop, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.45, 0.76, 0.28);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.26, 0.52, 0.16);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Tufts and flowers, evenly spread whatever the width.
  for (int i = 0; i * 37.0 < w; ++i) {
    const double x = 10 + i * 37.0 + 9 * std::sin(i * 1.7), y = crest(x) + 10 + std::fmod(i * 13.0, h - kGrassTop - 30);
    cairo_move_to(cr, x - 4, y + 4);
    cairo_line_to(cr, x - 2, y - 3);
    cairo_line_to(cr, x, y + 3);
    cairo_line_to(cr, x + 2, y - 4);
    cairo_line_to(cr, x + 4, y + 4);
    setColor(cr, {0.22, 0.46, 0.14});
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    if (i % 3 == 0) {
      cairo_arc(cr, x + 8, y - 1, 2.2, 0, 2 * kPi);
      setColor(cr, i % 2 ? Rgb{1.0, 0.95, 0.5} : Rgb{1.0, 0.6, 0.7});
      cairo_fill(cr);
    }
  }
  // A darker rim along the crest.
  for (double x = 0; x <= w; x += 4) cairo_line_to(cr, x, crest(x) + 1);
  setColor(cr, {0.30, 0.58, 0.18});
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// ---- Help -----------------------------------------------------------------------------------------

void drawTip09(cairo_t* cr, double w, double h) {
  art::roundedRect(cr, 20, 2, w - 40, h - 4, 14);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.50, 0.74, 0.95);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.70, 0.88, 0.99);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  // Two rows of the lattice: the frog's row below, the next row above it, one cell aside.
  const double cx = w / 2, step = 40, lowRow = 92, highRow = 40;
  auto stickAt = [cr](double x, double y, bool broken) {
    cairo_save(cr);
    cairo_translate(cr, x - kStickWidth / 2, y - kStickHeight / 2);
    if (broken)
      drawBrokenStick(cr, kStickWidth, kStickHeight);
    else
      drawStick(cr, kStickWidth, kStickHeight, 1);
    cairo_restore(cr);
  };
  for (int i : {-2, 0, 2}) stickAt(cx + i * step, lowRow + 22, false);
  stickAt(cx - step, highRow + 22, false);
  stickAt(cx + step, highRow + 22, true);
  stickAt(cx + 3 * step, highRow + 22, false);
  cairo_save(cr);
  cairo_translate(cr, cx + 3 * step - kClockSide / 2, highRow + 4 - kClockSide / 2 - 4);
  drawStickClock(cr, kClockSide, kClockSide);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, cx - kFrogWidth * 0.35, lowRow - 42);
  cairo_scale(cr, 0.7, 0.7);
  drawFrogPose(cr, kFrogWidth, kFrogHeight, {});
  cairo_restore(cr);
  // The good jump, and the bad one crossed out.
  const double dash[] = {5, 4};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_width(cr, 2.2);
  setColor(cr, palette::kWhite, 0.95);
  cairo_move_to(cr, cx - 6, lowRow - 28);
  cairo_curve_to(cr, cx - 14, highRow - 30, cx - step + 8, highRow - 30, cx - step, highRow - 12);
  cairo_stroke(cr);
  setColor(cr, palette::kRed, 0.9);
  cairo_move_to(cr, cx + 6, lowRow - 28);
  cairo_curve_to(cr, cx + 14, highRow - 30, cx + step - 8, highRow - 30, cx + step, highRow - 12);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const double xx = cx + step + 14, xy = highRow - 4;
  cairo_move_to(cr, xx - 6, xy - 6);
  cairo_line_to(cr, xx + 6, xy + 6);
  cairo_move_to(cr, xx + 6, xy - 6);
  cairo_line_to(cr, xx - 6, xy + 6);
  cairo_stroke(cr);
  // The two buttons in the bottom corners.
  for (int side : {-1, 1}) {
    cairo_save(cr);
    cairo_translate(cr, side < 0 ? 34 : w - 34 - 40, h - 46);
    cairo_scale(cr, 40 / kButtonSide, 40 / kButtonSide);
    drawJumpButton(cr, kButtonSide, kButtonSide, side);
    cairo_restore(cr);
  }
}

// The frog's frames format(1) .. format(last), each in the pose `pose` gives for its number.
SheetSpec frogSheet(const char* name, const char* format, int last, FrogPose (*pose)(int)) {
  SheetSpec sheet{name, TextureKind::PvrCcz, {}};
  sheet.tight = true;  // long runs of a frog that fills little of its box
  for (int f = 1; f <= last; ++f)
    sheet.frames.emplace_back(numbered(format, f), kFrogWidth, kFrogHeight,
                              [f, pose](cairo_t* cr, double w, double h) { drawFrogPose(cr, w, h, pose(f)); });
  return sheet;
}

}  // namespace

SheetSpec level09ItemsSheet() {
  SheetSpec sheet{"level_09_items", TextureKind::PvrCcz, {}};
  for (int look = 1; look <= 3; ++look)
    sheet.frames.emplace_back(numbered("stick_03_0%d.png", look), kStickWidth, kStickHeight,
                              [look](cairo_t* cr, double w, double h) { drawStick(cr, w, h, look); });
  sheet.frames.emplace_back("level09-clock.png", kClockSide, kClockSide, drawStickClock);
  sheet.frames.emplace_back("4pixels.png", 2, 2, drawNothing);
  const double clouds[][3] = {{80, 34, 4}, {64, 28, 3}, {104, 42, 5}, {72, 30, 4}};
  for (int i = 0; i < 4; ++i) {
    const int lobes = static_cast<int>(clouds[i][2]);
    sheet.frames.emplace_back(numbered("cloud_0%d.png", i + 1), clouds[i][0], clouds[i][1],
                              [lobes](cairo_t* cr, double w, double h) { drawCloud(cr, w, h, lobes); });
  }
  for (int i = 1; i <= 6; ++i) {
    const bool left = i <= 3;
    sheet.frames.emplace_back(numbered("tree_0%d.png", i), left ? kLeftBranchWidth : kRightBranchWidth, kBranchHeight,
                              [left, i](cairo_t* cr, double w, double h) { drawBranch(cr, w, h, left, (i - 1) % 3); });
  }
  sheet.frames.emplace_back("jumpbutton_up_left.png", kButtonSide, kButtonSide,
                            [](cairo_t* cr, double w, double h) { drawJumpButton(cr, w, h, -1); });
  sheet.frames.emplace_back("jumpbutton_up_right.png", kButtonSide, kButtonSide,
                            [](cairo_t* cr, double w, double h) { drawJumpButton(cr, w, h, 1); });
  return sheet;
}

SheetSpec stickBrokenSheet() {
  return {"stick_broken", TextureKind::PvrCcz, {{"stick_broken.png", kStickWidth, kStickHeight, drawBrokenStick}}};
}

SheetSpec frogJumpSheet() { return frogSheet("frog_jump", "frog_jump_up_0100%02d.png", kJumpFrames, jumpPose); }

SheetSpec frogLogIdleSheet() {
  return frogSheet("frog_log_idle", "frog_log_idle_ribbit0%03d.png", kIdleFrames, idlePose);
}

SheetSpec stickMountainsSheet() {
  return {"mountains", TextureKind::PvrCcz, {{"mountains.png", kMountainsWidth, kMountainsHeight, drawMountains}}};
}

SheetSpec stickBottomSheet() {
  return {"bottom", TextureKind::PvrCcz, {{"bottom.png", kGroundWidth, kGroundHeight, drawGround}}};
}

SheetSpec stickBottom568hSheet() {
  return {"bottom-568h", TextureKind::PvrCcz, {{"bottom-568h.png", kTallGroundWidth, kGroundHeight, drawGround}}};
}

SheetSpec gameTip09Sheet() { return gameTipSheet(9, drawTip09); }

}  // namespace bsk::assets
