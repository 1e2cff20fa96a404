#pragma once
// A node the size of one TileGrid that converts between its cells and points in its own
// space. Rows count from the bottom (row 0 is the lowest), columns from the left. Anchor
// (0.5, 0.5). Without a grid every conversion answers 0 / (0, 0).

#include <string>

#include "engine/core/Node.h"
#include "game/storage/TileGrid.h"

namespace bsk {

class GridNode : public engine::Node {
 public:
  static engine::Ptr<GridNode> nodeWithTilesGrid(engine::Ptr<TileGrid> grid);

  bool init() override { return initWithTilesGrid(nullptr); }
  bool initWithTilesGrid(engine::Ptr<TileGrid> grid);
  std::string className() const override { return "GridNode"; }

  const engine::Ptr<TileGrid>& tilesGrid() const { return tilesGrid_; }
  // Keeps the grid; the content size follows it.
  void setTilesGrid(engine::Ptr<TileGrid> grid);

  // The centre of a cell.
  engine::Vec2 cellPosAtRow(int row, int column) const;
  // The cell a point falls in: the quotient truncated towards zero, so a point up to one
  // cell below or left of the grid still answers 0.
  int cellRowAtPos(engine::Vec2 point) const;
  int cellColumnAtPos(engine::Vec2 point) const;

 private:
  engine::Ptr<TileGrid> tilesGrid_;
};

}  // namespace bsk
