#pragma once
// A toy of the toy factory's upper row: a sprite whose tag is its toy number when it is the
// right toy of its row and -1 for a decoy. Its shadow is a sibling sprite in the row's node,
// linked weakly (the row owns both).

#include <string>

#include "engine/render/Sprite.h"

namespace bsk {

class Level19Toy : public engine::Sprite {
 public:
  static constexpr int kDecoyTag = -1;

  // A toy showing the frame `frameName` of the shared frame cache (an empty toy when missing).
  static engine::Ptr<Level19Toy> toyWithSpriteFrameName(const std::string& frameName);
  std::string className() const override { return "Level19Toy"; }

  engine::Sprite* shadowSprite() const { return shadowSprite_.lock().get(); }
  void setShadowSprite(engine::Sprite* shadow) { shadowSprite_ = engine::Weak<engine::Sprite>(shadow); }

 private:
  engine::Weak<engine::Sprite> shadowSprite_;
};

}  // namespace bsk
