#pragma once
// The volleyball court's contact listener: it keeps the fixture pairs that touch now, in the
// order they began to touch, and raises a flag whenever a contact of the ball begins (the
// ball is the body whose user data is a node tagged kBallTag). The match reads the pairs
// after every world step and clears the flag when it has played a ball sound.
//
// Thread: the world calls it from inside b2World::Step, on the main thread.

#include <box2d/box2d.h>

#include <vector>

#include "game/minigames/MyContact.h"

namespace bsk {

class MyContactListener : public b2ContactListener {
 public:
  static constexpr int kBallTag = 777;

  MyContactListener() = default;
  ~MyContactListener() override = default;

  // Appends (fixture A, fixture B); a pair with the ball sets ballContactFlag.
  void BeginContact(b2Contact* contact) override;
  // Removes the first record equal to (fixture A, fixture B), keeping the others' order; a
  // pair never appended leaves the list as it is.
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact* /*contact*/, const b2Manifold* /*oldManifold*/) override {}
  void PostSolve(b2Contact* /*contact*/, const b2ContactImpulse* /*impulse*/) override {}

  // The same two steps on a pair, for callers that have no contact object at hand.
  void beginPair(b2Fixture* fixtureA, b2Fixture* fixtureB);
  void endPair(b2Fixture* fixtureA, b2Fixture* fixtureB);

  std::vector<MyContact> touchingPairs;
  bool ballContactFlag = false;

 private:
  static bool isBall(b2Fixture* fixture);
};

}  // namespace bsk
