// The fruit-conveyor mini-game: the kitchen background (and its tall-phone variant), the belt
// and the five fruits ("konveer1"), the five fruit buttons with their pressed looks
// ("konveer2"), the frog's 400 frames in four sheets of 100 ("fruit-frog-1" .. "-4") and the
// help picture "game_tip_06".
//
// Sizes are points at scale 1 on the 480 x 320 phone; the tablet draws the "-hd" art at one
// pixel per point, so everything is twice as large there, as the level's tablet layout is.
// The belt is 350 points wide: the level spaces its slots by 0.2 of the belt's width and moves
// a fruit 70 points a match, so the fruits stop exactly on the slots. The frog frame is
// 100 x 100 so that 100 frames fit one 2048-pixel "-hd" texture.
//
// Frog frames: 1-14 the lick (the mouth opens, the tongue flicks up to the right), 15-79 the
// chewing and the swallow, 80-400 sitting at rest with three ribbits (throat swelling around
// frames 198, 281 and 380, where the level's ribbit sounds fall) and a blink now and then.
#include <cairo.h>

#include <algorithm>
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

constexpr double kBeltWidth = 350, kBeltHeight = 64;
constexpr double kFruitSide = 54;
constexpr double kButtonWidth = 78, kButtonHeight = 56;
constexpr double kFrogSide = 100;
constexpr int kFrogFrames = 400;
constexpr int kFramesPerSheet = 100;
constexpr int kLickEnd = 14, kChewEnd = 79;
constexpr int kRibbitFrames[] = {198, 281, 380};
constexpr double kBackgroundWidth = 512, kBackgroundHeight = 384;  // "-hd" fills the tablet
constexpr double kTallBackgroundWidth = 568, kTallBackgroundHeight = 320;

using art::numbered;

Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

using art::ellipse;

// ---- Background -----------------------------------------------------------------------------------

// A kitchen: a tiled wall with a window, a shelf line behind the belt and a green table
// cloth along the bottom, where the buttons stand.
void drawKitchen(cairo_t* cr, double w, double h) {
  cairo_pattern_t* wall = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(wall, 0, 0.99, 0.90, 0.70);
  cairo_pattern_add_color_stop_rgb(wall, 1, 0.95, 0.76, 0.52);
  cairo_set_source(cr, wall);
  cairo_paint(cr);
  cairo_pattern_destroy(wall);
  // Tiles.
  setColor(cr, palette::kWhite, 0.35);
  cairo_set_line_width(cr, 1);
  for (double y = 0; y < h; y += 32) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
  }
  for (double x = 0; x < w; x += 32) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, h * 0.8);
  }
  cairo_stroke(cr);
  // The window, top right, with a blue sky and a cloud.
  const double wx = w * 0.58, wy = h * 0.08, ww = w * 0.3, wh = h * 0.26;
  art::roundedRect(cr, wx, wy, ww, wh, 6);
  setColor(cr, palette::kSky);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kWood);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  ellipse(cr, wx + ww * 0.35, wy + wh * 0.4, ww * 0.14, wh * 0.1);
  setColor(cr, palette::kWhite, 0.9);
  cairo_fill(cr);
  setColor(cr, palette::kWood);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, wx + ww / 2, wy);
  cairo_line_to(cr, wx + ww / 2, wy + wh);
  cairo_move_to(cr, wx, wy + wh / 2);
  cairo_line_to(cr, wx + ww, wy + wh / 2);
  cairo_stroke(cr);
  // Hanging pans left of the window.
  for (int i = 0; i < 2; ++i) {
    const double px = w * (0.36 + 0.1 * i), py = h * 0.16;
    setColor(cr, palette::kInk, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, px, 0);
    cairo_line_to(cr, px, py - 14);
    cairo_stroke(cr);
    cairo_arc(cr, px, py, 14 - 3 * i, 0, 2 * kPi);
    setColor(cr, {0.75, 0.45, 0.25});
    cairo_fill(cr);
  }
  // The table cloth: checks along the bottom fifth.
  const double top = h * 0.8;
  setColor(cr, {0.30, 0.62, 0.28});
  cairo_rectangle(cr, 0, top, w, h - top);
  cairo_fill(cr);
  setColor(cr, palette::kWhite, 0.25);
  for (double x = 0; x < w; x += 24)
    for (double y = top; y < h; y += 24)
      if (static_cast<int>((x + y) / 24) % 2 == 0) {
        cairo_rectangle(cr, x, y, 12, h - y < 12 ? h - y : 12);
        cairo_fill(cr);
      }
  setColor(cr, {0.18, 0.42, 0.16});
  cairo_rectangle(cr, 0, top, w, 3);
  cairo_fill(cr);
}

// ---- Belt and fruits ------------------------------------------------------------------------------

void drawBelt(cairo_t* cr, double w, double h) {
  // Legs at both ends.
  setColor(cr, {0.45, 0.47, 0.52});
  cairo_rectangle(cr, 24, h * 0.5, 8, h * 0.5);
  cairo_rectangle(cr, w - 34, h * 0.5, 8, h * 0.5);
  cairo_fill(cr);
  // The belt body: a rounded band with the moving surface on top.
  art::roundedRect(cr, 2, 12, w - 4, h * 0.46, h * 0.23);
  setColor(cr, {0.22, 0.24, 0.28});
  cairo_fill_preserve(cr);
  setColor(cr, palette::kInk);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Rollers.
  for (double x = 20; x < w - 10; x += 35) {
    cairo_arc(cr, x, 12 + h * 0.23, h * 0.13, 0, 2 * kPi);
    setColor(cr, {0.62, 0.65, 0.70});
    cairo_fill_preserve(cr);
    setColor(cr, palette::kInk, 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  // The top surface with its ribs.
  setColor(cr, {0.34, 0.36, 0.40});
  cairo_rectangle(cr, 12, 10, w - 24, 6);
  cairo_fill(cr);
  setColor(cr, palette::kWhite, 0.2);
  for (double x = 16; x < w - 14; x += 14) {
    cairo_rectangle(cr, x, 10, 3, 6);
    cairo_fill(cr);
  }
}

enum class Fruit { Apple = 1, Orange, Lemon, Plum, Pear };

constexpr Rgb fruitColour(Fruit f) {
  switch (f) {
    case Fruit::Apple: return {0.90, 0.15, 0.15};
    case Fruit::Orange: return {1.00, 0.58, 0.10};
    case Fruit::Lemon: return {1.00, 0.90, 0.20};
    case Fruit::Plum: return {0.55, 0.25, 0.70};
    case Fruit::Pear: return {0.55, 0.82, 0.25};
  }
  return palette::kWhite;
}

void drawLeaf(cairo_t* cr, double x, double y, double size, double turn) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, turn);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, size * 0.3, -size * 0.5, size, -size * 0.4, size, 0);
  cairo_curve_to(cr, size * 0.7, size * 0.3, size * 0.2, size * 0.3, 0, 0);
  cairo_restore(cr);
  setColor(cr, {0.20, 0.60, 0.20});
  cairo_fill(cr);
}

// One fruit filling a box of (w, h) with its own outline, a highlight and a leaf or stalk.
void drawFruit(cairo_t* cr, double w, double h, Fruit f) {
  const Rgb c = fruitColour(f);
  const Rgb edge = mix(c, palette::kInk, 0.5);
  const double cx = w / 2, cy = h * 0.56;
  cairo_new_path(cr);
  switch (f) {
    case Fruit::Apple:
      cairo_move_to(cr, cx, cy - h * 0.28);
      cairo_curve_to(cr, cx + w * 0.5, cy - h * 0.48, cx + w * 0.5, cy + h * 0.4, cx, cy + h * 0.38);
      cairo_curve_to(cr, cx - w * 0.5, cy + h * 0.4, cx - w * 0.5, cy - h * 0.48, cx, cy - h * 0.28);
      break;
    case Fruit::Orange: ellipse(cr, cx, cy, w * 0.4, h * 0.38); break;
    case Fruit::Lemon:
      cairo_move_to(cr, cx - w * 0.46, cy);
      cairo_curve_to(cr, cx - w * 0.3, cy - h * 0.42, cx + w * 0.3, cy - h * 0.42, cx + w * 0.46, cy);
      cairo_curve_to(cr, cx + w * 0.3, cy + h * 0.42, cx - w * 0.3, cy + h * 0.42, cx - w * 0.46, cy);
      break;
    case Fruit::Plum:
      for (int i = 0; i < 6; ++i) {
        static constexpr double kGrapes[6][2] = {{-0.2, -0.2}, {0.0, -0.22}, {0.2, -0.2},
                                                 {-0.1, 0.02}, {0.1, 0.02},  {0.0, 0.24}};
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + w * kGrapes[i][0], cy + h * kGrapes[i][1], w * 0.15, 0, 2 * kPi);
      }
      break;
    case Fruit::Pear:
      cairo_move_to(cr, cx, cy - h * 0.34);
      cairo_curve_to(cr, cx + w * 0.18, cy - h * 0.34, cx + w * 0.12, cy - h * 0.06, cx + w * 0.3, cy + h * 0.1);
      cairo_curve_to(cr, cx + w * 0.46, cy + h * 0.36, cx - w * 0.46, cy + h * 0.36, cx - w * 0.3, cy + h * 0.1);
      cairo_curve_to(cr, cx - w * 0.12, cy - h * 0.06, cx - w * 0.18, cy - h * 0.34, cx, cy - h * 0.34);
      break;
  }
  setColor(cr, c);
  cairo_fill_preserve(cr);
  setColor(cr, edge);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  // Highlight.
  ellipse(cr, cx - w * 0.14, cy - h * 0.12, w * 0.08, h * 0.05);
  setColor(cr, palette::kWhite, 0.6);
  cairo_fill(cr);
  // Stalk and leaf.
  setColor(cr, palette::kWoodDark);
  cairo_set_line_width(cr, 2.2);
  cairo_move_to(cr, cx, cy - h * 0.3);
  cairo_line_to(cr, cx + w * 0.04, cy - h * 0.46);
  cairo_stroke(cr);
  drawLeaf(cr, cx + w * 0.04, cy - h * 0.42, w * 0.2, -0.4);
}

// A glossy button with its fruit; pressed, it is darker and the fruit sits lower.
void drawButton(cairo_t* cr, double w, double h, Fruit f, bool pressed) {
  const Rgb body = pressed ? Rgb{0.78, 0.66, 0.42} : palette::kCream;
  const double drop = pressed ? 3 : 0;
  if (!pressed) {
    art::roundedRect(cr, 3, 6, w - 6, h - 6, 14);
    setColor(cr, palette::kInk, 0.35);
    cairo_fill(cr);
  }
  art::drawPlate(cr, 2, 1 + drop, w - 4, h - 7, 14, body, palette::kWoodDark);
  cairo_save(cr);
  cairo_translate(cr, w / 2 - 20, 5 + drop);
  drawFruit(cr, 40, 40, f);
  cairo_restore(cr);
}

// ---- The frog -------------------------------------------------------------------------------------

// The frog sitting on a crate, mouth open by `open` (0..1), tongue out by `tongue` (0..1),
// cheeks full by `cheeks`, throat swollen by `throat`, breathing by `breath`.
struct FrogPose {
  double open = 0, tongue = 0, cheeks = 0, throat = 0, breath = 1, swallow = -1;
  art::Eyes eyes = art::Eyes::Open;
};

void drawFruitFrog(cairo_t* cr, double w, double h, const FrogPose& pose) {
  // The crate under the frog.
  art::roundedRect(cr, 18, h * 0.66, w - 36, h * 0.33, 3);
  setColor(cr, palette::kWood);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kWoodDark);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_move_to(cr, 20, h * 0.78);
  cairo_line_to(cr, w - 20, h * 0.78);
  cairo_move_to(cr, 20, h * 0.9);
  cairo_line_to(cr, w - 20, h * 0.9);
  cairo_stroke(cr);
  // The frog: 80 points, its feet on the crate.
  const double fx = 10, fy = h * 0.66 - 80 * 0.97, fw = 80, fh = 80;
  art::drawFrog(cr, fx, fy, fw, fh * pose.breath, pose.eyes, 1.0);
  const double bw = fw * 0.86, bh = fh * 0.62;
  const double cx = fx + fw / 2, by = fy + fh * 0.97 - bh / 2;
  const double mouthY = by - bh * 0.02;
  if (pose.cheeks > 0)
    for (int side = -1; side <= 1; side += 2) {
      cairo_arc(cr, cx + side * bw * 0.36, by + bh * 0.02, 6 + 6 * pose.cheeks, 0, 2 * kPi);
      setColor(cr, palette::kFrogGreen);
      cairo_fill_preserve(cr);
      setColor(cr, palette::kFrogDark);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }
  if (pose.open > 0) {
    ellipse(cr, cx, mouthY, bw * 0.26, bh * 0.2 * pose.open + 1);
    setColor(cr, {0.45, 0.08, 0.10});
    cairo_fill(cr);
  }
  if (pose.tongue > 0) {
    // Up and to the right, towards the belt.
    const double tx = cx + 34 * pose.tongue, ty = mouthY - 40 * pose.tongue;
    cairo_move_to(cr, cx, mouthY);
    cairo_curve_to(cr, cx + 10 * pose.tongue, mouthY - 10, tx - 8, ty + 8, tx, ty);
    setColor(cr, {0.95, 0.40, 0.50});
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_arc(cr, tx, ty, 4.5, 0, 2 * kPi);
    cairo_fill(cr);
  }
  if (pose.throat > 0) {
    ellipse(cr, cx, by + bh * 0.16, 6 + 14 * pose.throat, 4 + 10 * pose.throat);
    setColor(cr, {0.95, 0.92, 0.72}, 0.95);
    cairo_fill(cr);
  }
  if (pose.swallow >= 0) {
    // A lump going down the throat.
    cairo_arc(cr, cx, mouthY + 4 + 16 * pose.swallow, 5, 0, 2 * kPi);
    setColor(cr, palette::kFrogDark, 0.5);
    cairo_fill(cr);
  }
}

FrogPose poseFor(int frame) {
  FrogPose pose;
  if (frame <= kLickEnd) {
    const double t = (frame - 1) / static_cast<double>(kLickEnd - 1);
    pose.open = std::sin(kPi * std::min(1.0, t * 1.2));
    pose.tongue = std::sin(kPi * t);
    pose.eyes = art::Eyes::HalfShut;
    return pose;
  }
  if (frame <= kChewEnd) {
    const int f = frame - kLickEnd;  // 1 .. 65
    if (f <= 50) {
      pose.cheeks = 0.6 + 0.4 * std::abs(std::sin(f * kPi / 8));
      pose.open = 0.15 * std::max(0.0, std::sin(f * kPi / 8));
      pose.eyes = (f / 8) % 2 ? art::Eyes::HalfShut : art::Eyes::Open;
    } else {
      pose.swallow = (f - 50) / 15.0;
      pose.eyes = art::Eyes::Shut;
    }
    return pose;
  }
  pose.breath = 1 + 0.02 * std::sin((frame - kChewEnd) * 2 * kPi / 45);
  for (int ribbit : kRibbitFrames)
    if (frame >= ribbit - 4 && frame < ribbit + 14) pose.throat = std::sin(kPi * (frame - ribbit + 4) / 18.0);
  // At rest the frog watches the belt, blinking now and then and glancing away once.
  pose.eyes = art::Eyes::LookRight;
  if ((frame % 97) >= 60 && (frame % 97) < 64) pose.eyes = art::Eyes::Shut;
  else if (frame > 320 && frame < 350) pose.eyes = art::Eyes::Open;
  return pose;
}

SheetSpec frogSheet(int part) {
  SheetSpec sheet{numbered("fruit-frog-%d", part), TextureKind::PvrCcz, {}};
  const int first = (part - 1) * kFramesPerSheet + 1;
  for (int i = first; i < first + kFramesPerSheet && i <= kFrogFrames; ++i)
    sheet.frames.push_back({numbered("fruit-frog0%03d.png", i), kFrogSide, kFrogSide,
                            [i](cairo_t* cr, double w, double h) { drawFruitFrog(cr, w, h, poseFor(i)); }});
  sheet.tight = true;  // a frog that fills little of its box; the candy-bounce game shares it
  return sheet;
}

// ---- Help picture ---------------------------------------------------------------------------------

void drawTip06(cairo_t* cr, double w, double h) {
  // The belt with four fruits and the frog at its left end.
  cairo_save(cr);
  cairo_translate(cr, 70, 34);
  cairo_scale(cr, 0.75, 0.75);
  drawBelt(cr, kBeltWidth, kBeltHeight);
  cairo_restore(cr);
  const Fruit belt[] = {Fruit::Orange, Fruit::Apple, Fruit::Pear, Fruit::Lemon};
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 88 + i * 52, 2);
    drawFruit(cr, 38, 38, belt[i]);
    cairo_restore(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, 4, 10);
  cairo_scale(cr, 0.75, 0.75);
  FrogPose pose;
  pose.open = 0.8;
  pose.tongue = 0.7;
  drawFruitFrog(cr, kFrogSide, kFrogSide, pose);
  cairo_restore(cr);
  // Buttons along the bottom; the orange one is pressed by a finger.
  for (int i = 1; i <= 5; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 88 + (i - 1) * 54, h - 44);
    cairo_scale(cr, 0.62, 0.62);
    drawButton(cr, kButtonWidth, kButtonHeight, static_cast<Fruit>(i), i == 2);
    cairo_restore(cr);
  }
  const double fx = 88 + 54 + 26, fy = h - 20;
  cairo_save(cr);
  cairo_translate(cr, fx, fy);
  cairo_rotate(cr, -0.5);
  art::roundedRect(cr, -6, 0, 12, 30, 6);
  setColor(cr, {1.0, 0.85, 0.70});
  cairo_fill_preserve(cr);
  setColor(cr, palette::kWoodDark);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_restore(cr);
  // An arrow from the head of the belt to its button.
  setColor(cr, palette::kRed);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 107, 44);
  cairo_curve_to(cr, 120, 70, 150, 62, 160, 84);
  cairo_stroke(cr);
  cairo_move_to(cr, 152, 80);
  cairo_line_to(cr, 161, 86);
  cairo_line_to(cr, 164, 76);
  cairo_stroke(cr);
  (void)w;
}

}  // namespace

std::vector<ImageSpec> fruitConveyorImages() {
  return {
      {"fruits-bg.png", kBackgroundWidth, kBackgroundHeight, drawKitchen},
      {"fruits-bg-568h.png", kTallBackgroundWidth, kTallBackgroundHeight, drawKitchen},
  };
}

SheetSpec konveer1Sheet() {
  SheetSpec sheet{"konveer1", TextureKind::PvrCcz, {}};
  sheet.frames.push_back({"konveer0001.png", kBeltWidth, kBeltHeight, drawBelt});
  for (int i = 1; i <= 5; ++i)
    sheet.frames.push_back({numbered("fruits000%d.png", i), kFruitSide, kFruitSide,
                            [i](cairo_t* cr, double w, double h) { drawFruit(cr, w, h, static_cast<Fruit>(i)); }});
  return sheet;
}

SheetSpec konveer2Sheet() {
  SheetSpec sheet{"konveer2", TextureKind::PvrCcz, {}};
  for (int i = 1; i <= 5; ++i)
    for (int pressed = 0; pressed <= 1; ++pressed)
      sheet.frames.push_back({numbered(pressed ? "fruits-button-tap000%d.png" : "fruits-button000%d.png", i),
                              kButtonWidth, kButtonHeight, [i, pressed](cairo_t* cr, double w, double h) {
                                drawButton(cr, w, h, static_cast<Fruit>(i), pressed == 1);
                              }});
  return sheet;
}

SheetSpec fruitFrog1Sheet() { return frogSheet(1); }
SheetSpec fruitFrog2Sheet() { return frogSheet(2); }
SheetSpec fruitFrog3Sheet() { return frogSheet(3); }
SheetSpec fruitFrog4Sheet() { return frogSheet(4); }
SheetSpec gameTip06Sheet() { return gameTipSheet(6, drawTip06); }

}  // namespace bsk::assets
