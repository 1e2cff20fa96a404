// The results screen ("score_screen"): the walking frog with its "new level" sign
// ("score.png", drawn facing left: the screen mirrors it, so the sign ends up at 0.6 of its
// width), the three layers of a star holder, the star popping in ("star_animation_01%.4i.png")
// and its burst of light ("sg01%.4i.png", drawn with the destination-alpha blend), the small
// threshold box and the big best-score box, and the icons of the two buttons ("levels.png",
// "replay.png", laid on the round button of "universal_button_big"). Single pictures: the
// green background (and its tall-phone variant) and the band along the top and bottom edges
// ("top_and_bottom_line.png", multiplied onto the background; its solid side is the bottom,
// the screen flips it for the top).
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"

namespace bsk::assets {

namespace {

using art::setColor;
namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;

// Sizes in points at content scale 1 (a 480 x 320 phone; a tablet shows the "-hd" art at one
// pixel per point). Stars sit 0.06 of the width apart: 28.8 points on a phone.
constexpr double kFrogWidth = 130, kFrogHeight = 110;
constexpr double kHolderSide = 28;
constexpr double kStarSide = 26;
constexpr double kShineSide = 56;
constexpr int kStarFrames = 10;
constexpr int kShineFrames = 10;
constexpr double kSmallBoxWidth = 30, kSmallBoxHeight = 18;
constexpr double kBigBoxWidth = 96, kBigBoxHeight = 40;
constexpr double kIconSide = 28;
constexpr double kBackgroundWidth = 512, kBackgroundHeight = 384;
constexpr double kTallBackgroundWidth = 568, kTallBackgroundHeight = 320;
constexpr double kBandWidth = 480, kBandHeight = 46;

constexpr art::Rgb kSignWood{0.80, 0.58, 0.32};

// The frog walks with a sign on a pole over its shoulder. Drawn facing left; the sign's
// board is centred at 0.4 of the width, in the top 40 %: it holds two lines of text that
// the screen lays at 0.85 and 0.73 of the height.
void drawWalkingFrog(cairo_t* cr, double w, double h) {
  // Pole.
  cairo_move_to(cr, w * 0.40, h * 0.42);
  cairo_line_to(cr, w * 0.62, h * 0.78);
  setColor(cr, palette::kWoodDark);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // Board, tilted against the way the screen turns its text: mirrored, it lies along the text.
  cairo_save(cr);
  cairo_translate(cr, w * 0.40, h * 0.21);
  cairo_rotate(cr, -4.5 * kPi / 180);
  const double bw = w * 0.74, bh = h * 0.38;
  art::roundedRect(cr, -bw / 2, -bh / 2 + 3, bw, bh, 7);
  setColor(cr, palette::kInk, 0.35);
  cairo_fill(cr);
  art::roundedRect(cr, -bw / 2, -bh / 2, bw, bh, 7);
  setColor(cr, kSignWood);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kWoodDark);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  for (int nail = -1; nail <= 1; nail += 2) {
    cairo_arc(cr, nail * (bw / 2 - 6), -bh / 2 + 6, 1.8, 0, 2 * kPi);
    setColor(cr, palette::kWoodDark);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // The frog under it, feet at 0.9 of the height (the screen's anchor is 0.1 up).
  art::drawFrog(cr, w * 0.44, h * 0.48, w * 0.5, h * 0.44, art::Eyes::LookLeft);
  // Feet.
  for (double fx : {0.52, 0.82}) {
    cairo_save(cr);
    cairo_translate(cr, w * fx, h * 0.91);
    cairo_scale(cr, 9, 4);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setColor(cr, palette::kFrogDark);
    cairo_fill(cr);
  }
  // A hand on the pole.
  cairo_arc(cr, w * 0.55, h * 0.66, 5, 0, 2 * kPi);
  setColor(cr, palette::kFrogGreen);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kFrogDark);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// Star holder, multiplied: a soft dark hollow.
void drawHolderShadow(cairo_t* cr, double w, double h) {
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 2, w / 2, h / 2, w / 2);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.25, 0.35, 0.20, 0.7);
  cairo_pattern_add_color_stop_rgba(g, 0.8, 0.35, 0.45, 0.30, 0.5);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.5, 0.6, 0.4, 0);
  cairo_set_source(cr, g);
  art::starPath(cr, w / 2, h / 2 + 1, w * 0.5, w * 0.22);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Star holder, lightened: a rim of light on the upper edges.
void drawHolderRim(cairo_t* cr, double w, double h) {
  art::starPath(cr, w / 2, h / 2, w * 0.46, w * 0.2);
  setColor(cr, {0.35, 0.35, 0.30});
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// Star holder, multiplied: the outline.
void drawHolderOutline(cairo_t* cr, double w, double h) {
  art::starPath(cr, w / 2, h / 2, w * 0.48, w * 0.21);
  setColor(cr, {0.30, 0.40, 0.25}, 0.9);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// Frame i of kStarFrames: the star grows past its size and settles, turning a little.
void drawStarFrame(cairo_t* cr, int frame, double w, double h) {
  const double t = static_cast<double>(frame) / kStarFrames;
  const double grow = t < 0.6 ? 1.2 * t / 0.6 : 1.2 - 0.2 * (t - 0.6) / 0.4;
  const double turn = (1 - t) * 0.6;
  art::drawStar(cr, w / 2, h / 2, w * 0.5 * std::min(grow, 1.0), palette::kGold, palette::kGoldDark);
  if (grow > 1) {
    // The overshoot, as a light ring round the star.
    art::starPath(cr, w / 2, h / 2, w * 0.5 * (grow - 0.15), w * 0.22 * grow, turn);
    setColor(cr, palette::kWhite, 0.5 * (grow - 1) / 0.2);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

// Frame i of kShineFrames: a burst of rays that widens and fades.
void drawShineFrame(cairo_t* cr, int frame, double w, double h) {
  const double t = static_cast<double>(frame) / kShineFrames;
  const double cx = w / 2, cy = h / 2;
  const double reach = w * (0.2 + 0.3 * t);
  const double alpha = t < 0.4 ? t / 0.4 : (1 - t) / 0.6 + 0.05;
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, reach);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.8, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.4, 0);
  cairo_set_source(cr, g);
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4 + t * 0.5;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, reach, a - 0.12, a + 0.12);
    cairo_close_path(cr);
  }
  cairo_arc(cr, cx, cy, reach * 0.45, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void drawBox(cairo_t* cr, double w, double h) {
  art::roundedRect(cr, 1, 1, w - 2, h - 2, std::min(w, h) * 0.3);
  setColor(cr, {0.08, 0.28, 0.08}, 0.75);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kCream, 0.9);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// Four level boxes in a grid.
void drawLevelsIcon(cairo_t* cr, double w, double h) {
  const double cell = w * 0.36, gap = w * 0.1, x0 = (w - 2 * cell - gap) / 2, y0 = (h - 2 * cell - gap) / 2;
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 2; ++c) {
      art::roundedRect(cr, x0 + c * (cell + gap), y0 + r * (cell + gap), cell, cell, 2.5);
      setColor(cr, palette::kWhite);
      cairo_fill_preserve(cr);
      setColor(cr, palette::kFrogDark);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }
  }
}

// A round arrow turning clockwise.
void drawReplayIcon(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, r = w * 0.3;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    cairo_arc(cr, cx, cy, r, -kPi * 0.35, kPi * 1.35);
    setColor(cr, pass == 0 ? palette::kFrogDark : palette::kWhite);
    cairo_set_line_width(cr, pass == 0 ? 6 : 3.5);
    cairo_stroke(cr);
  }
  const double ax = cx + r * std::cos(-kPi * 0.35), ay = cy + r * std::sin(-kPi * 0.35);
  cairo_move_to(cr, ax + 6, ay - 1);
  cairo_line_to(cr, ax - 3, ay - 7);
  cairo_line_to(cr, ax - 2, ay + 5);
  cairo_close_path(cr);
  setColor(cr, palette::kWhite);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kFrogDark);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// A meadow in greens with lighter patches of clover.
void drawGreenBackground(cairo_t* cr, double w, double h) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.38, 0.70, 0.28);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.22, 0.52, 0.16);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // Soft light in the middle, where the numbers are.
  cairo_pattern_t* light = cairo_pattern_create_radial(w / 2, h * 0.45, 10, w / 2, h * 0.45, w * 0.6);
  cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 0.8, 0.25);
  cairo_pattern_add_color_stop_rgba(light, 1, 1, 1, 0.8, 0);
  cairo_set_source(cr, light);
  cairo_paint(cr);
  cairo_pattern_destroy(light);
  // Clover dots on a fixed grid, jittered by a small hash so the picture is the same each build.
  for (int i = 0; i < 90; ++i) {
    const unsigned hash = static_cast<unsigned>(i) * 2654435761u;
    const double x = w * ((hash % 1000) / 1000.0);
    const double y = h * (((hash / 1000) % 1000) / 1000.0);
    const double r = 2 + (hash % 5);
    for (int leaf = 0; leaf < 3; ++leaf) {
      const double a = leaf * 2 * kPi / 3 + (hash % 7);
      cairo_arc(cr, x + r * 0.7 * std::cos(a), y + r * 0.7 * std::sin(a), r * 0.6, 0, 2 * kPi);
      setColor(cr, {0.55, 0.82, 0.40}, 0.35);
      cairo_fill(cr);
    }
  }
}

// The band: solid along its bottom edge, scalloped like a row of leaves along its top.
void drawBand(cairo_t* cr, double w, double h) {
  const double solid = h * 0.55;
  cairo_move_to(cr, 0, h);
  cairo_line_to(cr, 0, h - solid);
  const int leaves = 24;
  for (int i = 0; i < leaves; ++i) {
    const double x0 = w * i / leaves, x1 = w * (i + 1) / leaves;
    cairo_curve_to(cr, x0, h - solid - h * 0.5, x1, h - solid - h * 0.5, x1, h - solid);
  }
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.20, 0.40, 0.12, 0.5);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.08, 0.22, 0.05, 0.85);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

using art::numbered;

}  // namespace

SheetSpec scoreScreenSheet() {
  SheetSpec sheet{"score_screen",
                  TextureKind::Png,
                  {
                      {"score.png", kFrogWidth, kFrogHeight, drawWalkingFrog},
                      {"score_star_holder_01.png", kHolderSide, kHolderSide, drawHolderShadow},
                      {"score_star_holder_02.png", kHolderSide, kHolderSide, drawHolderRim},
                      {"score_star_holder_03.png", kHolderSide, kHolderSide, drawHolderOutline},
                      {"small_box.png", kSmallBoxWidth, kSmallBoxHeight, drawBox},
                      {"big_box.png", kBigBoxWidth, kBigBoxHeight, drawBox},
                      {"levels.png", kIconSide, kIconSide, drawLevelsIcon},
                      {"replay.png", kIconSide, kIconSide, drawReplayIcon},
                  }};
  for (int i = 1; i <= kStarFrames; ++i) {
    sheet.frames.push_back({numbered("star_animation_01%.4i.png", i), kStarSide, kStarSide,
                            [i](cairo_t* cr, double w, double h) { drawStarFrame(cr, i, w, h); }});
  }
  for (int i = 1; i <= kShineFrames; ++i) {
    sheet.frames.push_back({numbered("sg01%.4i.png", i), kShineSide, kShineSide,
                            [i](cairo_t* cr, double w, double h) { drawShineFrame(cr, i, w, h); }});
  }
  return sheet;
}

std::vector<ImageSpec> scoreScreenImages() {
  return {
      {"green_background.png", kBackgroundWidth, kBackgroundHeight, drawGreenBackground},
      {"green_background-568h.png", kTallBackgroundWidth, kTallBackgroundHeight, drawGreenBackground},
      {"top_and_bottom_line.png", kBandWidth, kBandHeight, drawBand},
  };
}

}  // namespace bsk::assets
