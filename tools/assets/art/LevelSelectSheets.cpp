// The level-select screen's boxes. A box stacks, centred: a holder ("levels_holders":
// "level_holder.png" for a mini-game, with the strip of its three stars and a play mark under
// its window; the extra items' own holders, whose strip says what they hold instead,
// "level_holder_social.png" (friends to follow), "level_holder_original.png" (a game to
// fetch), "level_holder_soon.png" (an hourglass) and the plain "level_holder_extra.png"; and
// the multiplied "holder_shadow.png"; "levels_holders2": "level_holder_duel.png" for the
// two-player games and "level_lock_holder.png", the boarded-up cover of a closed box), the
// mini-game's icon ("level_icon_%02d.png" in "levels_boxes" (1-9), "levels_boxes_02" (10-18),
// "levels_boxes_03" (19-24 and the extra items)) and, on a closed box, the padlock ("lock":
// staple plate, padlock, open padlock and the staple's front bar). Also the page marker's
// run ("paging_animation", "paging_01%.4i.png" at 0.03 s) and the page dot ("paging.png").
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>
#include <string>
#include <vector>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"

namespace bsk::assets {

namespace art {
// BadgeSheets.cpp: a number in thick strokes centred at (cx, cy).
void drawNumber(cairo_t* cr, double cx, double cy, double height, int number, Rgb core, Rgb edge);
}  // namespace art

namespace {

using art::setColor;
namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;

// Sizes in points at content scale 1. Boxes stand 0.65 of the screen width apart (312 points
// on a phone) in a picker 0.6 of its height (192 points); the earned stars (36-point
// "star_counter_icon.png") stand at 0.245, 0.371 and 0.497 of the width and 0.22 of the
// height from the bottom, so the holder is wide enough that they barely touch.
constexpr double kHolderWidth = 260, kHolderHeight = 180;
constexpr double kShadowWidth = 268, kShadowHeight = 190;
// The icon fills the holder's window, above the star strip. Its frame is centred on the
// holder like every layer of the box, so it reaches down over the strip (left clear).
struct Window {
  double x, y, w, h;
};
constexpr Window kWindow{14, 12, 232, 108};
constexpr double kIconWidth = kHolderWidth - 2 * kWindow.x, kIconHeight = kHolderHeight - 2 * kWindow.y;
constexpr double kStarY = kHolderHeight * 0.78;  // y down
constexpr double kStarX[] = {kHolderWidth * 0.245, kHolderWidth * 0.371, kHolderWidth * 0.497};
// The padlock hangs from 0.8 of the lock holder's height (from the bottom).
constexpr double kPlateWidth = 52, kPlateHeight = 24;   // "lock_01.png"
constexpr double kLockWidth = 40, kLockHeight = 44;     // "lock_02.png", clear of the stars
constexpr double kOpenWidth = 46, kOpenHeight = 56;     // "lock_unlocked.png"
constexpr double kStapleWidth = 18, kStapleHeight = 16; // "lock_03.png"
constexpr double kDotSide = 18;
constexpr int kMarkerFrames = 8;

struct HolderLook {
  art::Rgb frame, frameDark;
};
constexpr HolderLook kPlainHolder{palette::kWood, palette::kWoodDark};
constexpr HolderLook kExtraHolder{{0.55, 0.30, 0.70}, {0.30, 0.12, 0.40}};

// The round mark at the right end of the strip: a disc in `fill` with a dark rim.
void stripMark(cairo_t* cr, double x, double y, art::Rgb fill) {
  cairo_arc(cr, x, y, 17, 0, 2 * kPi);
  setColor(cr, fill);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kFrogDark);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

// The strip's dark pill on the left, where a mini-game shows its stars.
void stripPill(cairo_t* cr, double w) {
  art::roundedRect(cr, w * 0.16, kStarY - 17, w * 0.42, 34, 17);
  setColor(cr, palette::kInk, 0.3);
  cairo_fill(cr);
}

// A mini-game's strip: three empty star slots and a play mark.
void starStrip(cairo_t* cr, double w) {
  stripPill(cr, w);
  for (double x : kStarX) {
    art::starPath(cr, x, kStarY, 14, 6);
    setColor(cr, palette::kInk, 0.35);
    cairo_fill(cr);
  }
  const double px = w * 0.8, py = kStarY;
  stripMark(cr, px, py, palette::kButtonGreen);
  cairo_move_to(cr, px - 5, py - 8);
  cairo_line_to(cr, px + 8, py);
  cairo_line_to(cr, px - 5, py + 8);
  cairo_close_path(cr);
  setColor(cr, palette::kWhite);
  cairo_fill(cr);
}

// The social page's strip: three frog friends side by side and a heart to follow them.
void socialStrip(cairo_t* cr, double w) {
  stripPill(cr, w);
  for (size_t i = 0; i < std::size(kStarX); ++i) {
    const art::Rgb skins[] = {palette::kFrogGreen, {0.95, 0.70, 0.25}, {0.45, 0.65, 0.95}};
    art::drawFrog(cr, kStarX[i] - 15, kStarY - 13, 30, 26, art::Eyes::Open, 1.0, skins[i]);
  }
  const double px = w * 0.8, py = kStarY;
  stripMark(cr, px, py, {0.30, 0.45, 0.80});
  // A heart: two arcs meeting in a point below.
  cairo_new_path(cr);
  cairo_move_to(cr, px, py + 9);
  cairo_curve_to(cr, px - 14, py - 1, px - 8, py - 13, px, py - 5);
  cairo_curve_to(cr, px + 8, py - 13, px + 14, py - 1, px, py + 9);
  cairo_close_path(cr);
  setColor(cr, palette::kWhite);
  cairo_fill(cr);
}

// The other game's strip: a phone showing a frog, and an arrow down into a tray to fetch it.
void originalStrip(cairo_t* cr, double w) {
  stripPill(cr, w);
  const double cx = w * 0.37, top = kStarY - 14;
  art::roundedRect(cr, cx - 30, top, 60, 28, 6);
  setColor(cr, palette::kInk, 0.8);
  cairo_fill(cr);
  art::roundedRect(cr, cx - 24, top + 3, 48, 22, 3);
  setColor(cr, palette::kSky);
  cairo_fill(cr);
  art::drawFrog(cr, cx - 11, top + 5, 22, 18, art::Eyes::Open);
  const double px = w * 0.8, py = kStarY;
  stripMark(cr, px, py, {0.95, 0.60, 0.20});
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, palette::kWhite);
  cairo_set_line_width(cr, 3.5);
  cairo_move_to(cr, px, py - 9);
  cairo_line_to(cr, px, py + 3);
  cairo_move_to(cr, px - 6, py - 3);
  cairo_line_to(cr, px, py + 3);
  cairo_line_to(cr, px + 6, py - 3);
  cairo_move_to(cr, px - 8, py + 9);
  cairo_line_to(cr, px + 8, py + 9);
  cairo_stroke(cr);
}

// The announcement's strip: an hourglass and three dots to wait by, and a clock.
void soonStrip(cairo_t* cr, double w) {
  stripPill(cr, w);
  const double hx = kStarX[0], top = kStarY - 12, bottom = kStarY + 12;
  cairo_move_to(cr, hx - 9, top);
  cairo_line_to(cr, hx + 9, top);
  cairo_line_to(cr, hx + 1.5, kStarY);
  cairo_line_to(cr, hx + 9, bottom);
  cairo_line_to(cr, hx - 9, bottom);
  cairo_line_to(cr, hx - 1.5, kStarY);
  cairo_close_path(cr);
  setColor(cr, palette::kCream);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kWoodDark);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Sand: a little left on top, a heap below.
  cairo_move_to(cr, hx - 4, top + 5);
  cairo_line_to(cr, hx + 4, top + 5);
  cairo_line_to(cr, hx, kStarY - 1);
  cairo_close_path(cr);
  cairo_move_to(cr, hx - 7, bottom - 1);
  cairo_line_to(cr, hx + 7, bottom - 1);
  cairo_line_to(cr, hx, bottom - 7);
  cairo_close_path(cr);
  setColor(cr, palette::kGold);
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    cairo_arc(cr, kStarX[1] + i * 16 - 4, kStarY, 3.5, 0, 2 * kPi);
    setColor(cr, palette::kWhite, 0.8);
    cairo_fill(cr);
  }
  art::drawClock(cr, w * 0.8, kStarY, 17, 0.15);
}

enum class Strip { Stars, Social, Original, Soon, None };

// `right`, when given, colours the right half of the frame (the two-player holder).
void holderBody(cairo_t* cr, double w, double h, const HolderLook& look, const HolderLook* right = nullptr,
                Strip strip = Strip::Stars) {
  art::drawPlate(cr, 2, 2, w - 4, h - 6, 18, look.frame, look.frameDark);
  if (right) {
    cairo_save(cr);
    cairo_rectangle(cr, w / 2, 0, w / 2, h);
    cairo_clip(cr);
    art::drawPlate(cr, 2, 2, w - 4, h - 6, 18, right->frame, right->frameDark);
    cairo_restore(cr);
  }
  // The window the icon fills.
  art::roundedRect(cr, kWindow.x - 2, kWindow.y - 2, kWindow.w + 4, kWindow.h + 4, 12);
  setColor(cr, look.frameDark);
  cairo_fill(cr);
  art::roundedRect(cr, kWindow.x, kWindow.y, kWindow.w, kWindow.h, 10);
  setColor(cr, palette::kSky);
  cairo_fill(cr);
  switch (strip) {
    case Strip::Stars: starStrip(cr, w); break;
    case Strip::Social: socialStrip(cr, w); break;
    case Strip::Original: originalStrip(cr, w); break;
    case Strip::Soon: soonStrip(cr, w); break;
    case Strip::None: break;
  }
}

void drawHolder(cairo_t* cr, double w, double h) { holderBody(cr, w, h, kPlainHolder); }
void drawExtraHolder(cairo_t* cr, double w, double h) { holderBody(cr, w, h, kExtraHolder, nullptr, Strip::None); }
void drawSocialHolder(cairo_t* cr, double w, double h) {
  holderBody(cr, w, h, kExtraHolder, nullptr, Strip::Social);
}
void drawOriginalHolder(cairo_t* cr, double w, double h) {
  holderBody(cr, w, h, kExtraHolder, nullptr, Strip::Original);
}
void drawSoonHolder(cairo_t* cr, double w, double h) { holderBody(cr, w, h, kExtraHolder, nullptr, Strip::Soon); }

// The two-player holder: red and blue halves of the frame, a "versus" spark between them.
void drawDuelHolder(cairo_t* cr, double w, double h) {
  constexpr HolderLook kRed{{0.75, 0.22, 0.20}, {0.40, 0.08, 0.06}};
  constexpr HolderLook kBlue{{0.22, 0.42, 0.85}, {0.08, 0.16, 0.45}};
  holderBody(cr, w, h, kRed, &kBlue);
  art::drawStar(cr, w / 2, 8, 7, palette::kGold, palette::kGoldDark);
}

// Multiplied under the holder: a soft dark rounded patch, a little lower.
void drawHolderShadow(cairo_t* cr, double w, double h) {
  for (int i = 0; i < 4; ++i) {
    art::roundedRect(cr, 2 + i, 6 + i, w - 4 - 2 * i, h - 8 - 2 * i, 22);
    setColor(cr, {0.35, 0.32, 0.30}, 0.25);
    cairo_fill(cr);
  }
}

// A closed box: boards nailed across the window and the strip.
void drawLockHolder(cairo_t* cr, double w, double h) {
  art::drawPlate(cr, 2, 2, w - 4, h - 6, 18, {0.45, 0.42, 0.40}, {0.22, 0.20, 0.19});
  cairo_save(cr);
  art::roundedRect(cr, 10, 10, w - 20, h - 26, 12);
  cairo_clip(cr);
  const double boardH = (h - 26) / 4;
  for (int i = 0; i < 4; ++i) {
    const double y = 10 + i * boardH;
    cairo_rectangle(cr, 10, y + 1, w - 20, boardH - 2);
    setColor(cr, i % 2 ? art::Rgb{0.55, 0.37, 0.20} : art::Rgb{0.60, 0.41, 0.22});
    cairo_fill(cr);
    for (double x : {22.0, w - 22}) {
      cairo_arc(cr, x, y + boardH / 2, 2.5, 0, 2 * kPi);
      setColor(cr, {0.3, 0.3, 0.32});
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
  // The dark patch the star requirement is written on (0.42 / 0.465 of the holder).
  art::roundedRect(cr, w * 0.3, h * 0.535 - 18, w * 0.4, 36, 18);
  setColor(cr, palette::kInk, 0.45);
  cairo_fill(cr);
}

void metal(cairo_t* cr, art::Rgb body) {
  setColor(cr, body);
  cairo_fill_preserve(cr);
  setColor(cr, {0.25, 0.25, 0.28});
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
}

void drawStaplePlate(cairo_t* cr, double w, double h) {
  art::roundedRect(cr, 1, 1, w - 2, h - 2, 6);
  metal(cr, {0.62, 0.62, 0.66});
  for (double x : {7.0, w - 7}) {
    cairo_arc(cr, x, h / 2, 2.5, 0, 2 * kPi);
    setColor(cr, {0.3, 0.3, 0.32});
    cairo_fill(cr);
  }
  // The slot the shackle passes through.
  art::roundedRect(cr, w / 2 - 8, h / 2 - 4, 16, 8, 4);
  setColor(cr, palette::kInk, 0.7);
  cairo_fill(cr);
}

void padlockBody(cairo_t* cr, double x, double y, double w, double h) {
  art::roundedRect(cr, x, y, w, h, 7);
  cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x, y + h);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.86, 0.35);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.78, 0.52, 0.08);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColor(cr, palette::kGoldDark);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Keyhole.
  cairo_arc(cr, x + w / 2, y + h * 0.42, w * 0.09, 0, 2 * kPi);
  cairo_move_to(cr, x + w / 2 - w * 0.05, y + h * 0.45);
  cairo_line_to(cr, x + w / 2 + w * 0.05, y + h * 0.45);
  cairo_line_to(cr, x + w / 2 + w * 0.07, y + h * 0.72);
  cairo_line_to(cr, x + w / 2 - w * 0.07, y + h * 0.72);
  cairo_close_path(cr);
  setColor(cr, palette::kInk);
  cairo_fill(cr);
}

void shackle(cairo_t* cr, double cx, double top, double halfW, double legBottom, double lift) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - halfW, legBottom - lift);
  cairo_arc(cr, cx, top + halfW, halfW, kPi, 2 * kPi);
  cairo_line_to(cr, cx + halfW, legBottom);
  for (const auto& [width, gray] : {std::pair{7.0, 0.3}, std::pair{4.0, 0.75}}) {
    cairo_save(cr);
    setColor(cr, {gray, gray, gray + 0.03});
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
  }
  cairo_new_path(cr);
}

// Hung from 0.11 of its height from the top: the shackle's crown goes through the staple.
void drawPadlock(cairo_t* cr, double w, double h) {
  shackle(cr, w / 2, 4, w * 0.26, h * 0.45, 0);
  padlockBody(cr, 3, h * 0.38, w - 6, h * 0.6);
}

// The open padlock: the shackle raised out of the body on the right and swung free on the left.
void drawOpenPadlock(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, w / 2 + w * 0.22, h * 0.45);
  cairo_rotate(cr, 0.35);
  cairo_translate(cr, -(w / 2 + w * 0.22), -h * 0.45);
  shackle(cr, w / 2, 3, w * 0.22, h * 0.45, h * 0.12);
  cairo_restore(cr);
  padlockBody(cr, 7, h * 0.45, w - 14, h * 0.53);
}

// The staple's front bar, drawn over the shackle so that it seems to pass through.
void drawStaple(cairo_t* cr, double w, double h) {
  art::roundedRect(cr, 1, h * 0.2, w - 2, h * 0.6, 3);
  metal(cr, {0.70, 0.70, 0.74});
  cairo_rectangle(cr, 3, h * 0.28, w - 6, 2);
  setColor(cr, palette::kWhite, 0.5);
  cairo_fill(cr);
}

// The page marker grows from a small dot to a bright one with a ring; it ends on the last.
void drawMarker(cairo_t* cr, double w, double h, int frame) {
  const double t = static_cast<double>(frame + 1) / kMarkerFrames;
  const double overshoot = 1 + 0.25 * std::sin(t * kPi);
  const double r = w * 0.42 * std::fmin(1.0, 0.4 + 0.6 * t) * (t < 1 ? overshoot : 1.0);
  cairo_arc(cr, w / 2, h / 2, std::fmin(r, w / 2 - 0.5), 0, 2 * kPi);
  setColor(cr, palette::kWhite);
  cairo_fill(cr);
  cairo_arc(cr, w / 2, h / 2, std::fmin(r, w / 2 - 0.5) * 0.72, 0, 2 * kPi);
  setColor(cr, palette::kButtonGreen);
  cairo_fill(cr);
}

void drawDot(cairo_t* cr, double w, double h) {
  cairo_arc(cr, w / 2, h / 2, w * 0.3, 0, 2 * kPi);
  setColor(cr, palette::kWhite, 0.55);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kInk, 0.35);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// ---- Icons ----

// What an icon shows besides its frog.
enum class Prop {
  FrogCrowd, SpaceRocks, Tiles, Clouds, Pads, Fruit, Blocks, Candy, Pole, Sumo,
  Board, Bath, Ball, Coins, JetPack, Balloons, Gears, Net, Windows, Bubbles, Maze,
};
struct IconRow {
  int level;
  Prop prop;
  art::Rgb skyTop, skyBottom;
};
constexpr art::Rgb kDay{0.50, 0.78, 0.95}, kDayLow{0.85, 0.95, 0.98};
constexpr art::Rgb kNight{0.05, 0.06, 0.20}, kNightLow{0.20, 0.15, 0.40};
constexpr art::Rgb kSea{0.10, 0.45, 0.65}, kSeaLow{0.05, 0.22, 0.40};
constexpr art::Rgb kRoom{0.95, 0.85, 0.65}, kRoomLow{0.85, 0.70, 0.50};
constexpr IconRow kIcons[] = {
    {1, Prop::FrogCrowd, kDay, kDayLow},   {2, Prop::SpaceRocks, kNight, kNightLow},
    {3, Prop::Tiles, kRoom, kRoomLow},     {4, Prop::Clouds, kDay, kDayLow},
    {5, Prop::Pads, kDay, kSea},           {6, Prop::Fruit, kRoom, kRoomLow},
    {7, Prop::Blocks, kDay, kDayLow},      {8, Prop::Candy, {0.95, 0.70, 0.85}, {0.85, 0.55, 0.75}},
    {9, Prop::Pole, kDay, kDayLow},        {10, Prop::Sumo, kRoom, kRoomLow},
    {11, Prop::Board, kDay, {0.6, 0.6, 0.6}}, {12, Prop::Bath, {0.80, 0.92, 0.98}, {0.60, 0.80, 0.92}},
    {13, Prop::Candy, kDay, kDayLow},      {14, Prop::Ball, kDay, kDayLow},
    {15, Prop::Coins, {0.55, 0.40, 0.30}, {0.35, 0.25, 0.20}}, {16, Prop::JetPack, kNight, kNightLow},
    {17, Prop::Tiles, {0.70, 0.85, 0.70}, {0.50, 0.70, 0.50}}, {18, Prop::Balloons, kDay, kDayLow},
    {19, Prop::Gears, {0.75, 0.75, 0.80}, {0.55, 0.55, 0.62}}, {20, Prop::Tiles, {0.85, 0.80, 0.95}, {0.65, 0.60, 0.85}},
    {21, Prop::Net, kDay, {0.95, 0.85, 0.55}}, {22, Prop::Bubbles, kSea, kSeaLow},
    {23, Prop::Windows, {0.90, 0.75, 0.55}, {0.70, 0.50, 0.35}}, {24, Prop::Maze, kSea, kSeaLow},
};

void sky(cairo_t* cr, art::Rgb top, art::Rgb bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, kWindow.y, 0, kWindow.y + kWindow.h);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  art::roundedRect(cr, kWindow.x, kWindow.y, kWindow.w, kWindow.h, 10);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void disc(cairo_t* cr, double x, double y, double r, art::Rgb c) {
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  setColor(cr, c);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kInk, 0.5);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void box(cairo_t* cr, double x, double y, double w, double h, art::Rgb c) {
  art::roundedRect(cr, x, y, w, h, 3);
  setColor(cr, c);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kInk, 0.5);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// The prop on the right half of the window (x from 130 to 240), the frog stands on the left.
void drawProp(cairo_t* cr, Prop prop) {
  const double x0 = 135, y0 = kWindow.y + 8, x1 = kWindow.x + kWindow.w - 8, y1 = kWindow.y + kWindow.h - 6;
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const art::Rgb kColors[] = {palette::kRed, {0.2, 0.5, 0.95}, palette::kGold, {0.6, 0.3, 0.8}, palette::kButtonGreen};
  switch (prop) {
    case Prop::FrogCrowd:
      for (int i = 0; i < 4; ++i) art::drawFrog(cr, x0 + (i % 2) * 48, y0 + (i / 2) * 44, 40, 36, art::Eyes::Open);
      return;
    case Prop::SpaceRocks:
      for (int i = 0; i < 12; ++i) disc(cr, x0 + std::fmod(i * 37.0, 100), y0 + std::fmod(i * 23.0, 80), 1.2, palette::kWhite);
      disc(cr, cx - 20, cy - 10, 16, {0.55, 0.45, 0.40});
      disc(cr, cx + 25, cy + 18, 11, {0.50, 0.42, 0.38});
      disc(cr, cx + 30, cy - 25, 7, {0.60, 0.50, 0.45});
      return;
    case Prop::Tiles:
      for (int i = 0; i < 9; ++i) box(cr, x0 + (i % 3) * 34, y0 + (i / 3) * 30, 28, 25, kColors[(i * 2 + i / 3) % 5]);
      return;
    case Prop::Clouds:
      for (const auto& c : {std::pair{cx - 15, cy - 20}, std::pair{cx + 30, cy + 15}}) {
        for (int i = -1; i <= 1; ++i) disc(cr, c.first + i * 14, c.second - (i == 0 ? 5 : 0), i == 0 ? 14 : 10, palette::kWhite);
      }
      return;
    case Prop::Pads:
      for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, x0 + 15 + i * 35, y1 - 12 - (i % 2) * 20);
        cairo_scale(cr, 18, 7);
        cairo_arc(cr, 0, 0, 1, 0.3, 2 * kPi - 0.1);
        cairo_line_to(cr, 0, 0);
        cairo_close_path(cr);
        cairo_restore(cr);
        setColor(cr, {0.25, 0.60, 0.20});
        cairo_fill(cr);
      }
      return;
    case Prop::Fruit:
      box(cr, x0 - 5, y1 - 14, x1 - x0 + 5, 12, {0.3, 0.3, 0.35});
      disc(cr, x0 + 15, y1 - 26, 12, palette::kRed);
      disc(cr, x0 + 45, y1 - 24, 10, {1.0, 0.6, 0.1});
      disc(cr, x0 + 75, y1 - 25, 11, {0.9, 0.85, 0.2});
      return;
    case Prop::Blocks:
      for (int i = 0; i < 4; ++i) box(cr, cx - 24 + (i % 2) * 6, y1 - 22 - i * 22, 48, 20, kColors[i]);
      return;
    case Prop::Candy:
      for (int i = 0; i < 3; ++i) {
        const double x = x0 + 18 + i * 34, y = cy + (i % 2 ? 18 : -12);
        disc(cr, x, y, 12, kColors[i]);
        cairo_move_to(cr, x - 12, y);
        cairo_line_to(cr, x - 20, y - 7);
        cairo_line_to(cr, x - 20, y + 7);
        cairo_close_path(cr);
        cairo_move_to(cr, x + 12, y);
        cairo_line_to(cr, x + 20, y - 7);
        cairo_line_to(cr, x + 20, y + 7);
        cairo_close_path(cr);
        setColor(cr, kColors[i]);
        cairo_fill(cr);
      }
      return;
    case Prop::Pole:
      box(cr, cx - 6, y0 - 4, 12, y1 - y0 + 4, palette::kWood);
      for (int i = 0; i < 3; ++i) box(cr, cx + (i % 2 ? 4 : -26), y0 + 15 + i * 28, 22, 5, palette::kFrogDark);
      return;
    case Prop::Sumo:
      art::drawFrog(cr, x0 + 10, y0 + 20, 70, 64, art::Eyes::LookLeft, 1.2, {0.30, 0.55, 0.85});
      return;
    case Prop::Board:
      box(cr, x0, y1 - 18, 90, 8, palette::kRed);
      disc(cr, x0 + 15, y1 - 6, 5, palette::kInk);
      disc(cr, x0 + 75, y1 - 6, 5, palette::kInk);
      return;
    case Prop::Bath:
      box(cr, x0, cy, x1 - x0, y1 - cy, palette::kWhite);
      for (int i = 0; i < 6; ++i) disc(cr, x0 + 10 + i * 17, cy - 4 - (i % 2) * 6, 8, {0.92, 0.97, 1.0});
      return;
    case Prop::Ball:
      disc(cr, cx, cy - 5, 22, palette::kWhite);
      cairo_arc(cr, cx, cy - 5, 22, 0.3, 2.8);
      setColor(cr, palette::kRed);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      return;
    case Prop::Coins:
      for (int i = 0; i < 3; ++i) disc(cr, x0 + 20 + i * 30, cy - 10 + (i % 2) * 20, 13, palette::kGold);
      box(cr, x0, y1 - 10, x1 - x0, 6, {0.4, 0.4, 0.45});
      return;
    case Prop::JetPack:
      for (int i = 0; i < 12; ++i) disc(cr, x0 + std::fmod(i * 41.0, 100), y0 + std::fmod(i * 29.0, 85), 1.2, palette::kWhite);
      art::drawStar(cr, cx + 10, cy - 15, 14, palette::kGold, palette::kGoldDark);
      disc(cr, cx - 25, cy + 25, 9, {0.85, 0.4, 0.3});
      return;
    case Prop::Balloons:
      for (int i = 0; i < 3; ++i) {
        const double x = x0 + 20 + i * 32, y = cy - 12 + (i % 2) * 10;
        cairo_move_to(cr, x, y + 16);
        cairo_line_to(cr, x - 3, y1);
        setColor(cr, palette::kInk, 0.6);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        disc(cr, x, y, 15, kColors[i]);
      }
      return;
    case Prop::Gears:
      for (const auto& g : {std::pair{cx - 15, cy - 8}, std::pair{cx + 25, cy + 20}}) {
        cairo_new_path(cr);
        for (int i = 0; i < 16; ++i) cairo_arc(cr, g.first, g.second, i % 2 ? 18 : 24, i * kPi / 8, (i + 1) * kPi / 8);
        cairo_close_path(cr);
        setColor(cr, {0.55, 0.55, 0.60});
        cairo_fill_preserve(cr);
        setColor(cr, palette::kInk, 0.5);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        disc(cr, g.first, g.second, 7, palette::kWhite);
      }
      return;
    case Prop::Net:
      box(cr, x0 + 5, cy - 10, 4, y1 - cy + 10, palette::kWhite);
      disc(cr, cx + 25, cy - 25, 14, palette::kGold);
      return;
    case Prop::Windows:
      for (int i = 0; i < 4; ++i) {
        box(cr, x0 + (i % 2) * 50, y0 + (i / 2) * 46, 40, 38, {0.25, 0.35, 0.55});
        if (i == 1) art::drawFrog(cr, x0 + 55, y0 + 6, 30, 30, art::Eyes::LookLeft);
      }
      return;
    case Prop::Bubbles:
      for (int i = 0; i < 6; ++i) {
        cairo_arc(cr, x0 + std::fmod(i * 31.0, 90) + 8, y1 - i * 15, 4 + i % 3 * 3, 0, 2 * kPi);
        setColor(cr, palette::kWhite, 0.7);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
      }
      return;
    case Prop::Maze:
      cairo_move_to(cr, x0, y0);
      cairo_line_to(cr, x1, y0);
      cairo_move_to(cr, x0, y0);
      cairo_line_to(cr, x0, y1 - 30);
      cairo_move_to(cr, x0 + 30, y0 + 30);
      cairo_line_to(cr, x1 - 20, y0 + 30);
      cairo_line_to(cr, x1 - 20, y1);
      cairo_move_to(cr, x0 + 30, y0 + 30);
      cairo_line_to(cr, x0 + 30, y1);
      cairo_move_to(cr, x0 + 60, y1);
      cairo_line_to(cr, x0 + 60, y0 + 60);
      setColor(cr, {0.85, 0.55, 0.35});
      cairo_set_line_width(cr, 7);
      cairo_stroke(cr);
      return;
  }
}

void drawLevelIcon(cairo_t* cr, const IconRow& row) {
  sky(cr, row.skyTop, row.skyBottom);
  cairo_save(cr);
  art::roundedRect(cr, kWindow.x, kWindow.y, kWindow.w, kWindow.h, 10);
  cairo_clip(cr);
  drawProp(cr, row.prop);
  const bool space = row.prop == Prop::SpaceRocks || row.prop == Prop::JetPack;
  const bool lifted = row.prop == Prop::Clouds || row.prop == Prop::JetPack || row.prop == Prop::Pole;
  art::drawFrog(cr, 52, kWindow.y + (lifted ? 14 : 30), 78, lifted ? 66 : 74, art::Eyes::LookRight, 1.0,
                space ? art::Rgb{0.40, 0.78, 0.55} : palette::kFrogGreen);
  if (space) {
    // A glass helmet.
    cairo_arc(cr, 91, kWindow.y + 58, 42, 0, 2 * kPi);
    setColor(cr, palette::kWhite, 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  art::drawNumber(cr, kWindow.x + 26, kWindow.y + 22, 22, row.level, palette::kWhite, palette::kWoodDark);
}

// The extra items' icons.
void drawFacebookIcon(cairo_t* cr, double, double) {
  sky(cr, {0.25, 0.40, 0.70}, {0.15, 0.28, 0.55});
  art::roundedRect(cr, 96, kWindow.y + 14, 68, 68, 12);
  setColor(cr, palette::kWhite);
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_move_to(cr, 140, kWindow.y + 26);
  cairo_curve_to(cr, 128, kWindow.y + 24, 124, kWindow.y + 32, 124, kWindow.y + 42);
  cairo_line_to(cr, 124, kWindow.y + 82);
  cairo_move_to(cr, 112, kWindow.y + 50);
  cairo_line_to(cr, 140, kWindow.y + 50);
  setColor(cr, {0.20, 0.35, 0.65});
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
}

void drawGetOriginalIcon(cairo_t* cr, double, double) {
  sky(cr, {0.95, 0.85, 0.40}, {0.90, 0.60, 0.25});
  box(cr, 90, kWindow.y + 40, 80, 58, palette::kRed);
  box(cr, 84, kWindow.y + 28, 92, 16, {0.90, 0.25, 0.22});
  box(cr, 124, kWindow.y + 28, 12, 70, palette::kGold);
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    cairo_translate(cr, 130 + side * 14, kWindow.y + 20);
    cairo_scale(cr, 14, 8);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setColor(cr, palette::kGold);
    cairo_fill(cr);
  }
  art::drawStar(cr, 60, kWindow.y + 40, 18, palette::kWhite, palette::kGoldDark);
  art::drawStar(cr, 200, kWindow.y + 70, 14, palette::kWhite, palette::kGoldDark);
}

void drawComingSoonIcon(cairo_t* cr, double, double) {
  sky(cr, {0.45, 0.45, 0.55}, {0.25, 0.25, 0.32});
  art::drawFrog(cr, 40, kWindow.y + 40, 60, 62, art::Eyes::LookRight);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const auto& [width, color] : {std::pair{14.0, palette::kInk}, std::pair{8.0, palette::kGold}}) {
    cairo_new_path(cr);
    cairo_arc(cr, 160, kWindow.y + 38, 18, -kPi, kPi * 0.4);
    cairo_line_to(cr, 160, kWindow.y + 68);
    cairo_move_to(cr, 160, kWindow.y + 88);
    cairo_line_to(cr, 160, kWindow.y + 88.5);
    setColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  }
}

// Icons are drawn in the holder's coordinates.
DrawFn inHolder(void (*draw)(cairo_t*, double, double)) {
  return [draw](cairo_t* cr, double, double) {
    cairo_translate(cr, -kWindow.x, -kWindow.y);
    draw(cr, kHolderWidth, kHolderHeight);
  };
}

std::string iconName(int level) {
  char name[32];
  std::snprintf(name, sizeof name, "level_icon_%02d.png", level);
  return name;
}

SheetSpec iconSheet(const char* name, int firstLevel, int lastLevel) {
  SheetSpec sheet{name, TextureKind::Png, {}};
  sheet.tight = true;  // nine large icons leave half a power-of-two texture empty
  for (const IconRow& row : kIcons) {
    if (row.level < firstLevel || row.level > lastLevel) continue;
    sheet.frames.push_back({iconName(row.level), kIconWidth, kIconHeight, [row](cairo_t* cr, double, double) {
                              cairo_translate(cr, -kWindow.x, -kWindow.y);
                              drawLevelIcon(cr, row);
                            }});
  }
  return sheet;
}

}  // namespace

SheetSpec levelsHoldersSheet() {
  return {"levels_holders",
          TextureKind::Png,
          {
              {"level_holder.png", kHolderWidth, kHolderHeight, drawHolder},
              {"level_holder_extra.png", kHolderWidth, kHolderHeight, drawExtraHolder},
              {"level_holder_social.png", kHolderWidth, kHolderHeight, drawSocialHolder},
              {"level_holder_original.png", kHolderWidth, kHolderHeight, drawOriginalHolder},
              {"level_holder_soon.png", kHolderWidth, kHolderHeight, drawSoonHolder},
              {"holder_shadow.png", kShadowWidth, kShadowHeight, drawHolderShadow},
          }};
}

SheetSpec levelsHolders2Sheet() {
  return {"levels_holders2",
          TextureKind::Png,
          {
              {"level_holder_duel.png", kHolderWidth, kHolderHeight, drawDuelHolder},
              {"level_lock_holder.png", kHolderWidth, kHolderHeight, drawLockHolder},
          }};
}

SheetSpec lockSheet() {
  return {"lock",
          TextureKind::Png,
          {
              {"lock_01.png", kPlateWidth, kPlateHeight, drawStaplePlate},
              {"lock_02.png", kLockWidth, kLockHeight, drawPadlock},
              {"lock_unlocked.png", kOpenWidth, kOpenHeight, drawOpenPadlock},
              {"lock_03.png", kStapleWidth, kStapleHeight, drawStaple},
          }};
}

SheetSpec levelsBoxesSheet() { return iconSheet("levels_boxes", 1, 9); }
SheetSpec levelsBoxes02Sheet() { return iconSheet("levels_boxes_02", 10, 18); }

SheetSpec levelsBoxes03Sheet() {
  SheetSpec sheet = iconSheet("levels_boxes_03", 19, 24);
  sheet.frames.push_back({"level_icon_facebook.png", kIconWidth, kIconHeight, inHolder(drawFacebookIcon)});
  sheet.frames.push_back({"level_icon_get_original.png", kIconWidth, kIconHeight, inHolder(drawGetOriginalIcon)});
  sheet.frames.push_back({"level_icon_coming_soon.png", kIconWidth, kIconHeight, inHolder(drawComingSoonIcon)});
  return sheet;
}

SheetSpec pagingAnimationSheet() {
  SheetSpec sheet{"paging_animation", TextureKind::Png, {}};
  for (int i = 0; i < kMarkerFrames; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "paging_01%.4i.png", i + 1);
    sheet.frames.push_back({name, kDotSide, kDotSide, [i](cairo_t* cr, double w, double h) { drawMarker(cr, w, h, i); }});
  }
  return sheet;
}

std::vector<ImageSpec> levelSelectImages() { return {{"paging.png", kDotSide, kDotSide, drawDot}}; }

}  // namespace bsk::assets
