/*
 * Makes new eases and clones through one null-checked factory.
 */
#include "game/level/CCEaseBounceOut2.h"

namespace bsk {

engine::Ptr<CCEaseBounceOut2> CCEaseBounceOut2::actionWithAction(engine::Ptr<engine::ActionInterval> inner) {
  return easeOver<CCEaseBounceOut2>(std::move(inner));
}

engine::Ptr<engine::Action> CCEaseBounceOut2::clone() const { return actionWithAction(clonedInner()); }

// Bounce-in is 1 - out(1 - t), so over the reversed inner action it retraces the motion.
engine::Ptr<engine::Action> CCEaseBounceOut2::reverse() const { return engine::EaseBounceIn::create(reversedInner()); }

}  // namespace bsk
