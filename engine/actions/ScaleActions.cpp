/*
 * Interpolates a node's x and y scale separately between values read at start and end values. The
 * multiplying class reuses the base update unchanged: it only replaces the end values once the
 * starting scale is known.
 */
#include "engine/actions/ScaleActions.h"

#include "engine/core/Node.h"

namespace engine {

ScaleTo::ScaleTo(float duration, float scaleX, float scaleY)
    : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}

Ptr<ScaleTo> ScaleTo::create(float duration, float scale) { return make<ScaleTo>(duration, scale, scale); }

Ptr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
  return make<ScaleTo>(duration, scaleX, scaleY);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (!target) return;
  startX_ = target->scaleX();
  startY_ = target->scaleY();
}

void ScaleTo::update(float t) {
  if (!target_) return;
  target_->setScaleX(startX_ + (endX_ - startX_) * t);
  target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

Ptr<Action> ScaleTo::clone() const { return create(duration_, endX_, endY_); }

// The factors handed to the base merely fill endX_ and endY_ until startWithTarget computes the
// real end scale.
ScaleBy::ScaleBy(float duration, float factorX, float factorY)
    : ScaleTo(duration, factorX, factorY), factorX_(factorX), factorY_(factorY) {}

Ptr<ScaleBy> ScaleBy::create(float duration, float factor) { return make<ScaleBy>(duration, factor, factor); }

Ptr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
  return make<ScaleBy>(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // Must follow the base call, which reads the current scale: a start of 2 with factor 1.5 ends at
  // 3. Keeping the factors apart from the end values lets a restart, clone or reverse use them
  // unaltered.
  endX_ = startX_ * factorX_;
  endY_ = startY_ * factorY_;
}

Ptr<Action> ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

Ptr<Action> ScaleBy::reverse() const {
  if (factorX_ == 0 || factorY_ == 0) return nullptr;
  return create(duration_, 1 / factorX_, 1 / factorY_);
}

}  // namespace engine
