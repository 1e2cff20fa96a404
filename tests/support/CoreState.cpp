// The engine core's shared state: the director and the main run loop.

#include <sstream>

#include "engine/core/Director.h"
#include "engine/core/RunLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "support/SharedState.h"

namespace bsk::test {
namespace {

// Names the scene by its class, so replacing it with another of the same class reads as no change.
// A fade or a pending change adds text only while it lasts.
std::string directorScene() {
  const engine::Director& director = engine::Director::instance();
  std::ostringstream out;
  out << "running " << (director.runningScene() ? director.runningScene()->className() : "none");
  if (director.isInTransition()) out << ", in a fade";
  if (director.isSceneChangePending()) out << ", a change pending";
  return out.str();
}

// The flags add text only when they differ from running, animating and having no renderer.
std::string directorSettings() {
  engine::Director& director = engine::Director::instance();
  std::ostringstream out;
  out << director.device().name << (director.isPaused() ? ", paused" : "")
      << (director.isAnimating() ? "" : ", not animating") << (director.renderer() ? ", a renderer" : "")
      << ", time scale " << director.scheduler().timeScale();
  return out.str();
}

// Only the counts are compared: a call left waiting shows, but not which call it is.
std::string runLoop() {
  const engine::RunLoop& loop = engine::RunLoop::main();
  return std::to_string(loop.pendingPosts()) + " posted, " + std::to_string(loop.pendingDelayedCalls()) + " delayed";
}

// Built before main() runs; the functions are first called when the test program starts.
const StateProbes probes{
    {"the director's scene", directorScene},
    {"the director's settings", directorSettings},
    {"the main run loop", runLoop},
};

}  // namespace
}  // namespace bsk::test
