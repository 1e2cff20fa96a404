// The art of the two-player volleyball mini-game (Level21): the court's background (and its
// tall-phone variant), the frame sheet "level_21" (the ball, the red and the blue frog in
// their standing and catching pictures, five clouds, the net "snood.png" and the grass strip
// "grass.png"), the blinking eyes "sumo-eyes" ("red-eyes%.4i.png", open in the last frame),
// the result screen's background "level_18_background.png" and the help picture.
//
// Sizes are points at content scale 1 (the tablet takes the "-hd" set, twice the points).
// The physics follows the pictures: the frogs' circles come from the frog frame's width
// (90 points, drawn at 0.7), the ball's from its width, the net's height from "snood.png".
// The eyes sit at (0.464 x 90, 0.52 x 118) of the red frog's frame at scale 0.63, so the frog
// pictures leave two empty eye bumps there; the blue frog is the red one mirrored. The frame's
// height sets the frog's height on its rail (half of it): 118 points put the frog's body circle
// (0.315 x 90 points) 1 point into the floor of a phone, so a frog let go stops on the floor; on a
// tablet the floor lies higher for the same art and pushes the frog up onto itself.
//
// The backgrounds are 384 points high: a phone shows their bottom 320 points (the level lifts
// them by 32), a tablet all of it; the ground below the floor line (0.1 of the screen height)
// is the bottom 38 points.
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

using art::setColor;
namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;

constexpr double kBackgroundWidth = 512, kBackgroundHeight = 384;
constexpr double kTallBackgroundWidth = 568;
constexpr double kGroundHeight = 38;
constexpr double kFrogWidth = 90, kFrogHeight = 118;
// The frog is designed in a 90 x 100 box, moved down so that the eyes' centre lies at 0.52 of
// the frame's height from its bottom.
constexpr double kDesignEyeY = 48;
constexpr double kBallSide = 50;
constexpr double kNetWidth = 20, kNetHeight = 130;
constexpr double kGrassWidth = 568, kGrassHeight = 16;
constexpr double kEyesWidth = 60, kEyesHeight = 30;
constexpr int kEyeFrames = 10;
// How open the eyes are in each frame of a blink (1 open, 0 shut); the last is open, and no
// frame repeats the one before.
constexpr double kEyeOpening[kEyeFrames] = {1, 0.7, 0.4, 0.15, 0, 0.2, 0.45, 0.7, 0.9, 1};

struct Skin {
  art::Rgb body, dark, belly;
};
constexpr Skin kRedSkin{{0.90, 0.27, 0.20}, {0.55, 0.10, 0.08}, {1.00, 0.78, 0.62}};
constexpr Skin kBlueSkin{{0.26, 0.52, 0.93}, {0.10, 0.22, 0.55}, {0.74, 0.87, 1.00}};

using art::numbered;

using art::ellipse;

using art::fillAndEdge;

// ---- Frogs ----------------------------------------------------------------------------------

void drawArm(cairo_t* cr, const Skin& skin, double x0, double y0, double x1, double y1) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_width(cr, 10);
  setColor(cr, skin.dark);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 7);
  setColor(cr, skin.body);
  cairo_stroke(cr);
  cairo_arc(cr, x1, y1, 6, 0, 2 * kPi);
  fillAndEdge(cr, skin.body, skin.dark, 1.5);
}

// The red frog facing right, in a 90 x 118 frame (y down); `catching` raises both arms and opens
// the mouth. The eyes are a separate picture laid over the two bumps.
void drawVolleyFrog(cairo_t* cr, double w, double h, const Skin& skin, bool catching) {
  const double scale = w / kFrogWidth;
  cairo_save(cr);
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, 0, 0.48 * h / scale - kDesignEyeY);
  if (catching) {
    drawArm(cr, skin, 22, 66, 8, 22);
    drawArm(cr, skin, 68, 66, 82, 24);
  }
  // Feet and legs.
  ellipse(cr, 24, 94, 15, 5);
  fillAndEdge(cr, skin.body, skin.dark);
  ellipse(cr, 66, 94, 15, 5);
  fillAndEdge(cr, skin.body, skin.dark);
  // Torso and belly.
  ellipse(cr, 45, 76, 31, 20);
  fillAndEdge(cr, skin.body, skin.dark);
  ellipse(cr, 48, 80, 18, 13);
  setColor(cr, skin.belly);
  cairo_fill(cr);
  if (!catching) {
    drawArm(cr, skin, 20, 72, 14, 88);
    drawArm(cr, skin, 72, 72, 78, 88);
  }
  // Head with its eye bumps where the eyes picture goes.
  ellipse(cr, 43, 56, 34, 17);
  fillAndEdge(cr, skin.body, skin.dark);
  for (const double ex : {32.3, 51.3}) {
    cairo_arc(cr, ex, 48, 11.5, 0, 2 * kPi);
    fillAndEdge(cr, skin.body, skin.dark);
    if (!catching) continue;
    // The catching picture has no eyes laid over it: its own look up at the ball.
    cairo_arc(cr, ex, 48, 8.5, 0, 2 * kPi);
    fillAndEdge(cr, palette::kWhite, palette::kInk, 1.2);
    cairo_arc(cr, ex + 2.2, 45, 3.8, 0, 2 * kPi);
    setColor(cr, palette::kInk);
    cairo_fill(cr);
    cairo_arc(cr, ex + 3.2, 43.8, 1.2, 0, 2 * kPi);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
  }
  // Cheeks and mouth.
  for (const double cx : {24.0, 64.0}) {
    ellipse(cr, cx, 62, 5, 3);
    setColor(cr, {1.0, 0.55, 0.55}, 0.6);
    cairo_fill(cr);
  }
  setColor(cr, skin.dark);
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (catching) {
    ellipse(cr, 46, 65, 7, 5);
    setColor(cr, {0.45, 0.05, 0.08});
    cairo_fill_preserve(cr);
    setColor(cr, skin.dark);
    cairo_stroke(cr);
  } else {
    cairo_move_to(cr, 31, 62);
    cairo_curve_to(cr, 38, 69, 54, 69, 61, 61);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

DrawFn frogDrawing(const Skin& skin, bool catching, bool mirrored) {
  return [skin, catching, mirrored](cairo_t* cr, double w, double h) {
    cairo_save(cr);
    if (mirrored) {
      cairo_translate(cr, w, 0);
      cairo_scale(cr, -1, 1);
    }
    drawVolleyFrog(cr, w, h, skin, catching);
    cairo_restore(cr);
  };
}

// Two eyes looking right, `opening` of them shown between the lids.
void drawEyes(cairo_t* cr, double w, double h, double opening) {
  const double r = h * 0.43;
  for (const double cx : {w * 0.25, w * 0.75}) {
    const double cy = h / 2;
    if (opening <= 0) {
      cairo_move_to(cr, cx - r, cy);
      cairo_curve_to(cr, cx - r * 0.5, cy + r * 0.5, cx + r * 0.5, cy + r * 0.5, cx + r, cy);
      setColor(cr, palette::kInk);
      cairo_set_line_width(cr, 2.4);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
      continue;
    }
    cairo_save(cr);
    cairo_rectangle(cr, cx - r - 2, cy - r * opening - 1, 2 * r + 4, 2 * r * opening + 2);
    cairo_clip(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    fillAndEdge(cr, palette::kWhite, palette::kInk, 1.6);
    cairo_arc(cr, cx + r * 0.3, cy + r * 0.05, r * 0.45, 0, 2 * kPi);
    setColor(cr, palette::kInk);
    cairo_fill(cr);
    cairo_arc(cr, cx + r * 0.42, cy - r * 0.15, r * 0.14, 0, 2 * kPi);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
    cairo_restore(cr);
    if (opening < 1) {
      cairo_move_to(cr, cx - r, cy - r * opening);
      cairo_line_to(cr, cx + r, cy - r * opening);
      setColor(cr, palette::kInk);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
  }
}

// ---- Ball, net, grass, clouds ------------------------------------------------------------------

void drawBall(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, r = w * 0.47;
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  setColor(cr, {0.99, 0.97, 0.90});
  cairo_fill(cr);
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_clip(cr);
  // Three curved panels of colour.
  const art::Rgb panels[] = {{1.0, 0.80, 0.15}, {0.20, 0.45, 0.90}, {1.0, 0.80, 0.15}};
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, i * 2 * kPi / 3);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, r * 0.6, -r * 0.4, r * 0.8, -r * 0.9, r * 0.2, -r * 1.1);
    cairo_line_to(cr, -r * 0.3, -r * 1.1);
    cairo_curve_to(cr, r * 0.3, -r * 0.7, r * 0.2, -r * 0.3, 0, 0);
    cairo_restore(cr);
    setColor(cr, panels[i]);
    cairo_fill(cr);
  }
  // Shade on the lower right, shine on the upper left.
  cairo_pattern_t* shade = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.35, r * 0.1, cx, cy, r * 1.05);
  cairo_pattern_add_color_stop_rgba(shade, 0, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(shade, 0.6, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0.2, 0.3);
  cairo_set_source(cr, shade);
  cairo_paint(cr);
  cairo_pattern_destroy(shade);
  cairo_restore(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  setColor(cr, {0.25, 0.22, 0.30});
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
}

// The post stands at 0.3 of the width (the picture's anchor); the netting hangs from the top
// between the tape and a lower cord, seen slightly from the side.
void drawNet(cairo_t* cr, double w, double h) {
  const double post = w * 0.3;
  const double netBottom = h * 0.55, left = 1, right = w - 1;
  cairo_rectangle(cr, left, 4, right - left, netBottom - 4);
  setColor(cr, palette::kWhite, 0.3);
  cairo_fill(cr);
  setColor(cr, {0.15, 0.17, 0.22}, 0.75);
  cairo_set_line_width(cr, 0.9);
  for (double y = 7; y < netBottom; y += 4) {
    cairo_move_to(cr, left, y);
    cairo_line_to(cr, right, y);
  }
  for (double x = left; x <= right + 0.01; x += 3) {
    cairo_move_to(cr, x, 4);
    cairo_line_to(cr, x, netBottom);
  }
  cairo_stroke(cr);
  // The white tape along the top and the cord along the bottom.
  cairo_rectangle(cr, 0, 2, w, 5);
  fillAndEdge(cr, palette::kWhite, {0.45, 0.45, 0.5}, 0.8);
  cairo_rectangle(cr, 0, netBottom - 1, w, 2);
  setColor(cr, palette::kWhite);
  cairo_fill(cr);
  // The post with its knob.
  cairo_rectangle(cr, post - 2.5, 2, 5, h - 2);
  fillAndEdge(cr, {0.55, 0.57, 0.62}, {0.25, 0.26, 0.30}, 1);
  cairo_arc(cr, post, 3, 3.5, 0, 2 * kPi);
  fillAndEdge(cr, palette::kRed, {0.4, 0.05, 0.05}, 1);
}

void drawGrass(cairo_t* cr, double w, double h) {
  // A fixed sequence, so every build draws the same blades.
  uint32_t state = 2021;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / static_cast<double>(1u << 24);
  };
  for (double x = 0; x < w; x += 2.5) {
    const double top = h * (0.1 + 0.5 * next());
    const double lean = (next() - 0.5) * 5;
    cairo_move_to(cr, x - 1.4, h);
    cairo_curve_to(cr, x, h * 0.6, x + lean * 0.5, top + 3, x + lean, top);
    cairo_curve_to(cr, x + lean * 0.5 + 0.6, top + 3, x + 1.2, h * 0.6, x + 1.6, h);
    cairo_close_path(cr);
    const double shade = next();
    setColor(cr, {0.22 + 0.15 * shade, 0.58 + 0.2 * shade, 0.15 + 0.08 * shade});
    cairo_fill(cr);
  }
}

// Five puffs over a flat rounded base, the middle ones taller by kind; a bluish shadow below.
void drawCloud(cairo_t* cr, double w, double h, int kind) {
  struct Puff {
    double x, y, r;
  };
  const double lift = 0.04 * (kind % 3);
  const Puff puffs[] = {{0.20, 0.66, 0.26}, {0.38, 0.46 - lift, 0.36}, {0.60, 0.44 + lift, 0.38},
                        {0.80, 0.64, 0.26}, {0.50, 0.66, 0.30}};
  for (int pass = 0; pass < 2; ++pass) {
    const double dy = pass == 0 ? 2.5 : 0;
    for (const Puff& p : puffs) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, p.x * w, p.y * h + dy, p.r * h, 0, 2 * kPi);
    }
    cairo_new_sub_path(cr);
    art::roundedRect(cr, w * 0.08, h * 0.55 + dy, w * 0.84, h * 0.38 - 2.5, h * 0.18);
    setColor(cr, pass == 0 ? art::Rgb{0.70, 0.78, 0.92} : palette::kWhite, pass == 0 ? 0.8 : 0.97);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
  }
}

// ---- Backgrounds ---------------------------------------------------------------------------------

void drawSky(cairo_t* cr, double /*w*/, double h) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.35, 0.65, 0.95);
  cairo_pattern_add_color_stop_rgb(sky, 0.75, 0.72, 0.88, 0.98);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.85, 0.94, 0.98);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
}

void drawCourt(cairo_t* cr, double w, double h) {
  drawSky(cr, w, h);
  // The sun, high on the right.
  cairo_arc(cr, w * 0.85, h * 0.2, 26, 0, 2 * kPi);
  setColor(cr, {1.0, 0.92, 0.45});
  cairo_fill(cr);
  // Far hills and near bushes.
  const double ground = h - kGroundHeight;
  cairo_move_to(cr, 0, ground - 70);
  for (double x = 0; x <= w; x += 8) cairo_line_to(cr, x, ground - 70 - 26 * std::sin(x / w * 2.6 * kPi + 0.7));
  cairo_line_to(cr, w, ground);
  cairo_line_to(cr, 0, ground);
  cairo_close_path(cr);
  setColor(cr, {0.55, 0.78, 0.45});
  cairo_fill(cr);
  cairo_move_to(cr, 0, ground - 30);
  for (double x = 0; x <= w; x += 8) cairo_line_to(cr, x, ground - 30 - 14 * std::sin(x / w * 5 * kPi));
  cairo_line_to(cr, w, ground);
  cairo_line_to(cr, 0, ground);
  cairo_close_path(cr);
  setColor(cr, {0.38, 0.66, 0.30});
  cairo_fill(cr);
  // Trees along the hills.
  for (const double tx : {0.08, 0.3, 0.7, 0.93}) {
    const double x = tx * w, base = ground - 28;
    cairo_rectangle(cr, x - 3, base - 24, 6, 26);
    setColor(cr, palette::kWoodDark);
    cairo_fill(cr);
    cairo_arc(cr, x, base - 34, 18, 0, 2 * kPi);
    setColor(cr, {0.18, 0.50, 0.20});
    cairo_fill(cr);
    cairo_arc(cr, x - 5, base - 39, 8, 0, 2 * kPi);
    setColor(cr, {0.30, 0.62, 0.28});
    cairo_fill(cr);
  }
  // The court: a strip of lawn down to the bottom with a white line at the floor.
  cairo_rectangle(cr, 0, ground, w, kGroundHeight);
  setColor(cr, {0.33, 0.62, 0.22});
  cairo_fill(cr);
  for (double x = 0; x < w; x += 32) {
    cairo_rectangle(cr, x, ground, 16, kGroundHeight);
    setColor(cr, {0.38, 0.68, 0.26});
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 0, ground, w, 2.5);
  setColor(cr, palette::kWhite, 0.85);
  cairo_fill(cr);
}

// The two-player result's background: a festive sky with bunting over a lawn.
// ---- Help picture ------------------------------------------------------------------------------

void drawTip21(cairo_t* cr, double w, double h) {
  art::roundedRect(cr, 4, 4, w - 8, h - 8, 10);
  cairo_save(cr);
  cairo_clip(cr);
  drawSky(cr, w, h);
  cairo_rectangle(cr, 0, h - 22, w, 22);
  setColor(cr, {0.35, 0.65, 0.24});
  cairo_fill(cr);
  // The net in the middle.
  cairo_save(cr);
  cairo_translate(cr, w / 2 - 5, h - 22 - 60);
  drawNet(cr, 20, 62);
  cairo_restore(cr);
  // The two frogs (the red one catching, with its own eyes; the blue one standing, with the
  // eyes picture laid over it as in the play: at 0.315 of its size in a 45-point-wide frog),
  // the ball's arc over the net and the ball.
  constexpr double kTipFrogWidth = 45, kTipFrogHeight = 59, kTipEyesScale = 0.315;
  cairo_save(cr);
  cairo_translate(cr, w * 0.2, h - 22 - kTipFrogHeight);
  drawVolleyFrog(cr, kTipFrogWidth, kTipFrogHeight, kRedSkin, true);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, w * 0.68, h - 22 - kTipFrogHeight);
  frogDrawing(kBlueSkin, false, true)(cr, kTipFrogWidth, kTipFrogHeight);
  cairo_translate(cr, 0.53 * kTipFrogWidth + kEyesWidth * kTipEyesScale / 2,
                  0.48 * kTipFrogHeight - kEyesHeight * kTipEyesScale / 2);
  cairo_scale(cr, -kTipEyesScale, kTipEyesScale);
  drawEyes(cr, kEyesWidth, kEyesHeight, 1);
  cairo_restore(cr);
  cairo_move_to(cr, w * 0.28, h * 0.35);
  cairo_curve_to(cr, w * 0.38, h * 0.0, w * 0.55, h * 0.0, w * 0.66, h * 0.25);
  const double dash[] = {4, 4};
  cairo_set_dash(cr, dash, 2, 0);
  setColor(cr, palette::kWhite);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_save(cr);
  cairo_translate(cr, w * 0.66 - 10, h * 0.25 - 10);
  drawBall(cr, 20, 20);
  cairo_restore(cr);
  // Arrows under the frogs: drag sideways.
  for (const double cx : {w * 0.2 + 22, w * 0.68 + 22}) {
    const double y = h - 11;
    cairo_move_to(cr, cx - 26, y);
    cairo_line_to(cr, cx + 26, y);
    cairo_move_to(cr, cx - 20, y - 5);
    cairo_line_to(cr, cx - 26, y);
    cairo_line_to(cr, cx - 20, y + 5);
    cairo_move_to(cr, cx + 20, y - 5);
    cairo_line_to(cr, cx + 26, y);
    cairo_line_to(cr, cx + 20, y + 5);
    setColor(cr, palette::kWhite);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  art::roundedRect(cr, 4, 4, w - 8, h - 8, 10);
  setColor(cr, palette::kWoodDark);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

}  // namespace

SheetSpec level21Sheet() {
  SheetSpec sheet{"level_21", TextureKind::PvrCcz, {}};
  sheet.frames.emplace_back("level_21_ball.png", kBallSide, kBallSide, drawBall);
  sheet.frames.emplace_back("level_21_frog_red_0.png", kFrogWidth, kFrogHeight, frogDrawing(kRedSkin, false, false));
  sheet.frames.emplace_back("level_21_frog_red_1.png", kFrogWidth, kFrogHeight, frogDrawing(kRedSkin, true, false));
  sheet.frames.emplace_back("level_21_frog_blue_0.png", kFrogWidth, kFrogHeight, frogDrawing(kBlueSkin, false, true));
  sheet.frames.emplace_back("level_21_frog_blue_1.png", kFrogWidth, kFrogHeight, frogDrawing(kBlueSkin, true, true));
  const double cloudSizes[][2] = {{80, 40}, {100, 46}, {120, 54}, {70, 34}, {110, 50}};
  for (int i = 1; i <= 5; ++i) {
    sheet.frames.emplace_back(numbered("level_21_cloud_%d.png", i), cloudSizes[i - 1][0], cloudSizes[i - 1][1],
                              [i](cairo_t* cr, double w, double h) { drawCloud(cr, w, h, i); });
  }
  sheet.frames.emplace_back("snood.png", kNetWidth, kNetHeight, drawNet);
  sheet.frames.emplace_back("grass.png", kGrassWidth, kGrassHeight, drawGrass);
  return sheet;
}

SheetSpec gameTip21Sheet() { return gameTipSheet(21, drawTip21); }

std::vector<ImageSpec> level21Images() {
  return {
      {"level_21_bg.png", kBackgroundWidth, kBackgroundHeight, drawCourt},
      {"level_21_bg-568h.png", kTallBackgroundWidth, kBackgroundHeight, drawCourt},
  };
}

}  // namespace bsk::assets
