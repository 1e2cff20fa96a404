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

// ---- The curves as ease kinds ----------------------------------------------------------------

// The curve of an Ease: a small value (holding the curve's parameter, where it has one) that
// maps progress and names the curve of the ease's reverse.
namespace easing {

// A curve without parameter; `Mirror` is the curve of its reverse.
template <float (*F)(float), float (*Mirror)(float)>
struct PlainCurve {
  float operator()(float t) const { return F(t); }
  PlainCurve<Mirror, F> reversed() const { return {}; }
};

// A curve with a parameter and its default, kept by the reverse. (The default is named by its
// address: clang 14 takes no float template arguments.)
template <float (*F)(float, float), float (*Mirror)(float, float), const float* Default>
struct ParameterCurve {
  ParameterCurve(float p = *Default) : parameter(p) {}
  float operator()(float t) const { return F(t, parameter); }
  ParameterCurve<Mirror, F, Default> reversed() const { return {parameter}; }
  float parameter;
};

// A power with its rate and no default; the reverse keeps its kind, with 1/rate when
// `Inverts`.
template <float (*F)(float, float), bool Inverts>
struct RateCurve {
  RateCurve(float r) : rate(r) {}
  float operator()(float t) const { return F(t, rate); }
  RateCurve reversed() const { return {Inverts ? 1 / rate : rate}; }
  float rate;
};

}  // namespace easing

// ---- The ease -------------------------------------------------------------------------------

template <class Curve>
class Ease final : public ActionEase {
 public:
  Ease(Ptr<ActionInterval> inner, Curve curve) : ActionEase(std::move(inner)), curve_(curve) {}
  // Null for a null inner action. A curve without default wants its parameter: create(a, 2).
  static Ptr<Ease> create(Ptr<ActionInterval> inner, Curve curve = {}) {
    if (!inner) return nullptr;
    return make<Ease>(std::move(inner), curve);
  }

  const Curve& curve() const { return curve_; }
  float easedTime(float t) const override { return curve_(t); }
  Ptr<Action> clone() const override { return create(clonedInner(), curve_); }
  Ptr<Action> reverse() const override {
    return Ease<decltype(curve_.reversed())>::create(reversedInner(), curve_.reversed());
  }

 private:
  Curve curve_;
};

// t^rate, t^(1/rate), and the two halves of t^rate.
using EaseIn = Ease<easing::RateCurve<easing::rateIn, true>>;
using EaseOut = Ease<easing::RateCurve<easing::rateOut, true>>;
using EaseInOut = Ease<easing::RateCurve<easing::rateInOut, false>>;

using EaseExponentialIn = Ease<easing::PlainCurve<easing::exponentialIn, easing::exponentialOut>>;
using EaseExponentialOut = Ease<easing::PlainCurve<easing::exponentialOut, easing::exponentialIn>>;
using EaseExponentialInOut = Ease<easing::PlainCurve<easing::exponentialInOut, easing::exponentialInOut>>;

using EaseSineIn = Ease<easing::PlainCurve<easing::sineIn, easing::sineOut>>;
using EaseSineOut = Ease<easing::PlainCurve<easing::sineOut, easing::sineIn>>;
using EaseSineInOut = Ease<easing::PlainCurve<easing::sineInOut, easing::sineInOut>>;

// A spring: the parameter is the length of one swing in units of the action's progress.
using EaseElasticIn =
    Ease<easing::ParameterCurve<easing::elasticIn, easing::elasticOut, &easing::kDefaultElasticPeriod>>;
using EaseElasticOut =
    Ease<easing::ParameterCurve<easing::elasticOut, easing::elasticIn, &easing::kDefaultElasticPeriod>>;
using EaseElasticInOut =
    Ease<easing::ParameterCurve<easing::elasticInOut, easing::elasticInOut, &easing::kDefaultElasticPeriod>>;

using EaseBounceIn = Ease<easing::PlainCurve<easing::bounceIn, easing::bounceOut>>;
using EaseBounceOut = Ease<easing::PlainCurve<easing::bounceOut, easing::bounceIn>>;
using EaseBounceInOut = Ease<easing::PlainCurve<easing::bounceInOut, easing::bounceInOut>>;

// Pulls back before (In) or overshoots after (Out) the move; the parameter sets how far
// (1.70158 passes the end by about 10 %).
using EaseBackIn = Ease<easing::ParameterCurve<easing::backIn, easing::backOut, &easing::kDefaultBackOvershoot>>;
using EaseBackOut = Ease<easing::ParameterCurve<easing::backOut, easing::backIn, &easing::kDefaultBackOvershoot>>;
using EaseBackInOut =
    Ease<easing::ParameterCurve<easing::backInOut, easing::backInOut, &easing::kDefaultBackOvershoot>>;

}  // namespace engine
