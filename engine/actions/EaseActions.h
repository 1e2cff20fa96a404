#pragma once
// The eases: each reshapes the progress of one inner interval action.
//
// The curves are also free functions in engine::easing (t in [0, 1] to progress; every
// curve maps 0 to 0 and 1 to 1). Reverses: an In ease reverses to its Out ease over the
// reversed inner action and the other way round; InOut eases keep their kind.
// create() answers null for a null inner action.

#include "engine/actions/ActionEase.h"

namespace engine {

namespace easing {
inline constexpr float kDefaultElasticPeriod = 0.3f;
inline constexpr float kDefaultBackOvershoot = 1.70158f;

float rateIn(float t, float rate);
float rateOut(float t, float rate);
float rateInOut(float t, float rate);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
// The bounce-out curve: four falling parabolas, the last ending at exactly 1.
float bounceTime(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float backIn(float t, float overshoot);
float backOut(float t, float overshoot);
float backInOut(float t, float overshoot);
}  // namespace easing

// ---- Rate eases ---------------------------------------------------------------------------

// t^rate. Reversed: the same kind with 1/rate.
class EaseIn : public EaseRateAction {
 public:
  EaseIn(Ptr<ActionInterval> inner, float rate) : EaseRateAction(std::move(inner), rate) {}
  static Ptr<EaseIn> create(Ptr<ActionInterval> inner, float rate);
  float easedTime(float t) const override { return easing::rateIn(t, rate_); }
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;
};

// t^(1/rate). Reversed: the same kind with 1/rate.
class EaseOut : public EaseRateAction {
 public:
  EaseOut(Ptr<ActionInterval> inner, float rate) : EaseRateAction(std::move(inner), rate) {}
  static Ptr<EaseOut> create(Ptr<ActionInterval> inner, float rate);
  float easedTime(float t) const override { return easing::rateOut(t, rate_); }
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;
};

class EaseInOut : public EaseRateAction {
 public:
  EaseInOut(Ptr<ActionInterval> inner, float rate) : EaseRateAction(std::move(inner), rate) {}
  static Ptr<EaseInOut> create(Ptr<ActionInterval> inner, float rate);
  float easedTime(float t) const override { return easing::rateInOut(t, rate_); }
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;
};

// ---- Exponential ----------------------------------------------------------------------------

class EaseExponentialIn : public ActionEase {
 public:
  using ActionEase::ActionEase;
  static Ptr<EaseExponentialIn> create(Ptr<ActionInterval> inner);
  float easedTime(float t) const override { return easing::exponentialIn(t); }
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;
};

class EaseExponentialOut : public ActionEase {
 public:
  using ActionEase::ActionEase;
  static Ptr<EaseExponentialOut> create(Ptr<ActionInterval> inner);
  float easedTime(float t) const override { return easing::exponentialOut(t); }
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;
};

class EaseExponentialInOut : public ActionEase {
 public:
  using ActionEase::ActionEase;
  static Ptr<EaseExponentialInOut> create(Ptr<ActionInterval> inner);
  float easedTime(float t) const override { return easing::exponentialInOut(t); }
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;
};

// ---- Sine -----------------------------------------------------------------------------------

class EaseSineIn : public ActionEase {
 public:
  using ActionEase::ActionEase;
  static Ptr<EaseSineIn> create(Ptr<ActionInterval> inner);
  float easedTime(float t) const override { return easing::sineIn(t); }
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;
};

class EaseSineOut : public ActionEase {
 public:
  using ActionEase::ActionEase;
  static Ptr<EaseSineOut> create(Ptr<ActionInterval> inner);
  float easedTime(float t) const override { return easing::sineOut(t); }
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;
};

class EaseSineInOut : public ActionEase {
 public:
  using ActionEase::ActionEase;
  static Ptr<EaseSineInOut> create(Ptr<ActionInterval> inner);
  float easedTime(float t) const override { return easing::sineInOut(t); }
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;
};

// ---- Elastic --------------------------------------------------------------------------------

// A spring: `period` is the length of one swing in units of the action's progress.
class EaseElastic : public ActionEase {
 public:
  explicit EaseElastic(Ptr<ActionInterval> inner, float period = easing::kDefaultElasticPeriod)
      : ActionEase(std::move(inner)), period_(period) {}
  float period() const { return period_; }
  void setPeriod(float period) { period_ = period; }

 protected:
  float period_;
};

class EaseElasticIn : public EaseElastic {
 public:
  using EaseElastic::EaseElastic;
  static Ptr<EaseElasticIn> create(Ptr<ActionInterval> inner, float period = easing::kDefaultElasticPeriod);
  float easedTime(float t) const override { return easing::elasticIn(t, period_); }
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;
};

class EaseElasticOut : public EaseElastic {
 public:
  using EaseElastic::EaseElastic;
  static Ptr<EaseElasticOut> create(Ptr<ActionInterval> inner, float period = easing::kDefaultElasticPeriod);
  float easedTime(float t) const override { return easing::elasticOut(t, period_); }
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;
};

class EaseElasticInOut : public EaseElastic {
 public:
  using EaseElastic::EaseElastic;
  static Ptr<EaseElasticInOut> create(Ptr<ActionInterval> inner, float period = easing::kDefaultElasticPeriod);
  float easedTime(float t) const override { return easing::elasticInOut(t, period_); }
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;
};

// ---- Bounce ---------------------------------------------------------------------------------

// Base of the bounce eases; bounceTime is the shared curve.
class EaseBounce : public ActionEase {
 public:
  using ActionEase::ActionEase;
  static float bounceTime(float t) { return easing::bounceTime(t); }
};

class EaseBounceIn : public EaseBounce {
 public:
  using EaseBounce::EaseBounce;
  static Ptr<EaseBounceIn> create(Ptr<ActionInterval> inner);
  float easedTime(float t) const override { return easing::bounceIn(t); }
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;
};

class EaseBounceOut : public EaseBounce {
 public:
  using EaseBounce::EaseBounce;
  static Ptr<EaseBounceOut> create(Ptr<ActionInterval> inner);
  float easedTime(float t) const override { return easing::bounceOut(t); }
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;
};

class EaseBounceInOut : public EaseBounce {
 public:
  using EaseBounce::EaseBounce;
  static Ptr<EaseBounceInOut> create(Ptr<ActionInterval> inner);
  float easedTime(float t) const override { return easing::bounceInOut(t); }
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;
};

// ---- Back -----------------------------------------------------------------------------------

// Pulls back before (In) or overshoots after (Out) the move; `overshoot` sets how far
// (1.70158 passes the end by about 10 %).
class EaseBack : public ActionEase {
 public:
  explicit EaseBack(Ptr<ActionInterval> inner, float overshoot = easing::kDefaultBackOvershoot)
      : ActionEase(std::move(inner)), overshoot_(overshoot) {}
  float overshoot() const { return overshoot_; }
  void setOvershoot(float overshoot) { overshoot_ = overshoot; }

 protected:
  float overshoot_;
};

class EaseBackIn : public EaseBack {
 public:
  using EaseBack::EaseBack;
  static Ptr<EaseBackIn> create(Ptr<ActionInterval> inner, float overshoot = easing::kDefaultBackOvershoot);
  float easedTime(float t) const override { return easing::backIn(t, overshoot_); }
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;
};

class EaseBackOut : public EaseBack {
 public:
  using EaseBack::EaseBack;
  static Ptr<EaseBackOut> create(Ptr<ActionInterval> inner, float overshoot = easing::kDefaultBackOvershoot);
  float easedTime(float t) const override { return easing::backOut(t, overshoot_); }
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;
};

class EaseBackInOut : public EaseBack {
 public:
  using EaseBack::EaseBack;
  static Ptr<EaseBackInOut> create(Ptr<ActionInterval> inner, float overshoot = easing::kDefaultBackOvershoot);
  float easedTime(float t) const override { return easing::backInOut(t, overshoot_); }
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;
};

}  // namespace engine
