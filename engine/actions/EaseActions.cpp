#include "engine/actions/EaseActions.h"

#include <cmath>
#include <numbers>

namespace engine {

// ---- Curves ---------------------------------------------------------------------------------

namespace easing {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A power that carries on linearly below 0, where a fractional power has no value (an ease
// nested in an overshooting one can be asked there).
float powerOf(float t, float rate) { return t <= 0 ? t : std::pow(t, rate); }

float elasticPeriod(float period) { return period > 0 ? period : kDefaultElasticPeriod; }

}  // namespace

float rateIn(float t, float rate) { return powerOf(t, rate); }

float rateOut(float t, float rate) { return powerOf(t, 1 / rate); }

float rateInOut(float t, float rate) {
  t *= 2;
  if (t < 1) return 0.5f * powerOf(t, rate);
  return 1 - 0.5f * powerOf(2 - t, rate);
}

// 2^(10 t) scaled so that it starts at exactly 0 and ends at exactly 1.
float exponentialIn(float t) { return (std::exp2(10 * t) - 1) / 1023; }

float exponentialOut(float t) { return 1 - exponentialIn(1 - t); }

float exponentialInOut(float t) {
  if (t < 0.5f) return exponentialIn(2 * t) / 2;
  return 0.5f + exponentialOut(2 * t - 1) / 2;
}

float sineIn(float t) { return 1 - std::cos(t * kPi / 2); }

float sineOut(float t) { return std::sin(t * kPi / 2); }

float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1); }

float elasticIn(float t, float period) {
  if (t == 0 || t == 1) return t;
  const float p = elasticPeriod(period);
  const float s = p / 4;
  t -= 1;
  return -std::exp2(10 * t) * std::sin((t - s) * 2 * kPi / p);
}

float elasticOut(float t, float period) {
  if (t == 0 || t == 1) return t;
  const float p = elasticPeriod(period);
  const float s = p / 4;
  return std::exp2(-10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

float elasticInOut(float t, float period) {
  if (t == 0 || t == 1) return t;
  const float p = elasticPeriod(period);
  const float s = p / 4;
  t = t * 2 - 1;
  const float wave = std::sin((t - s) * 2 * kPi / p);
  if (t < 0) return -0.5f * std::exp2(10 * t) * wave;
  return std::exp2(-10 * t) * wave * 0.5f + 1;
}

// Thresholds compare in double, the arithmetic is single precision.
float bounceTime(float t) {
  if (t < 1 / 2.75) return 7.5625f * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float bounceIn(float t) { return 1 - bounceTime(1 - t); }

float bounceOut(float t) { return bounceTime(t); }

float bounceInOut(float t) {
  if (t < 0.5f) return (1 - bounceTime(1 - t * 2)) * 0.5f;
  return bounceTime(t * 2 - 1) * 0.5f + 0.5f;
}

float backIn(float t, float overshoot) { return t * t * ((overshoot + 1) * t - overshoot); }

float backOut(float t, float overshoot) {
  t -= 1;
  return t * t * ((overshoot + 1) * t + overshoot) + 1;
}

float backInOut(float t, float overshoot) {
  const float o = overshoot * 1.525f;
  t *= 2;
  if (t < 1) return (t * t * ((o + 1) * t - o)) / 2;
  t -= 2;
  return (t * t * ((o + 1) * t + o)) / 2 + 1;
}

}  // namespace easing

// ---- Actions --------------------------------------------------------------------------------

namespace {

// An ease of kind E over `inner`, or null when there is no inner action (no reverse).
template <class E, class... Args>
Ptr<E> easeOver(Ptr<ActionInterval> inner, Args... args) {
  if (!inner) return nullptr;
  return make<E>(std::move(inner), args...);
}

}  // namespace

Ptr<EaseIn> EaseIn::create(Ptr<ActionInterval> inner, float rate) { return easeOver<EaseIn>(std::move(inner), rate); }
Ptr<Action> EaseIn::clone() const { return create(clonedInner(), rate_); }
Ptr<Action> EaseIn::reverse() const { return create(reversedInner(), 1 / rate_); }

Ptr<EaseOut> EaseOut::create(Ptr<ActionInterval> inner, float rate) {
  return easeOver<EaseOut>(std::move(inner), rate);
}
Ptr<Action> EaseOut::clone() const { return create(clonedInner(), rate_); }
Ptr<Action> EaseOut::reverse() const { return create(reversedInner(), 1 / rate_); }

Ptr<EaseInOut> EaseInOut::create(Ptr<ActionInterval> inner, float rate) {
  return easeOver<EaseInOut>(std::move(inner), rate);
}
Ptr<Action> EaseInOut::clone() const { return create(clonedInner(), rate_); }
Ptr<Action> EaseInOut::reverse() const { return create(reversedInner(), rate_); }

Ptr<EaseExponentialIn> EaseExponentialIn::create(Ptr<ActionInterval> inner) {
  return easeOver<EaseExponentialIn>(std::move(inner));
}
Ptr<Action> EaseExponentialIn::clone() const { return create(clonedInner()); }
Ptr<Action> EaseExponentialIn::reverse() const { return EaseExponentialOut::create(reversedInner()); }

Ptr<EaseExponentialOut> EaseExponentialOut::create(Ptr<ActionInterval> inner) {
  return easeOver<EaseExponentialOut>(std::move(inner));
}
Ptr<Action> EaseExponentialOut::clone() const { return create(clonedInner()); }
Ptr<Action> EaseExponentialOut::reverse() const { return EaseExponentialIn::create(reversedInner()); }

Ptr<EaseExponentialInOut> EaseExponentialInOut::create(Ptr<ActionInterval> inner) {
  return easeOver<EaseExponentialInOut>(std::move(inner));
}
Ptr<Action> EaseExponentialInOut::clone() const { return create(clonedInner()); }
Ptr<Action> EaseExponentialInOut::reverse() const { return create(reversedInner()); }

Ptr<EaseSineIn> EaseSineIn::create(Ptr<ActionInterval> inner) { return easeOver<EaseSineIn>(std::move(inner)); }
Ptr<Action> EaseSineIn::clone() const { return create(clonedInner()); }
Ptr<Action> EaseSineIn::reverse() const { return EaseSineOut::create(reversedInner()); }

Ptr<EaseSineOut> EaseSineOut::create(Ptr<ActionInterval> inner) { return easeOver<EaseSineOut>(std::move(inner)); }
Ptr<Action> EaseSineOut::clone() const { return create(clonedInner()); }
Ptr<Action> EaseSineOut::reverse() const { return EaseSineIn::create(reversedInner()); }

Ptr<EaseSineInOut> EaseSineInOut::create(Ptr<ActionInterval> inner) {
  return easeOver<EaseSineInOut>(std::move(inner));
}
Ptr<Action> EaseSineInOut::clone() const { return create(clonedInner()); }
Ptr<Action> EaseSineInOut::reverse() const { return create(reversedInner()); }

Ptr<EaseElasticIn> EaseElasticIn::create(Ptr<ActionInterval> inner, float period) {
  return easeOver<EaseElasticIn>(std::move(inner), period);
}
Ptr<Action> EaseElasticIn::clone() const { return create(clonedInner(), period_); }
Ptr<Action> EaseElasticIn::reverse() const { return EaseElasticOut::create(reversedInner(), period_); }

Ptr<EaseElasticOut> EaseElasticOut::create(Ptr<ActionInterval> inner, float period) {
  return easeOver<EaseElasticOut>(std::move(inner), period);
}
Ptr<Action> EaseElasticOut::clone() const { return create(clonedInner(), period_); }
Ptr<Action> EaseElasticOut::reverse() const { return EaseElasticIn::create(reversedInner(), period_); }

Ptr<EaseElasticInOut> EaseElasticInOut::create(Ptr<ActionInterval> inner, float period) {
  return easeOver<EaseElasticInOut>(std::move(inner), period);
}
Ptr<Action> EaseElasticInOut::clone() const { return create(clonedInner(), period_); }
Ptr<Action> EaseElasticInOut::reverse() const { return create(reversedInner(), period_); }

Ptr<EaseBounceIn> EaseBounceIn::create(Ptr<ActionInterval> inner) { return easeOver<EaseBounceIn>(std::move(inner)); }
Ptr<Action> EaseBounceIn::clone() const { return create(clonedInner()); }
Ptr<Action> EaseBounceIn::reverse() const { return EaseBounceOut::create(reversedInner()); }

Ptr<EaseBounceOut> EaseBounceOut::create(Ptr<ActionInterval> inner) {
  return easeOver<EaseBounceOut>(std::move(inner));
}
Ptr<Action> EaseBounceOut::clone() const { return create(clonedInner()); }
Ptr<Action> EaseBounceOut::reverse() const { return EaseBounceIn::create(reversedInner()); }

Ptr<EaseBounceInOut> EaseBounceInOut::create(Ptr<ActionInterval> inner) {
  return easeOver<EaseBounceInOut>(std::move(inner));
}
Ptr<Action> EaseBounceInOut::clone() const { return create(clonedInner()); }
Ptr<Action> EaseBounceInOut::reverse() const { return create(reversedInner()); }

Ptr<EaseBackIn> EaseBackIn::create(Ptr<ActionInterval> inner, float overshoot) {
  return easeOver<EaseBackIn>(std::move(inner), overshoot);
}
Ptr<Action> EaseBackIn::clone() const { return create(clonedInner(), overshoot_); }
Ptr<Action> EaseBackIn::reverse() const { return EaseBackOut::create(reversedInner(), overshoot_); }

Ptr<EaseBackOut> EaseBackOut::create(Ptr<ActionInterval> inner, float overshoot) {
  return easeOver<EaseBackOut>(std::move(inner), overshoot);
}
Ptr<Action> EaseBackOut::clone() const { return create(clonedInner(), overshoot_); }
Ptr<Action> EaseBackOut::reverse() const { return EaseBackIn::create(reversedInner(), overshoot_); }

Ptr<EaseBackInOut> EaseBackInOut::create(Ptr<ActionInterval> inner, float overshoot) {
  return easeOver<EaseBackInOut>(std::move(inner), overshoot);
}
Ptr<Action> EaseBackInOut::clone() const { return create(clonedInner(), overshoot_); }
Ptr<Action> EaseBackInOut::reverse() const { return create(reversedInner(), overshoot_); }

}  // namespace engine
