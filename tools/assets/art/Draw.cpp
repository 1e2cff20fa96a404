/*
 * Builds cairo paths for simple shapes and paints layered pictures from them, with sizes mostly
 * given as fractions of the box or radius passed in. The path builders (ellipse, roundedRect,
 * starPath, strokeTextPath) leave a path in the context and paint nothing, so the caller fills or
 * strokes it afterwards. The painting functions work from back to front, so the order of their
 * steps decides what covers what. All of them share the context's current path, source and line
 * width; drawFrog, drawClock and drawPlate save and restore its settings, while drawStar and
 * fillAndEdge leave theirs changed.
 */
#include "tools/assets/art/Draw.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace bsk::assets::art {

namespace {
constexpr double kPi = std::numbers::pi;

// Linear blend: t = 0 gives a, t = 1 gives b. t is not clamped, so a value outside 0..1 would run
// past the two colours.
Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
}  // namespace

VisiblePart visiblePart(double w, double h) {
  constexpr double kPhoneWidth = 480, kPhoneHeight = 320;
  // Only shapes wider than 3:2 return whole here. 512 x 384 has a ratio of 1.33 and becomes {16,
  // 32, 480, 320}; 480 x 320 is exactly 3:2, falls through and still comes out whole, because both
  // margins are 0.
  if (w / h > kPhoneWidth / kPhoneHeight) return {0, 0, w, h};
  // The minimum keeps the part inside a picture smaller than the phone, where the margins would
  // otherwise go negative.
  const double vw = std::min(w, kPhoneWidth), vh = std::min(h, kPhoneHeight);
  return {(w - vw) / 2, (h - vh) / 2, vw, vh};
}

const StrokeLetter* strokeLetter(char letter) {
  // Built on the first call and never changed after that, so the pointers handed out stay valid
  // until the program ends.
  static const std::vector<StrokeLetter> letters = {
      {'A', 1, {{{0, 1.4}, {0.5, 0}, {1, 1.4}}, {{0.2, 0.9}, {0.8, 0.9}}}},
      {'B', 1,
       {{{0, 0}, {0, 1.4}},
        {{0, 0}, {0.6, 0}, {0.85, 0.12}, {0.85, 0.5}, {0.6, 0.65}, {0, 0.65}},
        {{0.6, 0.65}, {0.95, 0.8}, {0.95, 1.25}, {0.65, 1.4}, {0, 1.4}}}},
      {'E', 0.9, {{{0.9, 0}, {0, 0}, {0, 1.4}, {0.9, 1.4}}, {{0, 0.7}, {0.7, 0.7}}}},
      {'I', 0.45, {{{0.25, 0}, {0.25, 1.4}}}},
      {'K', 1, {{{0, 0}, {0, 1.4}}, {{0.95, 0}, {0, 0.8}}, {{0.3, 0.55}, {0.95, 1.4}}}},
      {'L', 0.9, {{{0, 0}, {0, 1.4}, {0.9, 1.4}}}},
      {'M', 1.2, {{{0, 1.4}, {0, 0}, {0.6, 0.8}, {1.2, 0}, {1.2, 1.4}}}},
      {'R', 1, {{{0, 1.4}, {0, 0}, {0.6, 0}, {0.9, 0.15}, {0.9, 0.5}, {0.6, 0.68}, {0, 0.68}}, {{0.45, 0.68}, {0.95, 1.4}}}},
      {'S', 1,
       {{{0.95, 0.15}, {0.7, 0}, {0.3, 0}, {0.05, 0.2}, {0.1, 0.55}, {0.9, 0.8}, {0.95, 1.2}, {0.7, 1.4}, {0.25, 1.4},
         {0, 1.25}}}},
      {'T', 1, {{{0, 0}, {1, 0}}, {{0.5, 0}, {0.5, 1.4}}}},
      {' ', 0.6, {}},
  };
  for (const StrokeLetter& entry : letters) {
    if (entry.letter == letter) return &entry;
  }
  return nullptr;
}

// Adds to the current path without stroking it. A character missing from the table is skipped and
// takes no room, and strokeTextWidth skips it too, so a measured text and its path agree. The
// space is in the table with no strokes, so it only moves x on.
void strokeTextPath(cairo_t* cr, std::string_view text, double x, double top, double unit, double gap) {
  for (char c : text) {
    const StrokeLetter* letter = strokeLetter(c);
    if (!letter) continue;
    for (const auto& stroke : letter->strokes) {
      cairo_move_to(cr, x + stroke[0].x * unit, top + stroke[0].y * unit);
      for (const StrokePoint& p : stroke) cairo_line_to(cr, x + p.x * unit, top + p.y * unit);
    }
    x += (letter->width + gap) * unit;
  }
}

double strokeTextWidth(std::string_view text, double unit, double gap) {
  double units = 0;
  for (char c : text) {
    if (const StrokeLetter* letter = strokeLetter(c)) units += letter->width + gap;
  }
  return std::max(0.0, units - gap) * unit;
}

// A name longer than 63 characters is cut off, since snprintf keeps room for the terminator.
std::string numbered(const char* format, int i) {
  char name[64];
  std::snprintf(name, sizeof name, format, i);
  return name;
}

// A unit circle drawn under a scaled matrix. Cairo keeps the path across the restore, so a later
// stroke has an even width instead of a stretched one. Both radii must be non-zero, because a zero
// scale puts the context into an error state.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_restore(cr);
}

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void fillAndEdge(cairo_t* cr, Rgb fill, Rgb edge, double width) {
  setColor(cr, fill);
  cairo_fill_preserve(cr);
  setColor(cr, edge);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Half the shorter side is the largest radius that fits: a box 28 high with r = 40 gets 14 and
  // has fully round ends.
  r = std::fmin(r, std::fmin(w, h) / 2);
  // Starts a separate outline, so that no line joins it to an earlier point and two boxes can
  // share one path, as a ring filled by the even-odd rule needs.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, double turn) {
  // Drops whatever path was pending, unlike roundedRect, which adds to it.
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart, starting straight up; even ones lie on the outer radius and odd
    // ones on the inner. `turn` is in radians, clockwise on screen.
    const double a = -kPi / 2 + turn + i * kPi / 5;
    const double r = (i % 2 == 0) ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void drawStar(cairo_t* cr, double cx, double cy, double outer, Rgb fill, Rgb edge) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The tips stop at 0.9 so that the outline fits too: for outer = 10 they reach 9, and half the
  // 1.2 line adds 0.6.
  starPath(cr, cx, cy, outer * 0.9, outer * 0.42);
  setColor(cr, fill);
  cairo_fill_preserve(cr);
  setColor(cr, edge);
  cairo_set_line_width(cr, outer * 0.12);
  cairo_stroke(cr);
  // Light upper half.
  cairo_save(cr);
  // The stroke used up the path, so the star is built again to serve as the clip for the light
  // band.
  starPath(cr, cx, cy, outer * 0.9, outer * 0.42);
  cairo_clip(cr);
  cairo_rectangle(cr, cx - outer, cy - outer, outer * 2, outer * 0.85);
  setColor(cr, palette::kWhite, 0.35);
  cairo_fill(cr);
  cairo_restore(cr);
}

// squash must be above 0, as it is divided by and its root taken. With w = h = 100, a squash of 1
// gives a body 86 x 62 and 1.21 gives about 94.6 x 51.2, while baseY stays at 97 and the feet do
// not move.
void drawFrog(cairo_t* cr, double x, double y, double w, double h, Eyes eyes, double squash,
              Rgb body) {
  cairo_save(cr);
  // The frog stands on the bottom edge; squash widens and lowers it.
  const double bw = w * 0.86 * std::sqrt(squash);
  const double bh = h * 0.62 / squash;
  const double cx = x + w / 2;
  const double baseY = y + h * 0.97;
  const double by = baseY - bh / 2;
  const Rgb dark = mix(body, palette::kInk, 0.55);
  cairo_set_line_width(cr, w * 0.035);

  // Body.
  cairo_save(cr);
  cairo_translate(cr, cx, by);
  cairo_scale(cr, bw / 2, bh / 2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  setColor(cr, body);
  cairo_fill_preserve(cr);
  setColor(cr, dark);
  cairo_stroke(cr);
  // Belly.
  cairo_save(cr);
  cairo_translate(cr, cx, by + bh * 0.18);
  cairo_scale(cr, bw * 0.32, bh * 0.26);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  setColor(cr, palette::kFrogBelly);
  cairo_fill(cr);

  // Eye bumps on top of the head.
  const double er = w * 0.17;
  const double ey = by - bh * 0.38;
  for (int side = -1; side <= 1; side += 2) {
    const double ex = cx + side * bw * 0.26;
    cairo_arc(cr, ex, ey, er, 0, 2 * kPi);
    setColor(cr, body);
    cairo_fill_preserve(cr);
    setColor(cr, dark);
    cairo_stroke(cr);
    cairo_arc(cr, ex, ey, er * 0.72, 0, 2 * kPi);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
    const double px = (eyes == Eyes::LookLeft) ? -er * 0.3 : (eyes == Eyes::LookRight) ? er * 0.3 : 0;
    // The cover is a little larger than the white, which hides its rim, and the continue leaves
    // out the pupil.
    if (eyes == Eyes::Shut) {
      // Lids down: a green cover and a lash line.
      cairo_arc(cr, ex, ey, er * 0.74, 0, 2 * kPi);
      setColor(cr, body);
      cairo_fill(cr);
      cairo_move_to(cr, ex - er * 0.6, ey + er * 0.1);
      cairo_curve_to(cr, ex - er * 0.2, ey + er * 0.4, ex + er * 0.2, ey + er * 0.4, ex + er * 0.6,
                     ey + er * 0.1);
      setColor(cr, dark);
      cairo_stroke(cr);
      continue;
    }
    cairo_arc(cr, ex + px, ey + er * 0.08, er * 0.36, 0, 2 * kPi);
    setColor(cr, palette::kInk);
    cairo_fill(cr);
    cairo_arc(cr, ex + px - er * 0.12, ey - er * 0.06, er * 0.12, 0, 2 * kPi);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
    // The lid goes on after the pupil so that it hides the pupil's top; the clip keeps the
    // rectangle inside the eye.
    if (eyes == Eyes::HalfShut) {
      cairo_save(cr);
      cairo_arc(cr, ex, ey, er * 0.74, 0, 2 * kPi);
      cairo_clip(cr);
      cairo_rectangle(cr, ex - er, ey - er, er * 2, er);
      setColor(cr, body);
      cairo_fill(cr);
      cairo_restore(cr);
    }
  }
  // Smile.
  cairo_move_to(cr, cx - bw * 0.25, by - bh * 0.08);
  cairo_curve_to(cr, cx - bw * 0.1, by + bh * 0.08, cx + bw * 0.1, by + bh * 0.08, cx + bw * 0.25,
                 by - bh * 0.08);
  setColor(cr, dark);
  cairo_stroke(cr);
  // Cheeks.
  for (int side = -1; side <= 1; side += 2) {
    cairo_arc(cr, cx + side * bw * 0.3, by - bh * 0.02, w * 0.04, 0, 2 * kPi);
    setColor(cr, {0.95, 0.5, 0.45}, 0.6);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void drawClock(cairo_t* cr, double cx, double cy, double r, double minuteTurn) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Bells.
  for (int side = -1; side <= 1; side += 2) {
    cairo_arc(cr, cx + side * r * 0.62, cy - r * 0.82, r * 0.3, 0, 2 * kPi);
    setColor(cr, palette::kRed);
    cairo_fill_preserve(cr);
    setColor(cr, palette::kInk);
    cairo_set_line_width(cr, r * 0.07);
    cairo_stroke(cr);
  }
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  setColor(cr, palette::kRed);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * kPi);
  setColor(cr, palette::kWhite);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kInk);
  cairo_set_line_width(cr, r * 0.08);
  cairo_stroke(cr);
  for (int i = 0; i < 12; ++i) {
    const double a = i * kPi / 6;
    const double inner = (i % 3 == 0) ? 0.56 : 0.64;
    cairo_move_to(cr, cx + r * inner * std::cos(a), cy + r * inner * std::sin(a));
    cairo_line_to(cr, cx + r * 0.72 * std::cos(a), cy + r * 0.72 * std::sin(a));
  }
  cairo_set_line_width(cr, r * 0.06);
  cairo_stroke(cr);
  const double ma = -kPi / 2 + minuteTurn * 2 * kPi;
  // The hour hand stands at two o'clock for minuteTurn 0 and moves 30 degrees over a full turn: at
  // 0.5 the hands show half past two.
  const double ha = -kPi / 2 + minuteTurn * kPi / 6 + kPi / 3;
  cairo_set_line_width(cr, r * 0.09);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + r * 0.6 * std::cos(ma), cy + r * 0.6 * std::sin(ma));
  cairo_stroke(cr);
  cairo_set_line_width(cr, r * 0.12);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + r * 0.38 * std::cos(ha), cy + r * 0.38 * std::sin(ha));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void drawPlate(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb body,
               Rgb edge) {
  cairo_save(cr);
  // 6% of the shorter side, kept within 1 to 4: a 60 x 60 plate gets 3.6. The box is then inset by
  // half of it, so the edge's outer side meets the requested bounds.
  const double line = std::clamp(std::fmin(w, h) * 0.06, 1.0, 4.0);  // points
  roundedRect(cr, x + line / 2, y + line / 2, w - line, h - line, radius);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  const Rgb light = mix(body, palette::kWhite, 0.3);
  const Rgb shade = mix(body, palette::kInk, 0.25);
  cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(g, 1, shade.r, shade.g, shade.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so this one can be released while the
  // pattern is still the source.
  cairo_pattern_destroy(g);
  setColor(cr, edge);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
  roundedRect(cr, x + line * 1.6, y + line * 1.4, w - line * 3.2, (h - line * 2) * 0.42,
              radius * 0.7);
  setColor(cr, palette::kWhite, 0.28);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace bsk::assets::art
