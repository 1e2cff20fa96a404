#pragma once
// A picture a node can show, as the frames of a frame animation. The renderer's sprite
// frames derive from it; Animate only needs to hand them to its target.

#include "engine/core/Ref.h"

namespace engine {

class DisplayFrame : public Ref {};

// A node that shows one DisplayFrame at a time (sprites).
class FrameDisplayTarget {
 public:
  virtual ~FrameDisplayTarget() = default;
  virtual Ptr<DisplayFrame> displayedFrame() const = 0;
  virtual void setDisplayFrame(Ptr<DisplayFrame> frame) = 0;
};

}  // namespace engine
