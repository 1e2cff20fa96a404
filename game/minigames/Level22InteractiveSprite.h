#pragma once
// One tile of the underwater ascent on stage: the tile's picture at the tile's place in its
// chunk, with the tile's collision type (0 scenery, 1, 2 and 4 things that vanish when the
// frog touches them, 3 an obstacle, 5 a boost; see Level22).

#include <string>

#include "game/minigames/Level22CollisionSprite.h"
#include "game/storage/GridTile.h"

namespace bsk {

class Level22InteractiveSprite : public Level22CollisionSprite {
 public:
  // A new sprite of the tile's frame (an empty sprite when the frame was not loaded).
  static engine::Ptr<Level22InteractiveSprite> tileSpriteWithTile(const GridTile& tile);

  std::string className() const override { return "Level22InteractiveSprite"; }

  unsigned collisionType() const { return collisionType_; }
  void setCollisionType(unsigned type) { collisionType_ = type; }

 private:
  unsigned collisionType_ = 0;
};

}  // namespace bsk
