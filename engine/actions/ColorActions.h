#pragma once
// Opacity and colour actions. They act on targets that implement RGBAProtocol (sprites,
// labels, colour layers) and do nothing on other nodes. Values past the ends of their
// range (an ease overshooting) are clamped to 0..255.

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

class RGBAProtocol;

// Shared by the colour actions: finds the target's colour interface at start.
class ColorActionBase : public ActionInterval {
 public:
  explicit ColorActionBase(float duration) : ActionInterval(duration) {}
  void startWithTarget(Node* target) override;
  void stop() override;

 protected:
  RGBAProtocol* rgba_ = nullptr;  // the target, seen as RGBAProtocol; null when it is not one
};

// Opacity from `from` (the target's opacity at start when unset) to `to`.
class FadeTo : public ColorActionBase {
 public:
  FadeTo(float duration, uint8_t opacity);
  static Ptr<FadeTo> create(float duration, uint8_t opacity);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  Ptr<Action> clone() const override;

 protected:
  float from_ = 255;
  float to_;
};

// Opacity 0 to 255 over the duration.
class FadeIn : public ColorActionBase {
 public:
  explicit FadeIn(float duration) : ColorActionBase(duration) {}
  static Ptr<FadeIn> create(float duration);
  void update(float t) override;
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;  // FadeOut
};

// Opacity 255 to 0 over the duration.
class FadeOut : public ColorActionBase {
 public:
  explicit FadeOut(float duration) : ColorActionBase(duration) {}
  static Ptr<FadeOut> create(float duration);
  void update(float t) override;
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;  // FadeIn
};

// Colour from the target's colour at start to `color`.
class TintTo : public ColorActionBase {
 public:
  TintTo(float duration, Color3B color);
  static Ptr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  Ptr<Action> clone() const override;

 protected:
  Color3B from_;
  Color3B to_;
};

// Colour from the target's colour at start, changed by (dr, dg, db).
class TintBy : public ColorActionBase {
 public:
  TintBy(float duration, int16_t dr, int16_t dg, int16_t db);
  static Ptr<TintBy> create(float duration, int16_t dr, int16_t dg, int16_t db);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  Ptr<Action> clone() const override;
  Ptr<Action> reverse() const override;

 protected:
  int16_t dr_, dg_, db_;
  Color3B from_;
};

}  // namespace engine
