/*
 * Builds a one-line text of the tile's fields, telling a missing frame, "(null)", from one without
 * a name, "frame".
 */
#include "game/storage/GridTile.h"

#include <cstdio>

namespace bsk {

std::string GridTile::description() const {
  const std::string frame = !spriteFrame_                  ? "(null)"
                            : spriteFrame_->name().empty() ? "frame"
                                                           : spriteFrame_->name();
  // The buffer limits only the numeric part; the frame name is joined on afterwards, so its length
  // does not matter.
  char text[256];
  std::snprintf(text, sizeof text,
                "<collisionType = %u / position = x:%f y:%f / size = width:%f height:%f / frame = ",
                collisionType_, static_cast<double>(tilePosition_.x),
                static_cast<double>(tilePosition_.y), static_cast<double>(tileSize_.width),
                static_cast<double>(tileSize_.height));
  return text + frame + ">";
}

}  // namespace bsk
