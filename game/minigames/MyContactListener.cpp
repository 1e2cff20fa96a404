/*
 * Turns the world's begin and end calls into a list of touching pairs and a ball flag that
 * outlives the contact.
 */
#include "game/minigames/MyContactListener.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace bsk {

void MyContactListener::BeginContact(b2Contact* contact) {
  if (contact) beginPair(contact->GetFixtureA(), contact->GetFixtureB());
}

void MyContactListener::EndContact(b2Contact* contact) {
  if (contact) endPair(contact->GetFixtureA(), contact->GetFixtureB());
}

void MyContactListener::beginPair(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  touchingPairs.push_back({fixtureA, fixtureB});
  // Nothing here lowers the flag, so a ball that touches and leaves within one step is still
  // noticed.
  if (isBall(fixtureA) || isBall(fixtureB)) ballContactFlag = true;
}

void MyContactListener::endPair(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  const MyContact pair{fixtureA, fixtureB};
  const auto found = std::find(touchingPairs.begin(), touchingPairs.end(), pair);
  if (found != touchingPairs.end()) touchingPairs.erase(found);
}

bool MyContactListener::isBall(b2Fixture* fixture) {
  if (!fixture) return false;
  b2Body* body = fixture->GetBody();
  if (!body) return false;
  // The cast is unchecked: any nonzero user data in this world must be an engine::Node pointer.
  const auto* node = reinterpret_cast<const engine::Node*>(body->GetUserData().pointer);
  return node && node->tag() == kBallTag;
}

}  // namespace bsk
