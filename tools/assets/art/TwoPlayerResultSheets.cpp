// The two-player result screen's art: the sumo ring it stands on ("sumo_win_background.png"
// and its tall variant) and the two sumo frogs ("sumo-red.png", "sumo-blue.png") of the
// sheet "sumo" that the duels show as winners. Its button icons are the results screen's.
#include <cairo.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"

namespace bsk::assets {

namespace {

using art::setColor;
namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;

// The background is 512 x 384 so that its "-hd" picture fills the tablet (as the menus').
constexpr double kBackgroundWidth = 512, kBackgroundHeight = 384;
constexpr double kTallBackgroundWidth = 568, kTallBackgroundHeight = 320;
// The winner stands at 0.37 of the phone's 320-point height, under the title.
constexpr double kSumoWidth = 110, kSumoHeight = 120;

constexpr art::Rgb kSumoRed{0.86, 0.22, 0.18};
constexpr art::Rgb kSumoBlue{0.20, 0.42, 0.86};

art::Rgb darker(art::Rgb c, double k) { return {c.r * k, c.g * k, c.b * k}; }

using art::ellipse;

using art::fillAndEdge;

// A heavy frog in a wrestler's belt, seen from the front, standing on the box's bottom edge.
void drawSumoFrog(cairo_t* cr, double w, double h, art::Rgb body) {
  const art::Rgb edge = darker(body, 0.55);
  const double line = w * 0.03;
  // Feet, then arms behind the body.
  for (int side = -1; side <= 1; side += 2) {
    ellipse(cr, w * (0.5 + side * 0.22), h * 0.9, w * 0.17, h * 0.075);
    fillAndEdge(cr, body, edge, line);
    ellipse(cr, w * (0.5 + side * 0.4), h * 0.56, w * 0.1, h * 0.13);
    fillAndEdge(cr, body, edge, line);
  }
  // Body and belly.
  ellipse(cr, w * 0.5, h * 0.58, w * 0.4, h * 0.33);
  fillAndEdge(cr, body, edge, line);
  ellipse(cr, w * 0.5, h * 0.6, w * 0.26, h * 0.2);
  setColor(cr, palette::kFrogBelly);
  cairo_fill(cr);
  // The belt round the hips and its front flap.
  cairo_save(cr);
  ellipse(cr, w * 0.5, h * 0.58, w * 0.4, h * 0.33);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, h * 0.72, w, h * 0.09);
  fillAndEdge(cr, palette::kCream, palette::kInk, line * 0.8);
  cairo_restore(cr);
  cairo_rectangle(cr, w * 0.44, h * 0.72, w * 0.12, h * 0.17);
  fillAndEdge(cr, palette::kCream, palette::kInk, line * 0.8);
  // Eye bumps with eyes looking ahead.
  const double er = w * 0.15;
  for (int side = -1; side <= 1; side += 2) {
    const double ex = w * (0.5 + side * 0.19), ey = h * 0.27;
    cairo_arc(cr, ex, ey, er, 0, 2 * kPi);
    fillAndEdge(cr, body, edge, line);
    cairo_arc(cr, ex, ey, er * 0.72, 0, 2 * kPi);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
    cairo_arc(cr, ex, ey + er * 0.08, er * 0.36, 0, 2 * kPi);
    setColor(cr, palette::kInk);
    cairo_fill(cr);
    cairo_arc(cr, ex - er * 0.12, ey - er * 0.06, er * 0.12, 0, 2 * kPi);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
    // A pink cheek under each eye.
    ellipse(cr, w * (0.5 + side * 0.25), h * 0.45, w * 0.06, h * 0.03);
    setColor(cr, {1.0, 0.55, 0.6}, 0.6);
    cairo_fill(cr);
  }
  // A wide, determined grin.
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.36, h * 0.44);
  cairo_curve_to(cr, w * 0.42, h * 0.5, w * 0.58, h * 0.5, w * 0.64, h * 0.44);
  setColor(cr, edge);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
}

void drawRing(cairo_t* cr, double w, double h) {
  // Evening sky, a wooden hall floor and the straw ring of a sumo bout seen from the side,
  // laid out in the part every screen shows; the sky and the floor carry on beyond it.
  const art::VisiblePart v = art::visiblePart(w, h);
  const double floorTop = v.atY(0.55);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, v.y, 0, floorTop);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.95, 0.55, 0.30);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.99, 0.85, 0.55);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  // A string of paper lanterns along each side, hung from the top; the middle 0.64 stays
  // free for the title.
  for (int i = 0; i < 8; ++i) {
    const double x = v.atX(i < 4 ? 0.03 + 0.05 * i : 0.82 + 0.05 * (i - 4));
    const double y = v.atY(0.1);
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, y - 10);
    setColor(cr, palette::kWoodDark);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    ellipse(cr, x, y, 7, 10);
    fillAndEdge(cr, i % 2 ? kSumoRed : palette::kCream, palette::kWoodDark, 1);
  }
  // Floor.
  cairo_rectangle(cr, 0, floorTop, w, h - floorTop);
  setColor(cr, palette::kWood);
  cairo_fill(cr);
  for (double y = floorTop + v.h * 0.08; y < h; y += v.h * 0.08) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
  }
  setColor(cr, palette::kWoodDark, 0.5);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The raised clay square and its straw ring.
  cairo_new_path(cr);
  cairo_move_to(cr, v.atX(0.12), v.atY(0.92));
  cairo_line_to(cr, v.atX(0.22), v.atY(0.6));
  cairo_line_to(cr, v.atX(0.78), v.atY(0.6));
  cairo_line_to(cr, v.atX(0.88), v.atY(0.92));
  cairo_close_path(cr);
  setColor(cr, {0.86, 0.72, 0.50});
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, v.atX(0.5), v.atY(0.74));
  cairo_scale(cr, v.w * 0.3, v.h * 0.1);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  setColor(cr, {0.72, 0.62, 0.30});
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

}  // namespace

SheetSpec sumoSheet() {
  return {"sumo",
          TextureKind::Png,
          {
              {"sumo-red.png", kSumoWidth, kSumoHeight,
               [](cairo_t* cr, double w, double h) { drawSumoFrog(cr, w, h, kSumoRed); }},
              {"sumo-blue.png", kSumoWidth, kSumoHeight,
               [](cairo_t* cr, double w, double h) { drawSumoFrog(cr, w, h, kSumoBlue); }},
          }};
}

std::vector<ImageSpec> twoPlayerResultImages() {
  return {
      {"sumo_win_background.png", kBackgroundWidth, kBackgroundHeight, drawRing},
      {"sumo_win_background-568h.png", kTallBackgroundWidth, kTallBackgroundHeight, drawRing},
  };
}

}  // namespace bsk::assets
