// The window shooting gallery (Level23): a town-house facade (and its tall-phone variant), the
// sheet "level_23" with the windows (back, closed, and the opening run "window_%d.png" from
// 0, closed, to 5, wide open), twelve townsfolk frogs "level_23_frog_N.png", six bandits
// "level_23_mobster_N.png" (plain, jumper, dynamite, spawner, guard, boss), the dynamite
// sticks "level_23_mobster_3_1.png", the spawned bandit "level_23_mobster_4_1.png" and the
// blast "level_23_boom.png"; and the help picture "game_tip_23".
// Sizes are points at scale 1: a window fits the phone's 72 x 60.8-point steps.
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

constexpr double kWindowWidth = 56, kWindowHeight = 50;
constexpr double kFigureWidth = 40, kFigureHeight = 44;
constexpr int kOpeningFrames = 6;  // window_0 .. window_5
constexpr double kBackgroundWidth = 512, kBackgroundHeight = 384;
constexpr double kTallBackgroundWidth = 568, kTallBackgroundHeight = 320;

constexpr Rgb kWall{0.93, 0.80, 0.60};
constexpr Rgb kWallDark{0.78, 0.62, 0.42};
constexpr Rgb kShutter{0.30, 0.56, 0.40};
constexpr Rgb kShutterDark{0.16, 0.34, 0.22};
constexpr Rgb kFrame{0.96, 0.94, 0.88};
constexpr Rgb kInside{0.16, 0.12, 0.10};
constexpr Rgb kMask{0.08, 0.08, 0.10};

// The facade: plastered wall with timber lines, a roof edge at the top, the street below.
void drawFacade(cairo_t* cr, double w, double h) {
  setColor(cr, kWall);
  cairo_paint(cr);
  setColor(cr, kWallDark, 0.35);
  cairo_set_line_width(cr, 1);
  for (double y = 12; y < h; y += 24) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
  }
  cairo_stroke(cr);
  // Posts, roof edge and boardwalk frame the part every screen shows; the roof and the
  // boardwalk run on beyond it.
  const art::VisiblePart v = art::visiblePart(w, h);
  // Timber posts.
  setColor(cr, art::palette::kWoodDark);
  for (double x : {v.atX(0.03), v.atX(0.97)}) {
    cairo_rectangle(cr, x - 6, 0, 12, h);
    cairo_fill(cr);
  }
  // The roof edge.
  const double eaves = v.atY(0.06);
  setColor(cr, {0.62, 0.22, 0.16});
  cairo_rectangle(cr, 0, 0, w, eaves);
  cairo_fill(cr);
  setColor(cr, {0.45, 0.14, 0.10});
  for (double x = 0; x < w; x += 16) {
    cairo_arc(cr, x + 8, eaves, 8, 0, kPi);
    cairo_fill(cr);
  }
  // The boardwalk.
  const double boards = v.atY(0.93);
  setColor(cr, art::palette::kWood);
  cairo_rectangle(cr, 0, boards, w, h - boards);
  cairo_fill(cr);
  setColor(cr, art::palette::kWoodDark);
  cairo_set_line_width(cr, 1.5);
  for (double x = 10; x < w; x += 40) {
    cairo_move_to(cr, x, boards);
    cairo_line_to(cr, x, h);
  }
  cairo_stroke(cr);
}

// The window's frame with its sill, around an interior left as it is.
void drawWindowFrame(cairo_t* cr, double w, double h) {
  cairo_set_line_width(cr, 4);
  setColor(cr, kFrame);
  cairo_rectangle(cr, 4, 3, w - 8, h - 10);
  cairo_stroke(cr);
  art::roundedRect(cr, 1, h - 8, w - 2, 6, 2);
  setColor(cr, kFrame);
  cairo_fill_preserve(cr);
  setColor(cr, kWallDark);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void drawWindowBack(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 6, 5, w - 12, h - 14);
  setColor(cr, kInside);
  cairo_fill(cr);
  // A lamp glow in the room.
  cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h * 0.35, 2, w / 2, h * 0.35, w * 0.45);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.85, 0.45, 0.45);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.85, 0.45, 0);
  cairo_set_source(cr, glow);
  cairo_rectangle(cr, 6, 5, w - 12, h - 14);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
}

// One shutter of a pair, hinged at x = hinge, swung open by `open` (0 closed, 1 flat on the wall).
void drawShutter(cairo_t* cr, double hinge, double width, double top, double height, double open, bool left) {
  const double shown = width * std::cos(open * kPi / 2 * 0.92);
  const double x = left ? hinge : hinge - shown;
  cairo_rectangle(cr, x, top, shown, height);
  setColor(cr, kShutter);
  cairo_fill_preserve(cr);
  setColor(cr, kShutterDark);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  if (shown < 3) return;
  for (double y = top + 5; y < top + height - 2; y += 5) {
    cairo_move_to(cr, x + 1.5, y);
    cairo_line_to(cr, x + shown - 1.5, y);
  }
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

// A window with its shutters at `open`: the closed picture and every frame of the opening run.
void drawWindow(cairo_t* cr, double w, double h, double open) {
  const double top = 5, height = h - 14, half = (w - 12) / 2;
  drawWindowFrame(cr, w, h);
  // Opened shutters swing outwards over the wall, so at 1 they lie beside the frame's inside.
  drawShutter(cr, 6, half, top, height, open, true);
  drawShutter(cr, w - 6, half, top, height, open, false);
}

// A frog figure with a hat or a bandit's mask; `kind` picks the look.
void drawFigure(cairo_t* cr, double w, double h, Rgb body, int hat, bool bandit, Rgb hatColour) {
  art::drawFrog(cr, w * 0.08, h * 0.2, w * 0.84, h * 0.78, art::Eyes::Open, 1.0, body);
  if (bandit) {
    // The mask across the eyes.
    art::roundedRect(cr, w * 0.1, h * 0.3, w * 0.8, h * 0.13, 3);
    setColor(cr, kMask, 0.85);
    cairo_fill(cr);
    setColor(cr, art::palette::kWhite);
    cairo_arc(cr, w * 0.33, h * 0.365, 2, 0, 2 * kPi);
    cairo_arc(cr, w * 0.67, h * 0.365, 2, 0, 2 * kPi);
    cairo_fill(cr);
    // A red bandana over the mouth, white dotted: a bandit at a glance.
    cairo_move_to(cr, w * 0.14, h * 0.64);
    cairo_line_to(cr, w * 0.86, h * 0.64);
    cairo_line_to(cr, w * 0.5, h * 0.96);
    cairo_close_path(cr);
    setColor(cr, {0.80, 0.12, 0.12});
    cairo_fill(cr);
    setColor(cr, art::palette::kWhite, 0.9);
    for (int k = 0; k < 4; ++k) {
      cairo_arc(cr, w * (0.3 + 0.13 * k), h * 0.7, 1.1, 0, 2 * kPi);
      cairo_fill(cr);
    }
  }
  setColor(cr, hatColour);
  switch (hat) {
    case 0:  // a wide-brimmed hat
      cairo_save(cr);
      cairo_translate(cr, w / 2, h * 0.22);
      cairo_scale(cr, w * 0.46, h * 0.07);
      cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
      cairo_restore(cr);
      cairo_fill(cr);
      art::roundedRect(cr, w * 0.3, h * 0.02, w * 0.4, h * 0.2, 4);
      cairo_fill(cr);
      break;
    case 1:  // a bow
      cairo_move_to(cr, w / 2, h * 0.16);
      cairo_line_to(cr, w * 0.3, h * 0.06);
      cairo_line_to(cr, w * 0.3, h * 0.26);
      cairo_close_path(cr);
      cairo_move_to(cr, w / 2, h * 0.16);
      cairo_line_to(cr, w * 0.7, h * 0.06);
      cairo_line_to(cr, w * 0.7, h * 0.26);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case 2:  // a cap
      cairo_arc(cr, w / 2, h * 0.22, w * 0.26, kPi, 2 * kPi);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_rectangle(cr, w / 2, h * 0.19, w * 0.36, h * 0.04);
      cairo_fill(cr);
      break;
    case 3:  // a crown
      cairo_move_to(cr, w * 0.28, h * 0.24);
      for (int k = 0; k <= 4; ++k) cairo_line_to(cr, w * (0.28 + 0.11 * k), k % 2 == 0 ? h * 0.02 : h * 0.12);
      cairo_line_to(cr, w * 0.72, h * 0.24);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    default:  // a flower
      for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * kPi / 5;
        cairo_arc(cr, w * 0.7 + 4 * std::cos(a), h * 0.16 + 4 * std::sin(a), 2.6, 0, 2 * kPi);
        cairo_fill(cr);
      }
      setColor(cr, art::palette::kGold);
      cairo_arc(cr, w * 0.7, h * 0.16, 2, 0, 2 * kPi);
      cairo_fill(cr);
      break;
  }
}

struct Townsfolk {
  Rgb body;
  int hat;
  Rgb hatColour;
};
constexpr Townsfolk kTownsfolk[] = {
    {{0.36, 0.74, 0.22}, 0, {0.55, 0.35, 0.18}}, {{0.98, 0.60, 0.70}, 1, {0.90, 0.20, 0.40}},
    {{0.45, 0.70, 0.95}, 2, {0.20, 0.35, 0.80}}, {{0.98, 0.84, 0.30}, 4, {0.95, 0.40, 0.60}},
    {{0.60, 0.85, 0.40}, 1, {0.30, 0.50, 0.95}}, {{0.85, 0.60, 0.95}, 0, {0.45, 0.20, 0.60}},
    {{0.98, 0.66, 0.30}, 2, {0.85, 0.20, 0.15}}, {{0.55, 0.80, 0.75}, 4, {0.98, 0.98, 0.98}},
    {{0.80, 0.90, 0.45}, 0, {0.95, 0.85, 0.50}}, {{0.95, 0.75, 0.60}, 1, {0.30, 0.70, 0.30}},
    {{0.70, 0.75, 0.98}, 4, {0.98, 0.80, 0.20}}, {{0.40, 0.65, 0.35}, 2, {0.95, 0.55, 0.10}},
};

struct Bandit {
  Rgb body;
  int hat;
  Rgb hatColour;
};
// Plain, jumper, dynamite, spawner, guard, boss.
constexpr Bandit kBandits[] = {
    {{0.40, 0.55, 0.30}, 0, {0.15, 0.12, 0.10}}, {{0.30, 0.30, 0.36}, 2, {0.10, 0.10, 0.12}},
    {{0.62, 0.50, 0.30}, 0, {0.55, 0.10, 0.08}}, {{0.45, 0.35, 0.55}, 2, {0.30, 0.10, 0.35}},
    {{0.42, 0.48, 0.52}, 2, {0.20, 0.25, 0.45}}, {{0.30, 0.45, 0.25}, 3, {1.00, 0.80, 0.15}},
};

void drawDynamite(cairo_t* cr, double w, double h) {
  for (int k = 0; k < 3; ++k) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.6);
    cairo_rotate(cr, (k - 1) * 0.35);
    art::roundedRect(cr, -3.5, -h * 0.4, 7, h * 0.7, 2);
    setColor(cr, art::palette::kRed);
    cairo_fill(cr);
    cairo_move_to(cr, 0, -h * 0.4);
    cairo_line_to(cr, 2, -h * 0.52);
    setColor(cr, art::palette::kInk);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

void drawBoom(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  for (int k = 0; k <= 16; ++k) {
    const double a = k * kPi / 8;
    const double r = (k % 2 == 0 ? 0.48 : 0.28) * w;
    const double x = w / 2 + r * std::cos(a), y = h / 2 + r * std::sin(a);
    if (k == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  setColor(cr, {1.0, 0.55, 0.10});
  cairo_fill_preserve(cr);
  setColor(cr, {0.85, 0.20, 0.05});
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_arc(cr, w / 2, h / 2, w * 0.16, 0, 2 * kPi);
  setColor(cr, {1.0, 0.95, 0.55});
  cairo_fill(cr);
}

// The help picture: three windows, a masked bandit under a finger, a townsfolk frog beside it.
void drawTip23(cairo_t* cr, double w, double h) {
  const double ww = 84, wh = 75;
  const double y = (h - wh) / 2;
  for (int k = 0; k < 3; ++k) {
    const double x = w / 2 - 1.5 * ww - 12 + k * (ww + 12);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    drawWindowBack(cr, ww, wh);
    if (k == 0) {
      cairo_translate(cr, ww * 0.15, wh * 0.05);
      drawFigure(cr, ww * 0.7, wh * 0.8, kTownsfolk[1].body, kTownsfolk[1].hat, false, kTownsfolk[1].hatColour);
      cairo_translate(cr, -ww * 0.15, -wh * 0.05);
    } else if (k == 1) {
      cairo_translate(cr, ww * 0.15, wh * 0.05);
      drawFigure(cr, ww * 0.7, wh * 0.8, kBandits[0].body, kBandits[0].hat, true, kBandits[0].hatColour);
      cairo_translate(cr, -ww * 0.15, -wh * 0.05);
    }
    drawWindow(cr, ww, wh, k == 2 ? 0 : 1);
    cairo_restore(cr);
  }
  // A finger on the bandit.
  const double fx = w / 2, fy = y + wh * 0.55;
  cairo_save(cr);
  cairo_translate(cr, fx, fy);
  cairo_rotate(cr, -0.5);
  art::roundedRect(cr, -6, 0, 12, 34, 6);
  setColor(cr, {1.0, 0.86, 0.72});
  cairo_fill_preserve(cr);
  setColor(cr, {0.55, 0.38, 0.28});
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

SheetSpec level23Sheet() {
  SheetSpec sheet{"level_23", TextureKind::Png, {}};
  sheet.frames.push_back({"window_back.png", kWindowWidth, kWindowHeight, drawWindowBack});
  sheet.frames.push_back(
      {"window_closed.png", kWindowWidth, kWindowHeight, [](cairo_t* cr, double w, double h) { drawWindow(cr, w, h, 0); }});
  for (int k = 0; k < kOpeningFrames; ++k) {
    const double open = k / static_cast<double>(kOpeningFrames - 1);
    sheet.frames.push_back({"window_" + std::to_string(k) + ".png", kWindowWidth, kWindowHeight,
                            [open](cairo_t* cr, double w, double h) { drawWindow(cr, w, h, open); }});
  }
  for (int k = 0; k < 12; ++k) {
    const Townsfolk t = kTownsfolk[k];
    sheet.frames.push_back({"level_23_frog_" + std::to_string(k + 1) + ".png", kFigureWidth, kFigureHeight,
                            [t](cairo_t* cr, double w, double h) { drawFigure(cr, w, h, t.body, t.hat, false, t.hatColour); }});
  }
  for (int k = 0; k < 6; ++k) {
    const Bandit b = kBandits[k];
    sheet.frames.push_back({"level_23_mobster_" + std::to_string(k + 1) + ".png", kFigureWidth, kFigureHeight,
                            [b](cairo_t* cr, double w, double h) { drawFigure(cr, w, h, b.body, b.hat, true, b.hatColour); }});
  }
  sheet.frames.push_back({"level_23_mobster_3_1.png", 24, 26, drawDynamite});
  sheet.frames.push_back({"level_23_mobster_4_1.png", 34, 38, [](cairo_t* cr, double w, double h) {
                            drawFigure(cr, w, h, {0.55, 0.45, 0.65}, 2, true, {0.45, 0.15, 0.50});
                          }});
  sheet.frames.push_back({"level_23_boom.png", 40, 40, drawBoom});
  return sheet;
}

SheetSpec gameTip23Sheet() { return gameTipSheet(23, drawTip23); }

std::vector<ImageSpec> level23Images() {
  return {
      {"level_23_bg.png", kBackgroundWidth, kBackgroundHeight, drawFacade},
      {"level_23_bg-568h.png", kTallBackgroundWidth, kTallBackgroundHeight, drawFacade},
  };
}

}  // namespace bsk::assets
