#pragma once
// The handle of a balloon pump: a clipped sprite that remembers whether a finger holds it
// and where that finger was last seen (scene points, origin bottom-left). The finger is told
// by that point: a moved or ended touch belongs to the handle when its previous location is
// the remembered one. Main thread once running.

#include <string>

#include "engine/core/Geometry.h"
#include "game/text/ScissorSprite.h"

namespace bsk {

class PompSprite : public ScissorSprite {
 public:
  // A handle of the frame `name`; a missing frame gives an empty handle.
  static engine::Ptr<PompSprite> spriteWithSpriteFrameName(const std::string& name);

  std::string className() const override { return "PompSprite"; }

  bool isTouched() const { return isTouched_; }
  void setIsTouched(bool touched) { isTouched_ = touched; }
  engine::Vec2 prevTouchPoint() const { return prevTouchPoint_; }
  void setPrevTouchPoint(engine::Vec2 point) { prevTouchPoint_ = point; }

 private:
  bool isTouched_ = false;
  engine::Vec2 prevTouchPoint_;
};

}  // namespace bsk
