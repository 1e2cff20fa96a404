/*
 * Turns a stored map tile into a sprite with its picture, position and collision type, or null
 * when the sprite fails to initialise.
 */
#include "game/minigames/Level22InteractiveSprite.h"

namespace bsk {

engine::Ptr<Level22InteractiveSprite> Level22InteractiveSprite::tileSpriteWithTile(const GridTile& tile) {
  engine::Ptr<Level22InteractiveSprite> sprite = engine::make<Level22InteractiveSprite>();
  const engine::Ptr<engine::SpriteFrame>& frame = tile.spriteFrame();
  if (frame ? !sprite->initWithSpriteFrame(frame) : !sprite->init()) return nullptr;
  // The position is the tile's own, so the parent decides where it lands on the screen.
  sprite->setPosition(tile.tilePosition());
  sprite->setCollisionType(tile.collisionType());
  return sprite;
}

}  // namespace bsk
