// The colour-pairs mini-game: a meadow pond background (and its tall-phone variant), the four
// frog colours the colour-swap game does not draw (pink, yellow, a dark "green2" and purple),
// each a sheet of 25 frames (frame 1 at rest, 2-25 its croak: the throat swells and the eyes
// close, then back), and the help picture "game_tip_17.png". Sizes are points at scale 1; a
// frog of 56 points fits the 67.2 x 57.6-point grid steps of a phone and, drawn from the
// "-hd" art, the 143 x 138-point steps of a tablet.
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
constexpr double kPi = std::numbers::pi;

constexpr double kFrogSide = 56;
constexpr int kCroakFrames = 25;
constexpr double kBackgroundWidth = 512, kBackgroundHeight = 384;
constexpr double kTallBackgroundWidth = 568, kTallBackgroundHeight = 320;

struct FrogColour {
  const char* name;
  Rgb body;
};
constexpr FrogColour kColours[] = {
    {"pink", {0.96, 0.50, 0.72}},
    {"yellow", {0.98, 0.86, 0.20}},
    {"green2", {0.10, 0.50, 0.36}},
    {"purple", {0.58, 0.32, 0.82}},
};

// A soft meadow with a round pond in the middle where the frogs sit, reeds and flowers at
// the edges, kept calm so eight frog colours read well on it.
void drawMeadow(cairo_t* cr, double w, double h) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.70, 0.88, 0.98);
  cairo_pattern_add_color_stop_rgb(sky, 0.22, 0.86, 0.95, 0.99);
  cairo_pattern_add_color_stop_rgb(sky, 0.23, 0.62, 0.84, 0.44);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.46, 0.72, 0.30);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  // Far hills along the horizon.
  setColor(cr, {0.52, 0.76, 0.38});
  cairo_move_to(cr, 0, h * 0.24);
  for (int i = 0; i <= 8; ++i) {
    const double x = w * i / 8.0;
    cairo_curve_to(cr, x + w / 32, h * (0.17 + 0.03 * (i % 3)), x + w / 16, h * 0.20, x + w / 8, h * 0.24);
  }
  cairo_line_to(cr, w, h * 0.26);
  cairo_line_to(cr, 0, h * 0.26);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The pond: a wide ellipse of water with a pale rim.
  cairo_save(cr);
  cairo_translate(cr, w / 2, h * 0.56);
  cairo_scale(cr, w * 0.46, h * 0.38);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_pattern_t* water = cairo_pattern_create_radial(w / 2, h * 0.5, 10, w / 2, h * 0.56, w * 0.46);
  cairo_pattern_add_color_stop_rgb(water, 0, 0.62, 0.86, 0.94);
  cairo_pattern_add_color_stop_rgb(water, 1, 0.36, 0.66, 0.84);
  cairo_set_source(cr, water);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(water);
  setColor(cr, {0.92, 0.90, 0.74});
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // Ripples.
  setColor(cr, {1, 1, 1}, 0.35);
  cairo_set_line_width(cr, 1.5);
  for (int i = 0; i < 6; ++i) {
    const double x = w * (0.2 + 0.12 * i), y = h * (0.4 + 0.07 * ((i * 3) % 5));
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 18, 5);
    cairo_arc(cr, 0, 0, 1, 0.2 * kPi, 0.8 * kPi);
    cairo_restore(cr);
    cairo_stroke(cr);
  }
  // Reeds at both sides and flowers on the grass, in the part every screen shows.
  const art::VisiblePart v = art::visiblePart(w, h);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < 5; ++i) {
      const double x = side == 0 ? v.atX(0.02 + 0.018 * i) : v.atX(0.98 - 0.018 * i);
      const double top = v.atY(0.52 + 0.05 * (i % 3));
      setColor(cr, {0.24, 0.50, 0.18});
      cairo_set_line_width(cr, 3);
      cairo_move_to(cr, x, h);
      cairo_curve_to(cr, x, h * 0.85, x + (side == 0 ? 6 : -6), top + 20, x + (side == 0 ? 4 : -4), top);
      cairo_stroke(cr);
      setColor(cr, {0.45, 0.30, 0.16});
      cairo_set_line_width(cr, 5);
      cairo_move_to(cr, x + (side == 0 ? 4 : -4), top);
      cairo_line_to(cr, x + (side == 0 ? 4 : -4), top + 14);
      cairo_stroke(cr);
    }
  }
  const Rgb petals[] = {{1, 1, 1}, {1.0, 0.85, 0.3}, {0.95, 0.55, 0.75}};
  for (int i = 0; i < 10; ++i) {
    const double x = v.atX(0.05 + 0.1 * i), y = v.atY(i % 2 == 0 ? 0.96 : 0.29);
    setColor(cr, petals[i % 3]);
    for (int k = 0; k < 5; ++k) {
      const double a = 2 * kPi * k / 5;
      cairo_arc(cr, x + 3.5 * std::cos(a), y + 3.5 * std::sin(a), 2.6, 0, 2 * kPi);
      cairo_fill(cr);
    }
    setColor(cr, {0.95, 0.70, 0.10});
    cairo_arc(cr, x, y, 2, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

// One frame of a frog of colour c: frame 1 at rest; the croak swells the throat up to the
// middle of the run and lets it go again, the eyes half close on the way.
void drawCroakingFrog(cairo_t* cr, double w, double h, Rgb c, int frame) {
  const double t = (frame - 1) / static_cast<double>(kCroakFrames - 1);  // 0 .. 1
  const double swell = frame == 1 ? 0 : std::sin(kPi * t);
  const double squash = 1.0 + 0.06 * std::sin(kPi * t * 2);
  art::Eyes eyes = art::Eyes::Open;
  if (swell > 0.75)
    eyes = art::Eyes::Shut;
  else if (swell > 0.4)
    eyes = art::Eyes::HalfShut;
  art::drawFrog(cr, w * 0.04, h * 0.02, w * 0.92, h * 0.92, eyes, squash, c);
  if (frame > 1) {
    const double r = w * (0.02 + 0.16 * swell) + 0.3 * (frame % 2);
    cairo_arc(cr, w / 2, h * 0.66, r, 0, 2 * kPi);
    setColor(cr, {0.98, 0.92, 0.80}, 0.85);
    cairo_fill_preserve(cr);
    setColor(cr, c, 1);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
}

SheetSpec croakingFrogSheet(const FrogColour& colour) {
  SheetSpec sheet{std::string("color-") + colour.name, TextureKind::Png, {}};
  for (int i = 1; i <= kCroakFrames; ++i) {
    char name[48];
    std::snprintf(name, sizeof name, "color-%s%.4i.png", colour.name, i);
    const Rgb body = colour.body;
    sheet.frames.push_back({name, kFrogSide, kFrogSide, [body, i](cairo_t* cr, double w, double h) {
                              drawCroakingFrog(cr, w, h, body, i);
                            }});
  }
  return sheet;
}

// Two fingers on two pink frogs among others, with bursts: the pair pops.
void drawTip17(cairo_t* cr, double w, double h) {
  const Rgb row[] = {{0.96, 0.50, 0.72}, {0.22, 0.52, 0.92}, {0.98, 0.86, 0.20}, {0.96, 0.50, 0.72}};
  const double side = 44, gap = 14;
  const double left = (w - 4 * side - 3 * gap) / 2;
  for (int i = 0; i < 4; ++i) {
    const double x = left + i * (side + gap);
    art::drawFrog(cr, x, h * 0.18, side, side, art::Eyes::Open, 1.0, row[i]);
  }
  for (int i : {0, 3}) {
    const double cx = left + i * (side + gap) + side / 2, cy = h * 0.18 + side / 2;
    setColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 8; ++k) {
      const double a = 2 * kPi * k / 8;
      cairo_move_to(cr, cx + 28 * std::cos(a), cy + 28 * std::sin(a));
      cairo_line_to(cr, cx + 36 * std::cos(a), cy + 36 * std::sin(a));
    }
    cairo_stroke(cr);
    // A fingertip from below.
    cairo_save(cr);
    cairo_translate(cr, cx + 4, cy + 8);
    cairo_rotate(cr, i == 0 ? 0.4 : -0.4);
    art::roundedRect(cr, -6, 0, 12, 40, 6);
    setColor(cr, {1.0, 0.86, 0.72});
    cairo_fill_preserve(cr);
    setColor(cr, {0.55, 0.38, 0.28});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // "2 at once": a bracket joining the pair.
  setColor(cr, art::palette::kInk);
  cairo_set_line_width(cr, 2);
  const double y = h * 0.12;
  cairo_move_to(cr, left + side / 2, y + 6);
  cairo_line_to(cr, left + side / 2, y);
  cairo_line_to(cr, left + 3 * (side + gap) + side / 2, y);
  cairo_line_to(cr, left + 3 * (side + gap) + side / 2, y + 6);
  cairo_stroke(cr);
}

}  // namespace

SheetSpec colorPinkSheet() { return croakingFrogSheet(kColours[0]); }
SheetSpec colorYellowSheet() { return croakingFrogSheet(kColours[1]); }
SheetSpec colorGreen2Sheet() { return croakingFrogSheet(kColours[2]); }
SheetSpec colorPurpleSheet() { return croakingFrogSheet(kColours[3]); }
SheetSpec gameTip17Sheet() { return gameTipSheet(17, drawTip17); }

std::vector<ImageSpec> colourPairsImages() {
  return {
      {"level_17_background.png", kBackgroundWidth, kBackgroundHeight, drawMeadow},
      {"level_17_background-568h.png", kTallBackgroundWidth, kTallBackgroundHeight, drawMeadow},
  };
}

}  // namespace bsk::assets
