#pragma once
// One cell of the stick-climbing lattice (Level09): a sprite whose node tag holds the cell's
// code (Level09::CellCode: empty, broken stick, stick, clock stick). It has no behaviour of
// its own: the level gives it its frame, its place in the row and its code, and gives them
// again when the row is recycled.

#include <string>

#include "engine/render/Sprite.h"

namespace bsk {

class Stick : public engine::Sprite {
 public:
  // An empty sprite; the level sets its frame and code.
  static engine::Ptr<Stick> create();
  std::string className() const override { return "Stick"; }

  int code() const { return tag(); }
};

}  // namespace bsk
