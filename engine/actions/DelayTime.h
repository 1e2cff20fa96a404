#pragma once
// Waits for its duration (seconds) and does nothing else: the gaps of a Sequence.

#include "engine/actions/Action.h"

namespace engine {

class DelayTime : public ActionInterval {
 public:
  explicit DelayTime(float duration) : ActionInterval(duration) {}
  static Ptr<DelayTime> create(float duration);

  Ptr<Action> clone() const override;
  // Waiting backwards is waiting.
  Ptr<Action> reverse() const override;
};

}  // namespace engine
