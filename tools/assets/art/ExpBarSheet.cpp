// The rank experience bar ("exp_bar"): the holder's back (multiply), the fill strip and its
// shadow (both clipped by the game to the progress), and the holder's frame on top.
#include <cairo.h>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"

namespace bsk::assets {

namespace {

using art::setColor;
namespace palette = art::palette;

// Sizes in points at content scale 1. The fill sits inside the holder's 6-point border.
constexpr double kHolderWidth = 220, kHolderHeight = 28;
constexpr double kFillWidth = 208, kFillHeight = 16;

void drawHolderBack(cairo_t* cr, double w, double h) {
  art::roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
  setColor(cr, {0.45, 0.40, 0.35});
  cairo_fill(cr);
}

void drawHolder(cairo_t* cr, double w, double h) {
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  art::roundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2);
  art::roundedRect(cr, 6, 6, w - 12, h - 12, (h - 12) / 2);
  setColor(cr, palette::kWood);
  cairo_fill(cr);
  art::roundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2);
  setColor(cr, palette::kWoodDark);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void drawFill(cairo_t* cr, double w, double h) {
  art::roundedRect(cr, 0, 0, w, h, h / 2);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.92, 0.45);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.95, 0.62, 0.08);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  art::roundedRect(cr, 3, 2, w - 6, h * 0.35, h * 0.2);
  setColor(cr, palette::kWhite, 0.45);
  cairo_fill(cr);
}

void drawFillShadow(cairo_t* cr, double w, double h) {
  art::roundedRect(cr, 0, h * 0.5, w, h * 0.5, h * 0.25);
  setColor(cr, palette::kInk, 0.3);
  cairo_fill(cr);
}

}  // namespace

SheetSpec expBarSheet() {
  return {"exp_bar",
          TextureKind::Png,
          {
              {"exp_bar_holder_back.png", kHolderWidth, kHolderHeight, drawHolderBack},
              {"exp_bar_holder.png", kHolderWidth, kHolderHeight, drawHolder},
              {"exp_bar.png", kFillWidth, kFillHeight, drawFill},
              {"exp_bar_shadow.png", kFillWidth, kFillHeight, drawFillShadow},
          }};
}

}  // namespace bsk::assets
