/*
 * Carries out one-shot effects in update(): changing the target or calling a stored function. The
 * actions keep no record of having run; a Sequence or Spawn fires each once through its own flag.
 * Copies and reverses are built from the stored values alone.
 */
#include "engine/actions/InstantActions.h"

#include "engine/core/Node.h"

namespace engine {

// The update of an instant action ignores t: it runs once, when its container reaches it.

Ptr<Show> Show::create() { return make<Show>(); }
void Show::update(float) {
  if (target_) target_->setVisible(true);
}
Ptr<Action> Show::clone() const { return create(); }
// The earlier visibility is not recorded: a node already visible before Show still ends hidden.
Ptr<Action> Show::reverse() const { return Hide::create(); }

Ptr<Hide> Hide::create() { return make<Hide>(); }
void Hide::update(float) {
  if (target_) target_->setVisible(false);
}
Ptr<Action> Hide::clone() const { return create(); }
Ptr<Action> Hide::reverse() const { return Show::create(); }

Ptr<ToggleVisibility> ToggleVisibility::create() { return make<ToggleVisibility>(); }
void ToggleVisibility::update(float) {
  // Reads the state at the moment of firing, so a second toggle undoes the first.
  if (target_) target_->setVisible(!target_->isVisible());
}
Ptr<Action> ToggleVisibility::clone() const { return create(); }
Ptr<Action> ToggleVisibility::reverse() const { return create(); }

Ptr<Place> Place::create(Vec2 position) { return make<Place>(position); }
void Place::update(float) {
  if (target_) target_->setPosition(position_);
}
Ptr<Action> Place::clone() const { return create(position_); }

Ptr<CallFunc> CallFunc::create(Function fn) { return make<CallFunc>(std::move(fn)); }
void CallFunc::update(float) {
  // Calling an empty std::function throws; binding a null object or method yields an empty one.
  if (fn_) fn_();
}
// Copying the function copies its captures, so the clone also keeps a bound object alive.
Ptr<Action> CallFunc::clone() const { return create(fn_); }
Ptr<Action> CallFunc::reverse() const { return create(fn_); }

Ptr<CallFuncN> CallFuncN::create(Function fn) { return make<CallFuncN>(std::move(fn)); }
void CallFuncN::update(float) {
  // Without a target the function receives null.
  if (fn_) fn_(target_);
}
Ptr<Action> CallFuncN::clone() const { return create(fn_); }
Ptr<Action> CallFuncN::reverse() const { return create(fn_); }

Ptr<CallFuncND> CallFuncND::create(Function fn, std::any data) {
  return make<CallFuncND>(std::move(fn), std::move(data));
}
void CallFuncND::update(float) {
  if (fn_) fn_(target_, data_);
}
// Copying the std::any copies the held value; a held raw pointer still shares its pointee.
Ptr<Action> CallFuncND::clone() const { return create(fn_, data_); }
Ptr<Action> CallFuncND::reverse() const { return create(fn_, data_); }

}  // namespace engine
