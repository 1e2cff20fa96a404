// The colour-swap mini-game: a painter's wall background (and its tall-phone variant), the
// four paint splashes and the four frog colours, each a sheet of 25 frames: frame 1 is the
// frog at rest, frames 2-25 its ribbit (the throat swells and the eyes close, then back).
// Sizes are points at scale 1; the frogs fit the 57.6-point grid step of a phone and, drawn
// from the "-hd" art, the 123 x 138-point steps of a tablet.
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
using art::setColor;
constexpr double kPi = std::numbers::pi;

constexpr double kFrogSide = 56;
constexpr double kSplatSide = 70;
constexpr int kRibbitFrames = 25;
constexpr double kBackgroundWidth = 512, kBackgroundHeight = 384;
constexpr double kTallBackgroundWidth = 568, kTallBackgroundHeight = 320;

struct PaintColour {
  const char* name;
  Rgb body;
};
constexpr PaintColour kColours[] = {
    {"green", {0.36, 0.74, 0.22}},
    {"orange", {0.98, 0.58, 0.14}},
    {"blue", {0.22, 0.52, 0.92}},
    {"red", {0.90, 0.22, 0.20}},
};

// A plastered wall with a wooden floor and a few old paint drips.
void drawWall(cairo_t* cr, double w, double h) {
  cairo_pattern_t* wall = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(wall, 0, 0.97, 0.93, 0.84);
  cairo_pattern_add_color_stop_rgb(wall, 1, 0.90, 0.84, 0.72);
  cairo_set_source(cr, wall);
  cairo_paint(cr);
  cairo_pattern_destroy(wall);
  // Floor boards.
  const double floorY = h * 0.86;
  setColor(cr, art::palette::kWood);
  cairo_rectangle(cr, 0, floorY, w, h - floorY);
  cairo_fill(cr);
  setColor(cr, art::palette::kWoodDark);
  cairo_set_line_width(cr, 1.5);
  for (double x = 20; x < w; x += 64) {
    cairo_move_to(cr, x, floorY);
    cairo_line_to(cr, x - 10, h);
  }
  cairo_move_to(cr, 0, floorY);
  cairo_line_to(cr, w, floorY);
  cairo_stroke(cr);
  // Drips of the four paints along the top.
  for (int i = 0; i < 9; ++i) {
    const Rgb c = kColours[i % 4].body;
    const double x = w * (0.06 + 0.11 * i);
    const double len = 18 + 14 * ((i * 37) % 5);
    setColor(cr, c, 0.55);
    cairo_move_to(cr, x - 7, 0);
    cairo_line_to(cr, x - 3, len);
    cairo_arc(cr, x, len, 3.2, kPi, 0);
    cairo_line_to(cr, x + 7, 0);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  // Faint brush strokes.
  cairo_set_line_width(cr, 10);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 4; ++i) {
    setColor(cr, kColours[i].body, 0.12);
    const double y = h * (0.25 + 0.14 * i);
    cairo_move_to(cr, w * 0.05, y);
    cairo_curve_to(cr, w * 0.35, y - 20, w * 0.65, y + 20, w * 0.95, y - 6);
    cairo_stroke(cr);
  }
}

// A paint splash: a blob with droplets around it, deterministic per colour.
void drawSplat(cairo_t* cr, double w, double h, Rgb c, int seed) {
  const double cx = w / 2, cy = h / 2, r = w * 0.3;
  setColor(cr, c, 0.9);
  cairo_new_path(cr);
  constexpr int kLobes = 11;
  for (int i = 0; i <= kLobes * 4; ++i) {
    const double a = 2 * kPi * i / (kLobes * 4);
    const double bump = 1 + 0.22 * std::sin(a * kLobes + seed);
    const double x = cx + r * bump * std::cos(a), y = cy + r * bump * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  cairo_fill(cr);
  for (int i = 0; i < 7; ++i) {
    const double a = 2 * kPi * (i + 0.3 * seed) / 7;
    const double d = r * (1.35 + 0.15 * ((i + seed) % 3));
    cairo_arc(cr, cx + d * std::cos(a), cy + d * std::sin(a), 2.2 + (i % 3), 0, 2 * kPi);
    cairo_fill(cr);
  }
}

// One frame of a frog of colour c: frame 1 at rest; the ribbit swells the throat up to the
// middle of the run and lets it go again, the eyes half close on the way.
void drawColourFrog(cairo_t* cr, double w, double h, Rgb c, int frame) {
  const double t = (frame - 1) / static_cast<double>(kRibbitFrames - 1);  // 0 .. 1
  const double swell = frame == 1 ? 0 : std::sin(kPi * t);
  const double squash = 1.0 + 0.06 * std::sin(kPi * t * 2);
  art::Eyes eyes = art::Eyes::Open;
  if (swell > 0.75)
    eyes = art::Eyes::Shut;
  else if (swell > 0.4)
    eyes = art::Eyes::HalfShut;
  art::drawFrog(cr, w * 0.04, h * 0.02, w * 0.92, h * 0.92, eyes, squash, c);
  // The throat sac, a pale bubble under the mouth, grows with the ribbit; a small phase
  // step keeps neighbouring frames apart.
  const double r = w * (0.02 + 0.16 * swell) + 0.3 * (frame % 2);
  if (frame > 1) {
    cairo_arc(cr, w / 2, h * 0.66, r, 0, 2 * kPi);
    setColor(cr, {0.98, 0.92, 0.80}, 0.85);
    cairo_fill_preserve(cr);
    setColor(cr, c, 1);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
}

SheetSpec colourFrogSheet(const PaintColour& colour) {
  SheetSpec sheet{std::string("color-") + colour.name, TextureKind::Png, {}};
  for (int i = 1; i <= kRibbitFrames; ++i) {
    char name[48];
    std::snprintf(name, sizeof name, "color-%s%.4i.png", colour.name, i);
    const Rgb body = colour.body;
    sheet.frames.push_back({name, kFrogSide, kFrogSide, [body, i](cairo_t* cr, double w, double h) {
                              drawColourFrog(cr, w, h, body, i);
                            }});
  }
  return sheet;
}

}  // namespace

SheetSpec colorGreenSheet() { return colourFrogSheet(kColours[0]); }
SheetSpec colorOrangeSheet() { return colourFrogSheet(kColours[1]); }
SheetSpec colorBlueSheet() { return colourFrogSheet(kColours[2]); }
SheetSpec colorRedSheet() { return colourFrogSheet(kColours[3]); }

SheetSpec splatSheet() {
  SheetSpec sheet{"splat", TextureKind::Png, {}};
  int seed = 1;
  for (const PaintColour& colour : kColours) {
    const Rgb body = colour.body;
    const int s = seed++;
    sheet.frames.push_back({std::string(colour.name) + "-splat-hd.png", kSplatSide, kSplatSide,
                            [body, s](cairo_t* cr, double w, double h) { drawSplat(cr, w, h, body, s); }});
  }
  return sheet;
}

std::vector<ImageSpec> colorSwapImages() {
  return {
      {"colorize_background.png", kBackgroundWidth, kBackgroundHeight, drawWall},
      {"colorize_background-568h.png", kTallBackgroundWidth, kTallBackgroundHeight, drawWall},
  };
}

}  // namespace bsk::assets
