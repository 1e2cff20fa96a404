/*
 * Runs the ease's own clock and hands each progress, reshaped by easedTime, to the inner action's
 * update(), bypassing the inner step().
 */
#include "engine/actions/ActionEase.h"

#include "engine/actions/ActionCopy.h"

namespace engine {

// The base is initialised before inner_, so the duration is read before the move empties `inner`.
ActionEase::ActionEase(Ptr<ActionInterval> inner)
    : ActionInterval(inner ? inner->duration() : 0), inner_(std::move(inner)) {}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (!inner_) return;
  inner_->startWithTarget(target);
  running_ = true;
  setDuration(inner_->duration());
}

void ActionEase::update(float t) {
  if (!running_) return;
  inner_->update(easedTime(t));
  // A container inside may have learnt a child's length.
  if (inner_->duration() != duration_) setDuration(inner_->duration());
}

void ActionEase::stop() {
  if (running_) {
    // Cleared first, so a repeated or nested stop() reaches the inner action once per start.
    running_ = false;
    inner_->stop();
  }
  ActionInterval::stop();
}

Ptr<ActionInterval> ActionEase::reversedInner() const { return inner_ ? reverseAs(*inner_) : nullptr; }

Ptr<ActionInterval> ActionEase::clonedInner() const { return inner_ ? cloneAs(*inner_) : nullptr; }

}  // namespace engine
