/*
 * Checks the orientation rules as tables of input and expected answer, calling static functions so
 * that no controller, director or fixture is needed. One table settles which orientations may
 * turn, the other the frame that the GL view gets for a rotation and scale.
 */
#include "game/app/RootViewController.h"

#include <gtest/gtest.h>

namespace bsk {
namespace {

using O = InterfaceOrientation;

TEST(RootViewController, OnlyLandscapeTurns) {
  const struct {
    O orientation;
    bool turns;
  } cases[] = {{O::LandscapeLeft, true}, {O::LandscapeRight, true}, {O::Portrait, false},
               {O::PortraitUpsideDown, false}, {O::Unknown, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(RootViewController::shouldAutorotateToInterfaceOrientation(c.orientation), c.turns);
  }
  EXPECT_EQ(RootViewController::preferredInterfaceOrientationForPresentation(), O::LandscapeLeft);
  EXPECT_EQ(RootViewController::supportedInterfaceOrientations().size(), 2u);
}

// The portrait bounds are multiplied by the scale and swap sides in landscape: 320 by 480 at scale
// 2 becomes 960 by 640.
TEST(RootViewController, GlViewFrameForEachRotation) {
  const engine::Rect portraitPhone{0, 0, 320, 480};
  const struct {
    O orientation;
    float scale;
    engine::Rect frame;
  } cases[] = {
      {O::Portrait, 1, {0, 0, 320, 480}},
      {O::PortraitUpsideDown, 2, {0, 0, 640, 960}},
      {O::LandscapeLeft, 1, {0, 0, 480, 320}},
      {O::LandscapeRight, 2, {0, 0, 960, 640}},
      {O::Unknown, 2, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RootViewController::glViewFrameForRotation(c.orientation, portraitPhone, c.scale), c.frame);
  }
}

}  // namespace
}  // namespace bsk
