// The skateboard-road mini-game (Level11): the town behind the road, the sidewalk things, the
// lane marking, the cones, the road clock and the two lane buttons ("skate"), the skating frog
// ("skate-frog"), the speed-up arrows ("speedup"), the road surface picture
// ("skate-middle.png") and the help picture ("game_tip_11"). Sizes are points at scale 1 on the
// 480 x 320 phone; the tablet draws the "-hd" art at one pixel per point, so everything
// doubles there, matching the level's doubled road.
//
// The road surface is 242 points high: from the bottom, the lower pavement (0-84), the road
// (84-218) and the upper sidewalk (218-242), so that both the phone's road (69-202 after its
// downward shift) and the tablet's (168-438) fall on the asphalt. The town pictures are 144
// high: the tablet shows all of them above the sidewalk, the phone their lower two thirds.
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"
#include "tools/assets/art/GameTipPictures.h"

namespace bsk::assets {

namespace {

using art::Eyes;
using art::Rgb;
using art::roundedRect;
using art::setColor;
namespace palette = art::palette;
constexpr double kPi = std::numbers::pi;

// Houses, trees and clouds in drawTown have fixed x positions, the last house ending at 480 + 90 =
// 570 and the last tree trunk standing at 585, so a narrower town would cut them off rather than
// squeeze them.
constexpr double kTownWidth = 600, kTownHeight = 144;
constexpr double kRoadWidth = 480, kRoadHeight = 242;
// Both edges are measured from the picture's bottom, so a change of kRoadHeight alone resizes only
// the upper sidewalk: 242 leaves it 24 points, 250 would leave it 32.
constexpr double kRoadBottom = 84, kRoadTop = 218;  // y up, in the road surface picture
constexpr double kFrogSide = 80;
// drawSkatingFrog puts the wheels' centres here, at 80 - 27 = 53 from the frame's top, and
// drawTip11 uses the same value to set the frog on a lane, so the two stay matched.
constexpr double kWheelHeight = 27;  // of the skateboard's wheels above the frog frame's bottom
constexpr int kFrogFrames = 6;
constexpr int kSpeedUpFrames = 8;

constexpr Rgb kAsphalt{0.33, 0.35, 0.38};
constexpr Rgb kAsphaltDark{0.27, 0.28, 0.31};
constexpr Rgb kPaving{0.78, 0.76, 0.70};
constexpr Rgb kPavingDark{0.62, 0.60, 0.55};
constexpr Rgb kKerb{0.88, 0.87, 0.84};
constexpr Rgb kGrass{0.42, 0.72, 0.30};
constexpr Rgb kOrange{0.98, 0.50, 0.10};

using art::numbered;

// ---- Town --------------------------------------------------------------------------------------

struct House {
  // The height is that of the walls alone. A pointed roof adds 0.4 of the width above them, a flat
  // one 4 points, and the eaves stick out 4 or 2 points at each side.
  double x, width, height;
  Rgb wall;
  bool pointedRoof;
};

void drawHouse(cairo_t* cr, const House& house, double ground) {
  const double top = ground - house.height;
  setColor(cr, house.wall);
  cairo_rectangle(cr, house.x, top, house.width, house.height);
  cairo_fill(cr);
  setColor(cr, {house.wall.r * 0.8, house.wall.g * 0.8, house.wall.b * 0.8});
  // Both branches only build the roof's path; the fill after them paints it in the darkened wall
  // colour set above.
  if (house.pointedRoof) {
    cairo_move_to(cr, house.x - 4, top);
    cairo_line_to(cr, house.x + house.width / 2, top - house.width * 0.4);
    cairo_line_to(cr, house.x + house.width + 4, top);
    cairo_close_path(cr);
  } else {
    cairo_rectangle(cr, house.x - 2, top - 4, house.width + 4, 5);
  }
  cairo_fill(cr);
  // Rows and columns are added only while a whole window fits. With the ground at 134, the house
  // 70 wide and 80 high at x 20 has its top at 54: rows start at 62, 80, 98 and 116, columns at
  // 26, 42, 58 and 74, which makes 16 windows.
  for (double y = top + 8; y + 12 < ground - 4; y += 18)
    for (double x = house.x + 6; x + 10 <= house.x + house.width - 4; x += 16) {
      setColor(cr, {0.55, 0.80, 0.95});
      cairo_rectangle(cr, x, y, 10, 11);
      cairo_fill(cr);
      setColor(cr, palette::kWhite, 0.6);
      cairo_rectangle(cr, x + 1, y + 1, 3, 9);
      cairo_fill(cr);
    }
}

// x is the middle of the trunk and ground its foot. The crown reaches 1.05 of the size above the
// ground, about 46 points for the 44 used in the town.
void drawTree(cairo_t* cr, double x, double ground, double size) {
  setColor(cr, palette::kWood);
  cairo_rectangle(cr, x - size * 0.08, ground - size * 0.5, size * 0.16, size * 0.5);
  cairo_fill(cr);
  setColor(cr, {0.25, 0.58, 0.22});
  cairo_arc(cr, x, ground - size * 0.7, size * 0.35, 0, 2 * kPi);
  cairo_fill(cr);
  setColor(cr, {0.35, 0.70, 0.28});
  cairo_arc(cr, x - size * 0.1, ground - size * 0.78, size * 0.2, 0, 2 * kPi);
  cairo_fill(cr);
}

// Sky, a row of houses and trees on a hedge. Nothing crosses the left or right edge, so the
// two pictures join in either order.
void drawTown(cairo_t* cr, double w, double h, int variant) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.45, 0.72, 0.95);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.80, 0.92, 0.99);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  setColor(cr, palette::kWhite, 0.85);
  const double cloudX = variant == 1 ? 120 : 420;
  // The three puffs overlap and are filled one by one, so the translucent white is denser where
  // they meet.
  for (const auto& c : {std::pair{0.0, 0.0}, std::pair{18.0, -6.0}, std::pair{36.0, 0.0}}) {
    cairo_arc(cr, cloudX + c.first, 22 + c.second, 12, 0, 2 * kPi);
    cairo_fill(cr);
  }
  // Houses and trees share this foot line, 134 in a picture 144 high. The grass is painted after
  // them, and its bumps rise 6 points above the line to hide their feet.
  const double ground = h - 10;
  const std::vector<House> houses =
      variant == 1
          ? std::vector<House>{{20, 70, 80, {0.95, 0.75, 0.45}, true},   {110, 90, 104, {0.85, 0.55, 0.50}, false},
                               {230, 60, 70, {0.70, 0.80, 0.60}, true},  {330, 100, 96, {0.75, 0.70, 0.90}, false},
                               {460, 80, 84, {0.95, 0.85, 0.55}, true}}
          : std::vector<House>{{30, 100, 100, {0.60, 0.75, 0.90}, false}, {160, 70, 76, {0.95, 0.65, 0.55}, true},
                               {270, 90, 110, {0.85, 0.85, 0.80}, false}, {390, 60, 72, {0.80, 0.60, 0.85}, true},
                               {480, 90, 92, {0.95, 0.80, 0.50}, false}};
  for (const House& house : houses) drawHouse(cr, house, ground);
  // Most trunks stand between two houses, such as x 100 between walls ending at 90 and starting at
  // 110. The crowns are wider than such a gap, so the trees are drawn after the houses to stand in
  // front.
  for (double x : variant == 1 ? std::vector<double>{100, 215, 315, 445, 565} : std::vector<double>{15, 145, 250, 370, 465, 585})
    drawTree(cr, x, ground, 44);
  setColor(cr, kGrass);
  cairo_rectangle(cr, 0, ground, w, h - ground);
  cairo_fill(cr);
  setColor(cr, {0.33, 0.60, 0.24});
  // Bumps 12 wide starting at 6 fill the 600 points with exactly 50 whole ones, so the hedge's
  // rhythm carries on across a join. A width that is no multiple of 12 would break it.
  for (double x = 6; x < w; x += 12) {
    // With y running down, the angles from pi to 2 pi trace the upper half of the circle.
    cairo_arc(cr, x, ground, 6, kPi, 2 * kPi);
    cairo_fill(cr);
  }
}

// ---- Sidewalk things (they stand on the upper sidewalk, the bottom 15 % below its edge) ------

void drawLamp(cairo_t* cr, double w, double h) {
  setColor(cr, {0.25, 0.28, 0.32});
  cairo_rectangle(cr, w / 2 - 2, 10, 4, h - 16);
  cairo_fill(cr);
  roundedRect(cr, w / 2 - 6, h - 10, 12, 8, 2);
  cairo_fill(cr);
  cairo_move_to(cr, w / 2, 12);
  cairo_curve_to(cr, w / 2, 2, w - 4, 2, w - 4, 10);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  setColor(cr, {1.0, 0.92, 0.55});
  // Centred 4 points from the right edge with a radius of 4, the lamp just touches the frame; a
  // larger one would be cut.
  cairo_arc(cr, w - 4, 13, 4, 0, 2 * kPi);
  cairo_fill(cr);
}

void drawBush(cairo_t* cr, double w, double h) {
  setColor(cr, {0.28, 0.60, 0.25});
  for (double f : {0.25, 0.5, 0.75}) {
    cairo_arc(cr, w * f, h * 0.5, h * 0.35, 0, 2 * kPi);
    cairo_fill(cr);
  }
  setColor(cr, {0.95, 0.40, 0.55});
  for (double f : {0.2, 0.45, 0.7, 0.85}) {
    // One factor sets both x and y, so the flowers step down from left to right, from 0.34 to 0.47
    // of the height.
    cairo_arc(cr, w * f, h * (0.3 + 0.2 * f), 2.5, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

void drawHydrant(cairo_t* cr, double w, double h) {
  setColor(cr, palette::kRed);
  roundedRect(cr, w * 0.2, h * 0.2, w * 0.6, h * 0.7, 3);
  cairo_fill(cr);
  cairo_arc(cr, w / 2, h * 0.22, w * 0.3, kPi, 2 * kPi);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, h * 0.4, w, h * 0.14);
  cairo_fill(cr);
  setColor(cr, palette::kWhite, 0.4);
  cairo_rectangle(cr, w * 0.3, h * 0.25, w * 0.1, h * 0.6);
  cairo_fill(cr);
}

void drawBench(cairo_t* cr, double w, double h) {
  setColor(cr, {0.25, 0.28, 0.32});
  cairo_rectangle(cr, w * 0.12, h * 0.5, 3, h * 0.45);
  cairo_rectangle(cr, w * 0.85, h * 0.5, 3, h * 0.45);
  cairo_fill(cr);
  setColor(cr, palette::kWood);
  // The planks come after the legs, and the lowest one covers the legs' upper ends at half the
  // height.
  for (double y : {0.12, 0.3, 0.5}) {
    roundedRect(cr, 2, h * y, w - 4, h * 0.13, 2);
    cairo_fill(cr);
  }
}

void drawBin(cairo_t* cr, double w, double h) {
  setColor(cr, {0.20, 0.55, 0.35});
  cairo_move_to(cr, w * 0.1, h * 0.15);
  cairo_line_to(cr, w * 0.9, h * 0.15);
  cairo_line_to(cr, w * 0.8, h * 0.95);
  cairo_line_to(cr, w * 0.2, h * 0.95);
  cairo_close_path(cr);
  cairo_fill(cr);
  setColor(cr, {0.15, 0.42, 0.27});
  // The lid reaches down to 0.19 of the height while the body starts at 0.15, so it covers the
  // body's upper rim.
  roundedRect(cr, 0, h * 0.05, w, h * 0.14, 2);
  cairo_fill(cr);
}

// ---- Road ---------------------------------------------------------------------------------------

void drawPavingTiles(cairo_t* cr, double y0, double y1, double w) {
  setColor(cr, kPaving);
  cairo_rectangle(cr, 0, y0, w, y1 - y0);
  cairo_fill(cr);
  setColor(cr, kPavingDark);
  cairo_set_line_width(cr, 1);
  // The first row line lies 12 below the upper edge and none is drawn on the lower edge: the
  // 24-point sidewalk gets one, the 84-point pavement six.
  for (double y = y0 + 12; y < y1; y += 12) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
  }
  // Column lines stand on both side edges, since 480 is 20 times 24. Half of each edge line falls
  // outside, so two copies laid side by side make one full line at the join.
  for (double x = 0; x <= w; x += 24) {
    cairo_move_to(cr, x, y0);
    cairo_line_to(cr, x, y1);
  }
  cairo_stroke(cr);
}

// y down here: the upper sidewalk is at the top of the picture.
void drawRoadSurface(cairo_t* cr, double w, double h) {
  // For the 242-point picture these are 24 and 158, which leaves 134 points of asphalt between the
  // two pavements.
  const double top = h - kRoadTop, bottom = h - kRoadBottom;  // the road's edges, y down
  drawPavingTiles(cr, 0, top, w);
  drawPavingTiles(cr, bottom, h, w);
  setColor(cr, kAsphalt);
  cairo_rectangle(cr, 0, top, w, bottom - top);
  cairo_fill(cr);
  setColor(cr, kAsphaltDark);
  uint32_t seed = 1107;  // grit, from a fixed sequence so every build draws the same road
  auto next = [&seed] {
    // Unsigned arithmetic wraps round by definition, so the sequence is the same on every
    // platform. Dropping the low 8 bits leaves 24, and dividing by 2 to the 24th gives a value
    // from 0 up to but not including 1.
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / static_cast<double>(1u << 24);
  };
  for (int i = 0; i < 140; ++i) {
    // Each speck takes two numbers, x first and then y. One more call to next() anywhere in the
    // loop would move the specks that follow.
    const double x = next() * w, y = top + next() * (bottom - top);
    cairo_rectangle(cr, x, y, 2, 1.5);
    cairo_fill(cr);
  }
  // The kerbs come last because they cover the seams and the specks that reach past the lower
  // edge. Each lies 3 points on the pavement and 2 on the asphalt: 21 to 26 and 156 to 161.
  setColor(cr, kKerb);
  cairo_rectangle(cr, 0, top - 3, w, 5);
  cairo_rectangle(cr, 0, bottom - 2, w, 5);
  cairo_fill(cr);
}

void drawLine(cairo_t* cr, double w, double h) {
  setColor(cr, palette::kWhite, 0.9);
  // Each dash is 36 long in a step of 60. The 300-point frame holds five whole steps, so copies
  // laid end to end keep the same 24-point gap.
  for (double x = 0; x < w; x += 60) {
    roundedRect(cr, x + 2, 0, 36, h, h / 2);
    cairo_fill(cr);
  }
}

// ---- Road items ---------------------------------------------------------------------------------

struct ConeLook {
  Rgb body, stripe;
  // Stripes start at 0.3 of the height and follow every 0.22. Three end at 0.84, still on the
  // body; a fourth would start at 0.96, below it.
  int stripes;
  bool barrel;
};

void drawCone(cairo_t* cr, double w, double h, const ConeLook& look) {
  setColor(cr, palette::kInk, 0.25);
  // Scaling a unit circle gives the flat shadow. The restore undoes the scale but keeps the path,
  // so the fill still paints the ellipse and the later shapes are drawn in normal points.
  cairo_save(cr);
  cairo_translate(cr, w / 2, h - 4);
  cairo_scale(cr, w * 0.5, 4);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_fill(cr);
  if (look.barrel) {
    setColor(cr, look.body);
    roundedRect(cr, w * 0.15, h * 0.12, w * 0.7, h * 0.8, 5);
    cairo_fill(cr);
  } else {
    setColor(cr, look.body);
    cairo_move_to(cr, w * 0.42, h * 0.04);
    cairo_line_to(cr, w * 0.58, h * 0.04);
    cairo_line_to(cr, w * 0.82, h * 0.84);
    cairo_line_to(cr, w * 0.18, h * 0.84);
    cairo_close_path(cr);
    cairo_fill(cr);
    roundedRect(cr, w * 0.04, h * 0.82, w * 0.92, h * 0.12, 2);
    cairo_fill(cr);
  }
  setColor(cr, look.stripe);
  for (int i = 0; i < look.stripes; ++i) {
    const double y = h * (0.3 + 0.22 * i);
    // A barrel's bands run its full width, while a cone's widen downwards with its sides: at 34
    // points wide the first is inset 11.2 and the second 10.5, so they measure about 11.6 and
    // 13.1.
    const double inset = look.barrel ? w * 0.15 : w * (0.36 - 0.1 * (0.3 + 0.22 * i));
    cairo_rectangle(cr, inset, y, w - 2 * inset, h * 0.1);
    cairo_fill(cr);
  }
  setColor(cr, palette::kWhite, 0.35);
  cairo_rectangle(cr, w * 0.44, h * 0.1, w * 0.06, h * 0.7);
  cairo_fill(cr);
}

void drawRoadClock(cairo_t* cr, double w, double h) {
  // The translucent disc fills the frame, radius 18 of 36, and the clock on top is given 13.7,
  // which leaves a glow of about 4 points around it.
  setColor(cr, palette::kGold, 0.35);
  cairo_arc(cr, w / 2, h / 2, w / 2, 0, 2 * kPi);
  cairo_fill(cr);
  art::drawClock(cr, w / 2, h / 2, w * 0.38, 0.15);
}

void drawLaneButton(cairo_t* cr, double w, double h, bool up, bool pressed) {
  // Pressing changes only the plate's colour; the arrow and the outline keep their place, so the
  // button does not jump when the pictures are swapped.
  const Rgb body = pressed ? Rgb{0.22, 0.55, 0.18} : palette::kButtonGreen;
  art::drawPlate(cr, 2, 2, w - 4, h - 4, w * 0.3, body, palette::kFrogDark);
  setColor(cr, palette::kWhite);
  // One outline serves both arrows, mirrored about the middle by the sign. In a 64-point button
  // the tip lies at 48.6 for down and 15.4 for up.
  const double s = up ? -1 : 1, cy = h / 2;
  cairo_move_to(cr, w / 2, cy + s * h * 0.26);
  cairo_line_to(cr, w * 0.24, cy - s * h * 0.06);
  cairo_line_to(cr, w * 0.4, cy - s * h * 0.06);
  cairo_line_to(cr, w * 0.4, cy - s * h * 0.26);
  cairo_line_to(cr, w * 0.6, cy - s * h * 0.26);
  cairo_line_to(cr, w * 0.6, cy - s * h * 0.06);
  cairo_line_to(cr, w * 0.76, cy - s * h * 0.06);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// ---- Frog ---------------------------------------------------------------------------------------

void drawSkateboard(cairo_t* cr, double cx, double wheelY, double length, double wheelTurn) {
  // wheelY is the height of the axles. Shadow, wheels and deck are painted in that order, so the
  // deck covers the top half point of the wheels.
  setColor(cr, palette::kInk, 0.25);
  cairo_save(cr);
  cairo_translate(cr, cx, wheelY + 6);
  cairo_scale(cr, length * 0.55, 3);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_fill(cr);
  for (double f : {-0.32, 0.32}) {
    const double x = cx + f * length;
    setColor(cr, {0.95, 0.85, 0.2});
    cairo_arc(cr, x, wheelY, 4.5, 0, 2 * kPi);
    cairo_fill(cr);
    setColor(cr, palette::kInk);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, x, wheelY);
    // With y running down, a growing angle turns the spoke clockwise, as wheels rolling to the
    // right do.
    cairo_line_to(cr, x + 4 * std::cos(wheelTurn), wheelY + 4 * std::sin(wheelTurn));
    cairo_stroke(cr);
  }
  setColor(cr, {0.85, 0.25, 0.20});
  roundedRect(cr, cx - length / 2, wheelY - 8, length, 4, 2);
  cairo_fill(cr);
}

void drawSkatingFrog(cairo_t* cr, double w, double h, int frame) {
  // Frames count from 1 and t never reaches 1: the last frame is at 5/6, so going back to frame 1
  // is one more equal step and no pose is shown twice in a row.
  const double t = (frame - 1) / static_cast<double>(kFrogFrames);
  // A positive bob moves the frog down. Frames 1 to 6 give about 0, 1.3, 1.3, 0, -1.3 and -1.3
  // points, while the spoke turns 60 degrees a frame.
  const double bob = 1.5 * std::sin(t * 2 * kPi);
  const double wheelY = h - kWheelHeight;
  // The board is drawn without the bob, so it stays level on the road while the frog moves on it.
  drawSkateboard(cr, w * 0.6, wheelY, w * 0.62, t * 2 * kPi);
  const double bodyH = 40, bodyW = 46;
  art::drawFrog(cr, w * 0.6 - bodyW / 2, wheelY - 8 - bodyH + bob, bodyW, bodyH, Eyes::LookRight, 1.0 + 0.04 * bob);
  // A cap, so it reads as a skater.
  setColor(cr, {0.20, 0.45, 0.90});
  cairo_arc(cr, w * 0.6, wheelY - 8 - bodyH + bob + 6, 11, kPi, 2 * kPi);
  cairo_fill(cr);
  // The peak starts at the cap's middle and runs 18 points right, 7 beyond the dome's radius of
  // 11, so it points the way the frog looks. Its lower edge meets the dome's flat side.
  roundedRect(cr, w * 0.6, wheelY - 8 - bodyH + bob + 2, 18, 4, 2);
  cairo_fill(cr);
}

void drawSpeedUp(cairo_t* cr, double w, double h, int frame) {
  // A glow runs through the three chevrons from left to right, once in the frames.
  const double phase = (frame - 1) / static_cast<double>(kSpeedUpFrames);
  for (int i = 0; i < 3; ++i) {
    const double x = w * (0.12 + 0.27 * i);
    // The glow is 1 when the phase equals i / 3. In frame 1 the left chevron is at full glow and
    // the other two at 0.25; the cosine wraps, so the last frame leads back into the first.
    const double glow = 0.5 + 0.5 * std::cos(2 * kPi * (phase - i / 3.0));
    // The glow blends orange at 0.75 opacity into a pale, fully opaque yellow.
    setColor(cr, {kOrange.r + (1.0 - kOrange.r) * glow, kOrange.g + (0.95 - kOrange.g) * glow, kOrange.b + 0.2 * glow},
             0.75 + 0.25 * glow);
    // Chevrons are 0.3 of the width across but only 0.27 apart, so each tip reaches into the next
    // one's notch. The clear gap is 0.17 of the width, and the last tip ends at 0.96.
    cairo_move_to(cr, x, h * 0.1);
    cairo_line_to(cr, x + w * 0.2, h / 2);
    cairo_line_to(cr, x, h * 0.9);
    cairo_line_to(cr, x + w * 0.1, h * 0.9);
    cairo_line_to(cr, x + w * 0.3, h / 2);
    cairo_line_to(cr, x + w * 0.1, h * 0.1);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

// ---- Help ---------------------------------------------------------------------------------------

void drawTip11(cairo_t* cr, double w, double h) {
  roundedRect(cr, 10, 8, w - 20, h - 16, 10);
  // The clip stays for the whole picture, so the paint below fills only the rounded card and the
  // lane lines are trimmed at its edge.
  cairo_clip(cr);
  setColor(cr, kAsphalt);
  cairo_paint(cr);
  const double laneH = (h - 16) / 3;
  // Three lanes need only the two borders between them, hence 1 and 2.
  for (int lane = 1; lane < 3; ++lane) {
    cairo_save(cr);
    cairo_translate(cr, 10, 8 + lane * laneH - 3);
    drawLine(cr, w - 20, 5);
    cairo_restore(cr);
  }
  cairo_save(cr);
  // The offset puts the wheels, not the frame, on the middle of the lowest lane: adding 80 - 27 to
  // it gives 8 + 2.5 lanes.
  cairo_translate(cr, 20, 8 + laneH * 2 - kFrogSide + kWheelHeight + laneH * 0.5);
  drawSkatingFrog(cr, kFrogSide, kFrogSide, 1);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 170, 8 + laneH * 1.5 - 20);
  drawCone(cr, 34, 40, {kOrange, palette::kWhite, 2, false});
  cairo_restore(cr);
  cairo_save(cr);
  // The arrows are centred in the frog's own lane, ahead of it; the cone stands in the middle lane
  // and the clock in the top one.
  cairo_translate(cr, 230, 8 + laneH * 2.5 - 17);
  drawSpeedUp(cr, 56, 34, 2);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 300, 8 + laneH * 0.5 - 17);
  drawRoadClock(cr, 34, 34);
  cairo_restore(cr);
}

}  // namespace

SheetSpec skateSheet() {
  SheetSpec sheet{"skate", TextureKind::Png, {}};
  sheet.frames.push_back({"skate-bg1.png", kTownWidth, kTownHeight, [](cairo_t* cr, double w, double h) {
                            drawTown(cr, w, h, 1);
                          }});
  sheet.frames.push_back({"skate-bg2.png", kTownWidth, kTownHeight, [](cairo_t* cr, double w, double h) {
                            drawTown(cr, w, h, 2);
                          }});
  sheet.frames.push_back({"street0001.png", 34, 112, drawLamp});
  sheet.frames.push_back({"street0002.png", 70, 40, drawBush});
  sheet.frames.push_back({"street0003.png", 22, 36, drawHydrant});
  sheet.frames.push_back({"street0004.png", 60, 40, drawBench});
  sheet.frames.push_back({"street0005.png", 26, 40, drawBin});
  sheet.frames.push_back({"line.png", 300, 5, drawLine});
  const ConeLook cones[] = {
      {kOrange, palette::kWhite, 2, false},
      {palette::kRed, palette::kWhite, 1, false},
      {{0.98, 0.80, 0.10}, palette::kInk, 2, false},
      {kOrange, palette::kWhite, 3, true},
      {{0.25, 0.45, 0.90}, palette::kWhite, 2, true},
  };
  // The count must match the cones array: a sixth look would be left out, and a missing one would
  // be read past the end.
  for (int i = 0; i < 5; ++i) {
    // The lambda keeps its own copy of the look, because the cones array is gone once the sheet is
    // returned with its drawing functions.
    const ConeLook look = cones[i];
    sheet.frames.push_back({numbered("cone%d.png", i + 1), 34, 40,
                            [look](cairo_t* cr, double w, double h) { drawCone(cr, w, h, look); }});
  }
  sheet.frames.push_back({"skate-clock.png", 36, 36, drawRoadClock});
  for (const auto& [name, up, pressed] : {std::tuple{"upbutton.png", true, false}, std::tuple{"upbutton1.png", true, true},
                                          std::tuple{"downbutton.png", false, false},
                                          std::tuple{"downbutton1.png", false, true}}) {
    // Plain copies go into the lambda, so the drawing does not depend on the loop's list after it
    // ends.
    const bool u = up, p = pressed;
    sheet.frames.push_back({name, 64, 64, [u, p](cairo_t* cr, double w, double h) { drawLaneButton(cr, w, h, u, p); }});
  }
  return sheet;
}

SheetSpec skateFrogSheet() {
  SheetSpec sheet{"skate-frog", TextureKind::Png, {}};
  // The number is padded to four digits, skate-frog0001.png to skate-frog0006.png, and the same
  // 1-based i goes to drawSkatingFrog, which subtracts the 1.
  for (int i = 1; i <= kFrogFrames; ++i)
    sheet.frames.push_back({numbered("skate-frog%.4i.png", i), kFrogSide, kFrogSide,
                            [i](cairo_t* cr, double w, double h) { drawSkatingFrog(cr, w, h, i); }});
  return sheet;
}

SheetSpec speedupSheet() {
  SheetSpec sheet{"speedup", TextureKind::Png, {}};
  // Eight frames move the glow by an eighth of its cycle each, 45 degrees of the cosine in
  // drawSpeedUp.
  for (int i = 1; i <= kSpeedUpFrames; ++i)
    sheet.frames.push_back({numbered("speedup%.4i.png", i), 56, 34,
                            [i](cairo_t* cr, double w, double h) { drawSpeedUp(cr, w, h, i); }});
  return sheet;
}

SheetSpec gameTip11Sheet() { return gameTipSheet(11, drawTip11); }

std::vector<ImageSpec> skateImages() { return {{"skate-middle.png", kRoadWidth, kRoadHeight, drawRoadSurface}}; }

}  // namespace bsk::assets
