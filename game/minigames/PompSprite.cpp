/*
 * Builds a pump handle from a frame name, with an empty sprite when that fails.
 */
#include "game/minigames/PompSprite.h"

namespace bsk {

engine::Ptr<PompSprite> PompSprite::spriteWithSpriteFrameName(const std::string& name) {
  engine::Ptr<PompSprite> sprite = engine::make<PompSprite>();
  if (!sprite->initWithSpriteFrameName(name)) sprite->init();
  return sprite;
}

}  // namespace bsk
