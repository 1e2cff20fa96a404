// The settings screen's pictures ("flags"): one flag per language of the language tables,
// "flag_<code>.png", which rises behind the language button, and the intro-movie icon
// "movie.png" laid on the big-button stack. The credits' pictures are single files: the
// banner at the top ("credits_logo.png") and the frog between the credits and the social
// buttons ("credits_frog.png").
#include <cairo.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"

namespace bsk::assets {

namespace {

using art::Rgb;
using art::setColor;
namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;

// Sizes in points at content scale 1. The flag stands on the language button (its lower
// part hidden behind it), so only its top half or so shows on a 320-point phone; the icon
// fits the big button's 46-point face.
constexpr double kFlagWidth = 48, kFlagHeight = 32;
constexpr double kIconSide = 36;
constexpr double kLogoWidth = 220, kLogoHeight = 96;
constexpr double kFrogWidth = 84, kFrogHeight = 72;

constexpr Rgb kFlagBlue{0.0, 0.22, 0.58};
constexpr Rgb kFlagRed{0.80, 0.07, 0.14};
constexpr Rgb kFlagYellow{1.0, 0.84, 0.0};
constexpr Rgb kUkBlue{0.0, 0.36, 0.73};

// The cloth: a rounded rectangle one point inside the frame, clipped for the pattern.
void clipCloth(cairo_t* cr, double w, double h) {
  art::roundedRect(cr, 1, 1, w - 2, h - 2, 3);
  cairo_clip(cr);
}

// Light folds and a dark border over the drawn pattern.
void finishCloth(cairo_t* cr, double w, double h) {
  cairo_reset_clip(cr);
  cairo_pattern_t* folds = cairo_pattern_create_linear(0, 0, w, 0);
  for (int i = 0; i <= 4; ++i) {
    cairo_pattern_add_color_stop_rgba(folds, i / 4.0, 1, 1, 1, i % 2 == 0 ? 0.18 : 0.0);
  }
  art::roundedRect(cr, 1, 1, w - 2, h - 2, 3);
  cairo_set_source(cr, folds);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(folds);
  setColor(cr, palette::kInk, 0.8);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void stripes(cairo_t* cr, double w, double h, const std::vector<Rgb>& colours) {
  const double band = h / static_cast<double>(colours.size());
  for (size_t i = 0; i < colours.size(); ++i) {
    cairo_rectangle(cr, 0, band * static_cast<double>(i), w, band + 0.5);
    setColor(cr, colours[i]);
    cairo_fill(cr);
  }
}

void flagEn(cairo_t* cr, double w, double h) {
  clipCloth(cr, w, h);
  cairo_rectangle(cr, 0, 0, w, h);
  setColor(cr, kFlagBlue);
  cairo_fill(cr);
  auto line = [&](double x0, double y0, double x1, double y1, double width, Rgb colour) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, width);
    setColor(cr, colour);
    cairo_stroke(cr);
  };
  line(0, 0, w, h, h * 0.2, palette::kWhite);
  line(w, 0, 0, h, h * 0.2, palette::kWhite);
  line(0, 0, w, h, h * 0.07, kFlagRed);
  line(w, 0, 0, h, h * 0.07, kFlagRed);
  line(w / 2, 0, w / 2, h, h * 0.33, palette::kWhite);
  line(0, h / 2, w, h / 2, h * 0.33, palette::kWhite);
  line(w / 2, 0, w / 2, h, h * 0.2, kFlagRed);
  line(0, h / 2, w, h / 2, h * 0.2, kFlagRed);
  finishCloth(cr, w, h);
}

void flagRu(cairo_t* cr, double w, double h) {
  clipCloth(cr, w, h);
  stripes(cr, w, h, {palette::kWhite, kFlagBlue, kFlagRed});
  finishCloth(cr, w, h);
}

void flagUk(cairo_t* cr, double w, double h) {
  clipCloth(cr, w, h);
  stripes(cr, w, h, {kUkBlue, kFlagYellow});
  finishCloth(cr, w, h);
}

void flagJa(cairo_t* cr, double w, double h) {
  clipCloth(cr, w, h);
  cairo_rectangle(cr, 0, 0, w, h);
  setColor(cr, palette::kWhite);
  cairo_fill(cr);
  cairo_arc(cr, w / 2, h / 2, h * 0.3, 0, 2 * kPi);
  setColor(cr, {0.74, 0.0, 0.18});
  cairo_fill(cr);
  finishCloth(cr, w, h);
}

void flagZhHant(cairo_t* cr, double w, double h) {
  clipCloth(cr, w, h);
  cairo_rectangle(cr, 0, 0, w, h);
  setColor(cr, {0.99, 0.0, 0.0});
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 0, w / 2, h / 2);
  setColor(cr, {0.0, 0.0, 0.58});
  cairo_fill(cr);
  // A white sun of twelve rays in the canton.
  const double cx = w / 4, cy = h / 4, outer = h * 0.19, inner = h * 0.1;
  constexpr int kRays = 12;
  cairo_new_path(cr);
  for (int i = 0; i < kRays * 2; ++i) {
    const double a = i * kPi / kRays - kPi / 2;
    const double r = i % 2 == 0 ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
  setColor(cr, palette::kWhite);
  cairo_fill(cr);
  finishCloth(cr, w, h);
}

// A film frame with a play triangle: replays the intro.
void drawMovie(cairo_t* cr, double w, double h) {
  const double x = w * 0.1, y = h * 0.2, fw = w * 0.8, fh = h * 0.6;
  art::roundedRect(cr, x, y, fw, fh, 4);
  setColor(cr, palette::kInk);
  cairo_fill(cr);
  // Sprocket holes along both edges.
  constexpr int kHoles = 5;
  for (int i = 0; i < kHoles; ++i) {
    const double hx = x + fw * (0.1 + 0.8 * i / (kHoles - 1)) - 1.5;
    for (double hy : {y + 2.0, y + fh - 5.0}) {
      cairo_rectangle(cr, hx, hy, 3, 3);
    }
  }
  setColor(cr, palette::kWhite);
  cairo_fill(cr);
  cairo_move_to(cr, w * 0.42, h * 0.36);
  cairo_line_to(cr, w * 0.64, h * 0.5);
  cairo_line_to(cr, w * 0.42, h * 0.64);
  cairo_close_path(cr);
  setColor(cr, palette::kWhite);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kFrogDark);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// A ribbon banner with the frog in the middle, on a lily pad.
void drawLogo(cairo_t* cr, double w, double h) {
  const double ribbonTop = h * 0.5, ribbonHeight = h * 0.3;
  // Ribbon tails, then the ribbon itself.
  for (int side : {-1, 1}) {
    const double edge = side < 0 ? 0 : w;
    const double inner = side < 0 ? w * 0.12 : w * 0.88;
    cairo_move_to(cr, edge, ribbonTop + ribbonHeight * 0.3);
    cairo_line_to(cr, inner, ribbonTop + ribbonHeight * 0.3);
    cairo_line_to(cr, inner, ribbonTop + ribbonHeight * 1.3);
    cairo_line_to(cr, edge, ribbonTop + ribbonHeight * 1.3);
    cairo_line_to(cr, edge - side * w * 0.05, ribbonTop + ribbonHeight * 0.8);
    cairo_close_path(cr);
    setColor(cr, palette::kGoldDark);
    cairo_fill(cr);
  }
  art::drawPlate(cr, w * 0.08, ribbonTop, w * 0.84, ribbonHeight, ribbonHeight * 0.3, palette::kGold,
                 palette::kGoldDark);
  // Stars along the ribbon.
  for (double sx : {0.2, 0.32, 0.68, 0.8}) {
    art::drawStar(cr, w * sx, ribbonTop + ribbonHeight / 2, ribbonHeight * 0.3, palette::kWhite, palette::kGoldDark);
  }
  // The lily pad with its notch and the frog on it.
  cairo_save(cr);
  cairo_translate(cr, w / 2, h * 0.78);
  cairo_scale(cr, w * 0.17, h * 0.12);
  cairo_arc(cr, 0, 0, 1, -kPi / 2 + 0.35, 3 * kPi / 2 - 0.35);
  cairo_line_to(cr, 0, 0);
  cairo_close_path(cr);
  cairo_restore(cr);
  setColor(cr, palette::kFrogDark);
  cairo_fill(cr);
  art::drawFrog(cr, w * 0.37, h * 0.04, w * 0.26, h * 0.72, art::Eyes::Open);
}

void drawCreditsFrog(cairo_t* cr, double w, double h) {
  art::drawFrog(cr, w * 0.08, h * 0.06, w * 0.84, h * 0.88, art::Eyes::LookRight);
}

}  // namespace

SheetSpec flagsSheet() {
  return {"flags",
          TextureKind::Png,
          {
              {"flag_en.png", kFlagWidth, kFlagHeight, flagEn},
              {"flag_ru.png", kFlagWidth, kFlagHeight, flagRu},
              {"flag_uk.png", kFlagWidth, kFlagHeight, flagUk},
              {"flag_ja.png", kFlagWidth, kFlagHeight, flagJa},
              {"flag_zh-Hant.png", kFlagWidth, kFlagHeight, flagZhHant},
              {"movie.png", kIconSide, kIconSide, drawMovie},
          }};
}

std::vector<ImageSpec> creditsImages() {
  return {
      {"credits_logo.png", kLogoWidth, kLogoHeight, drawLogo},
      {"credits_frog.png", kFrogWidth, kFrogHeight, drawCreditsFrog},
  };
}

}  // namespace bsk::assets
