/*
 * Makes new eases and clones through one null-checked factory.
 */
#include "game/level/CCEaseBounceIn2.h"

namespace bsk {

engine::Ptr<CCEaseBounceIn2> CCEaseBounceIn2::actionWithAction(engine::Ptr<engine::ActionInterval> inner) {
  return easeOver<CCEaseBounceIn2>(std::move(inner));
}

engine::Ptr<engine::Action> CCEaseBounceIn2::clone() const { return actionWithAction(clonedInner()); }

// The result is an engine type, not a CCEaseBounce2, so don't cast it to one.
engine::Ptr<engine::Action> CCEaseBounceIn2::reverse() const { return engine::EaseBounceOut::create(reversedInner()); }

}  // namespace bsk
