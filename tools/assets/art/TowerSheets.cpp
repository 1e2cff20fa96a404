// The tower-building mini-game: the sky background (and its tall-phone variant) with its
// one-colour tile that fills the sky above it as the view scrolls, the 22 boxes, the hook,
// the dust puff and the clouds ("build"), the ground ("build1", and "build-568h" for the
// tall phone) and the help picture "game_tip_07".
//
// Sizes are points at scale 1 on the 480 x 320 phone; the tablet draws the "-hd" art at one
// pixel per point. A box is 40 points, the distance between box centres. The ground's grass
// top is 30 points above the bottom, where the base boxes (centred 50 points up) stand. The
// hook frame is centred on the swinging floor's line, 80 points under the top edge: its rope
// reaches the top of the screen and its hook ends at the top of the floor's boxes.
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
namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;

constexpr double kBox = 40;
constexpr int kBoxes = 22;
constexpr int kDustFrames = 17;
constexpr double kHookWidth = 24, kHookHeight = 160;
constexpr double kGroundHeight = 40, kGrassTop = 10;  // from the top of the ground frame
constexpr Rgb kSkyTop{0.30, 0.58, 0.92};
constexpr Rgb kSkyLow{0.72, 0.88, 0.98};

using art::numbered;

void drawSky(cairo_t* cr, double w, double h) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(sky, 0, kSkyTop.r, kSkyTop.g, kSkyTop.b);
  cairo_pattern_add_color_stop_rgb(sky, 1, kSkyLow.r, kSkyLow.g, kSkyLow.b);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  // Far hills along the bottom and a sun.
  cairo_arc(cr, w * 0.82, h * 0.22, h * 0.07, 0, 2 * kPi);
  setColor(cr, {1.0, 0.93, 0.55});
  cairo_fill(cr);
  cairo_move_to(cr, 0, h);
  for (double x = 0; x <= w; x += 8) cairo_line_to(cr, x, h * 0.8 - h * 0.06 * std::sin(x / 60) - h * 0.03 * std::sin(x / 23));
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  setColor(cr, {0.55, 0.75, 0.55});
  cairo_fill(cr);
}

void drawSkyTile(cairo_t* cr, double /*w*/, double /*h*/) {
  setColor(cr, kSkyTop);
  cairo_paint(cr);
}

// A crate, a parcel or a toy block, by number (1..22): six looks in rotating colours.
void drawBox(cairo_t* cr, double w, double h, int n) {
  static constexpr Rgb kColours[] = {{0.85, 0.55, 0.25}, {0.90, 0.30, 0.25}, {0.30, 0.55, 0.90}, {0.95, 0.80, 0.25},
                                     {0.45, 0.75, 0.35}, {0.70, 0.45, 0.80}, {0.95, 0.60, 0.70}};
  const Rgb c = kColours[n % 7];
  const Rgb dark{c.r * 0.6, c.g * 0.6, c.b * 0.6};
  art::roundedRect(cr, 1.5, 1.5, w - 3, h - 3, 4);
  setColor(cr, c);
  cairo_fill_preserve(cr);
  setColor(cr, dark);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 2);
  switch (n % 6) {
    case 0:  // crate planks
      for (double y = h / 3; y < h - 2; y += h / 3) {
        cairo_move_to(cr, 3, y);
        cairo_line_to(cr, w - 3, y);
      }
      cairo_stroke(cr);
      break;
    case 1:  // parcel string
      setColor(cr, palette::kCream);
      cairo_move_to(cr, w / 2, 2);
      cairo_line_to(cr, w / 2, h - 2);
      cairo_move_to(cr, 2, h / 2);
      cairo_line_to(cr, w - 2, h / 2);
      cairo_stroke(cr);
      break;
    case 2:  // a star
      art::drawStar(cr, w / 2, h / 2, w * 0.3, palette::kGold, palette::kGoldDark);
      break;
    case 3:  // a letter block
      cairo_arc(cr, w / 2, h / 2, w * 0.26, 0, 2 * kPi);
      setColor(cr, palette::kWhite, 0.85);
      cairo_fill(cr);
      break;
    case 4:  // cross braces
      cairo_move_to(cr, 4, 4);
      cairo_line_to(cr, w - 4, h - 4);
      cairo_move_to(cr, w - 4, 4);
      cairo_line_to(cr, 4, h - 4);
      cairo_stroke(cr);
      break;
    default:  // dots
      for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, w * (0.3 + 0.4 * (i % 2)), h * (0.3 + 0.4 * (i / 2)), w * 0.08, 0, 2 * kPi);
        setColor(cr, palette::kWhite, 0.8);
        cairo_fill(cr);
      }
      break;
  }
  // Top sheen.
  art::roundedRect(cr, 4, 3, w - 8, h * 0.22, 3);
  setColor(cr, palette::kWhite, 0.25);
  cairo_fill(cr);
}

void drawHook(cairo_t* cr, double w, double /*h*/) {
  setColor(cr, palette::kWoodDark);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, w / 2, 0);
  cairo_line_to(cr, w / 2, 48);
  cairo_stroke(cr);
  setColor(cr, {0.55, 0.57, 0.62});
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, w / 2, 46);
  cairo_line_to(cr, w / 2, 54);
  cairo_arc(cr, w / 2 - 5, 54, 5, 0, kPi);
  cairo_stroke(cr);
}

void drawDust(cairo_t* cr, double w, double h, int frame) {
  const double t = (frame - 1) / static_cast<double>(kDustFrames - 1);
  for (int i = 0; i < 5; ++i) {
    const double a = kPi * (0.1 + 0.2 * i);
    const double d = w * 0.1 + w * 0.35 * t;
    cairo_arc(cr, w / 2 + d * std::cos(a) * (i % 2 ? 1 : -1), h * 0.7 - d * 0.4 * std::sin(a), 3 + 5 * t, 0, 2 * kPi);
    setColor(cr, {0.85, 0.78, 0.65}, 0.85 * (1 - t) + 0.05);
    cairo_fill(cr);
  }
}

void drawCloud(cairo_t* cr, double w, double h) {
  setColor(cr, palette::kWhite, 0.92);
  for (int i = 0; i < 4; ++i) {
    const double t = (i + 0.5) / 4;
    cairo_arc(cr, w * (0.15 + 0.7 * t), h * 0.58 - h * 0.18 * std::sin(t * kPi), h * (0.28 + 0.12 * std::sin(t * kPi)),
              0, 2 * kPi);
    cairo_fill(cr);
  }
}

void drawGround(cairo_t* cr, double w, double h) {
  setColor(cr, {0.55, 0.38, 0.22});
  cairo_rectangle(cr, 0, kGrassTop + 4, w, h - kGrassTop - 4);
  cairo_fill(cr);
  setColor(cr, {0.42, 0.70, 0.25});
  cairo_rectangle(cr, 0, kGrassTop, w, 8);
  cairo_fill(cr);
  setColor(cr, {0.30, 0.55, 0.18});
  for (double x = 2; x < w; x += 7) {
    cairo_move_to(cr, x, kGrassTop + 2);
    cairo_line_to(cr, x + 2, kGrassTop - 4);
    cairo_line_to(cr, x + 4, kGrassTop + 2);
  }
  cairo_fill(cr);
  setColor(cr, {0.40, 0.27, 0.15});
  for (double x = 15; x < w; x += 41) {
    cairo_arc(cr, x, h * 0.75, 2.5, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

void drawTip07(cairo_t* cr, double w, double h) {
  // A tower of three floors, a swinging floor above with its hook and a tap.
  const double base = h - 10;
  setColor(cr, {0.42, 0.70, 0.25});
  cairo_rectangle(cr, 60, base, w - 120, 6);
  cairo_fill(cr);
  const int widths[] = {6, 5, 5};
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < widths[row]; ++i) {
      cairo_save(cr);
      cairo_translate(cr, w / 2 - widths[row] * 11 + i * 22 + row * 4, base - 22 * (row + 1));
      drawBox(cr, 22, 22, row * 5 + i);
      cairo_restore(cr);
    }
  for (int i = 0; i < 5; ++i) {
    cairo_save(cr);
    cairo_translate(cr, w / 2 + 40 + i * 22, 16);
    drawBox(cr, 22, 22, 17 + i);
    cairo_restore(cr);
  }
  setColor(cr, palette::kWoodDark);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, w / 2 + 95, 0);
  cairo_line_to(cr, w / 2 + 95, 16);
  cairo_stroke(cr);
  // Swing arrows and the drop arrow.
  setColor(cr, palette::kRed);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, w / 2 + 20, 27);
  cairo_line_to(cr, w / 2 - 20, 27);
  cairo_move_to(cr, w / 2 - 12, 21);
  cairo_line_to(cr, w / 2 - 20, 27);
  cairo_line_to(cr, w / 2 - 12, 33);
  cairo_move_to(cr, w / 2 + 95, 44);
  cairo_line_to(cr, w / 2 + 95, 62);
  cairo_move_to(cr, w / 2 + 89, 56);
  cairo_line_to(cr, w / 2 + 95, 62);
  cairo_line_to(cr, w / 2 + 101, 56);
  cairo_stroke(cr);
  // The tap.
  cairo_arc(cr, w - 60, h - 40, 12, 0, 2 * kPi);
  setColor(cr, palette::kGold, 0.6);
  cairo_fill(cr);
  cairo_arc(cr, w - 60, h - 40, 5, 0, 2 * kPi);
  setColor(cr, palette::kWhite);
  cairo_fill(cr);
}

}  // namespace

std::vector<ImageSpec> towerImages() {
  return {
      {"build-bg.png", 512, 384, drawSky},
      {"build-bg-568h.png", 568, 320, drawSky},
      {"build-bg-tile.png", 512, 2, drawSkyTile},
      {"build-bg-tile-568h.png", 568, 2, drawSkyTile},
  };
}

SheetSpec buildSheet() {
  SheetSpec sheet{"build", TextureKind::PvrCcz, {}};
  for (int i = 1; i <= kBoxes; ++i)
    sheet.frames.push_back({numbered("box00%02d.png", i), kBox, kBox,
                            [i](cairo_t* cr, double w, double h) { drawBox(cr, w, h, i); }});
  sheet.frames.push_back({"hook.png", kHookWidth, kHookHeight, drawHook});
  for (int i = 1; i <= kDustFrames; ++i)
    sheet.frames.push_back({numbered("dust00%02d.png", i), 48, 28,
                            [i](cairo_t* cr, double w, double h) { drawDust(cr, w, h, i); }});
  const double cloudWidths[] = {90, 70, 80, 60};
  for (int i = 1; i <= 4; ++i)
    sheet.frames.push_back({numbered("build-cloud%d.png", i), cloudWidths[i - 1], cloudWidths[i - 1] * 0.42, drawCloud});
  return sheet;
}

SheetSpec build1Sheet() { return {"build1", TextureKind::PvrCcz, {{"build-fg.png", 512, kGroundHeight, drawGround}}}; }
SheetSpec build568hSheet() {
  return {"build-568h", TextureKind::PvrCcz, {{"build-fg-568h.png", 568, kGroundHeight, drawGround}}};
}
SheetSpec gameTip07Sheet() { return gameTipSheet(7, drawTip07); }

}  // namespace bsk::assets
