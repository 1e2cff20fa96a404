#pragma once
// Rotation actions, in degrees, clockwise positive.

#include "engine/actions/Action.h"

namespace engine {

// Turns the shortest way to `angle`: from 350 to 10 it turns +20, not -340. The node
// ends at its start plus that turn, which equals `angle` modulo 360.
class RotateTo : public ActionInterval {
 public:
  RotateTo(float duration, float angle);
  static Ptr<RotateTo> create(float duration, float angle);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  Ptr<Action> clone() const override;

  // The turn in (-180, 180] that takes `from` to `to` modulo 360.
  static float shortestTurn(float from, float to);

 protected:
  float angle_;
  float start_ = 0;
  float turn_ = 0;
};

class RotateBy : public ActionInterval {
 public:
  RotateBy(float duration, float angle);
  static Ptr<RotateBy> create(float duration, float angle);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;

 protected:
  float angle_;
  float start_ = 0;
};

}  // namespace engine
