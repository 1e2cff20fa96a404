// The underwater maze (Level24): the water background (and its tall-phone variant) and the
// compressed sheet "level_24": the tiles of the tile map "level24tiles.json" (three candies,
// two obstacles, an air bubble the frog pops, three pieces of scenery), each the size of one
// map cell, and the tap ring "tap_effect%.4i.png". The frog ("frog_swim", "frog_swim_idle"),
// the fish and the bubble particle are the underwater art it shares (UnderwaterSheets.cpp).
// The tiles are also written as single pictures under their frame names, so that the tile map
// opened from the resource folder in a tile-map editor shows them. And the help picture
// "game_tip_24". Sizes are points at scale 1; a map cell is 40 x 44 points on a phone.
#include <cairo.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"
#include "tools/assets/art/GameTipPictures.h"
#include "tools/assets/art/UnderwaterDrawing.h"

namespace bsk::assets {

namespace {

using art::fillAndEdge;
using art::Rgb;
using art::setColor;
constexpr double kPi = std::numbers::pi;

constexpr double kCellWidth = 40, kCellHeight = 44;
constexpr int kTapFrames = 8;
constexpr double kTapSide = 48;
constexpr double kBackgroundWidth = 512, kBackgroundHeight = 384;
constexpr double kTallBackgroundWidth = 568, kTallBackgroundHeight = 320;

constexpr Rgb kWaterTop{0.18, 0.62, 0.80};
constexpr Rgb kWaterDeep{0.05, 0.22, 0.48};
constexpr Rgb kSand{0.86, 0.76, 0.52};
constexpr Rgb kSandDark{0.70, 0.58, 0.36};
constexpr Rgb kWeed{0.12, 0.46, 0.32};

Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb darker(Rgb c, double t = 0.45) { return mix(c, art::palette::kInk, t); }
Rgb lighter(Rgb c, double t = 0.45) { return mix(c, art::palette::kWhite, t); }

// A white gloss spot: light from the upper left.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.6) {
  art::ellipse(cr, cx, cy, rx, ry);
  setColor(cr, art::palette::kWhite, alpha);
  cairo_fill(cr);
}

// ---- Background -------------------------------------------------------------------------------

// Deep water: lighter towards the surface, sun rays from above, a sandy floor with weed at
// the sides. Kept soft so that the maze's items stand out on it.
void drawBackground(cairo_t* cr, double w, double h) {
  cairo_pattern_t* water = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(water, 0, kWaterTop.r, kWaterTop.g, kWaterTop.b);
  cairo_pattern_add_color_stop_rgb(water, 1, kWaterDeep.r, kWaterDeep.g, kWaterDeep.b);
  cairo_set_source(cr, water);
  cairo_paint(cr);
  cairo_pattern_destroy(water);

  for (int k = 0; k < 5; ++k) {
    const double x = w * (0.1 + 0.2 * k);
    cairo_move_to(cr, x - w * 0.03, 0);
    cairo_line_to(cr, x + w * 0.04, 0);
    cairo_line_to(cr, x + w * 0.14, h * 0.9);
    cairo_line_to(cr, x + w * 0.02, h * 0.9);
    cairo_close_path(cr);
    cairo_pattern_t* ray = cairo_pattern_create_linear(0, 0, 0, h * 0.9);
    cairo_pattern_add_color_stop_rgba(ray, 0, 1, 1, 1, 0.16);
    cairo_pattern_add_color_stop_rgba(ray, 1, 1, 1, 1, 0);
    cairo_set_source(cr, ray);
    cairo_fill(cr);
    cairo_pattern_destroy(ray);
  }

  // The floor.
  cairo_move_to(cr, 0, h * 0.94);
  for (int k = 0; k <= 8; ++k) {
    const double x = w * k / 8.0;
    cairo_curve_to(cr, x - w / 24, h * (0.92 + 0.01 * (k % 3)), x - w / 48, h * 0.93, x, h * (0.935 + 0.006 * (k % 2)));
  }
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  setColor(cr, kSand);
  cairo_fill(cr);
  setColor(cr, kSandDark, 0.6);
  for (int k = 0; k < 24; ++k) {
    cairo_arc(cr, w * ((k * 37 % 97) / 97.0), h * (0.95 + 0.04 * ((k * 13 % 7) / 7.0)), 1.2, 0, 2 * kPi);
    cairo_fill(cr);
  }

  // Weed at both sides, swaying up from the floor.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int k = 0; k < 8; ++k) {
    const bool left = k < 4;
    const double x = left ? w * (0.02 + 0.025 * k) : w * (0.9 + 0.025 * (k - 4));
    const double top = h * (0.45 + 0.08 * (k % 3));
    cairo_move_to(cr, x, h * 0.97);
    cairo_curve_to(cr, x + 10, h * 0.8, x - 10, h * 0.65, x + 4, top);
    setColor(cr, mix(kWeed, kWaterDeep, 0.25 * (k % 2)), 0.85);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  }
}

// ---- Tiles ----------------------------------------------------------------------------------------

// A wrapped sweet: a round middle with twisted paper ends, striped.
void drawWrappedCandy(cairo_t* cr, double w, double h, Rgb body, Rgb stripe) {
  const double cx = w / 2, cy = h / 2, r = w * 0.24;
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, cx + side * r * 0.8, cy);
    cairo_line_to(cr, cx + side * w * 0.47, cy - h * 0.17);
    cairo_line_to(cr, cx + side * w * 0.43, cy);
    cairo_line_to(cr, cx + side * w * 0.47, cy + h * 0.17);
    cairo_close_path(cr);
    fillAndEdge(cr, lighter(body, 0.2), darker(body), 1.2);
  }
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  fillAndEdge(cr, body, darker(body), 1.4);
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_clip(cr);
  setColor(cr, stripe);
  cairo_set_line_width(cr, r * 0.32);
  for (int k = -2; k <= 2; ++k) {
    cairo_move_to(cr, cx + k * r * 0.7 - r, cy + r);
    cairo_line_to(cr, cx + k * r * 0.7 + r, cy - r);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  gloss(cr, cx - r * 0.35, cy - r * 0.4, r * 0.35, r * 0.2);
}

// A lollipop: a swirl disc on a stick.
void drawLollipop(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h * 0.4, r = w * 0.3;
  cairo_rectangle(cr, cx - 1.5, cy, 3, h * 0.52);
  fillAndEdge(cr, art::palette::kCream, {0.65, 0.58, 0.45}, 0.8);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  fillAndEdge(cr, {0.35, 0.55, 0.98}, {0.12, 0.25, 0.60}, 1.4);
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_clip(cr);
  cairo_new_path(cr);
  for (double a = 0; a < 6 * kPi; a += 0.1) {
    const double rr = r * a / (6 * kPi);
    cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  setColor(cr, {1.0, 0.55, 0.80});
  cairo_set_line_width(cr, r * 0.22);
  cairo_stroke(cr);
  cairo_restore(cr);
  gloss(cr, cx - r * 0.35, cy - r * 0.45, r * 0.3, r * 0.17);
}

// A jelly star, shiny yellow-green.
void drawJellyStar(cairo_t* cr, double w, double h) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  art::starPath(cr, w / 2, h / 2 + 1, w * 0.42, w * 0.22);
  fillAndEdge(cr, {0.62, 0.90, 0.20}, {0.25, 0.50, 0.05}, 1.6);
  art::starPath(cr, w / 2, h / 2 + 1, w * 0.26, w * 0.13);
  setColor(cr, {0.95, 1.0, 0.50}, 0.8);
  cairo_fill(cr);
  gloss(cr, w * 0.4, h * 0.36, w * 0.09, w * 0.05, 0.8);
}

// A sea urchin: a dark ball bristling with spines; the obstacle everyone sees coming.
void drawUrchin(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, r = w * 0.24;
  const Rgb spine{0.30, 0.12, 0.36};
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int k = 0; k < 20; ++k) {
    const double a = k * 2 * kPi / 20 + (k % 2) * 0.12;
    const double len = (k % 2 == 0) ? w * 0.47 : w * 0.38;
    cairo_move_to(cr, cx + r * 0.6 * std::cos(a), cy + r * 0.6 * std::sin(a));
    cairo_line_to(cr, cx + len * std::cos(a), cy + len * std::sin(a) * (h / w));
  }
  setColor(cr, spine);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_pattern_t* ball = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(ball, 0, 0.70, 0.35, 0.75);
  cairo_pattern_add_color_stop_rgb(ball, 1, 0.32, 0.10, 0.38);
  cairo_set_source(cr, ball);
  cairo_fill(cr);
  cairo_pattern_destroy(ball);
  // Grumpy eyes.
  for (int side = -1; side <= 1; side += 2) {
    cairo_arc(cr, cx + side * r * 0.38, cy - r * 0.05, r * 0.22, 0, 2 * kPi);
    setColor(cr, art::palette::kWhite);
    cairo_fill(cr);
    cairo_arc(cr, cx + side * r * 0.34, cy + r * 0.02, r * 0.1, 0, 2 * kPi);
    setColor(cr, art::palette::kInk);
    cairo_fill(cr);
    cairo_move_to(cr, cx + side * r * 0.62, cy - r * 0.34);
    cairo_line_to(cr, cx + side * r * 0.14, cy - r * 0.22);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
}

// A jellyfish: a pink dome with wavy tentacles.
void drawJellyfish(cairo_t* cr, double w, double h) {
  const double cx = w / 2, top = h * 0.1, r = w * 0.38;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int k = 0; k < 5; ++k) {
    const double x = cx - r * 0.7 + k * r * 0.35;
    cairo_move_to(cr, x, top + r * 0.8);
    cairo_curve_to(cr, x - 4, h * 0.65, x + 4, h * 0.75, x - 1, h * 0.95);
  }
  setColor(cr, {0.95, 0.50, 0.75}, 0.9);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - r, top + r * 0.85);
  cairo_curve_to(cr, cx - r, top - r * 0.25, cx + r, top - r * 0.25, cx + r, top + r * 0.85);
  for (int k = 4; k >= 0; --k) {
    const double x0 = cx - r + (k + 1) * r * 0.4, x1 = cx - r + k * r * 0.4;
    cairo_curve_to(cr, x0, top + r * 1.05, x1, top + r * 1.05, x1, top + r * 0.85);
  }
  cairo_close_path(cr);
  cairo_pattern_t* dome = cairo_pattern_create_linear(0, top, 0, top + r);
  cairo_pattern_add_color_stop_rgba(dome, 0, 1.0, 0.70, 0.88, 0.95);
  cairo_pattern_add_color_stop_rgba(dome, 1, 0.85, 0.30, 0.62, 0.95);
  cairo_set_source(cr, dome);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(dome);
  setColor(cr, {0.60, 0.15, 0.42});
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  for (int side = -1; side <= 1; side += 2) {
    cairo_arc(cr, cx + side * r * 0.32, top + r * 0.5, r * 0.1, 0, 2 * kPi);
    setColor(cr, art::palette::kInk);
    cairo_fill(cr);
  }
  gloss(cr, cx - r * 0.4, top + r * 0.2, r * 0.22, r * 0.12);
}

// A big air bubble caught in the water: the frog pops it.
void drawAirBubble(cairo_t* cr, double w, double h) {
  const double r = w * 0.34;
  cairo_arc(cr, w / 2, h / 2, r, 0, 2 * kPi);
  cairo_pattern_t* inside = cairo_pattern_create_radial(w * 0.42, h * 0.4, r * 0.1, w / 2, h / 2, r);
  cairo_pattern_add_color_stop_rgba(inside, 0, 0.85, 0.97, 1.0, 0.15);
  cairo_pattern_add_color_stop_rgba(inside, 1, 0.70, 0.92, 1.0, 0.55);
  cairo_set_source(cr, inside);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(inside);
  setColor(cr, art::palette::kWhite, 0.95);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  gloss(cr, w * 0.4, h * 0.36, r * 0.3, r * 0.18, 0.9);
  cairo_arc(cr, w * 0.62, h * 0.64, r * 0.1, 0, 2 * kPi);
  setColor(cr, art::palette::kWhite, 0.7);
  cairo_fill(cr);
}

// Scenery the frog swims over: a scallop shell, a starfish, a coral branch, all lying flat.
void drawShell(cairo_t* cr, double w, double h) {
  const double cx = w / 2, by = h * 0.78, r = w * 0.4;
  cairo_move_to(cr, cx, by);
  cairo_arc(cr, cx, by, r, kPi * 1.05, kPi * 1.95);
  cairo_close_path(cr);
  fillAndEdge(cr, {0.98, 0.82, 0.78}, {0.70, 0.45, 0.42}, 1.2);
  setColor(cr, {0.80, 0.55, 0.50});
  cairo_set_line_width(cr, 1);
  for (int k = 1; k < 6; ++k) {
    const double a = kPi * (1.05 + 0.9 * k / 6.0);
    cairo_move_to(cr, cx, by);
    cairo_line_to(cr, cx + r * std::cos(a), by + r * std::sin(a));
  }
  cairo_stroke(cr);
  art::roundedRect(cr, cx - w * 0.1, by - 2, w * 0.2, 6, 2);
  fillAndEdge(cr, {0.95, 0.75, 0.70}, {0.70, 0.45, 0.42}, 1);
}

void drawStarfish(cairo_t* cr, double w, double h) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  art::starPath(cr, w / 2, h / 2 + 2, w * 0.42, w * 0.16, 0.25);
  fillAndEdge(cr, {0.98, 0.52, 0.25}, {0.70, 0.28, 0.10}, 1.3);
  setColor(cr, {1.0, 0.85, 0.60});
  for (int k = 0; k < 5; ++k) {
    const double a = -kPi / 2 + 0.25 + k * 2 * kPi / 5;
    for (int d = 1; d <= 2; ++d) {
      cairo_arc(cr, w / 2 + std::cos(a) * w * 0.12 * d, h / 2 + 2 + std::sin(a) * w * 0.12 * d, 1.1, 0, 2 * kPi);
      cairo_fill(cr);
    }
  }
}

void drawCoral(cairo_t* cr, double w, double h) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const Rgb coral{0.95, 0.40, 0.45};
  struct Branch {
    double x0, y0, x1, y1;
  };
  const Branch branches[] = {{0.5, 0.92, 0.5, 0.3},  {0.5, 0.6, 0.25, 0.35}, {0.25, 0.35, 0.2, 0.15},
                             {0.5, 0.5, 0.75, 0.3},  {0.75, 0.3, 0.82, 0.12}, {0.5, 0.3, 0.42, 0.1},
                             {0.25, 0.45, 0.12, 0.4}};
  for (const Branch& b : branches) {
    cairo_move_to(cr, w * b.x0, h * b.y0);
    cairo_line_to(cr, w * b.x1, h * b.y1);
  }
  setColor(cr, darker(coral, 0.35));
  cairo_set_line_width(cr, 6);
  cairo_stroke_preserve(cr);
  setColor(cr, coral);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

struct Tile {
  const char* frame;
  DrawFn draw;
};

std::vector<Tile> tiles() {
  return {
      {"level_24_candy_1.png",
       [](cairo_t* cr, double w, double h) { drawWrappedCandy(cr, w, h, {0.92, 0.20, 0.25}, {1.0, 0.92, 0.92}); }},
      {"level_24_candy_2.png", drawLollipop},
      {"level_24_candy_3.png", drawJellyStar},
      {"level_24_urchin.png", drawUrchin},
      {"level_24_jellyfish.png", drawJellyfish},
      {"level_24_bubble.png", drawAirBubble},
      {"level_24_shell.png", drawShell},
      {"level_24_starfish.png", drawStarfish},
      {"level_24_coral.png", drawCoral},
  };
}

// The tap ring: it widens and thins away. Drawn white; the game adds it to the colour below.
void drawTapRing(cairo_t* cr, double w, double h, double t) {
  const double r = (0.15 + 0.33 * t) * std::fmin(w, h);
  cairo_arc(cr, w / 2, h / 2, r, 0, 2 * kPi);
  setColor(cr, art::palette::kWhite, 0.9 * (1 - t * 0.85));
  cairo_set_line_width(cr, 4.5 * (1 - t) + 0.8);
  cairo_stroke(cr);
  if (t < 0.5) {
    cairo_arc(cr, w / 2, h / 2, r * 0.45, 0, 2 * kPi);
    setColor(cr, art::palette::kWhite, 0.5 * (1 - 2 * t));
    cairo_fill(cr);
  }
}

// ---- Help ------------------------------------------------------------------------------------------------

// Two rows of maze cells: the frog swims up to the candy the finger taps, past a wall of
// urchins; more candies wait beyond it.
void drawTip24(cairo_t* cr, double w, double h) {
  const double cw = 40, ch = 44;
  const int columns = 7;
  const double x0 = (w - cw * columns) / 2, y0 = (h - 2 * ch) / 2;
  art::roundedRect(cr, x0 - 6, y0 - 6, cw * columns + 12, 2 * ch + 12, 10);
  setColor(cr, kWaterDeep, 0.85);
  cairo_fill(cr);
  setColor(cr, art::palette::kWhite, 0.12);
  cairo_set_line_width(cr, 1);
  for (int c = 1; c < columns; ++c) {
    cairo_move_to(cr, x0 + c * cw, y0);
    cairo_line_to(cr, x0 + c * cw, y0 + 2 * ch);
  }
  cairo_move_to(cr, x0, y0 + ch);
  cairo_line_to(cr, x0 + columns * cw, y0 + ch);
  cairo_stroke(cr);
  const auto at = [&](double column, double row, const DrawFn& draw) {
    cairo_save(cr);
    cairo_translate(cr, x0 + column * cw, y0 + row * ch);
    draw(cr, cw, ch);
    cairo_restore(cr);
  };
  at(4, 0, drawUrchin);
  at(4, 1, drawUrchin);
  at(5, 1, drawLollipop);
  at(6, 0, drawJellyStar);
  // The tapped cell: its candy under the tap ring, the track the frog will swim.
  const double fromX = x0 + 1.5 * cw, fromY = y0 + 1.5 * ch, toX = x0 + 2.5 * cw, toY = y0 + 0.5 * ch;
  at(2, 0, [](cairo_t* c, double cw2, double ch2) { drawWrappedCandy(c, cw2, ch2, {0.92, 0.20, 0.25}, {1, 0.92, 0.92}); });
  at(1.9, -0.1, [](cairo_t* c, double cw2, double ch2) { drawTapRing(c, cw2 * 1.2, ch2 * 1.2, 0.4); });
  const double dashes[] = {3, 4};
  cairo_set_dash(cr, dashes, 2, 0);
  setColor(cr, art::palette::kWhite, 0.8);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, fromX + 10, fromY - 11);
  cairo_line_to(cr, toX - 12, toY + 13);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  // The frog faces the tap: its head turned towards the cell up and to the right.
  cairo_save(cr);
  cairo_translate(cr, fromX, fromY);
  cairo_rotate(cr, std::atan2(toX - fromX, fromY - toY));
  cairo_translate(cr, -22, -25);
  art::drawSwimmingFrog(cr, 44, 50, 0.45);
  cairo_restore(cr);
  drawFinger(cr, toX + 4, toY + 6);
}

}  // namespace

SheetSpec level24Sheet() {
  SheetSpec sheet{"level_24", TextureKind::PvrCcz, {}};
  for (const Tile& tile : tiles()) sheet.frames.push_back({tile.frame, kCellWidth, kCellHeight, tile.draw});
  for (int f = 1; f <= kTapFrames; ++f) {
    const double t = (f - 1) / static_cast<double>(kTapFrames - 1);
    sheet.frames.push_back({art::numbered("tap_effect%.4i.png", f), kTapSide, kTapSide,
                            [t](cairo_t* cr, double w, double h) { drawTapRing(cr, w, h, t); }});
  }
  return sheet;
}

SheetSpec gameTip24Sheet() { return gameTipSheet(24, drawTip24); }

std::vector<ImageSpec> level24Images() {
  std::vector<ImageSpec> images = {
      {"underwater_background.png", kBackgroundWidth, kBackgroundHeight, drawBackground},
      {"underwater_background-568h.png", kTallBackgroundWidth, kTallBackgroundHeight, drawBackground},
  };
  for (const Tile& tile : tiles()) images.push_back({tile.frame, kCellWidth, kCellHeight, tile.draw});
  return images;
}

}  // namespace bsk::assets
