/*
 * Builds delays; the copy and the reverse are both fresh delays of equal length.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

Ptr<DelayTime> DelayTime::create(float duration) { return make<DelayTime>(duration); }

Ptr<Action> DelayTime::clone() const { return create(duration_); }

Ptr<Action> DelayTime::reverse() const { return create(duration_); }

}  // namespace engine
