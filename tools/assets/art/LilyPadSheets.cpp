// The lily-pad mini-game: the sky strip, clouds and bubbles ("bgtile"), the pads of the six
// zones, the ripples and the clock ("jumper1"), the frog's jump and sink, the two jump
// buttons and the far-shore panoramas ("jumper2"), and the frog's idle loop
// ("frog-jump-ribbit"). Sizes are points at scale 1 on the 480 x 320 phone, where a cell is
// 70 points wide; the tablet draws the "-hd" art at one pixel per point, which fits its
// 149-point cells.
//
// Heights line up with the level's layout: the frog frame is centred 30 points below the
// middle of the screen and the pad frames 90 points below it, so the frog's feet (25 points
// above the bottom of its frame) meet the pad's surface (30 points below the top of its).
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
namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;

constexpr double kFrogWidth = 64, kFrogHeight = 110;
constexpr double kFrogFeetY = 85;  // from the top of the frog frame
constexpr double kPadWidth = 70, kPadHeight = 120;
constexpr double kPadSurfaceY = 30;  // from the top of the pad frame
constexpr double kWavesWidth = 80, kWavesHeight = 100;
constexpr double kWavesY = 85;  // the rings' centre, from the top of the ripple frame
constexpr int kJumpFrames = 63;
constexpr int kHopFrames = 13;
constexpr int kIdleFrames = 200;
constexpr int kWaveFrames = 29;
constexpr Rgb kWater{0.20, 0.55, 0.70};

using art::numbered;

// Sky above the far shore's horizon (at 160 of 400 points from the top), river below.
void drawRiverStrip(cairo_t* cr, double w, double h) {
  const double horizon = h * 0.4;
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, horizon);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.42, 0.72, 0.95);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.82, 0.94, 0.99);
  cairo_set_source(cr, sky);
  cairo_rectangle(cr, 0, 0, w, horizon);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  cairo_pattern_t* river = cairo_pattern_create_linear(0, horizon, 0, h);
  cairo_pattern_add_color_stop_rgb(river, 0, 0.45, 0.75, 0.82);
  cairo_pattern_add_color_stop_rgb(river, 1, 0.10, 0.38, 0.55);
  cairo_set_source(cr, river);
  cairo_rectangle(cr, 0, horizon, w, h - horizon);
  cairo_fill(cr);
  cairo_pattern_destroy(river);
}

void drawCloud(cairo_t* cr, double w, double h) {
  setColor(cr, palette::kWhite, 0.92);
  for (int i = 0; i < 4; ++i) {
    const double t = (i + 0.5) / 4;
    cairo_arc(cr, w * (0.15 + 0.7 * t), h * 0.55 - h * 0.15 * std::sin(t * kPi), h * (0.3 + 0.12 * std::sin(t * kPi)),
              0, 2 * kPi);
    cairo_fill(cr);
  }
}

void drawBubble(cairo_t* cr, double w, double h) {
  cairo_arc(cr, w / 2, h / 2, w * 0.42, 0, 2 * kPi);
  setColor(cr, palette::kWhite, 0.35);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kWhite, 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_arc(cr, w * 0.38, h * 0.36, w * 0.1, 0, 2 * kPi);
  setColor(cr, palette::kWhite, 0.9);
  cairo_fill(cr);
}

// A far-shore panorama: rolling hills with trees, on the horizon line at the bottom.
void drawShore(cairo_t* cr, double w, double h, int seed, Rgb hill) {
  cairo_move_to(cr, 0, h);
  for (double x = 0; x <= w; x += 10)
    cairo_line_to(cr, x, h * 0.55 - h * 0.25 * std::sin(x / (70.0 + 9 * seed)) * std::sin(x / 23.0 + seed));
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  setColor(cr, hill);
  cairo_fill(cr);
  for (double x = 30 + 7 * seed; x < w; x += 90 + 13 * (seed % 3)) {
    setColor(cr, art::palette::kWoodDark);
    cairo_rectangle(cr, x - 1.5, h * 0.45, 3, h * 0.3);
    cairo_fill(cr);
    cairo_arc(cr, x, h * 0.4, h * 0.16, 0, 2 * kPi);
    setColor(cr, {hill.r * 0.7, hill.g * 0.8, hill.b * 0.7});
    cairo_fill(cr);
  }
}

// Pads of zone z (0..5), two pictures each (`variant` 0 plain, 1 with a flower).
constexpr Rgb kPadColours[] = {
    {0.30, 0.68, 0.22}, {0.45, 0.75, 0.25}, {0.70, 0.72, 0.20},
    {0.80, 0.50, 0.20}, {0.25, 0.62, 0.55}, {0.55, 0.45, 0.75},
};

void drawPad(cairo_t* cr, double w, double h, int zone, int variant) {
  const Rgb c = kPadColours[zone];
  // The stem, fading down into the river.
  cairo_pattern_t* stem = cairo_pattern_create_linear(0, kPadSurfaceY, 0, h);
  cairo_pattern_add_color_stop_rgba(stem, 0, c.r * 0.6, c.g * 0.6, c.b * 0.6, 0.8);
  cairo_pattern_add_color_stop_rgba(stem, 1, c.r * 0.6, c.g * 0.6, c.b * 0.6, 0);
  cairo_set_source(cr, stem);
  cairo_move_to(cr, w / 2 - 2, kPadSurfaceY);
  cairo_curve_to(cr, w / 2 + 8, h * 0.55, w / 2 - 8, h * 0.8, w / 2, h);
  cairo_line_to(cr, w / 2 + 3, h);
  cairo_curve_to(cr, w / 2 - 5, h * 0.8, w / 2 + 11, h * 0.55, w / 2 + 2, kPadSurfaceY);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(stem);
  // The pad: an ellipse with a notch.
  cairo_save(cr);
  cairo_translate(cr, w / 2, kPadSurfaceY);
  cairo_scale(cr, w * 0.46, 12);
  cairo_move_to(cr, 0, 0);
  cairo_arc(cr, 0, 0, 1, 0.35 * kPi + 0.15, 0.35 * kPi - 0.15 + 2 * kPi);
  cairo_close_path(cr);
  cairo_restore(cr);
  setColor(cr, c);
  cairo_fill_preserve(cr);
  setColor(cr, {c.r * 0.55, c.g * 0.55, c.b * 0.55});
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Veins.
  cairo_set_line_width(cr, 0.8);
  for (int i = 0; i < 5; ++i) {
    const double a = kPi * (0.55 + 0.3 * i);
    cairo_move_to(cr, w / 2, kPadSurfaceY);
    cairo_line_to(cr, w / 2 + w * 0.4 * std::cos(a), kPadSurfaceY + 10 * std::sin(a));
  }
  cairo_stroke(cr);
  if (variant == 1) {
    const double fx = w * 0.24, fy = kPadSurfaceY - 3;
    for (int i = 0; i < 6; ++i) {
      const double a = i * kPi / 3;
      cairo_arc(cr, fx + 4 * std::cos(a), fy + 2.5 * std::sin(a), 3, 0, 2 * kPi);
      setColor(cr, {1.0, 0.75, 0.85});
      cairo_fill(cr);
    }
    cairo_arc(cr, fx, fy, 2, 0, 2 * kPi);
    setColor(cr, palette::kGold);
    cairo_fill(cr);
  }
}

// Rings spreading on the water around the pads' surface; frame 1 is the calm faint ring.
void drawWaves(cairo_t* cr, double w, double /*h*/, int frame) {
  const double t = (frame - 1) / static_cast<double>(kWaveFrames - 1);
  cairo_set_line_width(cr, 1.5);
  const int rings = frame == 1 ? 1 : 3;
  for (int i = 0; i < rings; ++i) {
    const double u = frame == 1 ? 0.55 : std::fmod(t + i * 0.22, 1.0) * (1 - 0.2 * i);
    const double rx = w * (0.2 + 0.28 * u), ry = 5 + 7 * u;
    cairo_save(cr);
    cairo_translate(cr, w / 2, kWavesY);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setColor(cr, palette::kWhite, frame == 1 ? 0.3 : 0.75 * (1 - u));
    cairo_stroke(cr);
  }
}

// The frog sitting with its feet on kFrogFeetY, lifted by `lift` points, squashed by
// `squash`, drawn with `alpha`, cut at `waterY` (from the frame's top) when sinking.
void drawSittingFrog(cairo_t* cr, double w, double lift, double squash, double alpha, double waterY,
                     double throat, art::Eyes eyes) {
  const double fw = w * 0.8, fh = w * 0.8;
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, waterY);
  cairo_clip(cr);
  cairo_push_group(cr);
  art::drawFrog(cr, (w - fw) / 2, kFrogFeetY - fh - lift, fw, fh, eyes, squash);
  if (throat > 0) {
    cairo_arc(cr, w / 2, kFrogFeetY - lift - fh * 0.3, fw * 0.04 + fw * 0.16 * throat, 0, 2 * kPi);
    setColor(cr, {0.95, 0.92, 0.75}, 0.9);
    cairo_fill(cr);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

// Frames 1-13: a hop (up and down within the frame, landing squashed). Frames 14-63: the
// same hop, then a sink into the water with a splash.
void drawJumpFrame(cairo_t* cr, double w, double h, int frame) {
  const int hopFrame = frame <= kHopFrames ? frame : frame - kHopFrames;
  if (frame <= kHopFrames || hopFrame <= kHopFrames) {
    const double t = (hopFrame - 1) / static_cast<double>(kHopFrames - 1);
    const double lift = 40 * std::sin(kPi * t);
    const double squash = t < 0.15 ? 1.15 : (t > 0.85 ? 1.2 - (t - 0.85) : 0.85);
    drawSittingFrog(cr, w, lift, squash, 1, h, 0, art::Eyes::Open);
    return;
  }
  const double t = (frame - 2 * kHopFrames) / static_cast<double>(kJumpFrames - 2 * kHopFrames);  // 0 .. 1
  const double sink = 55 * t;
  drawSittingFrog(cr, w, -sink, 1.0, 1 - 0.7 * t, kFrogFeetY + 4, 0, art::Eyes::Shut);
  // The splash: drops flying up, then rings.
  for (int i = 0; i < 5; ++i) {
    const double a = kPi * (0.15 + 0.175 * i);
    const double d = 30 * std::min(1.0, t * 3);
    const double y = kFrogFeetY - d * std::sin(a) + 60 * t * t;
    if (y > kFrogFeetY) continue;
    cairo_arc(cr, w / 2 + d * std::cos(a), y, 2.5, 0, 2 * kPi);
    setColor(cr, palette::kWhite, 0.9);
    cairo_fill(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, w / 2, kFrogFeetY + 2);
  cairo_scale(cr, w * (0.2 + 0.28 * t), 4 + 5 * t);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  setColor(cr, palette::kWhite, 0.8 * (1 - t));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// The idle loop: breathing, two ribbits with the throat swelling, a blink.
void drawIdleFrame(cairo_t* cr, double w, double /*h*/, int frame) {
  const double breath = 1 + 0.035 * std::sin(frame * 2 * kPi / 40);
  auto swellAt = [frame](int start, int length) {
    if (frame < start || frame >= start + length) return 0.0;
    return std::sin(kPi * (frame - start) / length);
  };
  const double throat = std::max(swellAt(3, 18), swellAt(72, 18));
  const art::Eyes eyes = (frame >= 140 && frame <= 145) ? art::Eyes::Shut
                         : (frame >= 160 && frame < 190) ? art::Eyes::LookRight
                                                         : art::Eyes::Open;
  drawSittingFrog(cr, w, 0, breath, 1, 200, throat, eyes);
}

void drawJumpButton(cairo_t* cr, double w, double h, int arrows, bool pressed) {
  const Rgb body = pressed ? Rgb{0.2, 0.5, 0.18} : palette::kButtonGreen;
  art::drawPlate(cr, 2, 2, w - 4, h - 4, w * 0.45, body, palette::kFrogDark);
  // Arcs of the hop, one per cell.
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColor(cr, palette::kCream);
  const double span = (w * 0.56) / arrows;
  for (int i = 0; i < arrows; ++i) {
    const double x0 = w * 0.22 + span * i;
    cairo_move_to(cr, x0, h * 0.62);
    cairo_curve_to(cr, x0 + span * 0.2, h * 0.3, x0 + span * 0.8, h * 0.3, x0 + span, h * 0.62);
    cairo_stroke(cr);
  }
  const double tip = w * 0.22 + span * arrows;
  cairo_move_to(cr, tip - 7, h * 0.55);
  cairo_line_to(cr, tip, h * 0.66);
  cairo_line_to(cr, tip + 5, h * 0.53);
  cairo_stroke(cr);
}

}  // namespace

SheetSpec bgtileSheet() {
  SheetSpec sheet{"bgtile", TextureKind::PvrCcz, {}};
  // Scaled 960 times across: wide enough that its edge texels lie far off screen.
  sheet.frames.push_back({"bgtile.png", 4, 400, drawRiverStrip});
  sheet.frames.push_back({"cloud1.png", 90, 40, drawCloud});
  sheet.frames.push_back({"cloud2.png", 64, 30, drawCloud});
  sheet.frames.push_back({"cloud3.png", 76, 34, drawCloud});
  for (int i = 1; i <= 3; ++i) {
    const double side = 6 + 3 * i;
    sheet.frames.push_back({numbered("bubble%d.png", i), side, side, drawBubble});
  }
  return sheet;
}

SheetSpec jumper1Sheet() {
  SheetSpec sheet{"jumper1", TextureKind::PvrCcz, {}};
  sheet.tight = true;  // runs of ripples with clear borders
  for (int i = 1; i <= 12; ++i) {
    const int zone = (i - 1) / 2, variant = (i - 1) % 2;
    sheet.frames.push_back({numbered("objects%.4i.png", i), kPadWidth, kPadHeight,
                            [zone, variant](cairo_t* cr, double w, double h) { drawPad(cr, w, h, zone, variant); }});
  }
  for (int i = 1; i <= kWaveFrames; ++i)
    sheet.frames.push_back({numbered("waves%.4i.png", i), kWavesWidth, kWavesHeight,
                            [i](cairo_t* cr, double w, double h) { drawWaves(cr, w, h, i); }});
  sheet.frames.push_back({"clock.png", 30, 30, [](cairo_t* cr, double w, double h) {
                            art::drawClock(cr, w / 2, h / 2 + 1, w * 0.36, 0.1);
                          }});
  return sheet;
}

SheetSpec jumper2Sheet() {
  SheetSpec sheet{"jumper2", TextureKind::PvrCcz, {}};
  sheet.tight = true;  // the jump's frames fill little of their box
  for (int i = 1; i <= kJumpFrames; ++i)
    sheet.frames.push_back({numbered("frog-jump%.4i.png", i), kFrogWidth, kFrogHeight,
                            [i](cairo_t* cr, double w, double h) { drawJumpFrame(cr, w, h, i); }});
  for (int arrows = 1; arrows <= 2; ++arrows)
    for (int pressed = 0; pressed <= 1; ++pressed)
      sheet.frames.push_back({numbered("jumpbutton%d.png", arrows * 10 + pressed), 64, 64,
                              [arrows, pressed](cairo_t* cr, double w, double h) {
                                drawJumpButton(cr, w, h, arrows, pressed == 1);
                              }});
  sheet.frames.push_back({"bgbig2.png", 1125, 60, [](cairo_t* cr, double w, double h) {
                            drawShore(cr, w, h, 1, {0.45, 0.70, 0.35});
                          }});
  sheet.frames.push_back({"bgbig3.png", 800, 60, [](cairo_t* cr, double w, double h) {
                            drawShore(cr, w, h, 2, {0.55, 0.68, 0.32});
                          }});
  sheet.frames.push_back({"bigbg5.png", 1200, 60, [](cairo_t* cr, double w, double h) {
                            drawShore(cr, w, h, 3, {0.62, 0.58, 0.35});
                          }});
  return sheet;
}

SheetSpec frogJumpRibbitSheet() {
  SheetSpec sheet{"frog-jump-ribbit", TextureKind::Png, {}};
  sheet.tight = true;  // 200 frames of a frog that fills little of its box
  for (int i = 1; i <= kIdleFrames; ++i)
    sheet.frames.push_back({numbered("frog-jump-ribbit%.4i.png", i), kFrogWidth, kFrogHeight,
                            [i](cairo_t* cr, double w, double h) { drawIdleFrame(cr, w, h, i); }});
  return sheet;
}

}  // namespace bsk::assets
