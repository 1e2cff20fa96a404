/*
 * Makes new eases, clones and reverses through one null-checked factory.
 */
#include "game/level/CCEaseBounceInOut2.h"

namespace bsk {

engine::Ptr<CCEaseBounceInOut2> CCEaseBounceInOut2::actionWithAction(engine::Ptr<engine::ActionInterval> inner) {
  return easeOver<CCEaseBounceInOut2>(std::move(inner));
}

engine::Ptr<engine::Action> CCEaseBounceInOut2::clone() const { return actionWithAction(clonedInner()); }

// The in-out curve is point-symmetric, so the same kind retraces the motion.
engine::Ptr<engine::Action> CCEaseBounceInOut2::reverse() const { return actionWithAction(reversedInner()); }

}  // namespace bsk
