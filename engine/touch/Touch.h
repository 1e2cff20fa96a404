#pragma once
// One finger on the screen, the same object from began to ended or cancelled.
// Locations are in view points with the origin top-left, as a touch screen reports them;
// Director::convertToGL turns them into scene coordinates. They are stored as given, so
// what the platform reported comes back bit for bit.

#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Touch : public Ref {
 public:
  Touch(int64_t id, Vec2 viewLocation) : id_(id), location_(viewLocation), previous_(viewLocation) {}

  int64_t id() const { return id_; }
  Vec2 locationInView() const { return location_; }
  Vec2 previousLocationInView() const { return previous_; }
  // Moves the finger: the current location becomes the previous one.
  void moveTo(Vec2 viewLocation) {
    previous_ = location_;
    location_ = viewLocation;
  }

 private:
  int64_t id_;
  Vec2 location_;
  Vec2 previous_;
};

}  // namespace engine
