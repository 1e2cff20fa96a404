#pragma once
// Colour and opacity of nodes that have them (sprites, labels, colour layers).
// Fade and tint actions work on targets that implement this and do nothing on others.

#include <cstdint>

#include "engine/core/Geometry.h"

namespace engine {

class RGBAProtocol {
 public:
  virtual ~RGBAProtocol() = default;
  virtual Color3B color() const = 0;
  virtual void setColor(Color3B color) = 0;
  virtual uint8_t opacity() const = 0;
  virtual void setOpacity(uint8_t opacity) = 0;
};

}  // namespace engine
