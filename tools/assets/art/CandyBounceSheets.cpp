// The candy-bounce mini-game: the pond background (and its 568-wide variant), the two shores
// and the raft as single pictures; the island, the raft's motion streak, the arrow buttons,
// the water plants and the five candies ("platform_items"); small and wide clouds ("clouds",
// "clouds_big"); the frog on the right shore in 400 frames over four sheets ("fruit-frog-1"
// to "-4": 1-9 opening its mouth, 10-18 closing it, the rest sitting and breathing); the
// splash ("splash"), the flying clock ("13-flying-clock"), the rings under the raft
// ("level-13-waves"), and the help picture.
//
// Sizes are points at scale 1 on the 480 x 320 phone; the tablet shows the "-hd" art at one
// pixel per point, twice as large, which matches the level's tablet layout (all its numbers
// doubled). The shores are 100 x 140 points and centred 109 points up, so their grass is at
// 179, where the frog's feet are (its 80-point frame is centred at 218) and where the candies
// reach the left shore (188). The raft is 110 x 44 points, centred 89 up: its deck is at the
// 114-point line where candies meet it.
#include <cairo.h>

#include <algorithm>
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
constexpr double kShoreWidth = 100, kShoreHeight = 140;
constexpr double kRaftWidth = 110, kRaftHeight = 44;
constexpr double kFrogSize = 80;
constexpr int kFrogFrames = 400, kFrogFramesPerSheet = 100;
constexpr int kMouthOpenFrames = 9, kMouthCloseLast = 18;
constexpr int kSplashFrames = 25, kWaveFrames = 29, kClockFrames = 3;

constexpr Rgb kPondNear{0.10, 0.42, 0.55};
constexpr Rgb kPondFar{0.50, 0.78, 0.85};
constexpr Rgb kGrass{0.40, 0.72, 0.25};
constexpr Rgb kGrassDark{0.22, 0.48, 0.14};
constexpr Rgb kEarth{0.55, 0.40, 0.25};
constexpr Rgb kEarthDark{0.38, 0.26, 0.15};
constexpr Rgb kCandyColours[] = {
    {0.95, 0.30, 0.45}, {0.30, 0.65, 0.95}, {0.98, 0.75, 0.15}, {0.55, 0.85, 0.30}, {0.70, 0.40, 0.90},
};

using art::numbered;

using art::ellipse;

// ---- Background ------------------------------------------------------------------------------------

// Sky above the horizon at `horizon` (from the top), the pond below it darkening towards
// the viewer, with faint ripples.
void drawPond(cairo_t* cr, double w, double h, double horizon) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, horizon);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.40, 0.70, 0.95);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.85, 0.95, 1.00);
  cairo_set_source(cr, sky);
  cairo_rectangle(cr, 0, 0, w, horizon);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  // Far hills on the horizon.
  cairo_move_to(cr, 0, horizon);
  for (double x = 0; x <= w; x += 8) cairo_line_to(cr, x, horizon - 14 - 10 * std::sin(x / 47) * std::sin(x / 19 + 1));
  cairo_line_to(cr, w, horizon);
  cairo_close_path(cr);
  setColor(cr, {0.55, 0.75, 0.55});
  cairo_fill(cr);
  cairo_pattern_t* pond = cairo_pattern_create_linear(0, horizon, 0, h);
  cairo_pattern_add_color_stop_rgb(pond, 0, kPondFar.r, kPondFar.g, kPondFar.b);
  cairo_pattern_add_color_stop_rgb(pond, 1, kPondNear.r, kPondNear.g, kPondNear.b);
  cairo_set_source(cr, pond);
  cairo_rectangle(cr, 0, horizon, w, h - horizon);
  cairo_fill(cr);
  cairo_pattern_destroy(pond);
  cairo_set_line_width(cr, 1.2);
  for (int i = 0; i < 22; ++i) {
    const double t = (i % 11) / 11.0;
    const double y = horizon + 10 + (h - horizon - 20) * t * t + 6 * (i / 11);
    const double x = std::fmod(97.0 * i + 31, w);
    const double len = 12 + 30 * t;
    cairo_move_to(cr, x - len / 2, y);
    cairo_line_to(cr, x + len / 2, y);
    setColor(cr, palette::kWhite, 0.25 + 0.15 * t);
    cairo_stroke(cr);
  }
}

void drawBackground(cairo_t* cr, double w, double h) { drawPond(cr, w, h, h * 0.42); }

// A grassy bank whose water side faces `towardsRight` (true: the pond is to the right).
void drawShore(cairo_t* cr, double w, double h, bool pondToTheRight) {
  cairo_save(cr);
  if (!pondToTheRight) {
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
  }
  // Earth: flat top, sloping into the water towards the pond side.
  cairo_move_to(cr, 0, 10);
  cairo_line_to(cr, w * 0.72, 10);
  cairo_curve_to(cr, w * 0.92, 20, w * 0.98, h * 0.55, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  cairo_pattern_t* earth = cairo_pattern_create_linear(0, 10, 0, h);
  cairo_pattern_add_color_stop_rgb(earth, 0, kEarth.r, kEarth.g, kEarth.b);
  cairo_pattern_add_color_stop_rgb(earth, 1, kEarthDark.r, kEarthDark.g, kEarthDark.b);
  cairo_set_source(cr, earth);
  cairo_fill(cr);
  cairo_pattern_destroy(earth);
  // Pebbles in the bank.
  for (int i = 0; i < 7; ++i) {
    ellipse(cr, 12 + 11.0 * i, 40 + 13.0 * (i % 3), 5, 3.5);
    setColor(cr, {0.70, 0.62, 0.52});
    cairo_fill(cr);
  }
  // Grass on top, with blades.
  art::roundedRect(cr, -6, 2, w * 0.80, 16, 8);
  setColor(cr, kGrass);
  cairo_fill(cr);
  setColor(cr, kGrassDark);
  cairo_set_line_width(cr, 1.5);
  for (double x = 4; x < w * 0.74; x += 7) {
    cairo_move_to(cr, x, 10);
    cairo_line_to(cr, x + 2, 1 + std::fmod(x * 3.7, 5));
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The bank, its foot fading into the water so that no edge shows below the waterline.
void drawFadingShore(cairo_t* cr, double w, double h, bool pondToTheRight) {
  cairo_push_group(cr);
  drawShore(cr, w, h, pondToTheRight);
  cairo_pop_group_to_source(cr);
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, h * 0.55, 0, h);
  cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
  cairo_mask(cr, fade);
  cairo_pattern_destroy(fade);
}

// Logs lashed together, the water lapping at their lower half.
void drawRaft(cairo_t* cr, double w, double h) {
  for (int i = 0; i < 5; ++i) {
    const double x = 4 + i * (w - 8) / 5;
    art::roundedRect(cr, x, 4, (w - 8) / 5 - 1, h - 14, 6);
    setColor(cr, i % 2 ? palette::kWood : Rgb{0.62, 0.42, 0.22});
    cairo_fill_preserve(cr);
    setColor(cr, palette::kWoodDark);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    ellipse(cr, x + (w - 8) / 10, 8, 4, 2);
    setColor(cr, {0.80, 0.62, 0.40});
    cairo_fill(cr);
  }
  setColor(cr, {0.85, 0.75, 0.45});
  cairo_set_line_width(cr, 3);
  for (double x : {w * 0.2, w * 0.8}) {
    cairo_move_to(cr, x, 4);
    cairo_line_to(cr, x, h - 12);
  }
  cairo_stroke(cr);
  cairo_rectangle(cr, 0, h - 16, w, 16);
  setColor(cr, kPondNear, 0.45);
  cairo_fill(cr);
  ellipse(cr, w / 2, h - 15, w / 2, 3);
  setColor(cr, palette::kWhite, 0.6);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// ---- platform_items --------------------------------------------------------------------------------

void drawIsland(cairo_t* cr, double w, double h) {
  ellipse(cr, w / 2, h * 0.78, w * 0.48, h * 0.16);
  setColor(cr, {0.72, 0.66, 0.45});
  cairo_fill(cr);
  ellipse(cr, w / 2, h * 0.72, w * 0.40, h * 0.14);
  setColor(cr, {0.45, 0.66, 0.35});
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    const double x = w * (0.32 + 0.18 * i), top = h * (0.18 + 0.1 * (i % 2));
    cairo_rectangle(cr, x - 2, top + 14, 4, h * 0.66 - top - 14);
    setColor(cr, palette::kWoodDark);
    cairo_fill(cr);
    cairo_arc(cr, x, top + 12, 13 - 2 * (i % 2), 0, 2 * kPi);
    setColor(cr, {0.25 + 0.05 * i, 0.55, 0.25});
    cairo_fill(cr);
  }
  ellipse(cr, w / 2, h * 0.92, w * 0.46, h * 0.05);
  setColor(cr, palette::kWhite, 0.35);
  cairo_fill(cr);
}

// Speed lines trailing on the left, for a raft moving right (flipped for the left arrow). The
// frame is centred on the raft, so the lines sit in its left third, clear of the raft.
void drawStreak(cairo_t* cr, double w, double h) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 4; ++i) {
    const double y = h * (0.2 + 0.2 * i);
    const double from = 6 + 14 * (i % 2), to = w * 0.36;
    cairo_pattern_t* line = cairo_pattern_create_linear(from, 0, to, 0);
    cairo_pattern_add_color_stop_rgba(line, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(line, 1, 1, 1, 1, 0.9);
    cairo_set_source(cr, line);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, from, y);
    cairo_line_to(cr, to, y);
    cairo_stroke(cr);
    cairo_pattern_destroy(line);
  }
}

void drawArrowButton(cairo_t* cr, double w, double h, bool left) {
  art::drawPlate(cr, 2, 2, w - 4, h - 4, 12, palette::kButtonGreen, palette::kFrogDark);
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  if (left) cairo_scale(cr, -1, 1);
  cairo_move_to(cr, -14, -6);
  cairo_line_to(cr, 2, -6);
  cairo_line_to(cr, 2, -14);
  cairo_line_to(cr, 16, 0);
  cairo_line_to(cr, 2, 14);
  cairo_line_to(cr, 2, 6);
  cairo_line_to(cr, -14, 6);
  cairo_close_path(cr);
  cairo_restore(cr);
  setColor(cr, palette::kWhite);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kFrogDark);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void drawLilyPad(cairo_t* cr, double cx, double cy, double rx, double ry, bool flower) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_move_to(cr, 0, 0);
  cairo_arc(cr, 0, 0, 1, 0.3 * kPi + 0.2, 0.3 * kPi - 0.2 + 2 * kPi);
  cairo_close_path(cr);
  cairo_restore(cr);
  setColor(cr, {0.30, 0.65, 0.22});
  cairo_fill_preserve(cr);
  setColor(cr, {0.15, 0.40, 0.12});
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  if (!flower) return;
  for (int i = 0; i < 6; ++i) {
    const double a = i * kPi / 3;
    ellipse(cr, cx + 4 * std::cos(a), cy - 4 + 2.5 * std::sin(a), 3.5, 2.5);
    setColor(cr, {1.0, 0.72, 0.84});
    cairo_fill(cr);
  }
  cairo_arc(cr, cx, cy - 4, 2, 0, 2 * kPi);
  setColor(cr, palette::kGold);
  cairo_fill(cr);
}

void drawReeds(cairo_t* cr, double w, double h) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 6; ++i) {
    const double x = w * (0.15 + 0.14 * i), top = h * (0.1 + 0.12 * (i % 3));
    cairo_move_to(cr, x, h);
    cairo_curve_to(cr, x, h * 0.6, x + 3 * ((i % 2) ? 1 : -1), top + 10, x + 4 * ((i % 2) ? 1 : -1), top);
    setColor(cr, {0.28, 0.55, 0.20});
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    if (i % 2 == 0) {
      art::roundedRect(cr, x - 3, top + 4, 6, 14, 3);
      setColor(cr, {0.50, 0.32, 0.16});
      cairo_fill(cr);
    }
  }
}

void drawRocks(cairo_t* cr, double w, double h) {
  ellipse(cr, w * 0.38, h * 0.62, w * 0.30, h * 0.34);
  setColor(cr, {0.58, 0.56, 0.52});
  cairo_fill(cr);
  ellipse(cr, w * 0.70, h * 0.70, w * 0.22, h * 0.26);
  setColor(cr, {0.48, 0.46, 0.44});
  cairo_fill(cr);
  ellipse(cr, w * 0.34, h * 0.48, w * 0.14, h * 0.10);
  setColor(cr, palette::kWhite, 0.35);
  cairo_fill(cr);
  ellipse(cr, w / 2, h * 0.92, w * 0.48, h * 0.08);
  setColor(cr, palette::kWhite, 0.4);
  cairo_fill(cr);
}

// A wrapped sweet: a round body with a twist of wrapper on each side.
void drawCandy(cairo_t* cr, double w, double h, int number) {
  const Rgb c = kCandyColours[number - 1];
  for (int side : {-1, 1}) {
    cairo_move_to(cr, w / 2 + side * w * 0.22, h / 2);
    cairo_line_to(cr, w / 2 + side * w * 0.48, h * 0.12);
    cairo_line_to(cr, w / 2 + side * w * 0.44, h / 2);
    cairo_line_to(cr, w / 2 + side * w * 0.48, h * 0.88);
    cairo_close_path(cr);
    setColor(cr, {c.r * 0.85, c.g * 0.85, c.b * 0.85});
    cairo_fill_preserve(cr);
    setColor(cr, palette::kInk, 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  ellipse(cr, w / 2, h / 2, w * 0.26, h * 0.42);
  setColor(cr, c);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kInk, 0.6);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Stripes differ per candy so each stage's candy reads apart.
  cairo_save(cr);
  ellipse(cr, w / 2, h / 2, w * 0.26, h * 0.42);
  cairo_clip(cr);
  setColor(cr, palette::kWhite, 0.75);
  cairo_set_line_width(cr, 2.5);
  for (int i = 0; i < number; ++i) {
    const double x = w * 0.3 + i * w * 0.4 / number + 2;
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + 6, h);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  ellipse(cr, w * 0.44, h * 0.32, w * 0.07, h * 0.1);
  setColor(cr, palette::kWhite, 0.85);
  cairo_fill(cr);
}

// ---- Clouds ----------------------------------------------------------------------------------------

void drawPuffs(cairo_t* cr, double x, double y, double w, double h, int puffs, double alpha) {
  setColor(cr, palette::kWhite, alpha);
  for (int i = 0; i < puffs; ++i) {
    const double t = (i + 0.5) / puffs;
    cairo_arc(cr, x + w * (0.12 + 0.76 * t), y + h * 0.6 - h * 0.2 * std::sin(t * kPi),
              h * (0.28 + 0.14 * std::sin(t * kPi)), 0, 2 * kPi);
    cairo_fill(cr);
  }
}

void drawSmallCloud(cairo_t* cr, double w, double h, int number) { drawPuffs(cr, 0, 0, w, h, 2 + number, 0.9); }

void drawWideClouds(cairo_t* cr, double w, double h) {
  for (int i = 0; i < 5; ++i) drawPuffs(cr, i * w / 5, (i % 2) * h * 0.15, w / 5, h * 0.8, 4, 0.75);
}

// ---- The frog --------------------------------------------------------------------------------------

// How far the mouth is open (0 shut .. 1 wide) in frame `f`.
double mouthOpening(int f) {
  if (f <= kMouthOpenFrames) return (f - 1) / static_cast<double>(kMouthOpenFrames - 1);
  if (f <= kMouthCloseLast) return (kMouthCloseLast - f) / static_cast<double>(kMouthCloseLast - kMouthOpenFrames);
  return 0;
}

// A frog in profile facing right, sitting with its feet at the bottom of the frame: body,
// head with its mouth at about (52, 31), an eye on top. Frames after the mouth ones breathe
// (the throat swells and shrinks, never twice the same) and blink now and then.
void drawFrogFrame(cairo_t* cr, double w, double h, int f) {
  const double open = mouthOpening(f);
  const double breath = f > kMouthCloseLast ? 0.5 + 0.5 * std::sin(f * 0.29) : 0.3;
  const bool blink = f > kMouthCloseLast && (f % 97 < 5);
  // Back leg and body.
  ellipse(cr, w * 0.36, h * 0.72, w * 0.30, h * 0.24);
  setColor(cr, palette::kFrogGreen);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kFrogDark);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  ellipse(cr, w * 0.28, h * 0.84, w * 0.20, h * 0.12);
  setColor(cr, {0.30, 0.64, 0.18});
  cairo_fill_preserve(cr);
  setColor(cr, palette::kFrogDark);
  cairo_stroke(cr);
  // Throat and belly.
  ellipse(cr, w * 0.58, h * 0.56, w * (0.10 + 0.05 * breath), h * (0.09 + 0.05 * breath));
  setColor(cr, palette::kFrogBelly);
  cairo_fill(cr);
  // Head.
  ellipse(cr, w * 0.56, h * 0.40, w * 0.26, h * 0.18);
  setColor(cr, palette::kFrogGreen);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kFrogDark);
  cairo_stroke(cr);
  // Front leg.
  art::roundedRect(cr, w * 0.58, h * 0.62, w * 0.08, h * 0.34, 3);
  setColor(cr, palette::kFrogGreen);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kFrogDark);
  cairo_stroke(cr);
  // Mouth: a line, or an opening with a tongue.
  if (open < 0.05) {
    cairo_move_to(cr, w * 0.50, h * 0.42);
    cairo_curve_to(cr, w * 0.62, h * 0.46, w * 0.74, h * 0.42, w * 0.81, h * 0.38);
    setColor(cr, palette::kFrogDark);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
  } else {
    ellipse(cr, w * 0.68, h * 0.42, w * 0.14, h * 0.02 + h * 0.12 * open);
    setColor(cr, {0.55, 0.10, 0.15});
    cairo_fill_preserve(cr);
    setColor(cr, palette::kFrogDark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    ellipse(cr, w * 0.66, h * 0.42 + h * 0.06 * open, w * 0.08, h * 0.04 * open + 1);
    setColor(cr, {0.95, 0.45, 0.55});
    cairo_fill(cr);
  }
  // Eye.
  cairo_arc(cr, w * 0.58, h * 0.22, w * 0.11, 0, 2 * kPi);
  setColor(cr, palette::kFrogGreen);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kFrogDark);
  cairo_stroke(cr);
  if (blink) {
    cairo_move_to(cr, w * 0.51, h * 0.22);
    cairo_line_to(cr, w * 0.65, h * 0.22);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  } else {
    cairo_arc(cr, w * 0.59, h * 0.21, w * 0.075, 0, 2 * kPi);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
    cairo_arc(cr, w * 0.62 - 0.02 * w * open, h * 0.21, w * 0.035, 0, 2 * kPi);
    setColor(cr, palette::kInk);
    cairo_fill(cr);
  }
}

// ---- Effects ---------------------------------------------------------------------------------------

// Drops thrown up from the water at the bottom centre, then falling back; rings widen.
void drawSplashFrame(cairo_t* cr, double w, double h, int f) {
  const double t = (f - 1) / static_cast<double>(kSplashFrames - 1);
  const double water = h * 0.62;
  for (int i = 0; i < 7; ++i) {
    const double a = kPi * (0.15 + 0.7 * i / 6.0);
    const double speed = 0.8 + 0.25 * (i % 3);
    const double x = w / 2 + std::cos(a) * w * 0.45 * t * speed;
    const double y = water - std::sin(a) * h * 1.6 * speed * t + h * 1.9 * t * t;
    if (y > water + 2) continue;
    cairo_arc(cr, x, y, 3.2 - 1.5 * t, 0, 2 * kPi);
    setColor(cr, {0.85, 0.95, 1.0}, 0.95 - 0.5 * t);
    cairo_fill(cr);
  }
  ellipse(cr, w / 2, water, w * (0.12 + 0.36 * t), 3 + 5 * t);
  setColor(cr, palette::kWhite, 0.9 * (1 - t));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// Rings spreading from the raft's foot (0.15 of the height from the bottom).
void drawWavesFrame(cairo_t* cr, double w, double h, int f) {
  const double t = (f - 1) / static_cast<double>(kWaveFrames - 1);
  const double cy = h * 0.85;
  cairo_set_line_width(cr, 1.8);
  for (int i = 0; i < 3; ++i) {
    const double u = std::clamp(t * 1.3 - 0.15 * i, 0.0, 1.0);
    if (u <= 0) continue;
    ellipse(cr, w / 2, cy, w * (0.36 + 0.13 * u), 3 + h * 0.12 * u);
    setColor(cr, palette::kWhite, 0.8 * (1 - u) + 0.02);
    cairo_stroke(cr);
  }
}

// An alarm clock with wings, the wings at one of three beats.
void drawFlyingClock(cairo_t* cr, double w, double h, int f) {
  const double lift = (f - 2) * 0.35;  // -0.35, 0, 0.35 rad
  for (int side : {-1, 1}) {
    cairo_save(cr);
    cairo_translate(cr, w / 2 + side * w * 0.22, h * 0.45);
    cairo_rotate(cr, side * lift);
    ellipse(cr, side * w * 0.16, -h * 0.05, w * 0.18, h * 0.09);
    cairo_restore(cr);
    setColor(cr, palette::kWhite, 0.95);
    cairo_fill_preserve(cr);
    setColor(cr, {0.55, 0.65, 0.75});
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  art::drawClock(cr, w / 2, h * 0.56, w * 0.27, f / 3.0);
}

// ---- Help ------------------------------------------------------------------------------------------

void drawTip13(cairo_t* cr, double w, double h) {
  drawPond(cr, w, h, h * 0.35);
  cairo_save(cr);
  cairo_translate(cr, 0, h - 78);
  cairo_scale(cr, 0.6, 0.6);
  drawShore(cr, kShoreWidth, kShoreHeight, true);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, w - 60, h - 78);
  cairo_scale(cr, 0.6, 0.6);
  drawShore(cr, kShoreWidth, kShoreHeight, false);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, w - 48, h - 118);
  cairo_scale(cr, -0.55, 0.55);
  drawFrogFrame(cr, kFrogSize, kFrogSize, kMouthOpenFrames);
  cairo_restore(cr);
  // The candy's path: up from the left shore, down onto the raft, bounced to the frog.
  cairo_set_line_width(cr, 2);
  const double dash[] = {5, 4};
  cairo_set_dash(cr, dash, 2, 0);
  setColor(cr, palette::kWhite, 0.9);
  cairo_move_to(cr, 24, h - 80);
  cairo_curve_to(cr, 70, h - 150, 150, h - 130, 170, h - 46);
  cairo_curve_to(cr, 210, h - 120, 280, h - 120, w - 70, h - 94);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_save(cr);
  cairo_translate(cr, 108, 14);
  drawCandy(cr, 28, 19, 1);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 170 - kRaftWidth * 0.35, h - 46);
  cairo_scale(cr, 0.7, 0.7);
  drawRaft(cr, kRaftWidth, kRaftHeight);
  cairo_restore(cr);
  for (int i = 0; i < 2; ++i) {
    cairo_save(cr);
    cairo_translate(cr, i ? w - 120 : 78, h - 40);
    cairo_scale(cr, 0.6, 0.6);
    drawArrowButton(cr, 64, 48, i == 0);
    cairo_restore(cr);
  }
}

// ---- Frame lists -----------------------------------------------------------------------------------

}  // namespace

std::vector<ImageSpec> candyBounceImages() {
  return {
      {"level_13_background.png", kBackgroundWidth, kBackgroundHeight, drawBackground},
      {"level_13_background-568h.png", kTallBackgroundWidth, kTallBackgroundHeight, drawBackground},
      {"land_left.png", kShoreWidth, kShoreHeight,
       [](cairo_t* cr, double w, double h) { drawFadingShore(cr, w, h, true); }},
      {"land_right.png", kShoreWidth, kShoreHeight,
       [](cairo_t* cr, double w, double h) { drawFadingShore(cr, w, h, false); }},
      {"platform.png", kRaftWidth, kRaftHeight, drawRaft},
  };
}

SheetSpec platformItemsSheet() {
  SheetSpec sheet{"platform_items", TextureKind::Png, {}};
  sheet.frames.emplace_back("island.png", 170, 70, drawIsland);
  sheet.frames.emplace_back("platform_move_effect.png", 220, 40, drawStreak);
  sheet.frames.emplace_back("left_arrow.png", 64, 48,
                            [](cairo_t* cr, double w, double h) { drawArrowButton(cr, w, h, true); });
  sheet.frames.emplace_back("right_arrow.png", 64, 48,
                            [](cairo_t* cr, double w, double h) { drawArrowButton(cr, w, h, false); });
  sheet.frames.emplace_back("water_object_01.png", 44, 18,
                            [](cairo_t* cr, double w, double h) { drawLilyPad(cr, w / 2, h * 0.6, w * 0.45, h * 0.35, false); });
  sheet.frames.emplace_back("water_object_02.png", 56, 30,
                            [](cairo_t* cr, double w, double h) { drawLilyPad(cr, w / 2, h * 0.65, w * 0.45, h * 0.3, true); });
  sheet.frames.emplace_back("water_object_03.png", 60, 34, drawRocks);
  sheet.frames.emplace_back("water_object_04.png", 40, 44, drawReeds);
  sheet.frames.emplace_back("water_object_05.png", 50, 60, drawReeds);
  for (int i = 1; i <= 5; ++i)
    sheet.frames.emplace_back(numbered("candy_0%d.png", i), 36, 24,
                              [i](cairo_t* cr, double w, double h) { drawCandy(cr, w, h, i); });
  return sheet;
}

SheetSpec candyCloudsSheet() {
  SheetSpec sheet{"clouds", TextureKind::PvrCcz, {}};
  for (int i = 1; i <= 5; ++i)
    sheet.frames.emplace_back(numbered("cloud_0%d.png", i), 50 + 12 * i, 26 + 3 * i,
                              [i](cairo_t* cr, double w, double h) { drawSmallCloud(cr, w, h, i); });
  return sheet;
}

SheetSpec candyBigCloudsSheet() {
  SheetSpec sheet{"clouds_big", TextureKind::PvrCcz, {}};
  sheet.frames.emplace_back("clouds.png", 600, 60, drawWideClouds);
  return sheet;
}


SheetSpec candySplashSheet() {
  SheetSpec sheet{"splash", TextureKind::PvrCcz, {}};
  for (int f = 1; f <= kSplashFrames; ++f)
    sheet.frames.emplace_back(numbered("splash%04d.png", f), 60, 70,
                              [f](cairo_t* cr, double w, double h) { drawSplashFrame(cr, w, h, f); });
  return sheet;
}

SheetSpec candyFlyingClockSheet() {
  SheetSpec sheet{"13-flying-clock", TextureKind::PvrCcz, {}};
  for (int f = 1; f <= kClockFrames; ++f)
    sheet.frames.emplace_back(numbered("flying-clock%04d.png", f), 50, 46,
                              [f](cairo_t* cr, double w, double h) { drawFlyingClock(cr, w, h, f); });
  return sheet;
}

SheetSpec candyWavesSheet() {
  SheetSpec sheet{"level-13-waves", TextureKind::PvrCcz, {}};
  for (int f = 1; f <= kWaveFrames; ++f)
    sheet.frames.emplace_back(numbered("waves%04d.png", f), 130, 40,
                              [f](cairo_t* cr, double w, double h) { drawWavesFrame(cr, w, h, f); });
  return sheet;
}

SheetSpec gameTip13Sheet() { return gameTipSheet(13, drawTip13); }

}  // namespace bsk::assets
