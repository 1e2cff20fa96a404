// The hopping frog of the wait screen ("loading-frog"): frames "loading-frog%.4i.png" from
// 1, played at 0.05 s a frame in a loop: crouch, leap, land, blink.
#include <cairo.h>

#include <cstdio>

#include "tools/assets/SpriteSheet.h"
#include "tools/assets/art/Draw.h"

namespace bsk::assets {

namespace {

using art::Eyes;

constexpr double kSide = 72;  // points at content scale 1, every frame

struct Pose {
  double lift;    // points above the ground
  double squash;  // > 1 flat, < 1 stretched
  Eyes eyes;
};
// One hop, one pose a frame.
constexpr Pose kPoses[] = {
    {0, 1.00, Eyes::Open},  {0, 1.12, Eyes::Open},     {0, 1.25, Eyes::HalfShut},
    {6, 0.85, Eyes::Open},  {14, 0.90, Eyes::Open},    {19, 0.96, Eyes::LookRight},
    {20, 1.00, Eyes::LookRight}, {16, 0.96, Eyes::Open}, {8, 0.90, Eyes::Open},
    {0, 1.22, Eyes::HalfShut}, {0, 1.08, Eyes::Open},  {0, 1.00, Eyes::Shut},
};

void drawPose(cairo_t* cr, double w, double h, const Pose& p) {
  // Shadow on the ground, smaller while in the air.
  cairo_save(cr);
  cairo_translate(cr, w / 2, h - 3);
  cairo_scale(cr, w * (0.36 - p.lift * 0.006), 3);
  cairo_arc(cr, 0, 0, 1, 0, 6.2832);
  cairo_restore(cr);
  art::setColor(cr, art::palette::kInk, 0.3);
  cairo_fill(cr);
  // The highest pose keeps its eyes inside the frame.
  art::drawFrog(cr, 9, 22 - p.lift, w - 18, h - 30, p.eyes, p.squash);
}

}  // namespace

SheetSpec loadingFrogSheet() {
  SheetSpec sheet{"loading-frog", TextureKind::Png, {}};
  int i = 0;
  for (const Pose& p : kPoses) {
    char name[32];
    std::snprintf(name, sizeof name, "loading-frog%.4i.png", ++i);
    sheet.frames.push_back({name, kSide, kSide, [p](cairo_t* cr, double w, double h) { drawPose(cr, w, h, p); }});
  }
  return sheet;
}

}  // namespace bsk::assets
