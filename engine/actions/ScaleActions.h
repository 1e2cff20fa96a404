#pragma once
// Scale actions, with separate x and y factors.

#include "engine/actions/Action.h"

namespace engine {

class ScaleTo : public ActionInterval {
 public:
  ScaleTo(float duration, float scaleX, float scaleY);
  static Ptr<ScaleTo> create(float duration, float scale);
  static Ptr<ScaleTo> create(float duration, float scaleX, float scaleY);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  Ptr<Action> clone() const override;

 protected:
  float startX_ = 1, startY_ = 1;
  float endX_, endY_;
};

// Multiplies the scale at start by the factors.
class ScaleBy : public ScaleTo {
 public:
  ScaleBy(float duration, float factorX, float factorY);
  static Ptr<ScaleBy> create(float duration, float factor);
  static Ptr<ScaleBy> create(float duration, float factorX, float factorY);

  void startWithTarget(Node* target) override;
  Ptr<Action> clone() const override;
  // Divides by the factors; null when a factor is 0 (no way back).
  Ptr<Action> reverse() const override;

 protected:
  float factorX_, factorY_;
};

}  // namespace engine
