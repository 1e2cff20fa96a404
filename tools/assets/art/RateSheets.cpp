// The rate prompt's pictures: its two button plates ("rate-buttons") and the frog that
// waves a star ("rate-it", frames "rate-it%.4i.png" from 1 at 0.04 s a frame).
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"

namespace bsk::assets {

namespace {

namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;

// Sizes in points at content scale 1.
// The answers stand in the middle of the pop-up, inside its wooden well (0.22 to 0.78 of its width).
constexpr double kButtonWidth = 180, kButtonHeight = 40;
constexpr double kFrogSide = 64;
constexpr int kFrogFrames = 10;

void drawYes(cairo_t* cr, double w, double h) {
  art::drawPlate(cr, 1, 1, w - 2, h - 2, h / 2 - 1, palette::kButtonGreen, palette::kFrogDark);
}
void drawOther(cairo_t* cr, double w, double h) {
  art::drawPlate(cr, 1, 1, w - 2, h - 2, h / 2 - 1, palette::kWood, palette::kWoodDark);
}

void drawRateFrog(cairo_t* cr, double w, double h, int frame) {
  // A quarter-frame phase, so that no two frames of the swing are mirror twins.
  const double a = std::sin((frame - 0.75) * 2 * kPi / kFrogFrames);
  art::drawFrog(cr, 4, 14, w - 18, h - 16, frame == 6 ? art::Eyes::Shut : art::Eyes::LookRight,
                1.0 + 0.05 * a);
  // The star bobs above the frog's right side.
  art::drawStar(cr, w - 14, 14 + 4 * a, 12, palette::kGold, palette::kGoldDark);
}

}  // namespace

SheetSpec rateButtonsSheet() {
  return {"rate-buttons",
          TextureKind::Png,
          {
              {"rate-button1.png", kButtonWidth, kButtonHeight, drawYes},
              {"rate-button2.png", kButtonWidth, kButtonHeight, drawOther},
          }};
}

SheetSpec rateItSheet() {
  SheetSpec sheet{"rate-it", TextureKind::Png, {}};
  for (int i = 1; i <= kFrogFrames; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "rate-it%.4i.png", i);
    sheet.frames.push_back(
        {name, kFrogSide, kFrogSide, [i](cairo_t* cr, double w, double h) { drawRateFrog(cr, w, h, i); }});
  }
  return sheet;
}

}  // namespace bsk::assets
