#pragma once
// A window of the shooting gallery with a figure behind it. The node tag is the window's mark
// (its figure's kind, -1 once emptied by an explosion); `currentFrog` links to the figure,
// which the window does not own.

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/minigames/Level23FrogSprite.h"

namespace bsk {

class Level23WindowSprite : public engine::Sprite {
 public:
  static engine::Ptr<Level23WindowSprite> createWithSpriteFrame(engine::Ptr<engine::SpriteFrame> frame);
  std::string className() const override { return "Level23WindowSprite"; }

  engine::Ptr<Level23FrogSprite> currentFrog() const { return currentFrog_.lock(); }
  void setCurrentFrog(Level23FrogSprite* figure) { currentFrog_ = engine::Weak<Level23FrogSprite>(figure); }

 private:
  engine::Weak<Level23FrogSprite> currentFrog_;
};

}  // namespace bsk
