// Badge art. Each badge of the game data has its own sheet "badge_<id>" holding the one frame
// "badge_<id>.png" (the game loads the sheet named like the picture): a gold medal on a ribbon
// with the mini-game's number and a mark for its kind (a lightning bolt for the trick, a star
// for the high score, a stack of coins for the accumulated points). Also here: the grey medal
// of a badge not yet earned and the leaderboard icon ("achiev_not_done"), the shine played over
// the "new badge" banner ("achiev_effect", frames "achiev_effect_01%.4i.png" at 0.05 s), the
// badge tooltip box of the results screen ("achiev_tip") and the banner picture itself
// ("achievements_in_game.png").
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"

namespace bsk::assets {

namespace art {

namespace {

struct Pt {
  double x, y;
};
// Digits as strokes in a box 1 wide and 1.6 tall, y down (no font: the pipeline stays free
// of system font lookups).
const std::vector<std::vector<Pt>>& digitStrokes(int d) {
  static const std::vector<std::vector<Pt>> kDigits[10] = {
      {{{0.5, 0}, {0.05, 0.25}, {0, 0.8}, {0.05, 1.35}, {0.5, 1.6}, {0.95, 1.35}, {1, 0.8}, {0.95, 0.25}, {0.5, 0}}},
      {{{0.2, 0.35}, {0.6, 0}, {0.6, 1.6}}},
      {{{0, 0.3}, {0.3, 0}, {0.7, 0}, {1, 0.3}, {1, 0.6}, {0, 1.6}, {1, 1.6}}},
      {{{0, 0}, {1, 0}, {0.4, 0.65}, {0.75, 0.7}, {1, 1.0}, {1, 1.35}, {0.7, 1.6}, {0, 1.55}}},
      {{{0.75, 1.6}, {0.75, 0}, {0, 1.1}, {1, 1.1}}},
      {{{1, 0}, {0.1, 0}, {0, 0.7}, {0.7, 0.65}, {1, 0.95}, {1, 1.35}, {0.7, 1.6}, {0, 1.55}}},
      {{{0.9, 0}, {0.3, 0.3}, {0, 0.9}, {0, 1.35}, {0.3, 1.6}, {0.75, 1.6}, {1, 1.35}, {1, 1.05}, {0.7, 0.8},
        {0.3, 0.8}, {0, 1.0}}},
      {{{0, 0}, {1, 0}, {0.35, 1.6}}},
      {{{0.5, 0.75}, {0.1, 0.55}, {0.1, 0.2}, {0.35, 0}, {0.65, 0}, {0.9, 0.2}, {0.9, 0.55}, {0.5, 0.75},
        {0, 1.0}, {0, 1.4}, {0.3, 1.6}, {0.7, 1.6}, {1, 1.4}, {1, 1.0}, {0.5, 0.75}}},
      {{{0.1, 1.6}, {0.7, 1.3}, {1, 0.7}, {1, 0.25}, {0.7, 0}, {0.25, 0}, {0, 0.25}, {0, 0.55}, {0.3, 0.8},
        {0.7, 0.8}, {1, 0.6}}},
  };
  return kDigits[d];
}

void digitsPath(cairo_t* cr, double cx, double cy, double height, const std::string& text) {
  const double unit = height / 1.6;
  const double advance = unit * 1.45;
  const double width = advance * (text.size() - 1) + unit;
  double x = cx - width / 2;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      for (const auto& stroke : digitStrokes(c - '0')) {
        cairo_move_to(cr, x + stroke[0].x * unit, cy - height / 2 + stroke[0].y * unit);
        for (const Pt& p : stroke) cairo_line_to(cr, x + p.x * unit, cy - height / 2 + p.y * unit);
      }
    }
    x += advance;
  }
}

}  // namespace

// A number in thick strokes centred at (cx, cy): a dark outline under a light core. Shared
// with the level-select icons.
void drawNumber(cairo_t* cr, double cx, double cy, double height, int number, Rgb core, Rgb edge) {
  const std::string text = std::to_string(number);
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_new_path(cr);
  digitsPath(cr, cx, cy, height, text);
  setColor(cr, edge);
  cairo_set_line_width(cr, height * 0.30);
  cairo_stroke(cr);
  digitsPath(cr, cx, cy, height, text);
  setColor(cr, core);
  cairo_set_line_width(cr, height * 0.15);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace art

namespace {

using art::setColor;
namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;

// Sizes in points at content scale 1. The achievements page stands its badges 0.3 of a
// 240-point page apart (72 points) in rows 69 points apart, and the banner shows them at 0.55.
constexpr double kBadgeSide = 60;
constexpr double kLeaderboardSide = 36;  // an icon on the 64-point big button
constexpr double kEffectSide = 48;       // shown at scale 2 over the banner
constexpr int kEffectFrames = 12;
// The tooltip holds a badge's title at 0.55 of the font and its lines at 0.4.
constexpr double kTipWidth = 225, kTipHeight = 96;
constexpr double kBannerWidth = 250, kBannerHeight = 56;

enum class BadgeKind { Trick, HighScore, Total };
struct BadgeLook {
  const char* suffix;  // the badge ID is "level%02d_<suffix>"
  BadgeKind kind;
  art::Rgb ribbon;
};
constexpr BadgeLook kLooks[] = {
    {"trick", BadgeKind::Trick, {0.20, 0.45, 0.85}},
    {"highscore", BadgeKind::HighScore, {0.85, 0.20, 0.18}},
    {"total", BadgeKind::Total, {0.25, 0.65, 0.25}},
};
// Every badge of the game data, in its order: the mini-game's number and the index of its
// look above. Badge index i of the art step's table is row i.
struct BadgeRow {
  int level;
  int look;
};
constexpr BadgeRow kBadges[] = {
    {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2},
    {3, 0}, {3, 1}, {3, 2}, {4, 0}, {4, 1}, {4, 2},
    {5, 0}, {5, 1}, {5, 2}, {6, 0}, {6, 1}, {6, 2},
    {7, 0}, {7, 1}, {7, 2}, {8, 0}, {8, 1}, {8, 2},
    {9, 0}, {9, 1}, {9, 2}, {11, 0}, {11, 1}, {11, 2},
    {12, 0}, {12, 1}, {12, 2}, {13, 0}, {13, 1}, {13, 2},
    {14, 0}, {14, 1}, {14, 2}, {15, 1}, {15, 2}, {16, 0},
    {16, 1}, {16, 2}, {17, 0}, {17, 1}, {17, 2}, {19, 0},
    {19, 1}, {19, 2}, {20, 1}, {20, 2}, {23, 1}, {23, 2},
};
constexpr int kBadgeCount = static_cast<int>(std::size(kBadges));

void ribbonTails(cairo_t* cr, double w, double h, art::Rgb color) {
  for (int side = -1; side <= 1; side += 2) {
    const double x = w / 2 + side * w * 0.14;
    cairo_move_to(cr, x - w * 0.1, h * 0.5);
    cairo_line_to(cr, x + w * 0.1, h * 0.5);
    cairo_line_to(cr, x + w * 0.12 + side * w * 0.04, h * 0.98);
    cairo_line_to(cr, x + side * w * 0.04, h * 0.88);
    cairo_line_to(cr, x - w * 0.12 + side * w * 0.04, h * 0.98);
    cairo_close_path(cr);
    setColor(cr, color);
    cairo_fill_preserve(cr);
    setColor(cr, palette::kInk, 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
}

void medalDisc(cairo_t* cr, double cx, double cy, double r, art::Rgb body, art::Rgb edge) {
  cairo_arc(cr, cx + 1, cy + 1.5, r, 0, 2 * kPi);
  setColor(cr, palette::kInk, 0.35);
  cairo_fill(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.4, r * 0.1, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(g, 0, std::fmin(1, body.r + 0.25), std::fmin(1, body.g + 0.25),
                                   std::fmin(1, body.b + 0.25));
  cairo_pattern_add_color_stop_rgb(g, 1, body.r, body.g, body.b);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColor(cr, edge);
  cairo_set_line_width(cr, r * 0.12);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * kPi);
  setColor(cr, edge, 0.6);
  cairo_set_line_width(cr, r * 0.05);
  cairo_stroke(cr);
}

void boltMark(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx + s * 0.15, cy - s * 0.6);
  cairo_line_to(cr, cx - s * 0.45, cy + s * 0.1);
  cairo_line_to(cr, cx - s * 0.02, cy + s * 0.1);
  cairo_line_to(cr, cx - s * 0.2, cy + s * 0.65);
  cairo_line_to(cr, cx + s * 0.45, cy - s * 0.12);
  cairo_line_to(cr, cx + s * 0.02, cy - s * 0.12);
  cairo_close_path(cr);
  setColor(cr, {0.55, 0.85, 1.0});
  cairo_fill_preserve(cr);
  setColor(cr, {0.08, 0.20, 0.50});
  cairo_set_line_width(cr, s * 0.1);
  cairo_stroke(cr);
}

void coinsMark(cairo_t* cr, double cx, double cy, double s) {
  for (int i = 2; i >= 0; --i) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy + s * 0.35 - i * s * 0.3);
    cairo_scale(cr, s * 0.5, s * 0.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setColor(cr, {0.75, 0.95, 0.55});
    cairo_fill_preserve(cr);
    setColor(cr, {0.08, 0.35, 0.08});
    cairo_set_line_width(cr, s * 0.08);
    cairo_stroke(cr);
  }
}

void drawBadge(cairo_t* cr, double w, double h, int level, const BadgeLook& look) {
  ribbonTails(cr, w, h, look.ribbon);
  const double r = w * 0.33;
  const double cx = w / 2, cy = h * 0.46;
  medalDisc(cr, cx, cy, r, palette::kGold, palette::kGoldDark);
  // The kind's mark on a ribbon-coloured tab at the top of the disc, inside the frame.
  const double markY = cy - r * 0.85;
  cairo_arc(cr, cx, markY, r * 0.38, 0, 2 * kPi);
  setColor(cr, look.ribbon);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kWhite);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  switch (look.kind) {
    case BadgeKind::Trick: boltMark(cr, cx, markY, r * 0.5); break;
    case BadgeKind::HighScore: art::drawStar(cr, cx, markY, r * 0.32, palette::kWhite, palette::kGoldDark); break;
    case BadgeKind::Total: coinsMark(cr, cx, markY, r * 0.45); break;
  }
  art::drawNumber(cr, cx, cy + r * 0.2, r * 0.8, level, palette::kWhite, palette::kWoodDark);
}

// The common picture of every badge not yet earned: the medal in grey with a question mark.
void drawNotDone(cairo_t* cr, double w, double h) {
  ribbonTails(cr, w, h, {0.55, 0.55, 0.55});
  const double r = w * 0.33;
  medalDisc(cr, w / 2, h * 0.46, r, {0.62, 0.62, 0.64}, {0.35, 0.35, 0.38});
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const auto& [width, color] : {std::pair{r * 0.3, art::Rgb{0.3, 0.3, 0.33}}, std::pair{r * 0.15, palette::kWhite}}) {
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h * 0.38, r * 0.32, -kPi, kPi * 0.4);
    cairo_line_to(cr, w / 2, h * 0.51);
    cairo_move_to(cr, w / 2, h * 0.63);
    cairo_line_to(cr, w / 2, h * 0.631);
    setColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  }
}

// Three podium steps with a crown above the highest.
void drawLeaderboard(cairo_t* cr, double w, double h) {
  const double steps[][3] = {{0.08, 0.55, 0.3}, {0.36, 0.35, 0.3}, {0.64, 0.65, 0.3}};
  for (const auto& s : steps) {
    art::roundedRect(cr, w * s[0], h * s[1], w * s[2], h * (0.95 - s[1]), 2);
    setColor(cr, palette::kWhite);
    cairo_fill_preserve(cr);
    setColor(cr, palette::kFrogDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, w * 0.36, h * 0.28);
  cairo_line_to(cr, w * 0.36, h * 0.08);
  cairo_line_to(cr, w * 0.43, h * 0.18);
  cairo_line_to(cr, w * 0.51, h * 0.04);
  cairo_line_to(cr, w * 0.59, h * 0.18);
  cairo_line_to(cr, w * 0.66, h * 0.08);
  cairo_line_to(cr, w * 0.66, h * 0.28);
  cairo_close_path(cr);
  setColor(cr, palette::kGold);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kGoldDark);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// A burst of rays that turns and widens, then fades; the last frame is the faint glow the
// banner keeps.
void drawEffect(cairo_t* cr, double w, double h, int frame) {
  const double t = static_cast<double>(frame) / (kEffectFrames - 1);
  const double alpha = t < 0.4 ? 0.5 + t * 1.2 : 1.0 - (t - 0.4) * 1.3;
  const double reach = w * (0.2 + 0.28 * std::sqrt(t));
  cairo_translate(cr, w / 2, h / 2);
  cairo_rotate(cr, t * kPi / 3);
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4;
    const double len = (i % 2 == 0) ? reach : reach * 0.65;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, len * std::cos(a - 0.12), len * std::sin(a - 0.12));
    cairo_line_to(cr, len * std::cos(a + 0.12), len * std::sin(a + 0.12));
    cairo_close_path(cr);
  }
  setColor(cr, {1.0, 0.95, 0.6}, alpha);
  cairo_fill(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, reach * 0.6);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

// The tooltip box: a cream note whose pointer sits at 0.91 of its width on the lower edge
// (the screen anchors it there, on top of the badge slot).
void drawTip(cairo_t* cr, double w, double h) {
  const double tail = 12;
  auto shape = [&](double dy) {
    art::roundedRect(cr, 2, 2 + dy, w - 4, h - tail - 2, 10);
    cairo_move_to(cr, w * 0.91 - 10, h - tail + dy - 1);
    cairo_line_to(cr, w * 0.91, h - 1 + dy);
    cairo_line_to(cr, w * 0.91 + 7, h - tail + dy - 1);
    cairo_close_path(cr);
  };
  shape(1.5);
  setColor(cr, palette::kInk, 0.35);
  cairo_fill(cr);
  shape(0);
  setColor(cr, {0.2, 0.3, 0.45});
  cairo_fill_preserve(cr);
  setColor(cr, palette::kCream);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// The "new badge" banner: a wooden plate with a round slot on the left for the badge (shown
// at 0.55 around 0.13 of the width) and room for two lines of text from 0.25 of the width.
void drawBanner(cairo_t* cr, double w, double h) {
  art::drawPlate(cr, 1, 1, w - 2, h - 3, h / 2 - 2, palette::kWood, palette::kWoodDark);
  art::roundedRect(cr, w * 0.23, 7, w * 0.74, h - 16, (h - 16) / 2);
  setColor(cr, palette::kInk, 0.3);
  cairo_fill(cr);
  cairo_arc(cr, w * 0.13, h * 0.52, h * 0.4, 0, 2 * kPi);
  setColor(cr, palette::kCream);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kGoldDark);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

SheetSpec makeBadgeSheet(int index) {
  const int level = kBadges[index].level;
  const BadgeLook& look = kLooks[kBadges[index].look];
  char id[64];
  std::snprintf(id, sizeof id, "badge_level%02d_%s", level, look.suffix);
  return {id,
          TextureKind::Png,
          {{std::string(id) + ".png", kBadgeSide, kBadgeSide,
            [level, look](cairo_t* cr, double w, double h) { drawBadge(cr, w, h, level, look); }}}};
}

}  // namespace

template <int Index>
SheetSpec badgeSheet() {
  static_assert(Index >= 0 && Index < kBadgeCount);
  return makeBadgeSheet(Index);
}

// The art step's table lists one maker a badge.
template SheetSpec badgeSheet<0>(); template SheetSpec badgeSheet<1>(); template SheetSpec badgeSheet<2>(); template SheetSpec badgeSheet<3>();
template SheetSpec badgeSheet<4>(); template SheetSpec badgeSheet<5>(); template SheetSpec badgeSheet<6>(); template SheetSpec badgeSheet<7>();
template SheetSpec badgeSheet<8>(); template SheetSpec badgeSheet<9>(); template SheetSpec badgeSheet<10>(); template SheetSpec badgeSheet<11>();
template SheetSpec badgeSheet<12>(); template SheetSpec badgeSheet<13>(); template SheetSpec badgeSheet<14>(); template SheetSpec badgeSheet<15>();
template SheetSpec badgeSheet<16>(); template SheetSpec badgeSheet<17>(); template SheetSpec badgeSheet<18>(); template SheetSpec badgeSheet<19>();
template SheetSpec badgeSheet<20>(); template SheetSpec badgeSheet<21>(); template SheetSpec badgeSheet<22>(); template SheetSpec badgeSheet<23>();
template SheetSpec badgeSheet<24>(); template SheetSpec badgeSheet<25>(); template SheetSpec badgeSheet<26>(); template SheetSpec badgeSheet<27>();
template SheetSpec badgeSheet<28>(); template SheetSpec badgeSheet<29>(); template SheetSpec badgeSheet<30>(); template SheetSpec badgeSheet<31>();
template SheetSpec badgeSheet<32>(); template SheetSpec badgeSheet<33>(); template SheetSpec badgeSheet<34>(); template SheetSpec badgeSheet<35>();
template SheetSpec badgeSheet<36>(); template SheetSpec badgeSheet<37>(); template SheetSpec badgeSheet<38>(); template SheetSpec badgeSheet<39>();
template SheetSpec badgeSheet<40>(); template SheetSpec badgeSheet<41>(); template SheetSpec badgeSheet<42>(); template SheetSpec badgeSheet<43>();
template SheetSpec badgeSheet<44>(); template SheetSpec badgeSheet<45>(); template SheetSpec badgeSheet<46>(); template SheetSpec badgeSheet<47>();
template SheetSpec badgeSheet<48>(); template SheetSpec badgeSheet<49>(); template SheetSpec badgeSheet<50>(); template SheetSpec badgeSheet<51>();
template SheetSpec badgeSheet<52>(); template SheetSpec badgeSheet<53>();

SheetSpec achievNotDoneSheet() {
  return {"achiev_not_done",
          TextureKind::Png,
          {
              {"achiev_not_done.png", kBadgeSide, kBadgeSide, drawNotDone},
              {"leaderboard.png", kLeaderboardSide, kLeaderboardSide, drawLeaderboard},
          }};
}

SheetSpec achievEffectSheet() {
  SheetSpec sheet{"achiev_effect", TextureKind::Png, {}};
  for (int i = 0; i < kEffectFrames; ++i) {
    char name[40];
    std::snprintf(name, sizeof name, "achiev_effect_01%.4i.png", i + 1);
    sheet.frames.push_back({name, kEffectSide, kEffectSide, [i](cairo_t* cr, double w, double h) { drawEffect(cr, w, h, i); }});
  }
  return sheet;
}

SheetSpec achievTipSheet() {
  return {"achiev_tip", TextureKind::Png, {{"achiev_tip.png", kTipWidth, kTipHeight, drawTip}}};
}

std::vector<ImageSpec> badgeImages() {
  return {{"achievements_in_game.png", kBannerWidth, kBannerHeight, drawBanner}};
}

}  // namespace bsk::assets
