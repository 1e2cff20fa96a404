/*
 * Changes a target's opacity or colour over an interval. Starting an action looks up the target's
 * RGBAProtocol side, and the To and By variants also record the value they begin from. Each update
 * then computes the result from progress t and those fixed ends, not from the last value set, so
 * rounding does not build up over frames. Updates do nothing when the lookup found no such
 * interface, or after stop.
 */
#include "engine/actions/ColorActions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/RGBAProtocol.h"

namespace engine {

namespace {

// Clamps before the cast, since an out-of-range float has no defined uint8_t value: 260 gives 255,
// -5 gives 0, and 127.5 rounds up to 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

void ColorActionBase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  rgba_ = dynamic_cast<RGBAProtocol*>(target);
}

void ColorActionBase::stop() {
  rgba_ = nullptr;
  ActionInterval::stop();
}

// ---- Fades -----------------------------------------------------------------------------------

FadeTo::FadeTo(float duration, uint8_t opacity) : ColorActionBase(duration), to_(opacity) {}

Ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) { return make<FadeTo>(duration, opacity); }

void FadeTo::startWithTarget(Node* target) {
  ColorActionBase::startWithTarget(target);
  // Read at every start, so a repeated run fades from whatever opacity the target has by then.
  if (rgba_) from_ = rgba_->opacity();
}

void FadeTo::update(float t) {
  if (rgba_) rgba_->setOpacity(toByte(lerp(from_, to_, t)));
}

Ptr<Action> FadeTo::clone() const { return create(duration_, toByte(to_)); }

Ptr<FadeIn> FadeIn::create(float duration) { return make<FadeIn>(duration); }
void FadeIn::update(float t) {
  // Ignores the target's current opacity: a half transparent target drops to 0 at t = 0 before it
  // rises.
  if (rgba_) rgba_->setOpacity(toByte(255 * t));
}
Ptr<Action> FadeIn::clone() const { return create(duration_); }
Ptr<Action> FadeIn::reverse() const { return FadeOut::create(duration_); }

Ptr<FadeOut> FadeOut::create(float duration) { return make<FadeOut>(duration); }
void FadeOut::update(float t) {
  if (rgba_) rgba_->setOpacity(toByte(255 * (1 - t)));
}
Ptr<Action> FadeOut::clone() const { return create(duration_); }
Ptr<Action> FadeOut::reverse() const { return FadeIn::create(duration_); }

// ---- Tints -----------------------------------------------------------------------------------

TintTo::TintTo(float duration, Color3B color) : ColorActionBase(duration), to_(color) {}

Ptr<TintTo> TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
  return make<TintTo>(duration, Color3B{r, g, b});
}

void TintTo::startWithTarget(Node* target) {
  ColorActionBase::startWithTarget(target);
  if (rgba_) from_ = rgba_->color();
}

void TintTo::update(float t) {
  if (!rgba_) return;
  rgba_->setColor({toByte(lerp(from_.r, to_.r, t)), toByte(lerp(from_.g, to_.g, t)), toByte(lerp(from_.b, to_.b, t))});
}

Ptr<Action> TintTo::clone() const { return make<TintTo>(duration_, to_); }

TintBy::TintBy(float duration, int16_t dr, int16_t dg, int16_t db)
    : ColorActionBase(duration), dr_(dr), dg_(dg), db_(db) {}

Ptr<TintBy> TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
  return make<TintBy>(duration, dr, dg, db);
}

void TintBy::startWithTarget(Node* target) {
  ColorActionBase::startWithTarget(target);
  if (rgba_) from_ = rgba_->color();
}

void TintBy::update(float t) {
  if (!rgba_) return;
  // Only the result is clamped: red 200 with dr_ 100 is 250 at t = 0.5 and 255, not 300, at t = 1.
  rgba_->setColor({toByte(from_.r + dr_ * t), toByte(from_.g + dg_ * t), toByte(from_.b + db_ * t)});
}

Ptr<Action> TintBy::clone() const { return create(duration_, dr_, dg_, db_); }

// Brings the starting colour back only if no channel was clamped: red 200 plus 100 stops at 255,
// and the reverse then ends at 155.
Ptr<Action> TintBy::reverse() const {
  return create(duration_, static_cast<int16_t>(-dr_), static_cast<int16_t>(-dg_), static_cast<int16_t>(-db_));
}

}  // namespace engine
