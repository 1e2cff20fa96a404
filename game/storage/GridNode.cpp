/*
 * Both directions of conversion read the item size of the grid held at that moment, so they agree
 * with each other and follow a later setTilesGrid. Results are not limited to the grid's own rows
 * and columns.
 */
#include "game/storage/GridNode.h"

#include <cmath>
#include <limits>

namespace bsk {

namespace {

// a / b truncated towards zero; 0 when it is not a number an int holds.
int cellIndex(float a, float b) {
  if (b == 0) return 0;
  const double cells = std::trunc(static_cast<double>(a) / b);
  // Converting an out-of-range or non-finite double to int is undefined, so such quotients are
  // caught first.
  if (!std::isfinite(cells) || cells > std::numeric_limits<int>::max() ||
      cells < std::numeric_limits<int>::min()) {
    return 0;
  }
  return static_cast<int>(cells);
}

}  // namespace

engine::Ptr<GridNode> GridNode::nodeWithTilesGrid(engine::Ptr<TileGrid> grid) {
  auto node = engine::make<GridNode>();
  if (!node->initWithTilesGrid(std::move(grid))) return nullptr;
  return node;
}

bool GridNode::initWithTilesGrid(engine::Ptr<TileGrid> grid) {
  setAnchorPoint({0.5f, 0.5f});
  setTilesGrid(std::move(grid));
  return true;
}

void GridNode::setTilesGrid(engine::Ptr<TileGrid> grid) {
  tilesGrid_ = std::move(grid);
  // A null grid leaves the previous content size in place.
  if (tilesGrid_) setContentSize({tilesGrid_->tilesWidth, tilesGrid_->tilesHeight});
}

engine::Vec2 GridNode::cellPosAtRow(int row, int column) const {
  if (!tilesGrid_) return {};
  const float w = tilesGrid_->tilesItemWidth;
  const float h = tilesGrid_->tilesItemHeight;
  // With cells 32 wide, column 2 gives 32 * 2 + 16 = 80.
  return {w * static_cast<float>(column) + w / 2, h * static_cast<float>(row) + h / 2};
}

int GridNode::cellRowAtPos(engine::Vec2 point) const {
  return tilesGrid_ ? cellIndex(point.y, tilesGrid_->tilesItemHeight) : 0;
}

int GridNode::cellColumnAtPos(engine::Vec2 point) const {
  return tilesGrid_ ? cellIndex(point.x, tilesGrid_->tilesItemWidth) : 0;
}

}  // namespace bsk
