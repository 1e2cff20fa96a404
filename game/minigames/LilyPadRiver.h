#pragma once
// What the two lily-pad games (Level05 and the older Level05_2) share: the river's measures,
// its zones, the lookup of a cell's nodes, the bubbles, the frog's and ripples' animations and
// three small action helpers. Free functions; each level keeps its own nodes and state.
//
// Units: points laid out for the phone screen (scaled by the caller on a tablet), seconds.
// Threads: the level-building worker (nodes not yet on stage) and the main thread.

#include <array>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/Animate.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

namespace engine {
class Sprite;
}

namespace bsk {

class BaseLayer;

namespace lilypads {

inline constexpr float kTabletX = 2.1333334f;
inline constexpr float kTabletY = 2.4f;
inline constexpr int kCell = 70;  // points a cell on the phone screen
// Points a cell, per moving layer (converted by scalePointForDevice).
inline constexpr float kShoreRate = 5, kRiverRate = 70, kNearBubblesRate = 80, kFarBubblesRate = 50;
inline constexpr float kDipDepth = 5;
inline constexpr float kFrameDelay = 1.0f / 30.0f;
inline constexpr float kFastFrameDelay = 1.0f / 60.0f;

using Zones = std::array<int, 6>;

// The clock cells of the zones: zone z (from 0) of length L holds 6 - z clocks, every
// L / (6 - z) cells from its start.
std::vector<int> zoneClockCells(const Zones& zones);
// How many zone boundaries (the ends of all zones but the last) lie at or below `cell`.
int zoneBoundariesAtOrBelow(const Zones& zones, int cell);
// "objects00%02d.png" number of a pad: its zone's pair, by the cell's parity.
int padPictureNumber(const Zones& zones, int cell);

// The child of a layer that holds one child per cell; null outside the river.
engine::Node* cellNode(const engine::Node& layer, int cell);

// The layers the river's cells go into: one ripple and one pad (or a hidden water node) per
// cell, and a clock for every clock cell.
struct CellLayers {
  engine::Node& ripples;
  engine::Node& pads;
  engine::Node& clocks;
};
// What a cell was given: its pad (null for water) and its clock (null without one).
struct AddedCell {
  engine::Sprite* pad = nullptr;
  engine::Sprite* clock = nullptr;
};
// Cell `cell` at `x`, below the river line `riverY` (points, the level's layout already
// applied): shown when `visible`, a pad of picture `padPicture` or water, with a clock.
AddedCell addCell(const CellLayers& layers, float x, float riverY, bool tablet, bool isPad, bool hasClock,
                  int padPicture, bool visible);

// Thirty near bubbles into `near` and thirty far ones into `far`, `farDrop` points (the
// phone's; twice that on a tablet) below the river line; `origin` and `scale` are the level's
// layout origin and tablet scale.
void placeBubbles(engine::Node& near, engine::Node& far, engine::Vec2 origin, engine::Vec2 scale, bool tablet,
                  float farDrop);

// The frog's jumps ("frog-jump", "frog-jump2", "frog-jump3") and the ripple ("waves") into
// the animation cache, from the frames `layer` reads.
void storeAnimations(const BaseLayer& layer);

// A sprite of `frame` at `at` in `layer`.
engine::Ptr<engine::Sprite> addSprite(engine::Node& layer, const char* frame, engine::Vec2 at);

// The cached animation `name` played once; null when there is none.
engine::Ptr<engine::Animate> animateOnce(const char* name);
engine::Ptr<engine::FiniteTimeAction> after(float delay, engine::Ptr<engine::FiniteTimeAction> action);
// A move by `by`, eased out at rate 2.
engine::Ptr<engine::FiniteTimeAction> easedMove(float seconds, engine::Vec2 by);

}  // namespace lilypads
}  // namespace bsk
