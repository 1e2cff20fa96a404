// The star counter of the menu screens ("star_count_holder") and its glow run
// ("star_glow2", and "star_glow" for the results screen). The counter stacks
// star_01 (multiply: the shadow), star_02 (multiply: the gold body), star_03 (screen: the
// shine) and star_counter_icon (plain: the outlined star on top).
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"

namespace bsk::assets {

namespace {

using art::setColor;
namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;

// Sizes in points at content scale 1.
constexpr double kShadowSide = 44;
constexpr double kBodySide = 40;
constexpr double kShineSide = 40;
constexpr double kIconSide = 36;
constexpr double kGlowSide = 56;
// The glow's phase is the frame number divided by this, so a larger count gives smaller steps
// through the same turn and pulse.
constexpr int kGlowFrames = 12;

void drawShadow(cairo_t* cr, double w, double h) {
  // The shadow star is larger than the body's, 0.46 * 44 = 20.24 against 0.46 * 40 = 18.4 points,
  // and shifted right and down, so it shows past the body when both pictures share a centre.
  art::starPath(cr, w / 2 + 1.5, h / 2 + 2, w * 0.46, w * 0.2);
  setColor(cr, {0.35, 0.3, 0.25}, 0.8);
  cairo_fill(cr);
}

void drawBody(cairo_t* cr, double w, double h) {
  art::starPath(cr, w / 2, h / 2, w * 0.46, w * 0.2);
  setColor(cr, palette::kGold);
  cairo_fill(cr);
}

void drawShine(cairo_t* cr, double w, double h) {
  // The clip set below stays in force until the matching restore, which keeps it from cutting
  // whatever is drawn next on this context.
  cairo_save(cr);
  art::starPath(cr, w / 2, h / 2, w * 0.42, w * 0.18);
  cairo_clip(cr);
  // The fade ends at 60% of the diagonal; beyond that the gradient keeps its last stop, so the
  // lower right gets no shine.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w * 0.6, h * 0.6);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.8, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.8, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

void drawIcon(cairo_t* cr, double w, double h) {
  art::drawStar(cr, w / 2, h / 2 + 1, w * 0.5, palette::kGold, palette::kGoldDark);
}

// Rays that turn and breathe: every frame differs from the one before.
void drawGlow(cairo_t* cr, double w, double h, int frame) {
  const double t = static_cast<double>(frame) / kGlowFrames;
  // Swings between 0.3 and 1: frame 3 of 12 gives sin 90° = 1 and full strength, frame 9 gives
  // 0.65 - 0.35 = 0.3.
  const double pulse = 0.65 + 0.35 * std::sin(t * 2 * kPi);
  const double cx = w / 2, cy = h / 2;
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, w / 2);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.97, 0.7, pulse);
  cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 0.9, 0.4, 0.6 * pulse);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.3, 0);
  for (int i = 0; i < 8; ++i) {
    // One run turns the rays by 90°. Long and short rays alternate every 45°, so the figure
    // repeats after 90° and frame 12 leads into frame 1 without a jump.
    const double a = t * kPi / 2 + i * kPi / 4;
    // At full pulse a long ray is 0.5 * 56 = 28 points, just reaching the frame's edge, where the
    // gradient has faded to nothing.
    const double len = (i % 2 == 0 ? 0.5 : 0.36) * w * (0.8 + 0.2 * pulse);
    const double half = w * 0.08;
    cairo_move_to(cr, cx + half * std::cos(a + kPi / 2), cy + half * std::sin(a + kPi / 2));
    cairo_line_to(cr, cx + len * std::cos(a), cy + len * std::sin(a));
    cairo_line_to(cr, cx + half * std::cos(a - kPi / 2), cy + half * std::sin(a - kPi / 2));
    cairo_close_path(cr);
  }
  cairo_arc(cr, cx, cy, w * 0.16, 0, 2 * kPi);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

SheetSpec glowSheet(const char* name) {
  SheetSpec sheet{name, TextureKind::Png, {}};
  // Counting from 1 makes the last phase exactly 1, which looks the same as phase 0; a frame 0
  // would show that picture twice in a row.
  for (int i = 1; i <= kGlowFrames; ++i) {
    char frameName[32];
    // The number is padded to four digits: frame 7 becomes star_glow_010007.png.
    std::snprintf(frameName, sizeof frameName, "star_glow_01%.4i.png", i);
    sheet.frames.push_back({frameName, kGlowSide, kGlowSide,
                            [i](cairo_t* cr, double w, double h) { drawGlow(cr, w, h, i); }});
  }
  return sheet;
}

}  // namespace

SheetSpec starCountHolderSheet() {
  return {"star_count_holder",
          TextureKind::Png,
          {
              {"star_01.png", kShadowSide, kShadowSide, drawShadow},
              {"star_02.png", kBodySide, kBodySide, drawBody},
              {"star_03.png", kShineSide, kShineSide, drawShine},
              {"star_counter_icon.png", kIconSide, kIconSide, drawIcon},
          }};
}

// Both sheets hold the same frame names and drawings; only the sheet name differs.
SheetSpec starGlow2Sheet() { return glowSheet("star_glow2"); }
SheetSpec starGlowSheet() { return glowSheet("star_glow"); }

}  // namespace bsk::assets
