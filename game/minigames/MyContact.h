#pragma once
// One pair of fixtures that touch in the volleyball court's world, as the world's contact
// named them (fixture A, fixture B). The record does not own the fixtures: they live as
// long as the world.

class b2Fixture;

namespace bsk {

struct MyContact {
  b2Fixture* fixtureA = nullptr;
  b2Fixture* fixtureB = nullptr;

  // Equal only in the same order: (A, B) is not (B, A).
  bool operator==(const MyContact& other) const = default;
};

}  // namespace bsk
