#pragma once
// One sublevel of a tile map as loaded: the tiles of the chosen layer and its measures.
//
// Tile maps are the JSON export of a map editor: "layers" (each with "properties"
// {"sublevel"}, "visible", "width", "height" and "data", row by row from the top, 0 for an
// empty cell), "tilesets" (each with "firstgid", "image" whose last path component names a
// sprite frame, and "properties" {"collisionType"}), "tilewidth" and "tileheight" in phone
// points. Properties may also be written as a list of {"name", "value"} objects.
//
// Sizes are in points: the map's tile size, doubled on a tablet. Read-only once loaded.

#include <vector>

#include "engine/core/Ref.h"
#include "game/storage/GridTile.h"

namespace bsk {

class TileGrid : public engine::Ref {
 public:
  // The tiles in data order (top row first, left to right); empty cells and identifiers that
  // name no tileset are left out.
  std::vector<engine::Ptr<GridTile>> items;
  float tilesWidth = 0;   // itemWidth x columns
  float tilesHeight = 0;  // itemHeight x rows
  int tilesColumns = 0;
  int tilesRows = 0;
  float tilesItemWidth = 0;  // one cell
  float tilesItemHeight = 0;
};

}  // namespace bsk
