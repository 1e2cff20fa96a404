// The main screen's pictures ("main_screen"): the game's logo and its multiplied shadow, the
// arrow that points at the rank frog, and the icons of the achievements and settings buttons
// (laid on the big-button stack). The unseen-badge counter's markers ("achiev-notification":
// "ach-not1.png" for one digit, the wider "ach-not2.png" for two).
#include <cairo.h>

#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"

namespace bsk::assets {

namespace {

using art::setColor;
namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;

// Sizes in points at content scale 1. The logo's centre is at 0.88 of a 320-point phone's
// height, so it is at most 2 x 38 points high; icons fit inside the big button's 46-point
// face; the markers sit at 0.87 of the 64-point button and carry a 14-point count.
// 236 wide leaves room on a 480-point phone for the star counter in the top right corner,
// which reaches in to about 360 points with three-digit counts.
constexpr double kLogoWidth = 236, kLogoHeight = 68;
constexpr double kArrowWidth = 64, kArrowHeight = 44;
constexpr double kIconSide = 36;
constexpr double kMarkerSide = 22;
constexpr double kWideMarkerWidth = 32;

constexpr std::string_view kName = "BRISKLET";
constexpr double kLetterGap = 0.38;  // in letter units

void namePath(cairo_t* cr, double x0, double baseTop, double unit) {
  double x = x0;
  for (size_t i = 0; i < kName.size(); ++i) {
    const art::StrokeLetter* letter = art::strokeLetter(kName[i]);
    // A little bounce, so the name reads as a game's and not a sign's.
    const double y = baseTop + std::sin(static_cast<double>(i) * 1.3) * unit * 0.08;
    art::strokeTextPath(cr, kName.substr(i, 1), x, y, unit, kLetterGap);
    x += (letter->width + kLetterGap) * unit;
  }
}

double nameWidth(double unit) { return art::strokeTextWidth(kName, unit, kLetterGap); }

void drawName(cairo_t* cr, double w, double h, bool shadow) {
  // Letters as tall as the height allows while the name and its strokes fit the width.
  const double unit = std::fmin(h * 0.5, (w - 8) / (nameWidth(1) + 0.6));
  const double x0 = (w - nameWidth(unit)) / 2;
  const double top = (h - 1.4 * unit) / 2;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (shadow) {
    // Multiplied over the background: a soft grey copy a little lower.
    cairo_new_path(cr);
    namePath(cr, x0 + 2, top + 4, unit);
    setColor(cr, {0.45, 0.45, 0.5}, 0.8);
    cairo_set_line_width(cr, unit * 0.58);
    cairo_stroke(cr);
    return;
  }
  const struct {
    double width;
    art::Rgb color;
  } passes[] = {{0.55, palette::kFrogDark}, {0.36, palette::kFrogGreen}, {0.16, palette::kFrogBelly}};
  for (const auto& pass : passes) {
    cairo_new_path(cr);
    namePath(cr, x0, top, unit);
    setColor(cr, pass.color);
    cairo_set_line_width(cr, unit * pass.width);
    cairo_stroke(cr);
  }
  // A little frog peeks over the "I".
  art::drawFrog(cr, x0 + 2.6 * unit, top - unit * 0.62, unit * 0.8, unit * 0.6, art::Eyes::Open);
}

void drawLogo(cairo_t* cr, double w, double h) { drawName(cr, w, h, false); }
void drawLogoShadow(cairo_t* cr, double w, double h) { drawName(cr, w, h, true); }

// A hand-drawn curved arrow from the call to play (upper left) down to the rank frog (right).
void drawArrow(cairo_t* cr, double w, double h) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const art::StrokePoint tip{w - 6, h * 0.72};
  for (const auto& [width, color] : {std::pair{9.0, palette::kWoodDark}, std::pair{5.0, palette::kGold}}) {
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 8);
    cairo_curve_to(cr, w * 0.2, h * 0.7, w * 0.5, h * 0.8, tip.x - 8, tip.y);
    cairo_move_to(cr, tip.x - 18, tip.y - 10);
    cairo_line_to(cr, tip.x, tip.y);
    cairo_line_to(cr, tip.x - 16, tip.y + 10);
    setColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  }
}

// A gold cup: the achievements.
void drawAchievements(cairo_t* cr, double w, double h) {
  cairo_set_line_width(cr, 2);
  // Handles.
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_arc(cr, w / 2 + side * w * 0.3, h * 0.3, w * 0.12, 0, 2 * kPi);
    setColor(cr, palette::kGoldDark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, w * 0.22, h * 0.1);
  cairo_line_to(cr, w * 0.78, h * 0.1);
  cairo_curve_to(cr, w * 0.78, h * 0.5, w * 0.6, h * 0.6, w * 0.5, h * 0.6);
  cairo_curve_to(cr, w * 0.4, h * 0.6, w * 0.22, h * 0.5, w * 0.22, h * 0.1);
  cairo_close_path(cr);
  cairo_rectangle(cr, w * 0.45, h * 0.58, w * 0.1, h * 0.18);
  art::roundedRect(cr, w * 0.28, h * 0.74, w * 0.44, h * 0.16, 2);
  setColor(cr, palette::kGold);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kGoldDark);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  art::drawStar(cr, w / 2, h * 0.3, w * 0.14, palette::kWhite, palette::kGoldDark);
}

// A cog wheel: the settings.
void drawSettings(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, outer = w * 0.44, inner = w * 0.33;
  cairo_new_path(cr);
  constexpr int kTeeth = 8;
  for (int i = 0; i < kTeeth * 2; ++i) {
    const double a0 = i * kPi / kTeeth, a1 = (i + 1) * kPi / kTeeth;
    const double r = (i % 2 == 0) ? outer : inner;
    cairo_arc(cr, cx, cy, r, a0, a1);
  }
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, cx, cy, w * 0.13, 2 * kPi, 0);
  setColor(cr, palette::kWhite);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kFrogDark);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void drawMarker(cairo_t* cr, double w, double h) {
  art::roundedRect(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
  setColor(cr, palette::kRed);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kWhite);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Sheen on the upper half.
  art::roundedRect(cr, 4, 3, w - 8, h * 0.35, h * 0.17);
  setColor(cr, palette::kWhite, 0.35);
  cairo_fill(cr);
}

}  // namespace

SheetSpec mainScreenSheet() {
  return {"main_screen",
          TextureKind::Png,
          {
              {"logo.png", kLogoWidth, kLogoHeight, drawLogo},
              {"logo_shadow.png", kLogoWidth, kLogoHeight, drawLogoShadow},
              {"main_screen_arrow.png", kArrowWidth, kArrowHeight, drawArrow},
              {"achievements.png", kIconSide, kIconSide, drawAchievements},
              {"settings.png", kIconSide, kIconSide, drawSettings},
          }};
}

SheetSpec achievNotificationSheet() {
  return {"achiev-notification",
          TextureKind::Png,
          {
              {"ach-not1.png", kMarkerSide, kMarkerSide, drawMarker},
              {"ach-not2.png", kWideMarkerWidth, kMarkerSide, drawMarker},
          }};
}

}  // namespace bsk::assets
