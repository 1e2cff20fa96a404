// The layered round and long buttons of the menus ("universal_button_big",
// "universal_button_long"). A button is a stack of layers that the game draws with its own
// blend functions, bottom first:
//   01 screen    a white base that lifts the background, so the next layers show their colour
//   02 multiply  the dark rim (a ring: multiplied layers darken each other where they overlap)
//   03 multiply  the green body and its lighter face
//   04 multiply  a white sheen over the face (reacts to presses); on the long button, whose
//                face is drawn plainly and does not react, the face itself
//   05 multiply  the shade of the lower half
//   06 screen    the light rim of the upper edge
//   07 screen    the gloss spot
// and, on the round one, "arrow.png" (plain blending, reacts to presses).
//
// A press draws the reacting layers with (source alpha, destination alpha): over the opaque
// window that adds their premultiplied colour times their alpha once more. So the face's
// colour lives in 03 and 04 is a faint white (unchanged under multiply): pressed, it lifts
// the face by a sixth at most instead of washing it to white, and the white icon stays
// readable on it.
#include <cairo.h>

#include <cmath>
#include <numbers>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"

namespace bsk::assets {

namespace {

using art::Rgb;
using art::setColor;
namespace palette = art::palette;

constexpr double kPi = std::numbers::pi;

// Sizes in points at content scale 1.
struct LayerSize {
  const char* suffix;  // "01" ... "07"
  double width;
  double height;
};
constexpr LayerSize kRoundLayers[] = {
    {"01", 64, 64}, {"02", 60, 60}, {"03", 56, 56}, {"04", 46, 46},
    {"05", 56, 56}, {"06", 56, 56}, {"07", 34, 20},
};
// The settings screen stands its long buttons 0.16 of the height apart (51.2 points on a
// phone): the stack stays 50 points high so that neighbours' rims keep clear, and is wide
// enough for the longest caption (at 0.88 of the font) between the rounded ends.
constexpr LayerSize kLongLayers[] = {
    {"01", 222, 50}, {"02", 216, 46}, {"03", 210, 40}, {"04", 200, 30},
    {"05", 210, 40}, {"06", 210, 40}, {"07", 170, 12},
};
constexpr double kArrowWidth = 30, kArrowHeight = 26;
// Layer 04 is 5 points smaller than 03 on every side: where 03's face begins.
constexpr double kFaceInset = 5;

// A capsule (or a circle when w == h) centred in the box.
void capsule(cairo_t* cr, double w, double h, double inset) {
  art::roundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, (h - 2 * inset) / 2);
}

enum class Shape { Round, Long };

struct Rgba {
  double r, g, b, a;
};

// A capsule filled from `top` to `bottom`, with a dark bevel line round it.
void bevelledCapsule(cairo_t* cr, double w, double h, Rgba top, Rgba bottom) {
  capsule(cr, w, h, 1);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColor(cr, palette::kFrogDark, 0.8);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void drawLayer(cairo_t* cr, int index, Shape shape, double w, double h) {
  switch (index) {
    case 1: {  // soft white base
      cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, std::fmax(w, h) / 2);
      cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 1);
      cairo_pattern_add_color_stop_rgba(g, 0.85, 1, 1, 1, 1);
      cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 1, 1, 0);
      capsule(cr, w, h, 0);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
      break;
    }
    case 2:  // dark rim: the outer 3 points
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      capsule(cr, w, h, 0.5);
      capsule(cr, w, h, 3.5);
      setColor(cr, palette::kFrogDark);
      cairo_fill(cr);
      break;
    case 3: {  // body: a green ring round a lighter face (as wide as layer 04)
      capsule(cr, w, h, 0.5);
      setColor(cr, palette::kButtonGreen);
      cairo_fill(cr);
      capsule(cr, w, h, kFaceInset + 1);
      cairo_pattern_t* g = cairo_pattern_create_linear(0, kFaceInset, 0, h - kFaceInset);
      cairo_pattern_add_color_stop_rgb(g, 0, 0.66, 0.90, 0.42);
      cairo_pattern_add_color_stop_rgb(g, 1, 0.40, 0.76, 0.26);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
      break;
    }
    case 4:
      if (shape == Shape::Long) {
        // The long button's face, lighter than its body.
        bevelledCapsule(cr, w, h, {0.72, 0.95, 0.45, 1}, {0.42, 0.80, 0.28, 1});
      } else {
        // The round button's sheen: faint white, stronger at the top.
        bevelledCapsule(cr, w, h, {1, 1, 1, 0.42}, {1, 1, 1, 0.22});
      }
      break;
    case 5: {  // lower shade
      cairo_save(cr);
      capsule(cr, w, h, 0.5);
      cairo_clip(cr);
      cairo_pattern_t* g = cairo_pattern_create_linear(0, h * 0.45, 0, h);
      cairo_pattern_add_color_stop_rgba(g, 0, 0.6, 0.6, 0.6, 0);
      cairo_pattern_add_color_stop_rgba(g, 1, 0.6, 0.6, 0.6, 0.6);
      cairo_set_source(cr, g);
      cairo_paint(cr);
      cairo_pattern_destroy(g);
      cairo_restore(cr);
      break;
    }
    case 6:  // light upper rim
      cairo_save(cr);
      capsule(cr, w, h, 1.5);
      cairo_clip(cr);
      capsule(cr, w, h, 1.5);
      cairo_set_line_width(cr, 3);
      setColor(cr, {0.55, 0.75, 0.45}, 0.9);
      cairo_stroke(cr);
      cairo_rectangle(cr, 0, h * 0.5, w, h);
      cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
      cairo_fill(cr);
      cairo_restore(cr);
      break;
    case 7: {  // gloss spot
      cairo_save(cr);
      cairo_translate(cr, w / 2, h / 2);
      cairo_scale(cr, w / 2, h / 2);
      cairo_arc(cr, 0, 0, 0.95, 0, 2 * kPi);
      cairo_restore(cr);
      cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
      cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.85);
      cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.05);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
      break;
    }
    default:
      break;
  }
}

void drawArrow(cairo_t* cr, double w, double h) {
  // A left-pointing arrow: back to the previous screen.
  cairo_new_path(cr);
  cairo_move_to(cr, 2, h / 2);
  cairo_line_to(cr, w * 0.48, 2);
  cairo_line_to(cr, w * 0.48, h * 0.3);
  cairo_line_to(cr, w - 2, h * 0.3);
  cairo_line_to(cr, w - 2, h * 0.7);
  cairo_line_to(cr, w * 0.48, h * 0.7);
  cairo_line_to(cr, w * 0.48, h - 2);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, palette::kFrogDark);
  cairo_set_line_width(cr, 3);
  cairo_stroke_preserve(cr);
  setColor(cr, palette::kWhite);
  cairo_fill(cr);
}

template <size_t N>
void addLayers(SheetSpec& sheet, const char* prefix, Shape shape, const LayerSize (&layers)[N]) {
  for (size_t i = 0; i < N; ++i) {
    const int index = static_cast<int>(i) + 1;
    sheet.frames.push_back({std::string(prefix) + layers[i].suffix + ".png", layers[i].width,
                            layers[i].height,
                            [index, shape](cairo_t* cr, double w, double h) { drawLayer(cr, index, shape, w, h); }});
  }
}

}  // namespace

SheetSpec universalButtonBigSheet() {
  SheetSpec sheet{"universal_button_big", TextureKind::Png, {}};
  addLayers(sheet, "", Shape::Round, kRoundLayers);
  sheet.frames.push_back({"arrow.png", kArrowWidth, kArrowHeight, drawArrow});
  return sheet;
}

SheetSpec universalButtonLongSheet() {
  SheetSpec sheet{"universal_button_long", TextureKind::Png, {}};
  addLayers(sheet, "uni_long_", Shape::Long, kLongLayers);
  return sheet;
}

}  // namespace bsk::assets
