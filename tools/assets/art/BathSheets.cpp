// The bath mini-game (Level12): the tiled bathroom with its shower pipe ("bath-bg_new.png"), the
// tub with its foam ("bath.png") and the soap blot ("bubble_pop.png") as single pictures; the
// shower head with its running water ("bath-shower", 14 frames), the frog in the bath
// ("frog-bath"), the scrubbing brush in the frog's hand ("frog_with_brush"), the soap bubble
// with its pop (17 frames, added to the "bubble" sheet it shares with the ball keep-up game),
// and the help picture "game_tip_12.png".
//
// The level stands every piece on one of two points of its scene: the tub and the background
// on the scene centre, the frog, the brush and the shower (at 0.9) on the brush point, 82
// points below it. So every picture here is drawn in the scene's own frame: points at scale 1
// (the phone; the tablet shows the "-hd" art at one pixel per point, twice the size), origin
// at the scene centre, y up. The phone shows 240 points either side and from 192 below the
// centre to 128 above it, the tall phone 284 either side, the tablet 256 either side and 192
// above. The rubbing square is 10 left of the brush point to 40 right of it, from the brush
// point up 50.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"
#include "tools/assets/art/GameTipPictures.h"

namespace bsk::assets {

namespace {

using art::ellipse;
using art::numbered;
using art::Rgb;
using art::setColor;
namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;

// Scene points of the two anchors.
constexpr double kBrushY = -82;
constexpr double kShowerScale = 0.9;

constexpr int kShowerFrames = 14;
constexpr int kBubbleFrames = 17;
constexpr double kBubbleSide = 60;
constexpr double kBubbleRadius = 27;

// Where things stand in the scene.
constexpr double kRimY = -95;                // top of the tub's rim
constexpr double kFrogX = 92;                // the frog's middle
constexpr double kShowerX = 88;              // the shower head's middle
constexpr double kShowerFaceY = 72;          // its sprinkler face
constexpr double kShowerNeckTop = 94;        // where the pipe on the wall takes over

constexpr Rgb kTile{0.78, 0.91, 0.93};
constexpr Rgb kTileAlt{0.72, 0.87, 0.90};
constexpr Rgb kGrout{0.93, 0.97, 0.97};
constexpr Rgb kBand{0.35, 0.62, 0.75};
constexpr Rgb kFloor{0.86, 0.74, 0.58};
constexpr Rgb kFloorAlt{0.78, 0.64, 0.48};
constexpr Rgb kEnamel{0.98, 0.98, 1.0};
constexpr Rgb kEnamelShade{0.78, 0.84, 0.90};
constexpr Rgb kEnamelEdge{0.45, 0.55, 0.65};
constexpr Rgb kChrome{0.80, 0.83, 0.86};
constexpr Rgb kChromeDark{0.42, 0.46, 0.50};
constexpr Rgb kFoamShade{0.80, 0.88, 0.96};
constexpr Rgb kDuck{1.0, 0.84, 0.15};
constexpr Rgb kBeak{0.98, 0.52, 0.12};
constexpr Rgb kTowel{0.95, 0.55, 0.62};
constexpr Rgb kWater{0.70, 0.88, 1.0};

// Puts the origin of a picture of (w, h) at the scene centre, y up, for a picture whose centre
// the level places on scene point (0, atY) at `scale`.
void toScene(cairo_t* cr, double w, double h, double atY, double scale = 1) {
  cairo_translate(cr, w / 2, h / 2);
  cairo_scale(cr, 1 / scale, -1 / scale);
  cairo_translate(cr, 0, -atY);
}

using art::fillAndEdge;

// A vertical chrome bar: darker edges, a light streak.
void chromeBar(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, kChromeDark.r, kChromeDark.g, kChromeDark.b);
  cairo_pattern_add_color_stop_rgb(g, 0.35, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(g, 1, kChrome.r * 0.8, kChrome.g * 0.8, kChrome.b * 0.8);
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// ---- The bathroom ---------------------------------------------------------------------------------

constexpr double kWallBottom = -122;
constexpr double kTileSide = 32;

void drawWall(cairo_t* cr, double halfWidth, double top) {
  const int columns = static_cast<int>(halfWidth / kTileSide) + 1;
  for (int row = 0; kWallBottom + row * kTileSide < top; ++row) {
    for (int col = -columns; col <= columns; ++col) {
      const double x = col * kTileSide - kTileSide / 2, y = kWallBottom + row * kTileSide;
      cairo_rectangle(cr, x, y, kTileSide, kTileSide);
      setColor(cr, (row + col) % 2 == 0 ? kTile : kTileAlt);
      cairo_fill_preserve(cr);
      setColor(cr, kGrout);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
  }
  // A band of darker tiles at hip height, and the skirting.
  cairo_rectangle(cr, -halfWidth, -62, 2 * halfWidth, 12);
  setColor(cr, kBand);
  cairo_fill(cr);
  cairo_rectangle(cr, -halfWidth, kWallBottom, 2 * halfWidth, 6);
  setColor(cr, kBand, 0.8);
  cairo_fill(cr);
}

void drawFloor(cairo_t* cr, double halfWidth, double bottom) {
  const int columns = static_cast<int>(halfWidth / 24) + 1;
  for (int row = 0; kWallBottom - row * 24 > bottom; ++row) {
    for (int col = -columns; col <= columns; ++col) {
      const double x = col * 24, y = kWallBottom - (row + 1) * 24;
      cairo_rectangle(cr, x, y, 24, 24);
      setColor(cr, (row + col) % 2 == 0 ? kFloor : kFloorAlt);
      cairo_fill(cr);
    }
  }
  // The bath mat in front of the tub.
  art::roundedRect(cr, -120, -190, 240, 22, 6);
  setColor(cr, {0.55, 0.70, 0.92});
  cairo_fill(cr);
}

void drawShelf(cairo_t* cr) {
  // A glass shelf with two bottles and a jar.
  cairo_rectangle(cr, -236, 14, 100, 5);
  setColor(cr, {0.85, 0.95, 1.0}, 0.9);
  cairo_fill_preserve(cr);
  setColor(cr, kChromeDark);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  art::roundedRect(cr, -226, 19, 20, 44, 5);
  fillAndEdge(cr, {0.93, 0.45, 0.65}, {0.55, 0.20, 0.35}, 1.5);
  cairo_rectangle(cr, -221, 63, 10, 8);
  fillAndEdge(cr, palette::kWhite, {0.55, 0.20, 0.35}, 1.5);
  art::roundedRect(cr, -198, 19, 24, 34, 6);
  fillAndEdge(cr, {0.30, 0.55, 0.90}, {0.15, 0.28, 0.55}, 1.5);
  cairo_rectangle(cr, -191, 53, 10, 6);
  fillAndEdge(cr, palette::kWhite, {0.15, 0.28, 0.55}, 1.5);
  art::roundedRect(cr, -166, 19, 24, 20, 5);
  fillAndEdge(cr, {0.98, 0.90, 0.55}, {0.60, 0.50, 0.20}, 1.5);
}

void drawTowel(cairo_t* cr) {
  chromeBar(cr, 172, 44, 238, 50);
  cairo_move_to(cr, 180, 48);
  cairo_line_to(cr, 230, 48);
  cairo_line_to(cr, 228, -30);
  cairo_curve_to(cr, 215, -36, 195, -36, 182, -30);
  cairo_close_path(cr);
  fillAndEdge(cr, kTowel, {0.70, 0.30, 0.38}, 1.5);
  for (double y : {-18.0, -12.0}) {
    cairo_move_to(cr, 183, y);
    cairo_line_to(cr, 228, y);
  }
  setColor(cr, palette::kWhite, 0.8);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void drawShowerPipe(cairo_t* cr, double top) {
  chromeBar(cr, kShowerX - 4, kShowerNeckTop - 4, kShowerX + 4, top);
  // A bracket holding it to the wall.
  art::roundedRect(cr, kShowerX - 10, 140, 20, 8, 3);
  fillAndEdge(cr, kChrome, kChromeDark, 1);
}

void drawBathroom(cairo_t* cr, double w, double h) {
  toScene(cr, w, h, 0);
  const double halfWidth = w / 2, top = h / 2;
  drawWall(cr, halfWidth, top);
  drawFloor(cr, halfWidth, -top);
  drawShelf(cr);
  drawTowel(cr);
  drawShowerPipe(cr, top);
}

// ---- The tub --------------------------------------------------------------------------------------

void tubBodyPath(cairo_t* cr) {
  cairo_move_to(cr, -168, kRimY - 6);
  cairo_curve_to(cr, -166, -150, -160, -176, -130, -178);
  cairo_line_to(cr, 130, -178);
  cairo_curve_to(cr, 160, -176, 166, -150, 168, kRimY - 6);
  cairo_close_path(cr);
}

void drawFoot(cairo_t* cr, double x) {
  cairo_move_to(cr, x - 10, -176);
  cairo_curve_to(cr, x - 14, -186, x - 16, -190, x - 20, -191);
  cairo_line_to(cr, x + 20, -191);
  cairo_curve_to(cr, x + 16, -190, x + 14, -186, x + 10, -176);
  cairo_close_path(cr);
  fillAndEdge(cr, palette::kGold, palette::kGoldDark, 1.5);
}

// One heap of foam: a few puffs, light on top and shaded below.
void drawFoamHeap(cairo_t* cr, double x, double base, double size) {
  const double puffs[][3] = {{-0.8, 0.2, 0.6}, {0.0, 0.55, 0.8}, {0.8, 0.25, 0.65}, {0.35, -0.1, 0.7},
                             {-0.4, -0.1, 0.7}};
  for (const auto& p : puffs) {
    cairo_arc(cr, x + p[0] * size, base + p[1] * size, p[2] * size, 0, 2 * kPi);
    setColor(cr, kFoamShade);
    cairo_fill(cr);
  }
  for (const auto& p : puffs) {
    cairo_arc(cr, x + p[0] * size + 1, base + p[1] * size + 2, p[2] * size * 0.85, 0, 2 * kPi);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
  }
  cairo_arc(cr, x + size * 0.2, base + size * 0.9, size * 0.18, 0, 2 * kPi);
  setColor(cr, kFoamShade, 0.9);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void drawDuck(cairo_t* cr, double x, double y) {
  ellipse(cr, x, y, 17, 11);
  fillAndEdge(cr, kDuck, palette::kGoldDark, 1.5);
  cairo_arc(cr, x - 11, y + 15, 9, 0, 2 * kPi);
  fillAndEdge(cr, kDuck, palette::kGoldDark, 1.5);
  cairo_move_to(cr, x - 19, y + 16);
  cairo_line_to(cr, x - 29, y + 12);
  cairo_line_to(cr, x - 19, y + 10);
  cairo_close_path(cr);
  fillAndEdge(cr, kBeak, {0.6, 0.3, 0.05}, 1);
  cairo_arc(cr, x - 13, y + 18, 1.8, 0, 2 * kPi);
  setColor(cr, palette::kInk);
  cairo_fill(cr);
  // The wing.
  cairo_arc(cr, x + 3, y + 1, 7, kPi * 1.1, kPi * 1.9);
  setColor(cr, palette::kGoldDark);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void drawTub(cairo_t* cr) {
  tubBodyPath(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(-170, 0, 170, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, kEnamelShade.r, kEnamelShade.g, kEnamelShade.b);
  cairo_pattern_add_color_stop_rgb(g, 0.35, kEnamel.r, kEnamel.g, kEnamel.b);
  cairo_pattern_add_color_stop_rgb(g, 1, kEnamelShade.r, kEnamelShade.g, kEnamelShade.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColor(cr, kEnamelEdge);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (double x : {-118.0, 118.0}) drawFoot(cr, x);
  // The rim, a rounded lip over the body.
  art::roundedRect(cr, -176, kRimY - 10, 352, 12, 6);
  fillAndEdge(cr, kEnamel, kEnamelEdge, 2);
}

void drawFoam(cairo_t* cr) {
  // Heaps along the water, fuller where the brush scrubs and round the frog.
  const double heaps[][2] = {{-150, 9},  {-118, 11}, {-90, 9},  {-62, 12}, {-34, 10}, {-8, 13}, {18, 15},
                             {42, 14},   {64, 11},   {88, 13},  {112, 12}, {136, 11}, {158, 9}};
  for (const auto& heap : heaps) drawFoamHeap(cr, heap[0], kRimY + 4, heap[1]);
  drawDuck(cr, -120, kRimY + 18);
}

void drawBath(cairo_t* cr, double w, double h) {
  toScene(cr, w, h, 0);
  drawTub(cr);
  drawFoam(cr);
}

// ---- The frog ---------------------------------------------------------------------------------------

constexpr Rgb kFrogEdge{0.12, 0.36, 0.10};

// A frog's arm along a curve from (x0, y0) through two control points to (x1, y1): green,
// `width` wide inside a dark edge.
void drawArm(cairo_t* cr, double x0, double y0, double ax, double ay, double bx, double by, double x1, double y1,
             double width) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, ax, ay, bx, by, x1, y1);
  setColor(cr, kFrogEdge);
  cairo_set_line_width(cr, width + 4);
  cairo_stroke_preserve(cr);
  setColor(cr, palette::kFrogGreen);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void drawBathingFrog(cairo_t* cr) {
  // The other arm waves.
  drawArm(cr, 138, -48, 156, -40, 162, -24, 160, -6, 10);
  for (int finger = -1; finger <= 1; ++finger) {
    cairo_arc(cr, 160 + finger * 6, 2 + (finger == 0 ? 3 : 0), 4.5, 0, 2 * kPi);
    fillAndEdge(cr, palette::kFrogGreen, kFrogEdge, 1.5);
  }
  // Body and belly.
  ellipse(cr, kFrogX, -66, 54, 46);
  fillAndEdge(cr, palette::kFrogGreen, kFrogEdge, 2);
  ellipse(cr, kFrogX, -72, 36, 30);
  setColor(cr, palette::kFrogBelly);
  cairo_fill(cr);
  // Head with its two eye bumps.
  for (double side : {-1.0, 1.0}) {
    cairo_arc(cr, kFrogX + side * 22, 26, 15, 0, 2 * kPi);
    fillAndEdge(cr, palette::kFrogGreen, kFrogEdge, 2);
  }
  ellipse(cr, kFrogX, -2, 50, 34);
  fillAndEdge(cr, palette::kFrogGreen, kFrogEdge, 2);
  for (double side : {-1.0, 1.0}) {
    // The bumps' fronts over the head's outline, then happily shut eyes.
    cairo_arc(cr, kFrogX + side * 22, 26, 13, kPi * 1.05, kPi * 1.95);
    setColor(cr, palette::kFrogGreen);
    cairo_fill(cr);
    cairo_arc(cr, kFrogX + side * 22, 22, 8, kPi * 0.15, kPi * 0.85);
    setColor(cr, palette::kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    ellipse(cr, kFrogX + side * 32, -6, 8, 5);
    setColor(cr, {1.0, 0.62, 0.68}, 0.85);
    cairo_fill(cr);
  }
  // A wide smile with a little tongue.
  cairo_arc(cr, kFrogX, 2, 24, kPi * 1.15, kPi * 1.85);
  setColor(cr, kFrogEdge);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  ellipse(cr, kFrogX + 4, -20, 6, 3.5);
  setColor(cr, {0.92, 0.40, 0.45});
  cairo_fill(cr);
  // Drops running down the head.
  const double drops[][2] = {{70, 8}, {118, 12}};
  for (const auto& d : drops) {
    ellipse(cr, d[0], d[1], 2.5, 4);
    setColor(cr, palette::kWhite, 0.8);
    cairo_fill(cr);
  }
}

void drawFrogInBath(cairo_t* cr, double w, double h) {
  toScene(cr, w, h, kBrushY);
  drawBathingFrog(cr);
}

// ---- The brush ----------------------------------------------------------------------------------------

void drawBrushInHand(cairo_t* cr) {
  // The forearm runs back under the frog's body.
  drawArm(cr, 20, -51, 34, -44, 46, -40, 62, -38, 9.5);
  // Bristles dipping into the foam, then the wooden back.
  for (double x = -3; x <= 37; x += 2.5) {
    cairo_move_to(cr, x, -69);
    cairo_line_to(cr, x + 0.8, -80);
  }
  setColor(cr, {0.92, 0.84, 0.62});
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  art::roundedRect(cr, -8, -70, 50, 17, 7);
  cairo_pattern_t* wood = cairo_pattern_create_linear(0, -70, 0, -53);
  cairo_pattern_add_color_stop_rgb(wood, 0, palette::kWoodDark.r, palette::kWoodDark.g, palette::kWoodDark.b);
  cairo_pattern_add_color_stop_rgb(wood, 1, 0.72, 0.48, 0.26);
  cairo_set_source(cr, wood);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(wood);
  setColor(cr, palette::kWoodDark);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_move_to(cr, -2, -57);
  cairo_line_to(cr, 34, -57);
  setColor(cr, palette::kWhite, 0.35);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The hand on top, fingers curled over the front.
  ellipse(cr, 20, -51, 10, 6.5);
  fillAndEdge(cr, palette::kFrogGreen, kFrogEdge, 1.5);
  for (int finger = 0; finger < 3; ++finger) {
    cairo_arc(cr, 12 + finger * 7, -56, 3.6, 0, 2 * kPi);
    fillAndEdge(cr, palette::kFrogGreen, kFrogEdge, 1.2);
  }
}

void drawBrush(cairo_t* cr, double w, double h) {
  toScene(cr, w, h, kBrushY);
  drawBrushInHand(cr);
}

// ---- The shower ------------------------------------------------------------------------------------------

constexpr int kStreams = 7;
constexpr double kDashPeriod = 24;  // dash and gap; the water falls one period in 14 frames

void drawShowerHead(cairo_t* cr) {
  chromeBar(cr, kShowerX - 4, 82, kShowerX + 4, kShowerNeckTop);
  cairo_move_to(cr, kShowerX - 9, 86);
  cairo_line_to(cr, kShowerX + 9, 86);
  cairo_line_to(cr, kShowerX + 22, kShowerFaceY + 2);
  cairo_line_to(cr, kShowerX - 22, kShowerFaceY + 2);
  cairo_close_path(cr);
  fillAndEdge(cr, kChrome, kChromeDark, 1.5);
  ellipse(cr, kShowerX, kShowerFaceY + 1, 22, 4);
  fillAndEdge(cr, {0.62, 0.66, 0.70}, kChromeDark, 1.5);
  for (int i = -3; i <= 3; ++i) {
    cairo_arc(cr, kShowerX + i * 5.5, kShowerFaceY + 1, 1, 0, 2 * kPi);
    setColor(cr, kChromeDark);
    cairo_fill(cr);
  }
}

// Frame f of 14, in scene points: the streams fan out from the face down into the tub, their
// dashes a fraction of a period further down each frame; drops splash off the frog's head.
void drawShower(cairo_t* cr, int frame) {
  const double phase = (frame - 1) / static_cast<double>(kShowerFrames);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < kStreams; ++i) {
    const double top = kShowerX - 16 + i * (32.0 / (kStreams - 1));
    const double bottom = kShowerX - 34 + i * (68.0 / (kStreams - 1));
    const double y0 = kShowerFaceY - 1, y1 = kRimY + 10, length = y0 - y1;
    cairo_move_to(cr, top, y0);
    cairo_line_to(cr, bottom, y1);
    setColor(cr, kWater, 0.16);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Each stream has its own offset so the dashes never line up across the fan.
    const double offset = std::fmod(phase * kDashPeriod + i * 7.0, kDashPeriod);
    for (double s = offset - kDashPeriod; s < length; s += kDashPeriod) {
      const double a = std::clamp(s, 0.0, length) / length, b = std::clamp(s + 12, 0.0, length) / length;
      if (b <= a) continue;
      cairo_move_to(cr, top + (bottom - top) * a, y0 - length * a);
      cairo_line_to(cr, top + (bottom - top) * b, y0 - length * b);
    }
    setColor(cr, palette::kWhite, 0.55);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
  }
  // Splashes off the head: little drops thrown up and out, in two groups half a cycle apart.
  for (int k = 0; k < 6; ++k) {
    const double t = std::fmod(phase + k / 6.0, 1.0);
    const double side = k % 2 == 0 ? -1 : 1;
    const double x = kFrogX + side * (10 + 6 * (k / 2)) + side * 10 * t;
    const double y = 38 + 14 * 4 * t * (1 - t) - 8 * t;
    cairo_arc(cr, x, y, 2.2 * (1 - 0.5 * t), 0, 2 * kPi);
    setColor(cr, kWater, 0.9 * (1 - t));
    cairo_fill(cr);
  }
  drawShowerHead(cr);
}

void drawShowerFrame(cairo_t* cr, double w, double h, int frame) {
  toScene(cr, w, h, kBrushY, kShowerScale);
  drawShower(cr, frame);
}

// ---- Bubbles ---------------------------------------------------------------------------------------------

// A soap bubble of radius r at the middle of a (w, h) picture: clear inside, a rainbow rim,
// a window of light. `squash` > 1 widens it; `alpha` fades it.
void drawSoapBubble(cairo_t* cr, double w, double h, double r, double squash = 1, double alpha = 1) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_scale(cr, squash, 1 / squash);
  cairo_pattern_t* g = cairo_pattern_create_radial(-r * 0.3, -r * 0.3, r * 0.1, 0, 0, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.10 * alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.75, 0.80, 0.92, 1.0, 0.22 * alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.95, 0.85, 1.0, 0.55 * alpha);
  cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  const Rgb rainbow[] = {{1.0, 0.55, 0.75}, {1.0, 0.90, 0.45}, {0.55, 0.95, 0.80}, {0.55, 0.75, 1.0},
                         {0.80, 0.60, 1.0}};
  for (int i = 0; i < 5; ++i) {
    cairo_arc(cr, 0, 0, r - 1.2, i * 2 * kPi / 5, (i + 1) * 2 * kPi / 5);
    setColor(cr, rainbow[i], 0.75 * alpha);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
  }
  ellipse(cr, -r * 0.38, -r * 0.40, r * 0.22, r * 0.13);
  setColor(cr, palette::kWhite, 0.9 * alpha);
  cairo_fill(cr);
  cairo_arc(cr, 0, 0, r * 0.72, kPi * 0.15, kPi * 0.45);
  setColor(cr, palette::kWhite, 0.6 * alpha);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Frame 1 is the whole bubble; 2 and 3 it quivers; from 4 it bursts into droplets that fly out
// and fade, with a ring of spray that widens and thins.
void drawBubbleFrame(cairo_t* cr, double w, double h, int frame) {
  if (frame == 1) return drawSoapBubble(cr, w, h, kBubbleRadius);
  if (frame <= 3) return drawSoapBubble(cr, w, h, kBubbleRadius, frame == 2 ? 1.08 : 0.93);
  const double t = (frame - 3) / static_cast<double>(kBubbleFrames - 3);  // (0, 1]
  const double fade = 1 - t;
  if (frame <= 5) drawSoapBubble(cr, w, h, kBubbleRadius * (1 + 0.06 * t), 1, 0.5 * fade);
  cairo_arc(cr, w / 2, h / 2, kBubbleRadius * (0.9 + 0.2 * t), 0, 2 * kPi);
  setColor(cr, palette::kWhite, 0.6 * fade * fade);
  cairo_set_line_width(cr, 2.5 * fade + 0.3);
  cairo_stroke(cr);
  for (int i = 0; i < 10; ++i) {
    const double a = i * 2 * kPi / 10 + 0.3;
    const double d = kBubbleRadius * (0.75 + 0.35 * t);
    cairo_arc(cr, w / 2 + std::cos(a) * d, h / 2 + std::sin(a) * d, 2.6 * (1 - 0.6 * t), 0, 2 * kPi);
    setColor(cr, i % 2 == 0 ? kWater : palette::kWhite, 0.95 * fade);
    cairo_fill(cr);
  }
}

// A foamy blot left on the tiles: overlapping puffs, a few tiny bubbles in it.
void drawBlot(cairo_t* cr, double w, double h) {
  const double puffs[][3] = {{0.50, 0.50, 0.30}, {0.30, 0.42, 0.17}, {0.70, 0.38, 0.16}, {0.66, 0.68, 0.18},
                             {0.34, 0.66, 0.15}, {0.52, 0.22, 0.12}, {0.82, 0.56, 0.10}, {0.18, 0.55, 0.09}};
  for (const auto& p : puffs) {
    cairo_arc(cr, w * p[0], h * p[1], w * p[2], 0, 2 * kPi);
    setColor(cr, kFoamShade, 0.85);
    cairo_fill(cr);
  }
  for (const auto& p : puffs) {
    cairo_arc(cr, w * p[0] - 1, h * p[1] - 1, w * p[2] * 0.8, 0, 2 * kPi);
    setColor(cr, palette::kWhite, 0.9);
    cairo_fill(cr);
  }
  const double bubbles[][3] = {{0.44, 0.46, 0.06}, {0.60, 0.55, 0.045}, {0.52, 0.66, 0.035}, {0.36, 0.58, 0.03}};
  for (const auto& b : bubbles) {
    cairo_arc(cr, w * b[0], h * b[1], w * b[2], 0, 2 * kPi);
    setColor(cr, {0.60, 0.78, 0.95}, 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
}

// ---- Help picture ------------------------------------------------------------------------------------------

// A finger seen from above, its tip at (x, y), y down.
void drawFingertip(cairo_t* cr, double x, double y, double turn) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, turn);
  art::roundedRect(cr, -7, -4, 14, 40, 7);
  fillAndEdge(cr, {1.0, 0.86, 0.72}, {0.55, 0.38, 0.28}, 1.5);
  ellipse(cr, 0, 2, 4, 3);
  setColor(cr, palette::kWhite, 0.7);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Rays round a tap.
void drawTapRays(cairo_t* cr, double x, double y, double r) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4 + kPi / 8;
    cairo_move_to(cr, x + std::cos(a) * r * 0.6, y + std::sin(a) * r * 0.6);
    cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
  }
  setColor(cr, palette::kWhite);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

void drawTip12(cairo_t* cr, double w, double h) {
  art::roundedRect(cr, 0, 0, w, h, 10);
  cairo_save(cr);
  cairo_clip(cr);
  // The scene, its centre at (105, 45) of the picture.
  constexpr double kScale = 0.55, kCentreX = 105, kCentreY = 45;
  cairo_save(cr);
  cairo_translate(cr, kCentreX, kCentreY);
  cairo_scale(cr, kScale, -kScale);
  drawWall(cr, 2 * w, kCentreY / kScale + kTileSide);
  drawFloor(cr, 2 * w, -(h - kCentreY) / kScale - kTileSide);
  drawShowerPipe(cr, kCentreY / kScale);
  drawBrushInHand(cr);
  drawBathingFrog(cr);
  drawShower(cr, 1);
  drawTub(cr);
  drawFoam(cr);
  cairo_restore(cr);
  // Rubbing: a finger scrubs the brush back and forth.
  const double bx = kCentreX + 17 * kScale, by = kCentreY + 64 * kScale;  // over the brush, y down
  cairo_move_to(cr, bx - 16, by);
  for (int i = 1; i <= 4; ++i) cairo_line_to(cr, bx + (i % 2 == 1 ? 16 : -16), by - i * 3);
  setColor(cr, palette::kInk, 0.8);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  drawFingertip(cr, bx + 4, by + 3, -0.5);
  // Bubbles rising from it, and a tap popping one.
  const double rising[][3] = {{82, 34, 0.5}, {128, 14, 0.42}, {228, 32, 0.62}, {318, 48, 0.55}};
  for (const auto& b : rising) {
    cairo_save(cr);
    cairo_translate(cr, b[0] - kBubbleSide * b[2] / 2, b[1] - kBubbleSide * b[2] / 2);
    cairo_scale(cr, b[2], b[2]);
    drawSoapBubble(cr, kBubbleSide, kBubbleSide, kBubbleRadius);
    cairo_restore(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, 272 - kBubbleSide * 0.6, 82 - kBubbleSide * 0.6);
  cairo_scale(cr, 1.2, 1.2);
  drawBubbleFrame(cr, kBubbleSide, kBubbleSide, 5);
  cairo_restore(cr);
  drawTapRays(cr, 272, 82, 30);
  drawFingertip(cr, 276, 88, -0.5);
  cairo_restore(cr);
}

}  // namespace

std::vector<ImageSpec> bathImages() {
  return {
      // Wide enough for the tall phone, tall enough for the tablet's extra 64 points on top.
      {"bath-bg_new.png", 568, 384, drawBathroom},
      {"bath.png", 360, 384, drawBath},
      {"bubble_pop.png", 64, 64, drawBlot},
  };
}

SheetSpec bathShowerSheet() {
  SheetSpec sheet{"bath-shower", TextureKind::Png, {}};
  sheet.tight = true;  // the water's frames leave much of their box clear
  for (int f = 1; f <= kShowerFrames; ++f)
    sheet.frames.push_back({numbered("shower%04d.png", f), 280, 392,
                            [f](cairo_t* cr, double w, double h) { drawShowerFrame(cr, w, h, f); }});
  return sheet;
}

SheetSpec frogBathSheet() { return {"frog-bath", TextureKind::Png, {{"frog_bathroom.png", 340, 260, drawFrogInBath}}}; }

SheetSpec frogWithBrushSheet() { return {"frog_with_brush", TextureKind::PvrCcz, {{"brush.png", 136, 112, drawBrush}}}; }

void addBathBubbleFrames(SheetSpec& sheet) {
  for (int f = 1; f <= kBubbleFrames; ++f)
    sheet.frames.push_back({numbered("bubble%04d.png", f), kBubbleSide, kBubbleSide,
                            [f](cairo_t* cr, double w, double h) { drawBubbleFrame(cr, w, h, f); }});
}

SheetSpec gameTip12Sheet() { return gameTipSheet(12, drawTip12); }

}  // namespace bsk::assets
