// Tile maps through the shared tile-map reader, each grid laid into a grid node and probed.
#include "FuzzInput.h"
#include "engine/core/Director.h"
#include "game/storage/GridNode.h"
#include "game/storage/ResourceManager.h"
#include "game/storage/TileGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = [] {
    engine::Director::instance().reset(engine::DeviceProfile::phone());
    return true;
  }();
  (void)once;
  for (const engine::Ptr<bsk::TileGrid>& grid : bsk::ResourceManager::parseTiles(bsk::fuzz::text(data, size))) {
    engine::Ptr<bsk::GridNode> node = bsk::GridNode::nodeWithTilesGrid(grid);
    const engine::Vec2 corner = node->cellPosAtRow(grid->tilesRows - 1, grid->tilesColumns - 1);
    node->cellRowAtPos(corner);
    node->cellColumnAtPos(corner);
  }
  return 0;
}
