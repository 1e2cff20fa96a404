#pragma once
// The debris of an obstacle or the sputnik the jet-pack frog has flown into: a plain sprite of
// the item's frame that the level drifts and spins until it is torn down. Main thread.

#include <string>

#include "engine/render/Sprite.h"

namespace bsk {

class CosmoAsteroid : public engine::Sprite {
 public:
  // The debris showing the named frame (an empty sprite when the frame is missing).
  static engine::Ptr<CosmoAsteroid> spriteWithSpriteFrameName(const std::string& name);
  std::string className() const override { return "CosmoAsteroid"; }
};

}  // namespace bsk
