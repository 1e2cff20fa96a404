// The rail-cart mini-game (Level15): the cart, the scenery beside the track and the two jump
// buttons ("rail-assets"), the spinning coin ("rail-coin"), the track ("rail-doroga"), the far
// hills ("level_15_background"), the sky-and-meadow strip behind everything ("level_15_back")
// and the help picture ("game_tip_15"). Sizes are points at scale 1 on the 480 x 320 phone; the
// tablet draws the "-hd" art at one pixel per point, matching the level's doubled layout.
//
// The track and the hills scroll by moving their texture rectangles over a repeating texture:
// they are 510 points wide, so that with the packer's 2-pixel gap each fills a 512-wide
// texture at both scales, and their patterns repeat every 32 points.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"
#include "tools/assets/art/GameTipPictures.h"

namespace bsk::assets {

namespace {

using art::Eyes;
using art::Rgb;
using art::roundedRect;
using art::setColor;
namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;

// The sheet sizes for the track and the hills both use this width, while the patterns are spaced
// for 512, so a pattern that breaks at 510 picks up again two points later, at the start of the
// next repeat.
constexpr double kStripWidth = 510;
constexpr double kPattern = 32;  // points; 512 / 16
// Sets both the number of frames in the coin sheet and the turn per frame: 360 / 50 = 7.2 degrees.
constexpr int kCoinFrames = 50;
// drawTile's lower part and the band at the foot of drawHills share this colour, so the two
// pictures join without a visible edge. Change it for both or not at all.
constexpr Rgb kMeadow{0.55, 0.80, 0.35};
constexpr Rgb kMeadowDark{0.40, 0.66, 0.26};
constexpr Rgb kSkyTop{0.40, 0.68, 0.95};
constexpr Rgb kSkyLow{0.80, 0.92, 0.99};
constexpr Rgb kGravel{0.62, 0.55, 0.47};
constexpr Rgb kSleeper{0.45, 0.29, 0.16};
constexpr Rgb kRail{0.55, 0.58, 0.62};
// Used for the first jump button and for the lower frog in the help picture, which ties the two
// together.
constexpr Rgb kOrange{0.98, 0.55, 0.15};

using art::numbered;

// Sky for the upper third, meadow below (the line meets the hills' foot on both devices).
void drawTile(cairo_t* cr, double w, double h) {
  // The gradient ends at the same 0.32 of the height as the rectangle it fills. At the 400-point
  // height of the sheet that is 128 points.
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h * 0.32);
  cairo_pattern_add_color_stop_rgb(sky, 0, kSkyTop.r, kSkyTop.g, kSkyTop.b);
  cairo_pattern_add_color_stop_rgb(sky, 1, kSkyLow.r, kSkyLow.g, kSkyLow.b);
  cairo_set_source(cr, sky);
  cairo_rectangle(cr, 0, 0, w, h * 0.32);
  cairo_fill(cr);
  // The context keeps its own reference to the source, so this only gives up the creator's
  // reference. Without it the pattern would leak.
  cairo_pattern_destroy(sky);
  setColor(cr, kMeadow);
  cairo_rectangle(cr, 0, h * 0.32, w, h * 0.68);
  cairo_fill(cr);
}

// Rolling hills over a meadow band; repeats every 510 / 16 x 16 points across.
void drawHills(cairo_t* cr, double w, double h) {
  // The period has to divide 512, not the 510 points drawn. The last sample is at x = 510, and one
  // more step of 2 reaches 512, where the cosine is back at its value for x = 0.
  const double period = kPattern * 8;  // 256: two hills a texture
  for (int layer = 0; layer < 2; ++layer) {
    const Rgb c = layer == 0 ? Rgb{0.45, 0.70, 0.45} : Rgb{0.50, 0.76, 0.32};
    // The curve runs between base - amp at a crest and base in a valley. At a height of 160 the
    // far layer spans 40 to 88 and the near one 89.6 to 115.2, so the near hills never hide the
    // far skyline.
    const double base = h * (layer == 0 ? 0.55 : 0.72), amp = h * (layer == 0 ? 0.3 : 0.16);
    cairo_move_to(cr, 0, h);
    // The near layer is shifted by 90 points, which puts its crests at x = 166 and 422, while the
    // far ones stand at 0 and 256.
    for (double x = 0; x <= w; x += 2)
      cairo_line_to(cr, x, base - amp * (0.5 + 0.5 * std::cos(2 * kPi * (x + layer * 90) / period)));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
  }
  setColor(cr, kMeadow);
  cairo_rectangle(cr, 0, h * 0.86, w, h * 0.14);
  cairo_fill(cr);
}

// Painted from the ground up: gravel and grass, then sleepers, then rails. The rails must come
// last, or the sleepers would cover them.
void drawTrack(cairo_t* cr, double w, double h) {
  setColor(cr, kGravel);
  cairo_rectangle(cr, 0, h * 0.25, w, h * 0.75);
  cairo_fill(cr);
  setColor(cr, kMeadowDark);
  cairo_rectangle(cr, 0, 0, w, h * 0.25);
  cairo_fill(cr);
  // Sleepers start at 4, 36 and so on up to 484, sixteen in all. The next would fall at 516, which
  // is 4 points into the following 512-wide repeat, so the spacing holds across the seam. The last
  // pebble, at 508 with radius 2, just ends at 510.
  for (double x = 4; x < w; x += kPattern) {
    setColor(cr, kSleeper);
    roundedRect(cr, x, h * 0.38, kPattern * 0.45, h * 0.5, 2);
    cairo_fill(cr);
    setColor(cr, {0.55, 0.48, 0.40});
    cairo_arc(cr, x + kPattern * 0.75, h * 0.9, 2, 0, 2 * kPi);
    cairo_fill(cr);
  }
  for (double y : {0.45, 0.75}) {
    setColor(cr, kRail);
    cairo_rectangle(cr, 0, h * y, w, h * 0.08);
    cairo_fill(cr);
    setColor(cr, palette::kWhite, 0.5);
    cairo_rectangle(cr, 0, h * y, w, h * 0.02);
    cairo_fill(cr);
  }
}

void drawCart(cairo_t* cr, double w, double h) {
  setColor(cr, {0.30, 0.32, 0.36});
  // The wheels go first so that the body, which reaches down to 0.72 of the height, hides their
  // tops at 0.62.
  for (double f : {0.25, 0.75}) {
    cairo_arc(cr, w * f, h * 0.8, h * 0.18, 0, 2 * kPi);
    cairo_fill(cr);
  }
  setColor(cr, palette::kWood);
  cairo_move_to(cr, 0, h * 0.1);
  cairo_line_to(cr, w, h * 0.1);
  cairo_line_to(cr, w * 0.9, h * 0.72);
  cairo_line_to(cr, w * 0.1, h * 0.72);
  cairo_close_path(cr);
  cairo_fill(cr);
  setColor(cr, palette::kWoodDark);
  cairo_set_line_width(cr, 2);
  for (double f : {0.3, 0.5}) {
    cairo_move_to(cr, w * 0.05, h * f);
    cairo_line_to(cr, w * 0.95, h * f);
  }
  cairo_stroke(cr);
  setColor(cr, palette::kGold);
  // Both hubs are one path, and cairo joins the second arc to the first with a line. The line and
  // the one that closes the path run along the same height and enclose no area, so the fill
  // doesn't show them. A stroke would.
  cairo_arc(cr, w * 0.25, h * 0.8, h * 0.07, 0, 2 * kPi);
  cairo_arc(cr, w * 0.75, h * 0.8, h * 0.07, 0, 2 * kPi);
  cairo_fill(cr);
}

void drawPine(cairo_t* cr, double w, double h) {
  setColor(cr, palette::kWood);
  cairo_rectangle(cr, w * 0.44, h * 0.8, w * 0.12, h * 0.2);
  cairo_fill(cr);
  setColor(cr, {0.20, 0.50, 0.28});
  for (int i = 0; i < 3; ++i) {
    // Each tier is wider and starts above the foot of the one before: 0.05 to 0.45 of the height,
    // then 0.27 to 0.62, then 0.49 to 0.79. The widest half is 0.49 of the width, so a fourth tier
    // would leave the frame.
    const double top = h * (0.05 + 0.22 * i), bottom = h * (0.45 + 0.17 * i), half = w * (0.25 + 0.12 * i);
    cairo_move_to(cr, w / 2, top);
    cairo_line_to(cr, w / 2 + half, bottom);
    cairo_line_to(cr, w / 2 - half, bottom);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

void drawRoundTree(cairo_t* cr, double w, double h) {
  setColor(cr, palette::kWood);
  // The trunk is drawn before the crown, which covers its upper end.
  cairo_rectangle(cr, w * 0.44, h * 0.55, w * 0.12, h * 0.45);
  cairo_fill(cr);
  setColor(cr, {0.32, 0.66, 0.25});
  cairo_arc(cr, w / 2, h * 0.36, w * 0.42, 0, 2 * kPi);
  cairo_fill(cr);
  setColor(cr, palette::kRed);
  // Each dot is filled on its own. In a single path the lines between the arcs would enclose
  // slivers, as the centres are not in a row.
  for (const auto& [x, y] : {std::pair{0.35, 0.3}, std::pair{0.6, 0.22}, std::pair{0.55, 0.48}}) {
    cairo_arc(cr, w * x, h * y, w * 0.05, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

void drawHut(cairo_t* cr, double w, double h) {
  setColor(cr, {0.95, 0.88, 0.70});
  cairo_rectangle(cr, w * 0.12, h * 0.45, w * 0.76, h * 0.55);
  cairo_fill(cr);
  setColor(cr, palette::kRed);
  // The roof's foot at 0.5 of the height overlaps the walls, which begin at 0.45, so no gap shows
  // between them.
  cairo_move_to(cr, 0, h * 0.5);
  cairo_line_to(cr, w / 2, h * 0.05);
  cairo_line_to(cr, w, h * 0.5);
  cairo_close_path(cr);
  cairo_fill(cr);
  setColor(cr, palette::kWoodDark);
  cairo_rectangle(cr, w * 0.42, h * 0.66, w * 0.16, h * 0.34);
  cairo_fill(cr);
  setColor(cr, {0.55, 0.80, 0.95});
  cairo_rectangle(cr, w * 0.2, h * 0.58, w * 0.14, h * 0.14);
  cairo_rectangle(cr, w * 0.66, h * 0.58, w * 0.14, h * 0.14);
  cairo_fill(cr);
}

void drawRock(cairo_t* cr, double w, double h) {
  setColor(cr, {0.55, 0.55, 0.58});
  cairo_move_to(cr, 0, h);
  // The curve only leans towards its two control points. Halfway along it passes about 0.41 of the
  // width and 0.33 of the height, so the top of the frame stays empty.
  cairo_curve_to(cr, w * 0.05, h * 0.2, w * 0.7, 0, w, h);
  cairo_close_path(cr);
  cairo_fill(cr);
  setColor(cr, palette::kWhite, 0.3);
  cairo_arc(cr, w * 0.4, h * 0.45, w * 0.1, 0, 2 * kPi);
  cairo_fill(cr);
}

void drawFlowers(cairo_t* cr, double w, double h, Rgb petal) {
  setColor(cr, kMeadowDark);
  // Blades and flowers are spaced in points, not in fractions of the width, so a wider frame gets
  // more of them: five flowers at 80 points, four at 64.
  for (double x = 4; x < w; x += 8) {
    cairo_move_to(cr, x, h);
    cairo_line_to(cr, x + 3, h * 0.35);
    cairo_line_to(cr, x + 6, h);
    cairo_fill(cr);
  }
  for (double x = 8; x < w; x += 16) {
    setColor(cr, petal);
    cairo_arc(cr, x, h * 0.3, 4, 0, 2 * kPi);
    cairo_fill(cr);
    setColor(cr, palette::kGold);
    cairo_arc(cr, x, h * 0.3, 1.5, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

void drawJumpButton(cairo_t* cr, double w, double h, Rgb frog) {
  // The last colour is the button's own at 0.6 strength, so a new button needs only one colour.
  art::drawPlate(cr, 2, 2, w - 4, h - 4, h * 0.35, frog, {frog.r * 0.6, frog.g * 0.6, frog.b * 0.6});
  setColor(cr, palette::kWhite);
  cairo_move_to(cr, w / 2, h * 0.2);
  cairo_line_to(cr, w * 0.72, h * 0.55);
  cairo_line_to(cr, w * 0.58, h * 0.55);
  cairo_line_to(cr, w * 0.58, h * 0.8);
  cairo_line_to(cr, w * 0.42, h * 0.8);
  cairo_line_to(cr, w * 0.42, h * 0.55);
  cairo_line_to(cr, w * 0.28, h * 0.55);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// A light coin (tinted green or red by the level) turning once in the frames.
void drawCoin(cairo_t* cr, double w, double h, int frame) {
  // Frames count from 1, so frame 1 shows the full face and frame 50 stands at 352.8 degrees.
  // Going back to frame 1 is one more equal step, with no doubled frame in the loop.
  const double turn = std::cos(2 * kPi * (frame - 1) / kCoinFrames);
  // The floor of 0.12 keeps the coin visible edge-on. At frame 13 the cosine is about 0.06, and
  // the half-width stays at 1.4 points of a 26-point frame instead of 0.75.
  const double rx = std::max(0.12, std::abs(turn)) * w * 0.46;
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_scale(cr, rx, h * 0.46);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  // The path is not part of the state that restore brings back, so the ellipse survives and is
  // filled below.
  cairo_restore(cr);
  setColor(cr, {0.5, 0.5, 0.5});  // the rim: the level's tint darkens it
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_scale(cr, rx * 0.72, h * 0.33);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  setColor(cr, palette::kWhite);
  cairo_fill(cr);
  setColor(cr, palette::kWhite, 0.9);
  // The glint sits on the side turned to the light: left on the front face, right on the back.
  cairo_arc(cr, w / 2 - (turn >= 0 ? 1 : -1) * rx * 0.35, h * 0.3, w * 0.06, 0, 2 * kPi);
  cairo_fill(cr);
}

void drawTip15(cairo_t* cr, double w, double h) {
  roundedRect(cr, 10, 8, w - 20, h - 16, 10);
  // This clip is set outside the save and restore pairs, so it holds for everything drawn after it
  // and is still in force on return.
  cairo_clip(cr);
  cairo_save(cr);
  // drawTile doesn't vary across, so its 8-point strip is stretched to the full width. The height
  // of 2.2 h puts the horizon at about 0.7 h, and what runs past the bottom is clipped.
  cairo_scale(cr, w / 8, 1);
  drawTile(cr, 8, h * 2.2);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 0, h - 36);
  drawTrack(cr, w, 30);
  cairo_restore(cr);
  cairo_save(cr);
  // The wheels end about 17 points above the bottom edge, within the track strip drawn just
  // before, so the cart must come after it.
  cairo_translate(cr, 60, h - 62);
  drawCart(cr, 90, 46);
  cairo_restore(cr);
  art::drawFrog(cr, 62, h - 100, 40, 36, Eyes::LookRight, 1.0, kOrange);
  art::drawFrog(cr, 100, h - 122, 40, 36, Eyes::LookRight, 0.9);
  for (int i = 0; i < 4; ++i) {
    // The discs alternate, green first, and the translucent white on top leaves a pale centre of
    // the same tint.
    const Rgb tint = i % 2 ? palette::kRed : Rgb{0.2, 0.8, 0.2};
    cairo_arc(cr, 130 + 60 * i, 30, 11, 0, 2 * kPi);
    setColor(cr, tint);
    cairo_fill(cr);
    cairo_arc(cr, 130 + 60 * i, 30, 7, 0, 2 * kPi);
    setColor(cr, palette::kWhite, 0.6);
    cairo_fill(cr);
  }
}

}  // namespace

SheetSpec railAssetsSheet() {
  SheetSpec sheet{"rail-assets", TextureKind::PvrCcz, {}};
  // The painters work mostly in fractions of the frame, so one can serve several sizes, as
  // drawPine does for items 01 and 05. The lambdas below adapt painters that also need a colour.
  sheet.frames.push_back({"tachka.png", 96, 50, drawCart});
  sheet.frames.push_back({"mid_item_01.png", 56, 110, drawPine});
  sheet.frames.push_back({"mid_item_03.png", 70, 80, drawRoundTree});
  sheet.frames.push_back({"mid_item_04.png", 70, 60, drawHut});
  sheet.frames.push_back({"mid_item_05.png", 40, 70, drawPine});
  sheet.frames.push_back({"mid_item_07.png", 64, 76, drawRoundTree});
  sheet.frames.push_back({"bottom_item_01.png", 60, 30, drawRock});
  sheet.frames.push_back({"bottom_item_02.png", 80, 26, [](cairo_t* cr, double w, double h) {
                            drawFlowers(cr, w, h, {0.95, 0.45, 0.65});
                          }});
  sheet.frames.push_back({"bottom_item_03.png", 64, 24, [](cairo_t* cr, double w, double h) {
                            drawFlowers(cr, w, h, {0.98, 0.92, 0.35});
                          }});
  sheet.frames.push_back({"bottom_item_04.png", 40, 24, drawRock});
  sheet.frames.push_back({"button1.png", 80, 56, [](cairo_t* cr, double w, double h) { drawJumpButton(cr, w, h, kOrange); }});
  sheet.frames.push_back({"button2.png", 80, 56, [](cairo_t* cr, double w, double h) {
                            drawJumpButton(cr, w, h, palette::kButtonGreen);
                          }});
  return sheet;
}

SheetSpec railCoinSheet() {
  SheetSpec sheet{"rail-coin", TextureKind::PvrCcz, {}};
  // The painter is stored in the sheet and outlives the loop variable, so it must capture i by
  // value.
  for (int i = 1; i <= kCoinFrames; ++i)
    sheet.frames.push_back({numbered("coin%.4i.png", i), 26, 26,
                            [i](cairo_t* cr, double w, double h) { drawCoin(cr, w, h, i); }});
  return sheet;
}

SheetSpec railRoadSheet() {
  return {"rail-doroga", TextureKind::PvrCcz, {{"doroga.png", kStripWidth, 60, drawTrack}}};
}

SheetSpec level15BackgroundSheet() {
  return {"level_15_background", TextureKind::PvrCcz, {{"level_15_background.png", kStripWidth, 160, drawHills}}};
}

// Eight points are enough because the picture is the same in every column.
SheetSpec level15BackSheet() { return {"level_15_back", TextureKind::PvrCcz, {{"rail-bg-tile.png", 8, 400, drawTile}}}; }

SheetSpec gameTip15Sheet() { return gameTipSheet(15, drawTip15); }

}  // namespace bsk::assets
