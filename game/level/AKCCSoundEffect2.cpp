/*
 * Makes clones of this same type from the current file name alone; a source given through
 * setEffect is not carried over.
 */
#include "game/level/AKCCSoundEffect2.h"

namespace bsk {

engine::Ptr<AKCCSoundEffect2> AKCCSoundEffect2::actionWithEffectName(const std::string& name) {
  return engine::make<AKCCSoundEffect2>(name);
}

engine::Ptr<engine::Action> AKCCSoundEffect2::clone() const { return actionWithEffectName(effectName_); }

}  // namespace bsk
