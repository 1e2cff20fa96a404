// The rank frogs of the main screen and the new-rank pop-up. Each rank has its own sheet
// "rank_%02d" with the one frame "rank_%02d.png" (the game loads the sheet named like the
// picture): the same frog, dressed up more at every rank. Above the first rank the main screen
// lays the blinking eyes of "frog-ranks" ("rank-eye%.4i.png" at 0.04 s a frame, centred on
// the picture) over it; the first rank plays its own run instead ("rank_01_anim", frames
// "rank_01_anim%.4i.png", four moves in frames 1-5, 6-54, 56-154 and 156-200). At the top rank
// a pink frog stands beside it ("pink_frog") with its own blinking eyes ("pink-eyes",
// "pink-frog-eyes%.4i.png").
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"

namespace bsk::assets {

namespace {

using art::setColor;
namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;

// Sizes in points at content scale 1. The rank frog stands at (0.5 w, 0.55 h) between the
// call to play and the rank caption at 0.34 h: about 130 points of a 320-point phone.
constexpr double kRankSide = 120;
// The first rank is the smallest frog; 100 points also keeps its 200 frames on a 4096 x 2048
// "-hd" texture.
constexpr double kAnimSide = 100;
constexpr int kAnimFrames = 200;
constexpr int kEyeFrames = 40;
constexpr double kPinkSide = 80;
constexpr art::Rgb kPinkBody{0.95, 0.55, 0.70};

// Where the frog sits in its frame; the eye overlays depend on it.
struct FrogBox {
  double x, y, w, h;
};
FrogBox rankFrogBox(double side) { return {side * 0.08, side * 0.2, side * 0.84, side * 0.78}; }

// The eye bumps' centres and radius for a frog drawn by art::drawFrog in `box`, unsquashed.
struct EyeSpots {
  double leftX, rightX, y, r;
};
EyeSpots eyeSpots(const FrogBox& b, double squash = 1.0) {
  const double bw = b.w * 0.86 * std::sqrt(squash);
  const double bh = b.h * 0.62 / squash;
  const double cx = b.x + b.w / 2;
  const double by = b.y + b.h * 0.97 - bh / 2;
  return {cx - bw * 0.26, cx + bw * 0.26, by - bh * 0.38, b.w * 0.17};
}

// Eyes with the pupils moved by (dx, dy) eye radii and the lids `lid` closed (0 open, 1 shut).
void drawEyes(cairo_t* cr, const EyeSpots& e, double dx, double dy, double lid, art::Rgb body) {
  for (double ex : {e.leftX, e.rightX}) {
    const double r = e.r * 0.72;
    cairo_arc(cr, ex, e.y, r, 0, 2 * kPi);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
    cairo_arc(cr, ex + dx * e.r, e.y + e.r * 0.08 + dy * e.r, e.r * 0.36, 0, 2 * kPi);
    setColor(cr, palette::kInk);
    cairo_fill(cr);
    cairo_arc(cr, ex + dx * e.r - e.r * 0.12, e.y - e.r * 0.06 + dy * e.r, e.r * 0.12, 0, 2 * kPi);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
    if (lid <= 0) continue;
    cairo_save(cr);
    cairo_arc(cr, ex, e.y, r * 1.03, 0, 2 * kPi);
    cairo_clip(cr);
    cairo_rectangle(cr, ex - r * 1.1, e.y - r * 1.1, r * 2.2, r * 2.2 * lid);
    setColor(cr, body);
    cairo_fill(cr);
    cairo_restore(cr);
    if (lid > 0.9) {
      cairo_move_to(cr, ex - r * 0.8, e.y + r * 0.15);
      cairo_curve_to(cr, ex - r * 0.3, e.y + r * 0.55, ex + r * 0.3, e.y + r * 0.55, ex + r * 0.8, e.y + r * 0.15);
      setColor(cr, palette::kFrogDark);
      cairo_set_line_width(cr, e.r * 0.15);
      cairo_stroke(cr);
    }
  }
}

// One look-around-and-blink loop: the pupils sweep left and right at an even pace, and the
// lids close and open over six frames near the end.
struct EyePose {
  double dx, dy, lid;
};
EyePose eyePose(int frame, int frames) {
  const double t = static_cast<double>(frame) / frames;
  const double sweep = t < 0.5 ? -1 + 4 * t : 3 - 4 * t;  // -1 .. 1 .. -1, even steps
  constexpr double kLids[] = {0.35, 0.75, 1.0, 0.9, 0.6, 0.25};
  const int blinkStart = frames - 10;
  const double lid = (frame >= blinkStart && frame < blinkStart + 6) ? kLids[frame - blinkStart] : 0.0;
  return {0.28 * sweep, 0.06 * std::sin(t * 2 * kPi), lid};
}

// What each rank wears, from a bare frog to a crowned one. The body stays the one green the
// shared eye overlay's lids are drawn in.
enum class Hat { None, Leaf, Band, Cap, TopHat, Crown };
enum class Chest { None, Bow, Medal, Sash };
struct RankLook {
  Hat hat;
  Chest chest;
  art::Rgb body;
};
constexpr RankLook kRanks[] = {
    {Hat::None, Chest::None, palette::kFrogGreen},   {Hat::Leaf, Chest::None, palette::kFrogGreen},
    {Hat::Band, Chest::None, palette::kFrogGreen},   {Hat::Cap, Chest::None, palette::kFrogGreen},
    {Hat::Cap, Chest::Bow, palette::kFrogGreen},     {Hat::TopHat, Chest::None, palette::kFrogGreen},
    {Hat::TopHat, Chest::Bow, palette::kFrogGreen},  {Hat::TopHat, Chest::Medal, palette::kFrogGreen},
    {Hat::Crown, Chest::Medal, palette::kFrogGreen}, {Hat::Crown, Chest::Sash, palette::kFrogGreen},
};
constexpr int kRankCount = static_cast<int>(std::size(kRanks));

void drawHat(cairo_t* cr, Hat hat, const EyeSpots& e) {
  const double cx = (e.leftX + e.rightX) / 2;
  const double top = e.y - e.r;  // the eye bumps' tops; hats sit between and above them
  cairo_set_line_width(cr, 2);
  switch (hat) {
    case Hat::None: return;
    case Hat::Leaf:
      cairo_move_to(cr, cx, top + 6);
      cairo_curve_to(cr, cx - 16, top - 4, cx - 8, top - 18, cx + 10, top - 16);
      cairo_curve_to(cr, cx + 12, top - 6, cx + 6, top + 2, cx, top + 6);
      setColor(cr, {0.45, 0.82, 0.25});
      cairo_fill_preserve(cr);
      setColor(cr, palette::kFrogDark);
      cairo_stroke(cr);
      return;
    case Hat::Band:
      art::roundedRect(cr, cx - 16, top + 2, 32, 8, 3);
      setColor(cr, palette::kRed);
      cairo_fill_preserve(cr);
      setColor(cr, {0.45, 0.05, 0.05});
      cairo_stroke(cr);
      return;
    case Hat::Cap:
      cairo_arc(cr, cx, top + 8, 15, kPi, 2 * kPi);
      cairo_close_path(cr);
      setColor(cr, {0.20, 0.45, 0.90});
      cairo_fill_preserve(cr);
      setColor(cr, {0.05, 0.15, 0.40});
      cairo_stroke(cr);
      art::roundedRect(cr, cx - 2, top + 4, 26, 5, 2);
      setColor(cr, {0.10, 0.30, 0.70});
      cairo_fill(cr);
      return;
    case Hat::TopHat:
      art::roundedRect(cr, cx - 20, top + 4, 40, 6, 3);
      art::roundedRect(cr, cx - 12, top - 20, 24, 26, 3);
      setColor(cr, palette::kInk);
      cairo_fill(cr);
      cairo_rectangle(cr, cx - 12, top - 2, 24, 5);
      setColor(cr, palette::kRed);
      cairo_fill(cr);
      return;
    case Hat::Crown:
      cairo_move_to(cr, cx - 18, top + 8);
      cairo_line_to(cr, cx - 20, top - 14);
      cairo_line_to(cr, cx - 9, top - 4);
      cairo_line_to(cr, cx, top - 20);
      cairo_line_to(cr, cx + 9, top - 4);
      cairo_line_to(cr, cx + 20, top - 14);
      cairo_line_to(cr, cx + 18, top + 8);
      cairo_close_path(cr);
      setColor(cr, palette::kGold);
      cairo_fill_preserve(cr);
      setColor(cr, palette::kGoldDark);
      cairo_stroke(cr);
      for (double x : {-9.0, 0.0, 9.0}) {
        cairo_arc(cr, cx + x, top + 2, 2.5, 0, 2 * kPi);
        setColor(cr, x == 0 ? palette::kRed : art::Rgb{0.2, 0.5, 0.95});
        cairo_fill(cr);
      }
      return;
  }
}

void drawChest(cairo_t* cr, Chest chest, const FrogBox& b) {
  const double cx = b.x + b.w / 2;
  const double y = b.y + b.h * 0.8;  // under the smile
  cairo_set_line_width(cr, 1.5);
  switch (chest) {
    case Chest::None: return;
    case Chest::Bow:
      for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx, y);
        cairo_line_to(cr, cx + side * 12, y - 7);
        cairo_line_to(cr, cx + side * 12, y + 7);
        cairo_close_path(cr);
      }
      setColor(cr, palette::kRed);
      cairo_fill_preserve(cr);
      setColor(cr, {0.45, 0.05, 0.05});
      cairo_stroke(cr);
      cairo_arc(cr, cx, y, 3.5, 0, 2 * kPi);
      setColor(cr, palette::kRed);
      cairo_fill(cr);
      return;
    case Chest::Medal:
      cairo_move_to(cr, cx - 8, y - 10);
      cairo_line_to(cr, cx, y + 2);
      cairo_line_to(cr, cx + 8, y - 10);
      setColor(cr, {0.2, 0.45, 0.85});
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      art::drawStar(cr, cx, y + 6, 8, palette::kGold, palette::kGoldDark);
      return;
    case Chest::Sash:
      cairo_move_to(cr, b.x + b.w * 0.24, y - 8);
      cairo_line_to(cr, b.x + b.w * 0.76, y + 8);
      setColor(cr, {0.75, 0.15, 0.35});
      cairo_set_line_width(cr, 8);
      cairo_stroke(cr);
      art::drawStar(cr, cx, y, 9, palette::kGold, palette::kGoldDark);
      return;
  }
}

void drawRankFrog(cairo_t* cr, double side, const RankLook& look) {
  const FrogBox b = rankFrogBox(side);
  // A lily pad to stand on.
  cairo_save(cr);
  cairo_translate(cr, side / 2, side * 0.94);
  cairo_scale(cr, side * 0.46, side * 0.07);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  setColor(cr, {0.22, 0.55, 0.22});
  cairo_fill(cr);
  art::drawFrog(cr, b.x, b.y, b.w, b.h, art::Eyes::Open, 1.0, look.body);
  drawChest(cr, look.chest, b);
  drawHat(cr, look.hat, eyeSpots(b));
}

// The eye overlays are cropped to a box centred on the picture that holds both eyes.
struct Crop {
  double width, height;
};
Crop eyeCrop(double side) {
  const EyeSpots e = eyeSpots(rankFrogBox(side));
  const double halfH = std::fmax(side / 2 - (e.y - e.r), e.y + e.r - side / 2) + 1;
  const double halfW = side / 2 - (e.leftX - e.r) + 1;
  return {std::ceil(halfW * 2), std::ceil(halfH * 2)};
}

void drawEyeOverlay(cairo_t* cr, double w, double h, double side, int frame, art::Rgb body) {
  cairo_translate(cr, w / 2 - side / 2, h / 2 - side / 2);
  const EyePose p = eyePose(frame, kEyeFrames);
  drawEyes(cr, eyeSpots(rankFrogBox(side)), p.dx, p.dy, p.lid, body);
}

// The first rank's own run, by frame index from 0: breathing (0-4), a look round with a
// blink (5-53), two hops on the spot (55-153) and a puffed throat (155-199). 54 and 154 lead
// into the croaks between the moves.
struct AnimPose {
  double lift, squash, dx, lid, throat;
};
double tri(double t) { return 1 - std::fabs(2 * (t - std::floor(t)) - 1); }  // 0..1..0

AnimPose animPose(int i) {
  const double breath = 0.035 * tri(i / 8.0);
  if (i < 5) return {0, 1.0 + 0.015 * i, 0, 0, 0};
  if (i < 55) {
    const double t = (i - 5) / 50.0;
    const EyePose e = eyePose(i - 5, 50);
    return {0, 1.0 + breath, 0.3 * std::sin(t * 2 * kPi) + e.dx * 0.1, e.lid, 0};
  }
  if (i < 155) {
    const double t = std::fmod((i - 55) / 50.0, 1.0);  // one hop every 50 frames
    if (t < 0.2) return {0, 1.0 + t * 1.2, 0, 0, 0};                       // crouch
    if (t < 0.7) return {36 * std::sin((t - 0.2) / 0.5 * kPi), 0.9 + 0.2 * (t - 0.2), 0, 0, 0};  // leap
    return {0, 1.2 - (t - 0.7) * 0.66, 0, t < 0.8 ? 0.5 : 0, 0};            // land
  }
  const double t = (i - 155) / 45.0;
  return {0, 1.0 + breath, -0.2, (t > 0.6 ? 0.3 * tri(t * 3) : 0.0), 0.25 + 0.75 * tri(t * 2)};
}

void drawAnimFrame(cairo_t* cr, double side, int i) {
  const AnimPose p = animPose(i);
  FrogBox b = rankFrogBox(side);
  b.y -= p.lift * side / 120;
  cairo_save(cr);
  cairo_translate(cr, side / 2, side * 0.94);
  cairo_scale(cr, side * (0.46 - p.lift * 0.004), side * 0.07);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  setColor(cr, {0.22, 0.55, 0.22});
  cairo_fill(cr);
  art::drawFrog(cr, b.x, b.y, b.w, b.h, art::Eyes::Open, p.squash);
  if (p.throat > 0) {
    // The throat sac swells under the smile.
    const double cx = b.x + b.w / 2;
    const double y = b.y + b.h * 0.74;
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    cairo_scale(cr, b.w * 0.2 * p.throat, b.w * 0.14 * p.throat);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setColor(cr, {0.92, 0.90, 0.60});
    cairo_fill_preserve(cr);
    setColor(cr, palette::kFrogDark);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  drawEyes(cr, eyeSpots(b, p.squash), p.dx, 0, p.lid, palette::kFrogGreen);
}

void drawPinkFrog(cairo_t* cr, double w, double h) {
  const FrogBox b = rankFrogBox(w);
  art::drawFrog(cr, b.x, b.y, b.w, b.h, art::Eyes::Open, 1.0, kPinkBody);
  // A bow on her head, between the eyes.
  const EyeSpots e = eyeSpots(b);
  const double cx = w / 2, y = e.y - e.r * 0.6;
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, cx, y);
    cairo_line_to(cr, cx + side * 9, y - 6);
    cairo_line_to(cr, cx + side * 9, y + 6);
    cairo_close_path(cr);
  }
  setColor(cr, {0.85, 0.15, 0.45});
  cairo_fill(cr);
  cairo_arc(cr, cx, y, 3, 0, 2 * kPi);
  cairo_fill(cr);
  (void)h;
}

SheetSpec makeRankSheet(int rank) {
  char name[16];
  std::snprintf(name, sizeof name, "rank_%02d", rank);
  const RankLook look = kRanks[rank - 1];
  return {name,
          TextureKind::Png,
          {{std::string(name) + ".png", kRankSide, kRankSide,
            [look](cairo_t* cr, double w, double) { drawRankFrog(cr, w, look); }}}};
}

SheetSpec eyeSheet(const char* name, const char* pattern, double side, art::Rgb body) {
  SheetSpec sheet{name, TextureKind::Png, {}};
  const Crop crop = eyeCrop(side);
  for (int i = 0; i < kEyeFrames; ++i) {
    char frame[40];
    std::snprintf(frame, sizeof frame, pattern, i + 1);
    sheet.frames.push_back({frame, crop.width, crop.height, [i, side, body](cairo_t* cr, double w, double h) {
                              drawEyeOverlay(cr, w, h, side, i, body);
                            }});
  }
  return sheet;
}

}  // namespace

template <int Rank>
SheetSpec rankSheet() {
  static_assert(Rank >= 1 && Rank <= kRankCount);
  return makeRankSheet(Rank);
}
template SheetSpec rankSheet<1>(); template SheetSpec rankSheet<2>(); template SheetSpec rankSheet<3>();
template SheetSpec rankSheet<4>(); template SheetSpec rankSheet<5>(); template SheetSpec rankSheet<6>();
template SheetSpec rankSheet<7>(); template SheetSpec rankSheet<8>(); template SheetSpec rankSheet<9>();
template SheetSpec rankSheet<10>();

SheetSpec frogRanksSheet() {
  return eyeSheet("frog-ranks", "rank-eye%.4i.png", kRankSide, palette::kFrogGreen);
}

SheetSpec pinkEyesSheet() { return eyeSheet("pink-eyes", "pink-frog-eyes%.4i.png", kPinkSide, kPinkBody); }

SheetSpec pinkFrogSheet() {
  return {"pink_frog", TextureKind::Png, {{"pink_frog.png", kPinkSide, kPinkSide, drawPinkFrog}}};
}

SheetSpec rankOneAnimSheet() {
  SheetSpec sheet{"rank_01_anim", TextureKind::Png, {}};
  // A quarter of its frames repeat earlier ones, and the frog fills little of its square.
  sheet.tight = true;
  for (int i = 0; i < kAnimFrames; ++i) {
    char name[40];
    std::snprintf(name, sizeof name, "rank_01_anim%.4i.png", i + 1);
    sheet.frames.push_back({name, kAnimSide, kAnimSide, [i](cairo_t* cr, double w, double) { drawAnimFrame(cr, w, i); }});
  }
  return sheet;
}

}  // namespace bsk::assets
