#pragma once
// Drawings of the underwater sheets (UnderwaterSheets.cpp) that the ascent's own sheet uses
// too. Points in a cairo context with y down.

typedef struct _cairo cairo_t;

namespace bsk::assets::art {

// The frog from above, head to the top, at `phase` (0 to 1) of its kick: 0 legs drawn in,
// 0.5 fully stretched behind it.
void drawSwimmingFrog(cairo_t* cr, double w, double h, double phase);

}  // namespace bsk::assets::art
