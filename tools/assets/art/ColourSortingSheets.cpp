// The colour-sorting mini-game (Level20): a pond background (and its tall-phone variant),
// frogs of eight colours ("level20-frog-<colour>", 12 frames "color-<colour>-%.4i.png": frame
// 1 at rest, then a croak that swells the throat and lets it go), the balls ("level20-balls",
// one per colour index, the pictures 04 and 06 unused), the splash rings ("level-13-waves",
// "waves%.4i.png") and the help picture "game_tip_20".
// Sizes are points at scale 1: a frog and a ball fit the phone's 33.6 x 28.8-point steps of
// the layout; the tablet draws the "-hd" art in steps about twice as large.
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

constexpr double kFrogSide = 30;
constexpr double kBallWidth = 32, kBallHeight = 20;
constexpr double kWavesWidth = 46, kWavesHeight = 26;
constexpr int kCroakFrames = 12;
constexpr int kWavesFrames = 12;
constexpr double kBackgroundWidth = 512, kBackgroundHeight = 384;
constexpr double kTallBackgroundWidth = 568, kTallBackgroundHeight = 320;

struct FrogColour {
  const char* name;
  Rgb body;
};
// By tag - 1 (1 red ... 8 grey).
constexpr FrogColour kFrogColours[] = {
    {"red", {0.90, 0.20, 0.18}},    {"blue", {0.20, 0.45, 0.92}},   {"pink", {0.98, 0.50, 0.72}},
    {"green", {0.30, 0.72, 0.22}},  {"purple", {0.58, 0.30, 0.80}}, {"yellow", {0.98, 0.84, 0.16}},
    {"orange", {0.98, 0.56, 0.12}}, {"grey", {0.58, 0.60, 0.62}},
};

// Ball pictures: frame number and colour; index 0 (frame 00) is the white ball no frog matches.
struct BallPicture {
  int number;
  Rgb colour;
};
constexpr BallPicture kBalls[] = {
    {0, {0.94, 0.94, 0.92}}, {1, kFrogColours[0].body}, {2, kFrogColours[1].body},
    {3, kFrogColours[2].body}, {5, kFrogColours[3].body}, {7, kFrogColours[4].body},
    {8, kFrogColours[5].body}, {9, kFrogColours[6].body}, {10, kFrogColours[7].body},
};

Rgb darker(Rgb c, double f) { return {c.r * f, c.g * f, c.b * f}; }

// A pond seen from above the bank: water with soft ripples, reeds at the sides.
void drawPond(cairo_t* cr, double w, double h) {
  cairo_pattern_t* water = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(water, 0, 0.42, 0.74, 0.88);
  cairo_pattern_add_color_stop_rgb(water, 1, 0.16, 0.44, 0.66);
  cairo_set_source(cr, water);
  cairo_paint(cr);
  cairo_pattern_destroy(water);
  cairo_set_line_width(cr, 1.6);
  for (int i = 0; i < 22; ++i) {
    const double x = w * ((i * 0.37 + 0.11) - std::floor(i * 0.37 + 0.11));
    const double y = h * (0.08 + 0.86 * ((i * 0.61) - std::floor(i * 0.61)));
    setColor(cr, art::palette::kWhite, 0.18);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, 0.35);
    cairo_arc(cr, 0, 0, 14 + (i % 4) * 5, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_stroke(cr);
  }
  // Reeds on both banks.
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < 7; ++i) {
      const double x = side == 0 ? 6 + i * 7 : w - 6 - i * 7;
      const double top = h * (0.45 + 0.06 * ((i * 3) % 5));
      setColor(cr, {0.22, 0.50, 0.16});
      cairo_set_line_width(cr, 3);
      cairo_move_to(cr, x, h);
      cairo_curve_to(cr, x + 4, h * 0.8, x - 3, top + 20, x + (side == 0 ? 5 : -5), top);
      cairo_stroke(cr);
      if (i % 2 == 0) {
        art::roundedRect(cr, x - 2.5 + (side == 0 ? 4 : -4), top - 4, 5, 16, 2.5);
        setColor(cr, {0.48, 0.30, 0.14});
        cairo_fill(cr);
      }
    }
  }
  // A few lily pads drifting at the edges.
  for (int i = 0; i < 4; ++i) {
    const double x = i < 2 ? w * (0.12 + 0.05 * i) : w * (0.83 + 0.05 * (i - 2));
    const double y = h * (i % 2 == 0 ? 0.2 : 0.82);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, 0.55);
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, 16, 0.3, 2 * kPi - 0.3);
    cairo_close_path(cr);
    cairo_restore(cr);
    setColor(cr, {0.30, 0.62, 0.20}, 0.9);
    cairo_fill(cr);
  }
}

// A floating ball: a sphere with a light top and its reflection line on the water.
void drawBall(cairo_t* cr, double w, double h, Rgb c) {
  const double cx = w / 2, cy = h * 0.5, rx = w * 0.46, ry = h * 0.46;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* shade = cairo_pattern_create_radial(-0.3, -0.45, 0.1, 0, 0, 1);
  cairo_pattern_add_color_stop_rgb(shade, 0, std::min(1.0, c.r + 0.35), std::min(1.0, c.g + 0.35),
                                   std::min(1.0, c.b + 0.35));
  cairo_pattern_add_color_stop_rgb(shade, 0.6, c.r, c.g, c.b);
  cairo_pattern_add_color_stop_rgb(shade, 1, c.r * 0.55, c.g * 0.55, c.b * 0.55);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_set_source(cr, shade);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
  cairo_restore(cr);
  // The waterline.
  setColor(cr, art::palette::kWhite, 0.55);
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, cx - rx * 0.9, cy + ry * 0.45);
  cairo_curve_to(cr, cx - rx * 0.3, cy + ry * 0.7, cx + rx * 0.3, cy + ry * 0.7, cx + rx * 0.9, cy + ry * 0.45);
  cairo_stroke(cr);
  setColor(cr, darker(c, 0.5));
  cairo_set_line_width(cr, 1);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_stroke(cr);
}

// One frame of a frog: frame 1 at rest, the croak swells the throat to the middle of the run.
void drawSortingFrog(cairo_t* cr, double w, double h, Rgb c, int frame) {
  const double t = (frame - 1) / static_cast<double>(kCroakFrames - 1);
  const double swell = frame == 1 ? 0 : std::sin(kPi * t);
  art::Eyes eyes = swell > 0.7 ? art::Eyes::Shut : swell > 0.35 ? art::Eyes::HalfShut : art::Eyes::Open;
  art::drawFrog(cr, w * 0.04, h * 0.04, w * 0.92, h * 0.9, eyes, 1.0 + 0.05 * swell, c);
  if (frame > 1) {
    // A small phase step keeps the two frames either side of the middle apart.
    cairo_arc(cr, w / 2, h * 0.68, w * (0.04 + 0.15 * swell) + 0.3 * (frame % 2), 0, 2 * kPi);
    setColor(cr, {0.98, 0.92, 0.80}, 0.9);
    cairo_fill_preserve(cr);
    setColor(cr, darker(c, 0.7));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
}

// Splash rings spreading and fading over the run.
SheetSpec frogSheet(const FrogColour& colour) {
  SheetSpec sheet{std::string("level20-frog-") + colour.name, TextureKind::Png, {}};
  for (int i = 1; i <= kCroakFrames; ++i) {
    char name[48];
    std::snprintf(name, sizeof name, "color-%s-%.4i.png", colour.name, i);
    const Rgb body = colour.body;
    sheet.frames.push_back(
        {name, kFrogSide, kFrogSide, [body, i](cairo_t* cr, double w, double h) { drawSortingFrog(cr, w, h, body, i); }});
  }
  return sheet;
}

// The help picture: two balls, a red frog on the blue ball jumping to the free red one.
void drawTip20(cairo_t* cr, double w, double h) {
  const double bw = 64, bh = 40, fs = 56;
  const double y = h - bh - 8;
  const double left = w / 2 - 120, right = w / 2 + 56;
  cairo_save(cr);
  cairo_translate(cr, left, y);
  drawBall(cr, bw, bh, kFrogColours[1].body);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, right, y);
  drawBall(cr, bw, bh, kFrogColours[0].body);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, left + (bw - fs) / 2, y - fs + 14);
  drawSortingFrog(cr, fs, fs, kFrogColours[0].body, 1);
  cairo_restore(cr);
  // The jump's arc.
  const double dashes[] = {6, 4};
  cairo_set_dash(cr, dashes, 2, 0);
  setColor(cr, art::palette::kInk, 0.75);
  cairo_set_line_width(cr, 2.5);
  cairo_move_to(cr, left + bw / 2 + 10, y - fs);
  cairo_curve_to(cr, w / 2 - 40, 0, w / 2 + 40, 0, right + bw / 2 - 6, y - 14);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_move_to(cr, right + bw / 2 - 6, y - 8);
  cairo_line_to(cr, right + bw / 2 - 16, y - 20);
  cairo_line_to(cr, right + bw / 2 + 2, y - 22);
  cairo_close_path(cr);
  cairo_fill(cr);
}

}  // namespace

SheetSpec level20FrogRedSheet() { return frogSheet(kFrogColours[0]); }
SheetSpec level20FrogBlueSheet() { return frogSheet(kFrogColours[1]); }
SheetSpec level20FrogPinkSheet() { return frogSheet(kFrogColours[2]); }
SheetSpec level20FrogGreenSheet() { return frogSheet(kFrogColours[3]); }
SheetSpec level20FrogPurpleSheet() { return frogSheet(kFrogColours[4]); }
SheetSpec level20FrogYellowSheet() { return frogSheet(kFrogColours[5]); }
SheetSpec level20FrogOrangeSheet() { return frogSheet(kFrogColours[6]); }
SheetSpec level20FrogGreySheet() { return frogSheet(kFrogColours[7]); }

SheetSpec level20BallsSheet() {
  SheetSpec sheet{"level20-balls", TextureKind::Png, {}};
  for (const BallPicture& ball : kBalls) {
    char name[32];
    std::snprintf(name, sizeof name, "level20_ball_%02d.png", ball.number);
    const Rgb colour = ball.colour;
    sheet.frames.push_back(
        {name, kBallWidth, kBallHeight, [colour](cairo_t* cr, double w, double h) { drawBall(cr, w, h, colour); }});
  }
  return sheet;
}

SheetSpec gameTip20Sheet() { return gameTipSheet(20, drawTip20); }

std::vector<ImageSpec> level20Images() {
  return {
      {"level20-bg.png", kBackgroundWidth, kBackgroundHeight, drawPond},
      {"level20-bg-568h.png", kTallBackgroundWidth, kTallBackgroundHeight, drawPond},
  };
}

}  // namespace bsk::assets
