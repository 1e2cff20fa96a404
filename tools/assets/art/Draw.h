#pragma once
// Drawing helpers shared by the procedural art: the palette and the few shapes every sheet
// uses (rounded boxes, stars, frogs, clocks, glossy buttons). All coordinates are points in
// a cairo context with y down.

#include <string>
#include <string_view>
#include <vector>

typedef struct _cairo cairo_t;

namespace bsk::assets::art {

struct Rgb {
  double r, g, b;
};

namespace palette {
constexpr Rgb kFrogGreen{0.36, 0.74, 0.22};
constexpr Rgb kFrogDark{0.13, 0.42, 0.10};
constexpr Rgb kFrogBelly{0.78, 0.92, 0.52};
constexpr Rgb kButtonGreen{0.30, 0.70, 0.25};
constexpr Rgb kWood{0.55, 0.35, 0.18};
constexpr Rgb kWoodDark{0.33, 0.19, 0.08};
constexpr Rgb kCream{0.98, 0.94, 0.80};
constexpr Rgb kGold{1.00, 0.80, 0.15};
constexpr Rgb kGoldDark{0.72, 0.45, 0.05};
constexpr Rgb kSky{0.55, 0.80, 0.95};
constexpr Rgb kWhite{1, 1, 1};
constexpr Rgb kInk{0.10, 0.12, 0.10};
constexpr Rgb kRed{0.85, 0.18, 0.15};
}  // namespace palette

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
// Fills the current path with `fill`, then strokes it `width` wide in `edge`.
void fillAndEdge(cairo_t* cr, Rgb fill, Rgb edge, double width = 2);
// A frame or sheet name from a format with one integer conversion ("waves%.4i.png", 3).
std::string numbered(const char* format, int i);
// An ellipse path centred at (cx, cy) with radii (rx, ry).
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A five-pointed star path centred at (cx, cy), first point up.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, double turn = 0);
// A filled star with a darker outline and a light upper half.
void drawStar(cairo_t* cr, double cx, double cy, double outer, Rgb fill, Rgb edge);

enum class Eyes { Open, HalfShut, Shut, LookLeft, LookRight };
// A frog seen from the front, filling a box of (w, h) whose top-left is (x, y): body, two
// eye bumps with white eyes and pupils, a smile. `squash` > 1 flattens it (landing),
// < 1 stretches it (jumping).
void drawFrog(cairo_t* cr, double x, double y, double w, double h, Eyes eyes,
              double squash = 1.0, Rgb body = palette::kFrogGreen);
// An alarm clock face of radius r at (cx, cy); the minute hand at `minuteTurn` (0..1).
void drawClock(cairo_t* cr, double cx, double cy, double r, double minuteTurn);
// Capital letters as strokes (no font: the pipeline stays free of system font lookups), each
// in a box `width` units wide and 1.4 tall, y down; curves are short polylines, meant to be
// stroked with round joins. The letters of the game's and the team's names and the space.
struct StrokePoint {
  double x, y;
};
struct StrokeLetter {
  char letter;
  double width;
  std::vector<std::vector<StrokePoint>> strokes;
};
// Null for a letter that has no strokes.
const StrokeLetter* strokeLetter(char letter);
// `text` as one path, its letters `gap` units apart, the first one's top-left at (x, top).
void strokeTextPath(cairo_t* cr, std::string_view text, double x, double top, double unit, double gap);
double strokeTextWidth(std::string_view text, double unit, double gap);

// The part of a full-screen picture that every screen shape shows, in the picture's points
// (y down). A 4:3 picture (512 x 384, whose "-hd" twin fills the tablet) is seen whole on the
// tablet but only in its centred 480 x 320 on a phone (960 x 640 of the twin on a
// high-resolution one): what matters is drawn inside that part, and the rest only carries
// the sky, ground or wall on. A wider picture is a tall phone's own and is seen whole.
struct VisiblePart {
  double x, y, w, h;
  // A point at fractions of the part.
  double atX(double fx) const { return x + w * fx; }
  double atY(double fy) const { return y + h * fy; }
};
VisiblePart visiblePart(double w, double h);

// A glossy rounded plate: body, darker edge, light top sheen.
void drawPlate(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb body,
               Rgb edge);

}  // namespace bsk::assets::art
