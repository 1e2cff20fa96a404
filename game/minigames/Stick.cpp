/*
 * Creates an empty lattice cell for the level to fill.
 */
#include "game/minigames/Stick.h"

namespace bsk {

engine::Ptr<Stick> Stick::create() { return engine::create<Stick>(); }

}  // namespace bsk
