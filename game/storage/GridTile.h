#pragma once
// One placed tile of a TileGrid, made by the tile-map loader. Position and size in points,
// in the grid node's space (origin bottom-left, y up).

#include <cstdint>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteFrame.h"

namespace bsk {

class GridTile : public engine::Ref {
 public:
  // What the tile means to its mini-game (its tileset's "collisionType").
  uint32_t collisionType() const { return collisionType_; }
  void setCollisionType(uint32_t type) { collisionType_ = type; }
  // The tile's picture; null when no frame of its name was loaded.
  const engine::Ptr<engine::SpriteFrame>& spriteFrame() const { return spriteFrame_; }
  void setSpriteFrame(engine::Ptr<engine::SpriteFrame> frame) { spriteFrame_ = std::move(frame); }
  // The centre of the tile's cell.
  engine::Vec2 tilePosition() const { return tilePosition_; }
  void setTilePosition(engine::Vec2 position) { tilePosition_ = position; }
  engine::Size tileSize() const { return tileSize_; }
  void setTileSize(engine::Size size) { tileSize_ = size; }

  // "<collisionType = %i / position = x:%f y:%f / size = width:%f height:%f / frame = %s>"
  std::string description() const;

 private:
  uint32_t collisionType_ = 0;
  engine::Ptr<engine::SpriteFrame> spriteFrame_;
  engine::Vec2 tilePosition_;
  engine::Size tileSize_;
};

}  // namespace bsk
