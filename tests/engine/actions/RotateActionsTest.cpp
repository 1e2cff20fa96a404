/*
 * Runs rotation and scaling actions on a node in a running scene and checks where it ends up.
 */
#include <gtest/gtest.h>

#include "ActionTestSupport.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"

namespace {

using namespace engine;

class RotateActions : public actiontest::RunningScene {};

struct TurnCase {
  float from, to, turn;
};

TEST_F(RotateActions, RotateToTurnsTheShortestWay) {
  // `turn` is added to `from`, so 720 to 10 ends at 730. An exact half turn counts up both ways.
  const TurnCase cases[] = {
      {350, 10, 20},  {10, 350, -20}, {0, 90, 90},    {0, -90, -90},  {0, 270, -90},
      {720, 10, 10},  {-170, 170, -20}, {90, 90, 0},  {0, 180, 180},  {180, 0, 180},
      {45, 405, 0},   {-350, -10, -20},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    node->setRotation(c.from);
    node->runAction(RotateTo::create(1.0f, c.to));
    // The first frame adds no progress, so three frames of 0.25 s reach half of the 1 s action.
    frames(1 + 2, 0.25f);
    EXPECT_NEAR(node->rotation(), c.from + c.turn / 2, 1e-3);
    frames(2, 0.25f);
    EXPECT_NEAR(node->rotation(), c.from + c.turn, 1e-3);
  }
}

TEST_F(RotateActions, ScaleActionsTakeSeparateFactors) {
  node->setScale(2);
  node->runAction(ScaleTo::create(1.0f, 1.0f, 3.0f));
  frames(1 + 4, 0.25f);
  EXPECT_FLOAT_EQ(node->scaleX(), 1);
  EXPECT_FLOAT_EQ(node->scaleY(), 3);

  // Multiplies the scale reached above: 1 * 0.5 and 3 * 2.
  node->runAction(ScaleBy::create(1.0f, 0.5f, 2.0f));
  frames(1 + 4, 0.25f);
  EXPECT_FLOAT_EQ(node->scaleX(), 0.5f);
  EXPECT_FLOAT_EQ(node->scaleY(), 6);
  // A zero factor has no inverse, hence no reverse action.
  EXPECT_EQ(ScaleBy::create(1.0f, 0.0f)->reverse(), nullptr);
}

}  // namespace
