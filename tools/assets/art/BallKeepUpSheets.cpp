// The ball keep-up mini-game (Level14): the meadow background and its tall-phone variant, the
// ball with the frog inside (single pictures), the bubbles with their treats, the clock bubble
// and the ball's shadow ("bubble-level14"), the first bubble and the pop ("bubble"), and the
// help picture "game_tip_14.png". Sizes are points at scale 1 on the phone; the tablet draws
// the "-hd" art at one pixel per point (the 512 x 384 background fills it).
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

constexpr double kBallSide = 96;
constexpr double kBubbleSide = 60;
constexpr int kPopFrames = 15;

constexpr Rgb kTreats[] = {{0.95, 0.30, 0.35}, {1.00, 0.62, 0.15}, {0.98, 0.85, 0.20}, {0.45, 0.80, 0.30},
                           {0.30, 0.70, 0.95}, {0.60, 0.45, 0.90}, {0.95, 0.45, 0.80}, {0.55, 0.35, 0.20}};

using art::numbered;

using art::ellipse;

void drawMeadow(cairo_t* cr, double w, double h) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.45, 0.75, 0.98);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.80, 0.93, 1.00);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  // Clouds and far hills.
  const double clouds[][3] = {{0.18, 0.18, 0.07}, {0.55, 0.12, 0.09}, {0.85, 0.24, 0.06}};
  for (const auto& c : clouds) {
    for (int i = -1; i <= 1; ++i) ellipse(cr, w * c[0] + i * w * c[2], h * c[1] + std::abs(i) * 4, w * c[2], h * 0.05);
    setColor(cr, palette::kWhite, 0.9);
    cairo_fill(cr);
  }
  cairo_move_to(cr, 0, h * 0.8);
  for (double x = 0; x <= w; x += 4) cairo_line_to(cr, x, h * 0.78 - 12 * std::sin(x / w * 3 * kPi));
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  setColor(cr, {0.55, 0.80, 0.40});
  cairo_fill(cr);
  // The lawn the ball bounces on: its line lies a little under the ball's lowest centre.
  cairo_rectangle(cr, 0, h - h * 0.12, w, h * 0.12);
  setColor(cr, {0.36, 0.66, 0.22});
  cairo_fill(cr);
  for (double x = 3; x < w; x += 9) {
    cairo_move_to(cr, x, h - h * 0.12);
    cairo_line_to(cr, x + 3, h - h * 0.12 - 5);
  }
  cairo_set_line_width(cr, 1.5);
  setColor(cr, {0.28, 0.55, 0.16});
  cairo_stroke(cr);
}

// A glass ball with a curled-up frog in it.
void drawBall(cairo_t* cr, double w, double h) {
  const double r = w / 2 - 2;
  art::drawFrog(cr, w * 0.24, h * 0.22, w * 0.52, h * 0.56, art::Eyes::Open);
  cairo_arc(cr, w / 2, h / 2, r, 0, 2 * kPi);
  setColor(cr, {0.75, 0.92, 1.0}, 0.25);
  cairo_fill_preserve(cr);
  setColor(cr, {0.55, 0.80, 0.95}, 0.9);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_arc(cr, w / 2, h / 2, r * 0.78, kPi * 1.1, kPi * 1.45);
  setColor(cr, palette::kWhite, 0.85);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

void drawShadow(cairo_t* cr, double w, double h) {
  ellipse(cr, w / 2, h / 2, w / 2 - 1, h / 2 - 1);
  setColor(cr, palette::kInk, 0.3);
  cairo_fill(cr);
}

// A soap bubble, its rainbow sheen and highlight.
void drawBubbleSkin(cairo_t* cr, double w, double h, double alpha = 1.0) {
  const double r = w / 2 - 2;
  cairo_pattern_t* g = cairo_pattern_create_radial(w * 0.4, h * 0.4, r * 0.2, w / 2, h / 2, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.05 * alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.8, 0.7, 0.85, 1, 0.25 * alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.9, 0.6, 1, 0.6 * alpha);
  cairo_arc(cr, w / 2, h / 2, r, 0, 2 * kPi);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_arc(cr, w * 0.36, h * 0.34, r * 0.22, 0, 2 * kPi);
  setColor(cr, palette::kWhite, 0.8 * alpha);
  cairo_fill(cr);
}

// Bubble n holds a round treat of its colour: a sweet, a berry, a cake...
void drawTreatBubble(cairo_t* cr, double w, double h, int n) {
  const Rgb c = kTreats[(n - 1) % 8];
  const Rgb dark{c.r * 0.6, c.g * 0.6, c.b * 0.6};
  cairo_arc(cr, w / 2, h / 2 + 2, w * 0.2, 0, 2 * kPi);
  setColor(cr, c);
  cairo_fill_preserve(cr);
  setColor(cr, dark);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  for (int i = 0; i < n; ++i) {  // as many sprinkles as the number: every picture its own
    const double a = 2 * kPi * i / n;
    cairo_arc(cr, w / 2 + std::cos(a) * w * 0.1, h / 2 + 2 + std::sin(a) * w * 0.1, 1.6, 0, 2 * kPi);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
  }
  drawBubbleSkin(cr, w, h);
}

void drawClockBubble(cairo_t* cr, double w, double h) {
  art::drawClock(cr, w / 2, h / 2 + 1, w * 0.24, 0.2);
  drawBubbleSkin(cr, w, h);
}

// The pop: the skin bursts into droplets flying out and fading.
void drawPop(cairo_t* cr, double w, double h, int frame) {
  const double t = frame / static_cast<double>(kPopFrames);
  const double r = w * (0.3 + 0.18 * t), alpha = 1 - t;
  for (int i = 0; i < 12; ++i) {
    const double a = 2 * kPi * i / 12 + 0.2;
    cairo_arc(cr, w / 2 + std::cos(a) * r, h / 2 + std::sin(a) * r, 2.5 * (1 - 0.5 * t), 0, 2 * kPi);
    setColor(cr, {0.80, 0.90, 1.0}, alpha);
    cairo_fill(cr);
  }
  if (frame <= 3) drawBubbleSkin(cr, w, h, 1 - frame / 4.0);
}

void drawTip14(cairo_t* cr, double w, double h) {
  art::roundedRect(cr, 0, 0, w, h, 10);
  cairo_save(cr);
  cairo_clip(cr);
  drawMeadow(cr, w, h);
  cairo_save(cr);
  cairo_translate(cr, 230, 10);
  drawTreatBubble(cr, kBubbleSide, kBubbleSide, 1);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 95, 45);
  drawBall(cr, 70, 70);
  cairo_restore(cr);
  // The kick's way up to the bubble.
  cairo_set_line_width(cr, 3);
  setColor(cr, palette::kWhite);
  const double dashes[] = {6, 5};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_move_to(cr, 150, 60);
  cairo_curve_to(cr, 180, 20, 210, 25, 232, 38);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_restore(cr);
  // A finger tapping just beside the ball.
  ellipse(cr, 84, 118, 9, 13);
  setColor(cr, {0.98, 0.82, 0.68});
  cairo_fill_preserve(cr);
  setColor(cr, {0.55, 0.35, 0.25});
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

}  // namespace

std::vector<ImageSpec> level14Images() {
  return {
      {"level_14_background.png", 512, 384, drawMeadow},
      {"level_14_background-568h.png", 568, 320, drawMeadow},
      {"ball_with_frog.png", kBallSide, kBallSide, drawBall},
  };
}

SheetSpec bubbleLevel14Sheet() {
  SheetSpec sheet{"bubble-level14", TextureKind::PvrCcz, {}};
  for (int n = 1; n <= 8; ++n)
    sheet.frames.push_back({numbered("bubble_%02d.png", n), kBubbleSide, kBubbleSide,
                            [n](cairo_t* cr, double w, double h) { drawTreatBubble(cr, w, h, n); }});
  sheet.frames.push_back({"level_14_clock.png", kBubbleSide, kBubbleSide, drawClockBubble});
  sheet.frames.push_back({"zorb_shadow.png", 80, 18, drawShadow});
  return sheet;
}

// The bath game loads this sheet too, for its soap bubble and pop (tools/assets/art/BathSheets.cpp).
void addBathBubbleFrames(SheetSpec& sheet);

SheetSpec bubbleSheet() {
  SheetSpec sheet{"bubble", TextureKind::Png, {}};
  sheet.frames.push_back({"bubble.png", kBubbleSide, kBubbleSide,
                          [](cairo_t* cr, double w, double h) { drawBubbleSkin(cr, w, h); }});
  for (int i = 1; i <= kPopFrames; ++i)
    sheet.frames.push_back({numbered("zorb_bubble%04d.png", i), kBubbleSide, kBubbleSide,
                            [i](cairo_t* cr, double w, double h) { drawPop(cr, w, h, i); }});
  addBathBubbleFrames(sheet);
  return sheet;
}

SheetSpec gameTip14Sheet() { return gameTipSheet(14, drawTip14); }

}  // namespace bsk::assets
