#pragma once
// The root of a drawn tree: window-sized, anchored at its centre, positioned by its corner.

#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
 public:
  bool init() override;
  std::string className() const override { return "Scene"; }
};

}  // namespace engine
