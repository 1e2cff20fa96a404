// The two-player sumo mini-game: the ring it is fought on ("sumo-bg.png" and its tall
// variant), the blink of the sumo frogs' eyes (sheet "sumo-eyes", frames "red-eyes%.4i.png",
// also worn by the balloon duel's frogs) and its help picture. The frogs themselves are the
// sheet "sumo" of the two-player result screen.
//
// Sizes are points at scale 1. An eye frame is as large as a sumo frog (110 x 120) and holds
// only the eyes, placed where the frog's eye bumps are, so that it sits on the frog's centre;
// the last frame is the open look the frog shows between blinks.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"
#include "tools/assets/art/GameTipPictures.h"

namespace bsk::assets {

namespace {

using art::Rgb;
using art::setColor;
namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;

constexpr double kBackgroundWidth = 512, kBackgroundHeight = 384;
constexpr double kTallBackgroundWidth = 568, kTallBackgroundHeight = 320;
constexpr double kEyesWidth = 110, kEyesHeight = 120;
// The blink: kLookFrames open frames with the gaze drifting, then the lids down and up
// (how far each lid is down); the last frame is wide open, looking ahead.
constexpr int kLookFrames = 38;
constexpr double kLids[] = {0.3, 0.65, 0.9, 1.0, 0.8, 0.55, 0.3, 0.1, 0};
constexpr Rgb kLid{0.93, 0.82, 0.66};
constexpr Rgb kClay{0.86, 0.72, 0.50};
constexpr Rgb kStraw{0.78, 0.66, 0.30};
constexpr Rgb kRed{0.86, 0.22, 0.18};
constexpr Rgb kBlue{0.20, 0.42, 0.86};

using art::ellipse;

// A hall with a paper-lantern string, and the clay ring the frogs stand on along the bottom.
// Its edges, where a frog pushed too far falls off, sit near a tenth of the width from each
// side; straw bales mark them.
void drawRing(cairo_t* cr, double w, double h) {
  cairo_pattern_t* wall = cairo_pattern_create_linear(0, 0, 0, h * 0.75);
  cairo_pattern_add_color_stop_rgb(wall, 0, 0.42, 0.20, 0.16);
  cairo_pattern_add_color_stop_rgb(wall, 1, 0.80, 0.52, 0.30);
  cairo_set_source(cr, wall);
  cairo_paint(cr);
  cairo_pattern_destroy(wall);
  // A roof beam with hanging tassels, leaving the middle top free for the clock.
  cairo_rectangle(cr, 0, h * 0.12, w, h * 0.05);
  setColor(cr, palette::kWoodDark);
  cairo_fill(cr);
  const Rgb tassels[] = {kRed, palette::kCream, kBlue, palette::kGold};
  for (int i = 0; i < 4; ++i) {
    for (int side = 0; side < 2; ++side) {
      const double x = side ? w * (0.62 + 0.1 * i) : w * (0.08 + 0.1 * i);
      cairo_rectangle(cr, x - 5, h * 0.17, 10, h * 0.14);
      setColor(cr, tassels[(i + side) % 4]);
      cairo_fill(cr);
    }
  }
  // Crowd silhouettes on benches.
  for (int i = 0; i < 14; ++i) {
    const double x = w * (0.035 + 0.072 * i);
    ellipse(cr, x, h * 0.6, w * 0.03, h * 0.07);
    ellipse(cr, x, h * 0.5, w * 0.02, h * 0.03);
    setColor(cr, {0.30, 0.16, 0.12}, 0.7);
    cairo_fill(cr);
  }
  // The ring: a raised clay platform across the bottom, its top where the frogs' feet are.
  const double top = h * 0.82;
  cairo_move_to(cr, 0, top + 8);
  cairo_line_to(cr, w * 0.04, top);
  cairo_line_to(cr, w * 0.96, top);
  cairo_line_to(cr, w, top + 8);
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  setColor(cr, kClay);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, top + 14, w, h - top - 14);
  setColor(cr, {0.70, 0.54, 0.34});
  cairo_fill(cr);
  // Straw bales at the edges and the two starting lines.
  for (double x : {w * 0.1, w * 0.9}) {
    ellipse(cr, x, top + 4, w * 0.035, 7);
    setColor(cr, kStraw);
    cairo_fill_preserve(cr);
    setColor(cr, palette::kWoodDark);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  for (double x : {w * 0.45, w * 0.55}) {
    cairo_rectangle(cr, x - 1.5, top + 2, 3, 8);
    setColor(cr, palette::kWhite, 0.8);
    cairo_fill(cr);
  }
}

// Open eyes at the sumo frog's eye bumps, the lids drawn down by `lid` (0 open, 1 shut).
void drawEyes(cairo_t* cr, double w, double h, double lid, double gaze) {
  const double er = w * 0.15 * 0.72;
  for (int side = -1; side <= 1; side += 2) {
    const double ex = w * (0.5 + side * 0.19), ey = h * 0.27;
    cairo_arc(cr, ex, ey, er, 0, 2 * kPi);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
    const double px = ex + gaze * er * 0.35;
    cairo_arc(cr, px, ey + er * 0.11, er * 0.5, 0, 2 * kPi);
    setColor(cr, palette::kInk);
    cairo_fill(cr);
    cairo_arc(cr, px - er * 0.17, ey - er * 0.08, er * 0.17, 0, 2 * kPi);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
    if (lid <= 0) continue;
    // The lid comes down from the top of the eye, its lower edge a curve.
    cairo_save(cr);
    cairo_arc(cr, ex, ey, er + 0.5, 0, 2 * kPi);
    cairo_clip(cr);
    const double edge = ey - er + 2 * er * lid;
    cairo_rectangle(cr, ex - er - 1, ey - er - 1, 2 * er + 2, edge - (ey - er) + 1);
    setColor(cr, kLid);
    cairo_fill(cr);
    cairo_move_to(cr, ex - er, edge);
    cairo_line_to(cr, ex + er, edge);
    setColor(cr, palette::kInk);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

// Two frogs chest to chest with a finger tapping each, and the fall at the ring's edge.
void drawTip10(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 20, h - 22, w - 40, 14);
  setColor(cr, kClay);
  cairo_fill(cr);
  art::drawFrog(cr, w / 2 - 88, h - 96, 76, 76, art::Eyes::LookRight, 1.0, kRed);
  art::drawFrog(cr, w / 2 + 12, h - 96, 76, 76, art::Eyes::LookLeft, 1.0, kBlue);
  // Tapping fingers: a round tip with a ring of taps around it.
  for (double x : {w / 2 - 50, w / 2 + 50}) {
    cairo_arc(cr, x, h - 36, 8, 0, 2 * kPi);
    setColor(cr, palette::kCream);
    cairo_fill_preserve(cr);
    setColor(cr, palette::kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_arc(cr, x, h - 36, 14, 0, 2 * kPi);
    setColor(cr, palette::kWhite, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  // Push arrows towards the edges.
  for (int side = -1; side <= 1; side += 2) {
    const double x0 = w / 2 + side * 104, x1 = w / 2 + side * 150, y = h - 60;
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
    cairo_move_to(cr, x1 - side * 10, y - 8);
    cairo_line_to(cr, x1, y);
    cairo_line_to(cr, x1 - side * 10, y + 8);
    setColor(cr, palette::kGold);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

}  // namespace

SheetSpec sumoEyesSheet() {
  SheetSpec sheet{"sumo-eyes", TextureKind::Png, {}};
  int index = 1;
  auto add = [&](double lid, double gaze) {
    char name[32];
    std::snprintf(name, sizeof name, "red-eyes%.4i.png", index++);
    sheet.frames.push_back({name, kEyesWidth, kEyesHeight,
                            [lid, gaze](cairo_t* cr, double w, double h) { drawEyes(cr, w, h, lid, gaze); }});
  };
  // The gaze sweeps once to each side and back, so every frame differs from the one before.
  // It moves at an even pace (a sine would nearly stand still at its turns).
  for (int i = 1; i <= kLookFrames; ++i) {
    const double t = (i - 0.5) / kLookFrames;
    add(0, t < 0.25 ? 4 * t : t < 0.75 ? 2 - 4 * t : 4 * t - 4);
  }
  for (double lid : kLids) add(lid, 0);
  return sheet;
}

SheetSpec gameTip10Sheet() { return gameTipSheet(10, drawTip10); }

std::vector<ImageSpec> sumoRingImages() {
  return {
      {"sumo-bg.png", kBackgroundWidth, kBackgroundHeight, drawRing},
      {"sumo-bg-568h.png", kTallBackgroundWidth, kTallBackgroundHeight, drawRing},
  };
}

}  // namespace bsk::assets
