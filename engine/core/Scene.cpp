/*
 * Copies the director's window size into the scene once, when init() runs.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {

bool Scene::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::instance().winSize());
  return true;
}

}  // namespace engine
