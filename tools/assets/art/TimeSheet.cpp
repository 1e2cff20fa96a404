// The "time" animation of the time bonus: 28 frames "time%.4i.png" (the same names as
// "time00%02d.png"), 1/30 s a frame. An alarm clock pops in, rings with its hands racing,
// then swells and fades. Loaded as ".pvr.ccz" and as ".png".
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"

namespace bsk::assets {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSide = 56;  // points at content scale 1, every frame
constexpr int kFrames = 28;

void drawFrame(cairo_t* cr, double w, double h, int frame) {
  const double t = (frame - 1) / static_cast<double>(kFrames - 1);  // 0 .. 1
  // Pop in over the first quarter with an overshoot, hold, swell out at the end.
  double scale = 1.0;
  double alpha = 1.0;
  if (t < 0.25) {
    const double u = t / 0.25;
    scale = 0.3 + 0.85 * std::sin(u * kPi * 0.6) / std::sin(kPi * 0.6);
  } else if (t > 0.75) {
    const double u = (t - 0.75) / 0.25;
    scale = 1.0 + 0.15 * u;  // the rays stay inside the frame
    alpha = 1.0 - 0.85 * u;
  }
  const double wobble = (t >= 0.25 && t <= 0.75) ? 0.12 * std::sin(frame * 1.9) : 0;
  cairo_push_group(cr);
  cairo_translate(cr, w / 2, h / 2 + 2);
  cairo_rotate(cr, wobble);
  cairo_scale(cr, scale, scale);
  // Ringing rays behind the clock.
  if (t > 0.2) {
    for (int i = 0; i < 12; ++i) {
      const double a = i * kPi / 6 + frame * 0.2;
      cairo_move_to(cr, 17 * std::cos(a), 17 * std::sin(a));
      cairo_line_to(cr, 24 * std::cos(a), 24 * std::sin(a));
    }
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    art::setColor(cr, art::palette::kGold);
    cairo_stroke(cr);
  }
  art::drawClock(cr, 0, 0, 16, t * 2);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
}

}  // namespace

SheetSpec timeSheet() {
  SheetSpec sheet{"time", TextureKind::Both, {}};
  for (int i = 1; i <= kFrames; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "time%.4i.png", i);
    sheet.frames.push_back({name, kSide, kSide, [i](cairo_t* cr, double w, double h) { drawFrame(cr, w, h, i); }});
  }
  return sheet;
}

}  // namespace bsk::assets
