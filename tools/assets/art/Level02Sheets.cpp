// The art of the astro-frog counting mini-game: the starry background (and its tall-phone
// variant), the right and wrong signs, the floating frog in its space suit (the suit behind,
// "space-frog-bottom.png"; the glass dome in front, "space-frog-top.png"; the face inside,
// "astrofrog", 243 frames "astrofrog0%03d.png"; the kicking legs, "space-frog-legs", 30 frames
// "space-frog-legs00%02d.png") and the nine asteroids of the stages ("asteroids",
// "asteroid_01.png" to "asteroid_09.png").
//
// The frog's four pictures are centred on one point, so each is drawn in the same box with the
// face at its centre. The 243 face frames are one 8.1 s cycle (1/30 s a frame), the cycle of
// the frog's two croaks (5.6 s and 6.9 s in), when its throat swells.
//
// The asteroids' touch boxes are their frames: 64 points (128 on a tablet) stay under the
// closest spacing of the twelve places (80 points on a phone, about 170 on a tablet), so one
// touch never lands in two boxes.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"

namespace bsk::assets {

namespace {

using art::setColor;
namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;

constexpr double kBackgroundWidth = 512, kBackgroundHeight = 384;  // "-hd" fills the tablet
constexpr double kTallBackgroundWidth = 568, kTallBackgroundHeight = 320;
constexpr double kSignSide = 64;
constexpr double kAsteroidSide = 64;
constexpr int kAsteroidKinds = 9;
constexpr double kFrogWidth = 96, kFrogHeight = 112;  // the suit's box, face at the centre
constexpr double kFaceWidth = 52, kFaceHeight = 50;
constexpr int kFaceFrames = 243;
constexpr int kLegFrames = 30;
constexpr double kDomeRadius = 29;

constexpr art::Rgb kSuit{0.92, 0.93, 0.96};
constexpr art::Rgb kSuitShade{0.62, 0.66, 0.75};
constexpr art::Rgb kSuitTrim{0.95, 0.55, 0.15};

using art::numbered;

// A small fixed generator, so the same stars and craters come out on every build.
struct Lcg {
  uint32_t state;
  double next() {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / static_cast<double>(1u << 24);
  }
};

void drawCosmos(cairo_t* cr, double w, double h) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, w, h);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.03, 0.04, 0.15);
  cairo_pattern_add_color_stop_rgb(sky, 0.6, 0.08, 0.05, 0.22);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.02, 0.02, 0.08);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  // A nebula.
  cairo_pattern_t* nebula = cairo_pattern_create_radial(w * 0.72, h * 0.3, 0, w * 0.72, h * 0.3, w * 0.35);
  cairo_pattern_add_color_stop_rgba(nebula, 0, 0.55, 0.25, 0.65, 0.35);
  cairo_pattern_add_color_stop_rgba(nebula, 1, 0.2, 0.1, 0.4, 0);
  cairo_set_source(cr, nebula);
  cairo_paint(cr);
  cairo_pattern_destroy(nebula);
  Lcg rng{12345};
  for (int i = 0; i < 220; ++i) {
    const double x = rng.next() * w, y = rng.next() * h, r = 0.3 + rng.next() * 1.1;
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    setColor(cr, palette::kWhite, 0.4 + 0.6 * rng.next());
    cairo_fill(cr);
  }
  // A ringed planet low on the left of the part every screen shows.
  const art::VisiblePart v = art::visiblePart(w, h);
  const double px = v.atX(0.1), py = v.atY(0.85), pr = v.h * 0.09;
  cairo_pattern_t* planet = cairo_pattern_create_radial(px - pr * 0.4, py - pr * 0.4, pr * 0.1, px, py, pr);
  cairo_pattern_add_color_stop_rgb(planet, 0, 0.95, 0.7, 0.45);
  cairo_pattern_add_color_stop_rgb(planet, 1, 0.6, 0.3, 0.15);
  cairo_arc(cr, px, py, pr, 0, 2 * kPi);
  cairo_set_source(cr, planet);
  cairo_fill(cr);
  cairo_pattern_destroy(planet);
  cairo_save(cr);
  cairo_translate(cr, px, py);
  cairo_rotate(cr, -0.35);
  cairo_scale(cr, pr * 1.7, pr * 0.45);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_set_line_width(cr, 2);
  setColor(cr, {0.9, 0.8, 0.6}, 0.7);
  cairo_stroke(cr);
}

void drawCorrect(cairo_t* cr, double w, double h) {
  cairo_arc(cr, w / 2, h / 2, w * 0.44, 0, 2 * kPi);
  setColor(cr, {0.2, 0.75, 0.25}, 0.85);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kWhite);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_move_to(cr, w * 0.28, h * 0.52);
  cairo_line_to(cr, w * 0.44, h * 0.68);
  cairo_line_to(cr, w * 0.74, h * 0.34);
  cairo_set_line_width(cr, 7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void drawWrong(cairo_t* cr, double w, double h) {
  cairo_arc(cr, w / 2, h / 2, w * 0.44, 0, 2 * kPi);
  setColor(cr, palette::kRed, 0.85);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kWhite);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_move_to(cr, w * 0.32, h * 0.32);
  cairo_line_to(cr, w * 0.68, h * 0.68);
  cairo_move_to(cr, w * 0.68, h * 0.32);
  cairo_line_to(cr, w * 0.32, h * 0.68);
  cairo_set_line_width(cr, 7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// A rocky lump of one of nine colours, darker at the middle so that a white number reads.
void drawAsteroid(cairo_t* cr, double w, double h, int kind) {
  static constexpr art::Rgb kColours[kAsteroidKinds] = {
      {0.55, 0.50, 0.45}, {0.60, 0.42, 0.30}, {0.45, 0.50, 0.60}, {0.40, 0.55, 0.40}, {0.62, 0.40, 0.50},
      {0.58, 0.55, 0.30}, {0.35, 0.45, 0.62}, {0.60, 0.32, 0.28}, {0.48, 0.38, 0.62}};
  const art::Rgb c = kColours[(kind - 1) % kAsteroidKinds];
  Lcg rng{static_cast<uint32_t>(kind * 7919)};
  const double cx = w / 2, cy = h / 2, r = w * 0.44;
  constexpr int kCorners = 11;
  for (int i = 0; i <= kCorners; ++i) {
    const double a = i * 2 * kPi / kCorners;
    const double rr = r * (0.86 + 0.14 * (i == kCorners ? 0.5 : rng.next()));
    const double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.35, r * 0.1, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(g, 0, std::min(1.0, c.r + 0.25), std::min(1.0, c.g + 0.25),
                                   std::min(1.0, c.b + 0.25));
  cairo_pattern_add_color_stop_rgb(g, 1, c.r * 0.55, c.g * 0.55, c.b * 0.55);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColor(cr, {c.r * 0.35, c.g * 0.35, c.b * 0.35});
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Craters near the rim, the middle kept clear for the number.
  for (int i = 0; i < 5; ++i) {
    const double a = rng.next() * 2 * kPi, d = r * (0.55 + 0.25 * rng.next());
    const double cr2 = r * (0.08 + 0.08 * rng.next());
    cairo_arc(cr, cx + d * std::cos(a), cy + d * std::sin(a), cr2, 0, 2 * kPi);
    setColor(cr, {c.r * 0.4, c.g * 0.4, c.b * 0.4}, 0.7);
    cairo_fill(cr);
  }
  cairo_arc(cr, cx, cy, r * 0.45, 0, 2 * kPi);
  setColor(cr, palette::kInk, 0.25);
  cairo_fill(cr);
}

// The suit behind the face: backpack, body, arms and the dome's back rim.
void drawSuit(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2;
  // Backpack.
  art::roundedRect(cr, cx - 36, cy - 8, 72, 44, 10);
  setColor(cr, kSuitShade);
  cairo_fill(cr);
  // Body under the dome.
  art::roundedRect(cr, cx - 26, cy + 18, 52, 28, 12);
  setColor(cr, kSuit);
  cairo_fill_preserve(cr);
  setColor(cr, kSuitShade);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  art::roundedRect(cr, cx - 10, cy + 28, 20, 10, 3);
  setColor(cr, kSuitTrim);
  cairo_fill(cr);
  // Arms held out.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, cx + side * 22, cy + 26);
    cairo_curve_to(cr, cx + side * 32, cy + 24, cx + side * 38, cy + 14, cx + side * 40, cy + 6);
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kSuit);
    cairo_stroke(cr);
    cairo_arc(cr, cx + side * 40, cy + 4, 5.5, 0, 2 * kPi);
    setColor(cr, kSuitTrim);
    cairo_fill(cr);
  }
  // The dome's dark inside.
  cairo_arc(cr, cx, cy, kDomeRadius, 0, 2 * kPi);
  setColor(cr, {0.10, 0.16, 0.30});
  cairo_fill(cr);
}

// The glass dome in front: a clear tint, a bright rim, shines.
void drawDome(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2;
  cairo_arc(cr, cx, cy, kDomeRadius, 0, 2 * kPi);
  setColor(cr, {0.6, 0.8, 1.0}, 0.18);
  cairo_fill_preserve(cr);
  setColor(cr, kSuit);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, kDomeRadius - 6, kPi * 1.1, kPi * 1.45);
  setColor(cr, palette::kWhite, 0.75);
  cairo_set_line_width(cr, 3.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_arc(cr, cx + 12, cy - 14, 2.5, 0, 2 * kPi);
  setColor(cr, palette::kWhite, 0.7);
  cairo_fill(cr);
  // The collar.
  art::roundedRect(cr, cx - 22, cy + kDomeRadius - 5, 44, 8, 4);
  setColor(cr, kSuitTrim);
  cairo_fill(cr);
}

// The face inside the dome: eyes that look around and blink, a throat that swells at the
// croaks. `frame` 1..243 over 8.1 s.
void drawFace(cairo_t* cr, double w, double h, int frame) {
  const double seconds = (frame - 1) / 30.0;
  const double look = std::sin(seconds * 2 * kPi / 8.1) * 0.35;
  const bool blink = std::fmod(seconds, 2.7) > 2.55;
  const auto croak = [&](double at) {
    const double u = (seconds - at) / 0.6;
    return (u > 0 && u < 1) ? std::sin(u * kPi) : 0.0;
  };
  const double sac = std::max(croak(5.6), croak(6.9));
  const art::Eyes eyes = blink ? art::Eyes::Shut : look < -0.15 ? art::Eyes::LookLeft
                                                 : look > 0.15  ? art::Eyes::LookRight
                                                                : art::Eyes::Open;
  cairo_save(cr);
  cairo_translate(cr, w / 2 + look * 4, 0);
  art::drawFrog(cr, -w * 0.42, h * 0.04, w * 0.84, h * 0.9, eyes);
  if (sac > 0) {
    cairo_save(cr);
    cairo_translate(cr, 0, h * 0.72);
    cairo_scale(cr, 1.25, 0.9);
    cairo_arc(cr, 0, 0, w * (0.05 + 0.14 * sac), 0, 2 * kPi);
    cairo_restore(cr);
    setColor(cr, {0.95, 0.82, 0.55});
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // A star passing by, mirrored in the glass: one turn per cycle, so no two frames match.
  const double turn = (frame - 1) * 2 * kPi / kFaceFrames;
  cairo_arc(cr, w / 2 + 18 * std::cos(turn), h / 2 + 18 * std::sin(turn), 1.6, 0, 2 * kPi);
  setColor(cr, palette::kWhite, 0.8);
  cairo_fill(cr);
}

// The legs below the body, kicking slowly in turn.
void drawLegs(cairo_t* cr, double w, double h, int frame) {
  // Shifted by 3 degrees so that no two neighbouring frames sit mirrored about a turn point.
  const double phase = (frame - 1) * 2 * kPi / kLegFrames + kPi / 60;
  const double cx = w / 2, top = h / 2 + 42;
  for (int side = -1; side <= 1; side += 2) {
    const double swing = std::sin(phase + (side > 0 ? kPi : 0)) * 0.35;
    cairo_save(cr);
    cairo_translate(cr, cx + side * 12, top);
    cairo_rotate(cr, side * 0.25 + swing);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, 5);
    cairo_set_line_width(cr, 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kSuit);
    cairo_stroke(cr);
    art::roundedRect(cr, -7, 5, 14, 6, 3);
    setColor(cr, kSuitTrim);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

}  // namespace

std::vector<ImageSpec> level02Images() {
  return {
      {"cosmos_background.png", kBackgroundWidth, kBackgroundHeight, drawCosmos},
      {"cosmos_background-568h.png", kTallBackgroundWidth, kTallBackgroundHeight, drawCosmos},
      {"correct.png", kSignSide, kSignSide, drawCorrect},
      {"wrong.png", kSignSide, kSignSide, drawWrong},
      {"space-frog-bottom.png", kFrogWidth, kFrogHeight, drawSuit},
      {"space-frog-top.png", kFrogWidth, kFrogHeight, drawDome},
  };
}

SheetSpec astrofrogSheet() {
  SheetSpec sheet{"astrofrog", TextureKind::PvrCcz, {}};
  for (int i = 1; i <= kFaceFrames; ++i) {
    sheet.frames.push_back({numbered("astrofrog0%03d.png", i), kFaceWidth, kFaceHeight,
                            [i](cairo_t* cr, double w, double h) { drawFace(cr, w, h, i); }});
  }
  return sheet;
}

SheetSpec spaceFrogLegsSheet() {
  SheetSpec sheet{"space-frog-legs", TextureKind::PvrCcz, {}};
  for (int i = 1; i <= kLegFrames; ++i) {
    sheet.frames.push_back({numbered("space-frog-legs00%02d.png", i), kFrogWidth, kFrogHeight,
                            [i](cairo_t* cr, double w, double h) { drawLegs(cr, w, h, i); }});
  }
  return sheet;
}

SheetSpec asteroidsSheet() {
  SheetSpec sheet{"asteroids", TextureKind::PvrCcz, {}};
  for (int i = 1; i <= kAsteroidKinds; ++i) {
    sheet.frames.push_back({numbered("asteroid_%02d.png", i), kAsteroidSide, kAsteroidSide,
                            [i](cairo_t* cr, double w, double h) { drawAsteroid(cr, w, h, i); }});
  }
  return sheet;
}

}  // namespace bsk::assets
