// The candy-logs mini-game: the river background (and its 568-wide variant) and the twelve
// log stumps as single pictures; the eight kinds of candy ("candies"); the frog's jump (frames
// 1-12, "logs_frog_jump") and its chewing (13-75, "logs_frog_chew"); its idle loop
// ("frog_idle_small"); and the help picture.
//
// Sizes are points at scale 1 on the 480 x 320 phone; the tablet shows the "-hd" art at one
// pixel per point. "logs.png" is centred on the level's log centre: each stump's top spans 13
// to 39 points above its tap point, so the frog (its 100-point frame centred 67 above the tap
// point, feet at the frame's bottom) stands on its near half and a candy (centred 38 above)
// lies on its far half.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <algorithm>
#include <tuple>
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
constexpr double kLogsWidth = 340, kLogsHeight = 250;
constexpr double kFrogWidth = 70, kFrogHeight = 100;
constexpr double kCandyWidth = 40, kCandyHeight = 28;
constexpr int kJumpFrames = 12, kChewLast = 75, kIdleFrames = 200;
// Stump centres in "logs.png" (tap points), from the level's offsets.
constexpr double kColumnX[] = {41, 127, 214, 298};
constexpr double kRowY[] = {39, 125, 213};

constexpr Rgb kCandyColours[] = {
    {0.95, 0.30, 0.45}, {0.30, 0.65, 0.95}, {0.98, 0.75, 0.15}, {0.55, 0.85, 0.30},
    {0.70, 0.40, 0.90}, {1.00, 0.55, 0.20}, {0.20, 0.80, 0.75}, {0.90, 0.90, 0.95},
};

using art::numbered;

using art::ellipse;

// A slow river between grassy banks, seen from above the bank.
void drawRiver(cairo_t* cr, double w, double h) {
  cairo_pattern_t* water = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(water, 0, 0.45, 0.75, 0.80);
  cairo_pattern_add_color_stop_rgb(water, 1, 0.15, 0.45, 0.60);
  cairo_set_source(cr, water);
  cairo_paint(cr);
  cairo_pattern_destroy(water);
  for (int side : {0, 1}) {
    cairo_move_to(cr, side ? w : 0, 0);
    for (double y = 0; y <= h; y += 8) {
      const double x = 34 + 10 * std::sin(y / 37 + side * 2) + 6 * std::sin(y / 13);
      cairo_line_to(cr, side ? w - x : x, y);
    }
    cairo_line_to(cr, side ? w : 0, h);
    cairo_close_path(cr);
    setColor(cr, {0.42, 0.70, 0.28});
    cairo_fill(cr);
  }
  cairo_set_line_width(cr, 1.4);
  for (int i = 0; i < 26; ++i) {
    const double x = std::fmod(71.0 * i + 40, w - 120) + 60, y = std::fmod(53.0 * i + 17, h);
    cairo_move_to(cr, x - 10, y);
    cairo_curve_to(cr, x - 4, y - 3, x + 4, y + 3, x + 10, y);
    setColor(cr, palette::kWhite, 0.3);
    cairo_stroke(cr);
  }
}

// A stump seen from above the bank: its top (an ellipse from 13 to 39 points above the tap
// point at (cx, cy)) takes the frog's feet on its near half and a candy on its far half.
void drawStump(cairo_t* cr, double cx, double cy) {
  const double top = cy - 26, foot = cy + 4, rx = 32, ry = 13;
  ellipse(cr, cx, foot + 2, rx + 8, ry + 3);  // ripple ring
  setColor(cr, palette::kWhite, 0.35);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - rx, top);
  cairo_line_to(cr, cx - rx, foot);
  cairo_save(cr);
  cairo_translate(cr, cx, foot);
  cairo_scale(cr, rx, ry);
  cairo_arc_negative(cr, 0, 0, 1, kPi, 0);
  cairo_restore(cr);
  cairo_line_to(cr, cx + rx, top);
  cairo_close_path(cr);
  setColor(cr, palette::kWood);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kWoodDark);
  cairo_stroke(cr);
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, cx - rx + 9 + 15 * i, top + 8);
    cairo_line_to(cr, cx - rx + 7 + 15 * i, foot + 10);
  }
  cairo_stroke(cr);
  ellipse(cr, cx, top, rx, ry);
  setColor(cr, {0.85, 0.68, 0.42});
  cairo_fill_preserve(cr);
  setColor(cr, palette::kWoodDark);
  cairo_stroke(cr);
  for (double r : {0.35, 0.65}) {
    ellipse(cr, cx, top, rx * r, ry * r);
    setColor(cr, {0.65, 0.48, 0.28});
    cairo_stroke(cr);
  }
}

void drawLogs(cairo_t* cr, double /*w*/, double /*h*/) {
  for (double y : kRowY)
    for (double x : kColumnX) drawStump(cr, x, y);
}

void drawCandy(cairo_t* cr, double w, double h, int kind) {
  const Rgb c = kCandyColours[kind - 1];
  ellipse(cr, w / 2, h * 0.9, w * 0.3, h * 0.08);
  setColor(cr, palette::kInk, 0.25);
  cairo_fill(cr);
  for (int side : {-1, 1}) {
    cairo_move_to(cr, w / 2 + side * w * 0.2, h * 0.45);
    cairo_line_to(cr, w / 2 + side * w * 0.48, h * 0.12);
    cairo_line_to(cr, w / 2 + side * w * 0.48, h * 0.78);
    cairo_close_path(cr);
    setColor(cr, {c.r * 0.8, c.g * 0.8, c.b * 0.8});
    cairo_fill(cr);
  }
  ellipse(cr, w / 2, h * 0.45, w * 0.24, h * 0.36);
  setColor(cr, c);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kInk, 0.6);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Each kind has its own mark: a number of dots.
  for (int i = 0; i < kind; ++i) {
    const double a = 2 * kPi * i / kind;
    cairo_arc(cr, w / 2 + w * 0.12 * std::cos(a) * (kind > 1), h * 0.45 + h * 0.18 * std::sin(a) * (kind > 1), 1.6,
              0, 2 * kPi);
    setColor(cr, palette::kWhite, 0.9);
    cairo_fill(cr);
  }
}

// The frog from the front, feet at the bottom of the frame, lifted by `lift`, with the mouth
// `chew` (0..1) and the throat `throat` (0..1).
void drawFrog(cairo_t* cr, double w, double h, double lift, double squash, double chew, double throat,
              art::Eyes eyes) {
  const double fw = w * 0.92, fh = w * 0.85;
  art::drawFrog(cr, (w - fw) / 2, h - fh - lift - 2, fw, fh, eyes, squash);
  if (chew > 0) {
    ellipse(cr, w / 2, h - fh * 0.42 - lift, fw * 0.18, fh * 0.03 + fh * 0.06 * chew);
    setColor(cr, {0.55, 0.12, 0.15});
    cairo_fill(cr);
  }
  if (throat > 0) {
    ellipse(cr, w / 2, h - fh * 0.25 - lift, fw * (0.06 + 0.14 * throat), fh * (0.04 + 0.1 * throat));
    setColor(cr, {0.95, 0.92, 0.75}, 0.9);
    cairo_fill(cr);
  }
}

void drawFrogFrame(cairo_t* cr, double w, double h, int f) {
  if (f <= kJumpFrames) {
    const double t = (f - 1) / static_cast<double>(kJumpFrames - 1);
    // Up quickly, down a little slower, so no two frames of the hop are alike.
    drawFrog(cr, w, h, 18 * std::sin(kPi * std::pow(t, 0.85)), t < 0.2 || t > 0.85 ? 1.15 : 0.85, 0, 0,
             art::Eyes::Open);
    return;
  }
  const double t = (f - kJumpFrames - 1) / static_cast<double>(kChewLast - kJumpFrames - 1);
  drawFrog(cr, w, h, 0, 1.0, 0.5 + 0.5 * std::sin(t * 9 * kPi), t > 0.8 ? (t - 0.8) * 5 : 0,
           t > 0.8 ? art::Eyes::HalfShut : art::Eyes::Open);
}

void drawIdleFrame(cairo_t* cr, double w, double h, int f) {
  // Ribbits at frames 4 and 69 (0.1 s and 2.27 s), a blink at 140.
  auto swell = [f](int start) { return f >= start && f < start + 20 ? std::sin(kPi * (f - start) / 20.0) : 0.0; };
  const double throat = std::max(swell(4), swell(69));
  const double breath = 1 + 0.03 * std::sin(f * 2 * kPi / 50);
  drawFrog(cr, w, h, 0, breath, 0, throat, f >= 140 && f < 146 ? art::Eyes::Shut : art::Eyes::Open);
}

void drawTip08(cairo_t* cr, double w, double h) {
  drawRiver(cr, w, h);
  cairo_save(cr);
  cairo_translate(cr, w / 2 - kLogsWidth * 0.26, 8);
  cairo_scale(cr, 0.52, 0.47);
  drawLogs(cr, kLogsWidth, kLogsHeight);
  cairo_restore(cr);
  const double sx = 0.52, sy = 0.47, ox = w / 2 - kLogsWidth * 0.26, oy = 8;
  cairo_save(cr);
  cairo_translate(cr, ox + sx * kColumnX[1] - 18, oy + sy * kRowY[1] - 62);
  cairo_scale(cr, 0.52, 0.52);
  drawIdleFrame(cr, kFrogWidth, kFrogHeight, 1);
  cairo_restore(cr);
  for (auto [c, r, kind] : {std::tuple{2, 0, 1}, std::tuple{0, 2, 1}, std::tuple{3, 1, 1}}) {
    cairo_save(cr);
    cairo_translate(cr, ox + sx * kColumnX[c] - 12, oy + sy * kRowY[r] - 24);
    cairo_scale(cr, 0.6, 0.6);
    drawCandy(cr, kCandyWidth, kCandyHeight, kind);
    cairo_restore(cr);
  }
  // The jump to a neighbour.
  setColor(cr, palette::kWhite, 0.9);
  cairo_set_line_width(cr, 2);
  const double dash[] = {5, 4};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_move_to(cr, ox + sx * kColumnX[1] + 6, oy + sy * kRowY[1] - 40);
  cairo_curve_to(cr, ox + sx * kColumnX[1] + 30, oy - 4, ox + sx * kColumnX[2] - 10, oy - 4,
                 ox + sx * kColumnX[2], oy + sy * kRowY[0] - 10);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

}  // namespace

std::vector<ImageSpec> candyLogsImages() {
  return {
      {"level_08_background.png", kBackgroundWidth, kBackgroundHeight, drawRiver},
      {"level_08_background-568h.png", kTallBackgroundWidth, kTallBackgroundHeight, drawRiver},
      {"logs.png", kLogsWidth, kLogsHeight, drawLogs},
  };
}

SheetSpec candiesSheet() {
  SheetSpec sheet{"candies", TextureKind::PvrCcz, {}};
  for (int kind = 1; kind <= 8; ++kind)
    sheet.frames.emplace_back(numbered("candy_0%d.png", kind), kCandyWidth, kCandyHeight,
                              [kind](cairo_t* cr, double w, double h) { drawCandy(cr, w, h, kind); });
  return sheet;
}

SheetSpec logsFrogJumpSheet() {
  SheetSpec sheet{"logs_frog_jump", TextureKind::PvrCcz, {}};
  for (int f = 1; f <= kJumpFrames; ++f)
    sheet.frames.emplace_back(numbered("logs_frog_0100%02d.png", f), kFrogWidth, kFrogHeight,
                              [f](cairo_t* cr, double w, double h) { drawFrogFrame(cr, w, h, f); });
  return sheet;
}

SheetSpec logsFrogChewSheet() {
  SheetSpec sheet{"logs_frog_chew", TextureKind::PvrCcz, {}};
  for (int f = kJumpFrames + 1; f <= kChewLast; ++f)
    sheet.frames.emplace_back(numbered("logs_frog_0100%02d.png", f), kFrogWidth, kFrogHeight,
                              [f](cairo_t* cr, double w, double h) { drawFrogFrame(cr, w, h, f); });
  return sheet;
}

SheetSpec frogIdleSmallSheet() {
  SheetSpec sheet{"frog_idle_small", TextureKind::Png, {}};
  sheet.tight = true;  // 200 frames of a frog that fills little of its box
  for (int f = 1; f <= kIdleFrames; ++f)
    sheet.frames.emplace_back(numbered("frog_idle_small%04d.png", f), kFrogWidth, kFrogHeight,
                              [f](cairo_t* cr, double w, double h) { drawIdleFrame(cr, w, h, f); });
  return sheet;
}

SheetSpec gameTip08Sheet() { return gameTipSheet(8, drawTip08); }

}  // namespace bsk::assets
