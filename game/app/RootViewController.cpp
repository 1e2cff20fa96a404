/*
 * Answers the orientation questions from constants and works out the GL view's frame from its
 * arguments alone, with no state kept between calls.
 */
#include "game/app/RootViewController.h"

namespace bsk {

std::vector<InterfaceOrientation> RootViewController::supportedInterfaceOrientations() {
  return {InterfaceOrientation::LandscapeLeft, InterfaceOrientation::LandscapeRight};
}

InterfaceOrientation RootViewController::preferredInterfaceOrientationForPresentation() {
  return InterfaceOrientation::LandscapeLeft;
}

bool RootViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) {
  return orientation == InterfaceOrientation::LandscapeLeft || orientation == InterfaceOrientation::LandscapeRight;
}

engine::Rect RootViewController::glViewFrameForRotation(InterfaceOrientation orientation, engine::Rect screenBounds,
                                                        float contentScale) {
  engine::Rect frame;
  switch (orientation) {
    case InterfaceOrientation::Portrait:
    case InterfaceOrientation::PortraitUpsideDown:
      frame = screenBounds;
      break;
    case InterfaceOrientation::LandscapeLeft:
    case InterfaceOrientation::LandscapeRight:
      // The sides are exchanged and the origin given by the bounds is dropped: bounds of 320 x 480
      // give 480 x 320 at 0, 0. A portrait frame keeps its origin.
      frame = {0, 0, screenBounds.size.height, screenBounds.size.width};
      break;
    case InterfaceOrientation::Unknown:
      return {};
  }
  if (contentScale != 1) {
    // Scales the size and leaves the origin alone: 480 x 320 at scale 2 becomes 960 x 640.
    frame.size.width *= contentScale;
    frame.size.height *= contentScale;
  }
  return frame;
}

}  // namespace bsk
