// The underwater art the ascent (Level22) and the maze (Level24) share: the swimming frog
// seen from above, head up ("frog_swim", "frog_swim%.4i.png", one kick a cycle; the maze's
// resting frog, "frog_swim_idle", "frog_swim_idle%.4i.png", is the same frog), four kinds
// of fish ("fish", "fish_0N%.4i.png": 01-03 face left, 04 faces right, each wagging its
// tail) and the picture of one rising bubble ("bubbleParticle.png").
// Sizes are points at scale 1.
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"
#include "tools/assets/art/UnderwaterDrawing.h"

namespace bsk::assets {

namespace {

using art::Rgb;
using art::fillAndEdge;
using art::setColor;
namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;

constexpr double kSwimWidth = 56, kSwimHeight = 64;
constexpr int kSwimFrames = 12;
constexpr int kIdleFrames = 10;
constexpr double kIdleKick = 0.12;  // of a kick: the idle loop's widest stroke
constexpr double kFishWidth = 48, kFishHeight = 30;
constexpr int kFishFrames = 8;
constexpr double kBubbleSide = 32;

constexpr Rgb kBack{0.28, 0.66, 0.20};
constexpr Rgb kSpots{0.16, 0.45, 0.12};

// A leg from `hip` through `knee` to a webbed foot at `foot`, pointing away from the body.
void drawLeg(cairo_t* cr, double hipX, double hipY, double kneeX, double kneeY, double footX, double footY,
             double thickness) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, hipX, hipY);
  cairo_line_to(cr, kneeX, kneeY);
  cairo_line_to(cr, footX, footY);
  setColor(cr, palette::kFrogDark);
  cairo_set_line_width(cr, thickness + 2);
  cairo_stroke_preserve(cr);
  setColor(cr, palette::kFrogGreen);
  cairo_set_line_width(cr, thickness);
  cairo_stroke(cr);
  // The web: a fan past the foot, along the shin.
  const double dx = footX - kneeX, dy = footY - kneeY;
  const double length = std::hypot(dx, dy);
  if (length <= 0) return;
  const double ux = dx / length, uy = dy / length;
  const double spread = thickness * 1.3;
  cairo_move_to(cr, footX, footY);
  cairo_line_to(cr, footX + ux * spread * 1.6 - uy * spread, footY + uy * spread * 1.6 + ux * spread);
  cairo_line_to(cr, footX + ux * spread * 2.0, footY + uy * spread * 2.0);
  cairo_line_to(cr, footX + ux * spread * 1.6 + uy * spread, footY + uy * spread * 1.6 - ux * spread);
  cairo_close_path(cr);
  fillAndEdge(cr, palette::kFrogBelly, palette::kFrogDark, 1);
}

}  // namespace

void art::drawSwimmingFrog(cairo_t* cr, double w, double h, double phase) {
  const double kick = (1 - std::cos(2 * kPi * phase)) / 2;
  const double cx = w / 2;
  for (double side : {-1.0, 1.0}) {
    // Back legs: folded out to the side, then pushed straight back.
    const double hipX = cx + side * w * 0.14, hipY = h * 0.70;
    const double kneeX = cx + side * w * (0.36 - 0.16 * kick), kneeY = h * (0.70 + 0.10 * kick);
    const double footX = cx + side * w * (0.26 - 0.12 * kick), footY = h * (0.84 + 0.10 * kick);
    drawLeg(cr, hipX, hipY, kneeX, kneeY, footX, footY, w * 0.085);
    // Front legs paddle a little behind the kick.
    const double paddle = std::sin(2 * kPi * phase);
    drawLeg(cr, cx + side * w * 0.16, h * 0.42, cx + side * w * 0.30, h * (0.40 + 0.04 * paddle),
            cx + side * w * 0.36, h * (0.30 + 0.06 * paddle), w * 0.06);
  }
  // Body and head in one egg shape, narrower at the head.
  cairo_move_to(cr, cx, h * 0.12);
  cairo_curve_to(cr, cx + w * 0.30, h * 0.12, cx + w * 0.30, h * 0.80, cx, h * 0.80);
  cairo_curve_to(cr, cx - w * 0.30, h * 0.80, cx - w * 0.30, h * 0.12, cx, h * 0.12);
  cairo_close_path(cr);
  fillAndEdge(cr, kBack, palette::kFrogDark, 1.5);
  // A light stripe down the back and a few spots.
  art::ellipse(cr, cx, h * 0.52, w * 0.035, h * 0.18);
  setColor(cr, palette::kFrogBelly, 0.8);
  cairo_fill(cr);
  setColor(cr, kSpots);
  for (const auto& [x, y, r] : {std::array<double, 3>{-0.12, 0.50, 0.035}, {0.13, 0.56, 0.03},
                                {-0.09, 0.66, 0.028}, {0.10, 0.68, 0.032}}) {
    cairo_arc(cr, cx + x * w, y * h, r * w, 0, 2 * kPi);
    cairo_fill(cr);
  }
  // Eyes on top of the head, looking ahead.
  for (double side : {-1.0, 1.0}) {
    cairo_arc(cr, cx + side * w * 0.13, h * 0.22, w * 0.095, 0, 2 * kPi);
    fillAndEdge(cr, palette::kWhite, palette::kFrogDark, 1.2);
    cairo_arc(cr, cx + side * w * 0.13, h * 0.20, w * 0.045, 0, 2 * kPi);
    setColor(cr, palette::kInk);
    cairo_fill(cr);
  }
}

namespace {

struct FishLook {
  Rgb body, fin, stripe;
  double tall;  // body height over the picture's height
};
constexpr FishLook kFish[] = {
    {{1.00, 0.60, 0.15}, {0.95, 0.40, 0.10}, {1.00, 1.00, 1.00}, 0.62},  // orange, white bands
    {{0.98, 0.88, 0.25}, {0.30, 0.45, 0.90}, {0.30, 0.45, 0.90}, 0.70},  // yellow, blue fins
    {{0.55, 0.80, 0.95}, {0.25, 0.55, 0.80}, {0.20, 0.35, 0.65}, 0.52},  // pale blue, slim
    {{0.90, 0.35, 0.55}, {0.70, 0.20, 0.45}, {1.00, 0.80, 0.85}, 0.66},  // pink
};

// A fish facing left, its tail swung by `wag` (-1 .. 1).
void drawFish(cairo_t* cr, double w, double h, const FishLook& look, double wag) {
  const double bodyLeft = w * 0.04, bodyRight = w * 0.74, cy = h / 2;
  const double half = h * look.tall / 2;
  // The tail fan, swung up and down about its root.
  const double root = bodyRight - w * 0.04;
  const double swing = wag * h * 0.16;
  cairo_move_to(cr, root, cy);
  cairo_line_to(cr, w * 0.98, cy - h * 0.40 + swing);
  cairo_curve_to(cr, w * 0.90, cy, w * 0.90, cy, w * 0.98, cy + h * 0.40 + swing);
  cairo_close_path(cr);
  fillAndEdge(cr, look.fin, palette::kInk, 1);
  // Top fin.
  cairo_move_to(cr, w * 0.30, cy - half * 0.9);
  cairo_curve_to(cr, w * 0.40, cy - half * 1.55, w * 0.55, cy - half * 1.4, w * 0.62, cy - half * 0.8);
  cairo_close_path(cr);
  fillAndEdge(cr, look.fin, palette::kInk, 1);
  // Body.
  cairo_move_to(cr, bodyLeft, cy);
  cairo_curve_to(cr, bodyLeft + w * 0.10, cy - half * 1.1, bodyRight - w * 0.15, cy - half, bodyRight, cy);
  cairo_curve_to(cr, bodyRight - w * 0.15, cy + half, bodyLeft + w * 0.10, cy + half * 1.1, bodyLeft, cy);
  cairo_close_path(cr);
  fillAndEdge(cr, look.body, palette::kInk, 1.2);
  // Two bands across the body, clipped to it.
  cairo_save(cr);
  cairo_move_to(cr, bodyLeft, cy);
  cairo_curve_to(cr, bodyLeft + w * 0.10, cy - half * 1.1, bodyRight - w * 0.15, cy - half, bodyRight, cy);
  cairo_curve_to(cr, bodyRight - w * 0.15, cy + half, bodyLeft + w * 0.10, cy + half * 1.1, bodyLeft, cy);
  cairo_clip(cr);
  setColor(cr, look.stripe, 0.85);
  for (double x : {0.30, 0.52}) {
    cairo_rectangle(cr, w * x, 0, w * 0.07, h);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // Side fin, swinging against the tail.
  art::ellipse(cr, w * 0.34, cy + half * 0.35 - wag * h * 0.04, w * 0.08, h * 0.07);
  fillAndEdge(cr, look.fin, palette::kInk, 0.8);
  // Eye and mouth.
  cairo_arc(cr, w * 0.16, cy - half * 0.25, h * 0.09, 0, 2 * kPi);
  fillAndEdge(cr, palette::kWhite, palette::kInk, 0.8);
  cairo_arc(cr, w * 0.15, cy - half * 0.25, h * 0.045, 0, 2 * kPi);
  setColor(cr, palette::kInk);
  cairo_fill(cr);
  cairo_move_to(cr, bodyLeft + w * 0.01, cy + half * 0.15);
  cairo_line_to(cr, bodyLeft + w * 0.06, cy + half * 0.22);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void drawBubble(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 1.5;
  cairo_arc(cr, w / 2, h / 2, r, 0, 2 * kPi);
  cairo_pattern_t* inside = cairo_pattern_create_radial(w * 0.4, h * 0.38, 1, w / 2, h / 2, r);
  cairo_pattern_add_color_stop_rgba(inside, 0, 1, 1, 1, 0.05);
  cairo_pattern_add_color_stop_rgba(inside, 0.8, 0.85, 0.95, 1, 0.25);
  cairo_pattern_add_color_stop_rgba(inside, 1, 0.90, 0.97, 1, 0.55);
  cairo_set_source(cr, inside);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(inside);
  setColor(cr, palette::kWhite, 0.9);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The window's light on its upper left.
  cairo_arc(cr, w / 2, h / 2, r * 0.65, 1.1 * kPi, 1.45 * kPi);
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColor(cr, palette::kWhite, 0.95);
  cairo_stroke(cr);
}

}  // namespace

SheetSpec frogSwimSheet() {
  SheetSpec sheet{"frog_swim", TextureKind::PvrCcz, {}};
  for (int i = 0; i < kSwimFrames; ++i) {
    const double phase = i / static_cast<double>(kSwimFrames);
    sheet.frames.emplace_back(art::numbered("frog_swim%.4i.png", i + 1), kSwimWidth, kSwimHeight,
                              [phase](cairo_t* cr, double w, double h) { art::drawSwimmingFrog(cr, w, h, phase); });
  }
  return sheet;
}

// The maze's frog at rest (Level24): the same frog paddling gently, legs hardly moving, in a
// loop; it must match "frog_swim" frame for frame in size, since one sprite shows both.
SheetSpec frogSwimIdleSheet() {
  SheetSpec sheet{"frog_swim_idle", TextureKind::PvrCcz, {}};
  for (int i = 0; i < kIdleFrames; ++i) {
    const double phase = kIdleKick * (1 - std::cos(2 * kPi * i / kIdleFrames)) / 2;
    sheet.frames.emplace_back(art::numbered("frog_swim_idle%.4i.png", i + 1), kSwimWidth, kSwimHeight,
                              [phase](cairo_t* cr, double w, double h) { art::drawSwimmingFrog(cr, w, h, phase); });
  }
  return sheet;
}

SheetSpec fishSheet() {
  SheetSpec sheet{"fish", TextureKind::PvrCcz, {}};
  for (int kind = 0; kind < 4; ++kind) {
    const std::string format = "fish_0" + std::to_string(kind + 1) + "%.4i.png";
    const FishLook look = kFish[kind];
    const bool facesRight = kind == 3;
    for (int i = 0; i < kFishFrames; ++i) {
      const double wag = std::sin(2 * kPi * i / kFishFrames);
      sheet.frames.emplace_back(art::numbered(format.c_str(), i + 1), kFishWidth, kFishHeight,
                                [look, wag, facesRight](cairo_t* cr, double w, double h) {
                                  if (facesRight) {
                                    cairo_translate(cr, w, 0);
                                    cairo_scale(cr, -1, 1);
                                  }
                                  drawFish(cr, w, h, look, wag);
                                });
    }
  }
  return sheet;
}

std::vector<ImageSpec> underwaterImages() { return {{"bubbleParticle.png", kBubbleSide, kBubbleSide, drawBubble}}; }

}  // namespace bsk::assets
