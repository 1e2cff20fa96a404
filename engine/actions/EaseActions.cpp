/*
 * Pure functions that turn linear progress into eased progress, keeping no state between calls.
 * Exponential and bounce each have one base curve, and its partner is that curve turned about the
 * centre as 1 - f(1 - t). The in-out forms rescale t so that each half of the time runs its own
 * piece, and the pieces meet at 0.5. Elastic and back results leave [0, 1] along the way.
 */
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

// The period is used as a divisor, so zero and negative values fall back to the default.
float elasticPeriod(float period) { return period > 0 ? period : kDefaultElasticPeriod; }

}  // namespace

float rateIn(float t, float rate) { return powerOf(t, rate); }

float rateOut(float t, float rate) { return powerOf(t, 1 / rate); }

// With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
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
  // With the default period the formula alone gives about -0.0005 at t = 0, so both ends are
  // returned directly.
  if (t == 0 || t == 1) return t;
  const float p = elasticPeriod(period);
  // A quarter period of shift puts the sine at -1 when t reaches 1, which makes the result 1.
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
    // Centres the parabola in its span: it dips to 0.75 at t = 0.545 and is back at 1 on both
    // edges, where the neighbouring pieces meet it.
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

// Negative while t is below overshoot / (overshoot + 1), about 0.63 by default; t = 0.5 gives
// about -0.088.
float backIn(float t, float overshoot) { return t * t * ((overshoot + 1) * t - overshoot); }

float backOut(float t, float overshoot) {
  t -= 1;
  return t * t * ((overshoot + 1) * t + overshoot) + 1;
}

float backInOut(float t, float overshoot) {
  // Both halves must share this widened value.
  const float o = overshoot * 1.525f;
  t *= 2;
  if (t < 1) return (t * t * ((o + 1) * t - o)) / 2;
  t -= 2;
  return (t * t * ((o + 1) * t + o)) / 2 + 1;
}

}  // namespace easing

}  // namespace engine
