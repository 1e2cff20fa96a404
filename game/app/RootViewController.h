#pragma once
// The landscape-only view controller of the phone build, kept for the answers the rest of the
// game may ask of it. On the desktop nothing rotates: the window is always landscape and the
// launcher sizes the GL view itself, so these are plain answers.

#include <vector>

#include "engine/core/Geometry.h"

namespace bsk {

enum class InterfaceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class RootViewController {
 public:
  // The two landscape orientations.
  static std::vector<InterfaceOrientation> supportedInterfaceOrientations();
  // Landscape with the home button on the left.
  static InterfaceOrientation preferredInterfaceOrientationForPresentation();
  static bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation);
  // The GL view's frame for a rotation to `orientation`: the screen's bounds for a portrait
  // orientation, the bounds with width and height exchanged for a landscape one, the zero
  // rectangle for anything else; times the content scale when that is not 1.
  static engine::Rect glViewFrameForRotation(InterfaceOrientation orientation, engine::Rect screenBounds,
                                             float contentScale);
};

}  // namespace bsk
