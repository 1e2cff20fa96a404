// The heads-up display of every mini-game and the pause menu ("menu"): the clock box, the
// pause and help buttons and the plate of the pause menu's buttons.
#include <cairo.h>

#include <cmath>
#include <numbers>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"

namespace bsk::assets {

namespace {

using art::setColor;
namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;

// Sizes in points at content scale 1 (the tablet uses the "-hd" sheet: twice these).
struct FrameSize {
  double width, height;
};
// "top-box.png": the clock's box. The clock's digits start where "20.00" would be centred
// and grow to the right, so the box keeps its middle clear and wide enough for "100.00".
constexpr FrameSize kTopBox{110, 44};
constexpr FrameSize kRoundButton{44, 44};  // "menu_pause.png", "menu_help.png"
constexpr FrameSize kMenuBox{200, 44};     // "menu-box.png": one pause-menu entry, wide for its caption

void drawTopBox(cairo_t* cr, double w, double h) {
  art::drawPlate(cr, 1, 1, w - 2, h - 2, 12, palette::kWood, palette::kWoodDark);
  // The dark window the digits show in.
  art::roundedRect(cr, 8, 7, w - 16, h - 14, 8);
  setColor(cr, palette::kInk, 0.4);
  cairo_fill(cr);
  // Two bolts, one each side, like a clock's case.
  for (double x : {4.5, w - 4.5}) {
    cairo_arc(cr, x, h / 2, 1.8, 0, 2 * kPi);
    setColor(cr, palette::kGold);
    cairo_fill(cr);
  }
}

void drawRoundButton(cairo_t* cr, double w, double h) {
  cairo_arc(cr, w / 2, h / 2 + 1, w / 2 - 1, 0, 2 * kPi);
  setColor(cr, palette::kInk, 0.35);
  cairo_fill(cr);
  cairo_arc(cr, w / 2, h / 2, w / 2 - 2, 0, 2 * kPi);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.88, 0.35);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.20, 0.55, 0.15);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColor(cr, palette::kFrogDark);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, w / 2, h * 0.3);
  cairo_scale(cr, w * 0.3, h * 0.14);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  setColor(cr, palette::kWhite, 0.35);
  cairo_fill(cr);
}

void drawPause(cairo_t* cr, double w, double h) {
  drawRoundButton(cr, w, h);
  for (int side = -1; side <= 1; side += 2) {
    art::roundedRect(cr, w / 2 + side * 5 - 3.5, h * 0.28, 7, h * 0.44, 2);
    setColor(cr, palette::kFrogDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke_preserve(cr);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
  }
}

// A question mark drawn as strokes (no font: the pipeline stays free of system font lookups).
void questionMark(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  cairo_arc(cr, w / 2, h * 0.38, w * 0.13, -std::numbers::pi, std::numbers::pi * 0.35);
  cairo_curve_to(cr, w * 0.56, h * 0.50, w * 0.50, h * 0.52, w * 0.50, h * 0.60);
  cairo_move_to(cr, w * 0.50, h * 0.74);
  cairo_line_to(cr, w * 0.50, h * 0.745);
}

void drawHelp(cairo_t* cr, double w, double h) {
  drawRoundButton(cr, w, h);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  questionMark(cr, w, h);
  setColor(cr, palette::kFrogDark);
  cairo_set_line_width(cr, w * 0.16);
  cairo_stroke(cr);
  questionMark(cr, w, h);
  setColor(cr, palette::kWhite);
  cairo_set_line_width(cr, w * 0.09);
  cairo_stroke(cr);
}

void drawMenuBox(cairo_t* cr, double w, double h) {
  art::drawPlate(cr, 1, 1, w - 2, h - 2, h / 2 - 1, palette::kButtonGreen, palette::kFrogDark);
}

}  // namespace

SheetSpec menuSheet() {
  return {"menu",
          TextureKind::Png,
          {
              {"top-box.png", kTopBox.width, kTopBox.height, drawTopBox},
              {"menu_pause.png", kRoundButton.width, kRoundButton.height, drawPause},
              {"menu_help.png", kRoundButton.width, kRoundButton.height, drawHelp},
              {"menu-box.png", kMenuBox.width, kMenuBox.height, drawMenuBox},
          }};
}

}  // namespace bsk::assets
