// The art of the frog-popping mini-game: the paper background (and its tall-phone variant),
// the frog's ribbit ("frog-ribbit", 28 frames "frog-ribbit100%02d.png") and pop ("frog-pop",
// 17 frames "frog-hd-pop00%02d.png"), the helmets ("helmet": "helmet-hd.png",
// "helmet-crack-hd.png", "helmet2-hd.png") and the helmet falling off ("helmet_animation",
// 15 frames "0100%02d.png").
//
// Every frog and helmet frame is one square of kFrogSide points with the frog standing in it,
// so that frames swapped on one sprite, and a helmet centred over the frog, line up. The grid
// steps are 57.6 points on a phone and about 2.1 times that on a tablet (which draws the "-hd"
// pictures at one pixel per point, twice the phone's size), so a 54-point square fits both.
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

constexpr double kFrogSide = 54;  // points at content scale 1, every frog and helmet frame
constexpr double kBackgroundWidth = 512, kBackgroundHeight = 384;  // "-hd" fills the tablet
constexpr double kTallBackgroundWidth = 568, kTallBackgroundHeight = 320;
constexpr int kRibbitFrames = 28;
constexpr int kPopFrames = 17;
constexpr int kHelmetOffFrames = 15;

constexpr art::Rgb kHelmetRed{0.86, 0.22, 0.16};
constexpr art::Rgb kHelmetEdge{0.50, 0.10, 0.06};
constexpr art::Rgb kHelmetBlue{0.25, 0.55, 0.90};
constexpr art::Rgb kHelmetBlueEdge{0.10, 0.25, 0.55};
constexpr art::Rgb kPaper{0.97, 0.95, 0.88};
constexpr art::Rgb kPaperLine{0.62, 0.76, 0.90};
constexpr art::Rgb kMargin{0.90, 0.45, 0.45};

using art::numbered;

// A sheet of squared school paper with a red margin and a few pencil doodles.
void drawPaper(cairo_t* cr, double w, double h) {
  setColor(cr, kPaper);
  cairo_paint(cr);
  constexpr double kSquare = 16;
  cairo_set_line_width(cr, 0.6);
  for (double x = kSquare / 2; x < w; x += kSquare) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, h);
  }
  for (double y = kSquare / 2; y < h; y += kSquare) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
  }
  setColor(cr, kPaperLine, 0.55);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.4);
  cairo_move_to(cr, w * 0.07, 0);
  cairo_line_to(cr, w * 0.07, h);
  setColor(cr, kMargin, 0.8);
  cairo_stroke(cr);
  // Doodles along the bottom of the part every screen shows, away from the grid in the
  // middle and the clock and buttons on top.
  const art::VisiblePart v = art::visiblePart(w, h);
  cairo_set_line_width(cr, 1.2);
  setColor(cr, palette::kInk, 0.25);
  cairo_arc(cr, v.atX(0.5), v.atY(0.93), 9, 0, 2 * kPi);
  cairo_stroke(cr);
  art::starPath(cr, v.atX(0.16), v.atY(0.88), 11, 5);
  cairo_stroke(cr);
  cairo_move_to(cr, v.atX(0.82), v.atY(0.9));
  for (int i = 0; i < 6; ++i) cairo_rel_curve_to(cr, 4, -6, 8, 6, 12, 0);
  cairo_stroke(cr);
  // A soft shade towards the edges.
  cairo_pattern_t* shade = cairo_pattern_create_radial(w / 2, h / 2, std::min(w, h) * 0.3, w / 2, h / 2,
                                                       std::max(w, h) * 0.75);
  cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0.35, 0.25, 0.1, 0.22);
  cairo_set_source(cr, shade);
  cairo_paint(cr);
  cairo_pattern_destroy(shade);
}

// The frog of the grid; `sac` 0..1 is how far its throat is blown up.
void drawGridFrog(cairo_t* cr, double w, double h, double sac, art::Eyes eyes) {
  art::drawFrog(cr, w * 0.04, h * 0.04, w * 0.92, h * 0.92, eyes);
  if (sac <= 0) return;
  const double r = w * (0.06 + 0.16 * sac);
  cairo_save(cr);
  cairo_translate(cr, w / 2, h * 0.70);
  cairo_scale(cr, 1.2, 0.9);
  cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
  cairo_restore(cr);
  setColor(cr, {0.95, 0.82, 0.55}, 0.95);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kFrogDark, 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // A shine on the sac.
  cairo_arc(cr, w / 2 - r * 0.4, h * 0.70 - r * 0.3, r * 0.25, 0, 2 * kPi);
  setColor(cr, palette::kWhite, 0.7);
  cairo_fill(cr);
}

// Ribbit: the throat swells twice (frames 1-28), eyes half shut at the full sac.
void drawRibbit(cairo_t* cr, double w, double h, int frame) {
  const double t = (frame - 1) / static_cast<double>(kRibbitFrames - 1);
  // The small phase shift keeps the swell from mirroring itself about a frame, so no frame
  // repeats the one before.
  const double sac = frame == 1 ? 0 : std::max(0.0, std::sin(t * 2 * kPi * 2 - kPi / 2 + kPi / 54) * 0.5 + 0.5);
  const art::Eyes eyes = sac > 0.7 ? art::Eyes::HalfShut : art::Eyes::Open;
  drawGridFrog(cr, w, h, sac, eyes);
}

// Pop: the frog squashes, bursts into a ring of green drops and stars that fly out and fade;
// the last frame is empty, so the popped frog is gone from the grid.
void drawPop(cairo_t* cr, double w, double h, int frame) {
  if (frame <= 3) {
    const double squash = 1.0 + 0.18 * frame;
    art::drawFrog(cr, w * 0.04, h * 0.04, w * 0.92, h * 0.92, art::Eyes::Shut, squash);
    return;
  }
  const double t = (frame - 4) / static_cast<double>(kPopFrames - 4);  // 0 .. 1
  const double alpha = 1.0 - t;
  if (alpha <= 0) return;
  const double cx = w / 2, cy = h * 0.6;
  // The flash.
  if (t < 0.35) {
    cairo_arc(cr, cx, cy, w * (0.18 + 0.5 * t), 0, 2 * kPi);
    setColor(cr, palette::kWhite, 0.8 * (1 - t / 0.35));
    cairo_fill(cr);
  }
  const double reach = w * (0.12 + 0.34 * std::sqrt(t));
  for (int i = 0; i < 10; ++i) {
    const double a = i * 2 * kPi / 10 + 0.3;
    const double x = cx + reach * std::cos(a), y = cy + reach * std::sin(a) * 0.85;
    if (i % 3 == 0) {
      art::starPath(cr, x, y, w * 0.08 * (1 - 0.5 * t), w * 0.035, a);
      setColor(cr, palette::kGold, alpha);
    } else {
      cairo_arc(cr, x, y, w * 0.06 * (1 - 0.6 * t), 0, 2 * kPi);
      setColor(cr, i % 2 ? palette::kFrogGreen : palette::kFrogBelly, alpha);
    }
    cairo_fill(cr);
  }
}

// A helmet over the frog's head (the top half of the square), with a visor and a shine.
void helmetShape(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.12, h * 0.52);
  cairo_curve_to(cr, w * 0.10, h * 0.05, w * 0.90, h * 0.05, w * 0.88, h * 0.52);
  cairo_close_path(cr);
}

void drawHelmetBody(cairo_t* cr, double w, double h, art::Rgb body, art::Rgb edge) {
  helmetShape(cr, w, h);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, h * 0.1, 0, h * 0.52);
  cairo_pattern_add_color_stop_rgb(g, 0, std::min(1.0, body.r + 0.2), std::min(1.0, body.g + 0.2),
                                   std::min(1.0, body.b + 0.2));
  cairo_pattern_add_color_stop_rgb(g, 1, body.r, body.g, body.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColor(cr, edge);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // The brim.
  art::roundedRect(cr, w * 0.06, h * 0.48, w * 0.88, h * 0.08, h * 0.04);
  setColor(cr, edge);
  cairo_fill(cr);
  // Shine.
  cairo_move_to(cr, w * 0.28, h * 0.36);
  cairo_curve_to(cr, w * 0.28, h * 0.2, w * 0.42, h * 0.14, w * 0.52, h * 0.14);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColor(cr, palette::kWhite, 0.6);
  cairo_stroke(cr);
}

void drawHelmet(cairo_t* cr, double w, double h) { drawHelmetBody(cr, w, h, kHelmetRed, kHelmetEdge); }

void drawCrack(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.55, h * 0.12);
  cairo_line_to(cr, w * 0.48, h * 0.24);
  cairo_line_to(cr, w * 0.58, h * 0.32);
  cairo_line_to(cr, w * 0.50, h * 0.46);
  cairo_move_to(cr, w * 0.58, h * 0.32);
  cairo_line_to(cr, w * 0.70, h * 0.36);
  cairo_set_line_width(cr, 1.8);
  setColor(cr, palette::kInk, 0.9);
  cairo_stroke(cr);
}

void drawCrackedHelmet(cairo_t* cr, double w, double h) {
  drawHelmet(cr, w, h);
  drawCrack(cr, w, h);
}

void drawLightHelmet(cairo_t* cr, double w, double h) { drawHelmetBody(cr, w, h, kHelmetBlue, kHelmetBlueEdge); }

// The cracked helmet splits in two halves that tip apart and drop.
void drawHelmetOff(cairo_t* cr, double w, double h, int frame) {
  const double t = (frame - 1) / static_cast<double>(kHelmetOffFrames - 1);
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    cairo_translate(cr, w / 2 + side * w * 0.22 * t, h * 0.3 + h * 0.25 * t * t);
    cairo_rotate(cr, side * 0.9 * t);
    cairo_translate(cr, -w / 2, -h * 0.3);
    cairo_rectangle(cr, side < 0 ? 0 : w / 2, 0, w / 2, h);
    cairo_clip(cr);
    cairo_push_group(cr);
    drawCrackedHelmet(cr, w, h);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 1.0 - 0.6 * t);
    cairo_restore(cr);
  }
}

}  // namespace

std::vector<ImageSpec> level01Images() {
  return {
      {"paper_background.png", kBackgroundWidth, kBackgroundHeight, drawPaper},
      {"paper_background-568h.png", kTallBackgroundWidth, kTallBackgroundHeight, drawPaper},
  };
}

SheetSpec frogRibbitSheet() {
  SheetSpec sheet{"frog-ribbit", TextureKind::PvrCcz, {}};
  for (int i = 1; i <= kRibbitFrames; ++i) {
    sheet.frames.push_back({numbered("frog-ribbit100%02d.png", i), kFrogSide, kFrogSide,
                            [i](cairo_t* cr, double w, double h) { drawRibbit(cr, w, h, i); }});
  }
  return sheet;
}

SheetSpec frogPopSheet() {
  SheetSpec sheet{"frog-pop", TextureKind::PvrCcz, {}};
  for (int i = 1; i <= kPopFrames; ++i) {
    sheet.frames.push_back({numbered("frog-hd-pop00%02d.png", i), kFrogSide, kFrogSide,
                            [i](cairo_t* cr, double w, double h) { drawPop(cr, w, h, i); }});
  }
  return sheet;
}

SheetSpec helmetSheet() {
  return {"helmet",
          TextureKind::Png,
          {{"helmet-hd.png", kFrogSide, kFrogSide, drawHelmet},
           {"helmet-crack-hd.png", kFrogSide, kFrogSide, drawCrackedHelmet},
           {"helmet2-hd.png", kFrogSide, kFrogSide, drawLightHelmet}}};
}

SheetSpec helmetAnimationSheet() {
  SheetSpec sheet{"helmet_animation", TextureKind::Png, {}};
  for (int i = 1; i <= kHelmetOffFrames; ++i) {
    sheet.frames.push_back({numbered("0100%02d.png", i), kFrogSide, kFrogSide,
                            [i](cairo_t* cr, double w, double h) { drawHelmetOff(cr, w, h, i); }});
  }
  return sheet;
}

}  // namespace bsk::assets
