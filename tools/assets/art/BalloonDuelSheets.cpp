// The balloon duel mini-game: the meadow background ("level_18_background.png" and its tall
// variant), the sheet "level_18" (the two hanging sumo frogs, their balloons, rope pieces,
// pumps, shadows, the burst and five clouds) and its help picture.
//
// Sizes are points at scale 1. The frogs wear the sumo frogs' blinking eyes (sheet
// "sumo-eyes", 110 x 120 frames at scale 0.67), laid at 0.45 (red) or 0.55 (blue) of their
// width and half their height, so their eye bumps are drawn where those eyes land. A balloon
// is drawn at full size; the duel starts it at 0.4.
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
namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;

constexpr double kBackgroundWidth = 512, kBackgroundHeight = 384;
constexpr double kTallBackgroundWidth = 568, kTallBackgroundHeight = 320;
constexpr double kFrogSide = 80;
constexpr double kBalloonWidth = 100, kBalloonHeight = 140;
constexpr Rgb kRed{0.86, 0.22, 0.18};
constexpr Rgb kBlue{0.20, 0.42, 0.86};
constexpr Rgb kRope{0.45, 0.32, 0.18};
constexpr Rgb kMetal{0.62, 0.66, 0.70};
constexpr Rgb kMetalDark{0.32, 0.35, 0.40};

Rgb darker(Rgb c, double k) { return {c.r * k, c.g * k, c.b * k}; }
Rgb lighter(Rgb c, double k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k}; }

using art::ellipse;

using art::fillAndEdge;

// A blue sky over green hills and a meadow along the bottom where the pumps stand.
void drawMeadow(cairo_t* cr, double w, double h) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.35, 0.65, 0.95);
  cairo_pattern_add_color_stop_rgb(sky, 0.8, 0.78, 0.91, 0.99);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  // Sun in the top-left corner of the part every screen shows, clear of the clock-less middle.
  const art::VisiblePart v = art::visiblePart(w, h);
  cairo_arc(cr, v.atX(0.08), v.atY(0.1), v.h * 0.09, 0, 2 * kPi);
  setColor(cr, {1.0, 0.93, 0.55});
  cairo_fill(cr);
  // Far and near hills.
  const struct {
    double base, height, phase;
    Rgb colour;
  } hills[] = {{0.72, 0.1, 0.4, {0.52, 0.74, 0.42}}, {0.8, 0.07, 1.9, {0.40, 0.66, 0.30}}};
  for (const auto& hill : hills) {
    cairo_move_to(cr, 0, h);
    for (double x = 0; x <= w; x += 4) {
      cairo_line_to(cr, x, h * (hill.base - hill.height * std::sin(x / w * 2 * kPi + hill.phase)));
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    setColor(cr, hill.colour);
    cairo_fill(cr);
  }
  // The meadow and a few tufts.
  cairo_rectangle(cr, 0, h * 0.86, w, h * 0.14);
  setColor(cr, {0.33, 0.62, 0.22});
  cairo_fill(cr);
  setColor(cr, {0.24, 0.48, 0.16});
  cairo_set_line_width(cr, 1.5);
  for (int i = 0; i < 40; ++i) {
    const double x = w * (i + 0.5) / 40, y = h * (0.9 + 0.05 * ((i * 7) % 3) / 2);
    cairo_move_to(cr, x - 3, y);
    cairo_line_to(cr, x, y - 6);
    cairo_line_to(cr, x + 3, y);
    cairo_stroke(cr);
  }
}

// A round sumo frog hanging by its raised hands, its eye bumps at `eyeX` (fractions of the
// width) for the overlaid eyes; a belt round its middle.
void drawHangingFrog(cairo_t* cr, double w, double h, Rgb body, double eyeLeft, double eyeRight, bool handRight) {
  const Rgb edge = darker(body, 0.55);
  const double line = w * 0.03;
  // The raised arm holding the string, on the balloon's side.
  const double handX = handRight ? w * 0.86 : w * 0.14;
  cairo_move_to(cr, w * (handRight ? 0.7 : 0.3), h * 0.5);
  cairo_line_to(cr, handX, h * 0.12);
  setColor(cr, edge);
  cairo_set_line_width(cr, w * 0.13);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_move_to(cr, w * (handRight ? 0.7 : 0.3), h * 0.5);
  cairo_line_to(cr, handX, h * 0.12);
  setColor(cr, body);
  cairo_set_line_width(cr, w * 0.09);
  cairo_stroke(cr);
  // Dangling legs.
  for (int side = -1; side <= 1; side += 2) {
    ellipse(cr, w * (0.5 + side * 0.2), h * 0.9, w * 0.1, h * 0.08);
    fillAndEdge(cr, body, edge, line);
  }
  // Body, belly and belt.
  ellipse(cr, w * 0.5, h * 0.6, w * 0.4, h * 0.32);
  fillAndEdge(cr, body, edge, line);
  ellipse(cr, w * 0.5, h * 0.63, w * 0.25, h * 0.19);
  setColor(cr, palette::kFrogBelly);
  cairo_fill(cr);
  cairo_save(cr);
  ellipse(cr, w * 0.5, h * 0.6, w * 0.4, h * 0.32);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, h * 0.74, w, h * 0.09);
  fillAndEdge(cr, palette::kCream, palette::kInk, line * 0.8);
  cairo_restore(cr);
  // Eye bumps (the eyes themselves are the blinking overlay).
  for (double ex : {eyeLeft, eyeRight}) {
    cairo_arc(cr, w * ex, h * 0.27, w * 0.14, 0, 2 * kPi);
    fillAndEdge(cr, body, edge, line);
  }
  // Cheeks and a cheerful mouth.
  const double mid = (eyeLeft + eyeRight) / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, w * (mid - 0.14), h * 0.46);
  cairo_curve_to(cr, w * (mid - 0.06), h * 0.54, w * (mid + 0.06), h * 0.54, w * (mid + 0.14), h * 0.46);
  setColor(cr, edge);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
}

// A shiny balloon filling the box, its knot at the bottom middle.
void drawBalloon(cairo_t* cr, double w, double h, Rgb colour) {
  ellipse(cr, w / 2, h * 0.44, w * 0.46, h * 0.42);
  cairo_pattern_t* shade = cairo_pattern_create_radial(w * 0.36, h * 0.28, 2, w / 2, h * 0.44, w * 0.55);
  const Rgb light = lighter(colour, 0.45), dark = darker(colour, 0.7);
  cairo_pattern_add_color_stop_rgb(shade, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(shade, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, shade);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(shade);
  setColor(cr, darker(colour, 0.5));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  ellipse(cr, w * 0.33, h * 0.25, w * 0.08, h * 0.1);
  setColor(cr, palette::kWhite, 0.7);
  cairo_fill(cr);
  // The knot.
  cairo_move_to(cr, w / 2, h * 0.85);
  cairo_line_to(cr, w / 2 - 6, h);
  cairo_line_to(cr, w / 2 + 6, h);
  cairo_close_path(cr);
  setColor(cr, darker(colour, 0.6));
  cairo_fill(cr);
}

void drawRopeCurve(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                   double y3) {
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
  setColor(cr, kRope);
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// The pump body: a metal cylinder on a wooden foot, open at the top for the rod.
void drawPumpBottom(cairo_t* cr, double w, double h) {
  art::roundedRect(cr, 0, h * 0.86, w, h * 0.14, 3);
  fillAndEdge(cr, palette::kWood, palette::kWoodDark, 1.2);
  cairo_rectangle(cr, w * 0.2, h * 0.04, w * 0.6, h * 0.84);
  cairo_pattern_t* metal = cairo_pattern_create_linear(w * 0.2, 0, w * 0.8, 0);
  cairo_pattern_add_color_stop_rgb(metal, 0, kMetalDark.r, kMetalDark.g, kMetalDark.b);
  cairo_pattern_add_color_stop_rgb(metal, 0.4, 0.88, 0.90, 0.92);
  cairo_pattern_add_color_stop_rgb(metal, 1, kMetalDark.r, kMetalDark.g, kMetalDark.b);
  cairo_set_source(cr, metal);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(metal);
  setColor(cr, palette::kInk);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  ellipse(cr, w / 2, h * 0.05, w * 0.32, h * 0.035);
  fillAndEdge(cr, kMetalDark, palette::kInk, 1);
  // The hose outlet.
  cairo_arc(cr, w * 0.8, h * 0.7, w * 0.1, 0, 2 * kPi);
  fillAndEdge(cr, kMetal, palette::kInk, 1);
}

// The handle: a wooden grip across the top on a metal rod going down.
void drawPumpTop(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, w / 2 - 3.5, h * 0.08, 7, h * 0.92);
  fillAndEdge(cr, kMetal, kMetalDark, 1);
  art::roundedRect(cr, 1, 1, w - 2, h * 0.1, h * 0.05);
  fillAndEdge(cr, {0.85, 0.30, 0.20}, palette::kWoodDark, 1.2);
}

void drawShadow(cairo_t* cr, double w, double h) {
  ellipse(cr, w / 2, h / 2, w / 2 - 1, h / 2 - 1);
  setColor(cr, {0.05, 0.15, 0.05}, 0.35);
  cairo_fill(cr);
}

// The burst of a full balloon: a yellow star with white sparkles.
void drawBoom(cairo_t* cr, double w, double h) {
  art::starPath(cr, w / 2, h / 2, w * 0.48, w * 0.22);
  setColor(cr, palette::kGold);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kGoldDark);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  art::starPath(cr, w / 2, h / 2, w * 0.28, w * 0.13, 0.3);
  setColor(cr, palette::kWhite);
  cairo_fill(cr);
  (void)h;
}

void drawCloud(cairo_t* cr, double w, double h, int puffs) {
  for (int i = 0; i < puffs; ++i) {
    const double x = w * (0.2 + 0.6 * i / (puffs - 1));
    const double r = h * (i % 2 ? 0.4 : 0.3);
    cairo_arc(cr, x, h * 0.6 - r * 0.3, r, 0, 2 * kPi);
    cairo_close_path(cr);
  }
  art::roundedRect(cr, w * 0.08, h * 0.45, w * 0.84, h * 0.45, h * 0.22);
  setColor(cr, palette::kWhite, 0.92);
  cairo_fill(cr);
}

// Two pumps worked up and down, each filling its side's balloon.
void drawTip18(cairo_t* cr, double w, double h) {
  for (int side = 0; side < 2; ++side) {
    const double cx = side ? w * 0.72 : w * 0.28;
    const Rgb colour = side ? kBlue : kRed;
    cairo_save(cr);
    cairo_translate(cr, cx - 70, 6);
    drawBalloon(cr, 50, 70, colour);
    cairo_restore(cr);
    drawRopeCurve(cr, cx - 45, 76, cx - 45, 100, cx - 10, 110, cx + 12, 118);
    cairo_save(cr);
    cairo_translate(cr, cx + 10, 70);
    drawPumpBottom(cr, 28, 52);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, cx + 8, 40);
    drawPumpTop(cr, 32, 40);
    cairo_restore(cr);
    // Up-and-down arrow beside the handle.
    const double ax = cx + 58;
    cairo_move_to(cr, ax, 30);
    cairo_line_to(cr, ax, 90);
    cairo_move_to(cr, ax - 8, 40);
    cairo_line_to(cr, ax, 30);
    cairo_line_to(cr, ax + 8, 40);
    cairo_move_to(cr, ax - 8, 80);
    cairo_line_to(cr, ax, 90);
    cairo_line_to(cr, ax + 8, 80);
    setColor(cr, palette::kGold);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  (void)h;
}

}  // namespace

SheetSpec level18Sheet() {
  SheetSpec sheet{"level_18", TextureKind::PvrCcz, {}};
  auto add = [&sheet](std::string name, double w, double h, DrawFn draw) {
    sheet.frames.push_back({std::move(name), w, h, std::move(draw)});
  };
  add("red_sumo_frog.png", kFrogSide, kFrogSide,
      [](cairo_t* cr, double w, double h) { drawHangingFrog(cr, w, h, kRed, 0.275, 0.625, true); });
  add("blue_sumo_frog.png", kFrogSide, kFrogSide,
      [](cairo_t* cr, double w, double h) { drawHangingFrog(cr, w, h, kBlue, 0.375, 0.725, false); });
  add("red_bubble.png", kBalloonWidth, kBalloonHeight,
      [](cairo_t* cr, double w, double h) { drawBalloon(cr, w, h, kRed); });
  add("blue_bubble.png", kBalloonWidth, kBalloonHeight,
      [](cairo_t* cr, double w, double h) { drawBalloon(cr, w, h, kBlue); });
  // The rope: a bit under the knot, a slack middle and the end running into the pump's hose.
  add("bubble_rope_top.png", 12, 40,
      [](cairo_t* cr, double w, double h) { drawRopeCurve(cr, w / 2, 0, w * 0.9, h * 0.3, w * 0.1, h * 0.7, w / 2, h); });
  add("bubble_rope_mid.png", 20, 60,
      [](cairo_t* cr, double w, double h) { drawRopeCurve(cr, w * 0.3, 0, w, h * 0.4, 0, h * 0.6, w * 0.7, h); });
  add("bubble_rope_bottom.png", 140, 150, [](cairo_t* cr, double w, double h) {
    // From under the frog (top left) down over the grass to the pump's hose (right), drawn
    // for the right-hand pump; the left one shows it mirrored.
    drawRopeCurve(cr, w * 0.08, 2, w * 0.08, h * 0.4, w * 0.4, h * 0.5, w - 2, h * 0.45);
  });
  add("pump_bottom.png", 44, 70, drawPumpBottom);
  add("pump_top.png", 50, 150, drawPumpTop);
  add("sumo_frog_shadow.png", 70, 16, drawShadow);
  add("boom.png", 100, 100, drawBoom);
  const double cloudSizes[][2] = {{90, 44}, {120, 52}, {140, 60}, {100, 40}, {70, 34}};
  for (int i = 0; i < 5; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "cloud_%.2i.png", i + 1);
    const int puffs = 3 + i % 3;
    add(name, cloudSizes[i][0], cloudSizes[i][1],
        [puffs](cairo_t* cr, double w, double h) { drawCloud(cr, w, h, puffs); });
  }
  return sheet;
}

SheetSpec gameTip18Sheet() { return gameTipSheet(18, drawTip18); }

std::vector<ImageSpec> level18Images() {
  return {
      {"level_18_background.png", kBackgroundWidth, kBackgroundHeight, drawMeadow},
      {"level_18_background-568h.png", kTallBackgroundWidth, kTallBackgroundHeight, drawMeadow},
  };
}

}  // namespace bsk::assets
