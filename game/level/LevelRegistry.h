#pragma once
// The mini-games by class name: "Level01" ... "Level24" (LevelLayer::levelName of the level
// number) each map to a factory that makes the mini-game and runs its initialiser.
//
// Creation contract: create(name) runs the initialiser, loads the pictures the level's entry
// will ask for (LevelLayer::preloadBadgePictures, preloadHelpPictures) and answers the level
// with no tag;
// the caller sets the tag to the level number afterwards, adds the level to a new scene and
// replaces the running scene with a 0.5 s fade. createLevel(number) does the first two steps
// (the tag set after init), and sceneWithLevel(number) all but the replacement.
//
// Thread-safe: the table is locked, and the factory runs outside the lock, so the
// level-select screen's worker may create a level while the main thread asks contains().
// The built-in table (game/minigames/BuiltInLevels) fills it at launch; tests register
// and unregister their own levels.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace engine {
class Scene;
}

namespace bsk {

class LevelLayer;

class LevelRegistry {
 public:
  // Makes and initialises a mini-game; null when its initialiser fails.
  using Factory = std::function<engine::Ptr<LevelLayer>()>;

  static LevelRegistry& instance();

  // Registers (or replaces) the factory of `name`. An empty factory unregisters.
  void registerLevel(const std::string& name, Factory factory);
  template <class T>
  void registerLevel(const std::string& name) {
    registerLevel(name, [] { return engine::Ptr<LevelLayer>(engine::create<T>()); });
  }
  void unregisterLevel(const std::string& name);
  bool contains(const std::string& name) const;
  // The registered names, sorted.
  std::vector<std::string> names() const;

  // A new initialised level of `name`, without its tag; null when the name is unknown or the
  // initialiser fails.
  engine::Ptr<LevelLayer> create(const std::string& name) const;
  // The level of `levelNumber` (by LevelLayer::levelName) with its tag set after init.
  engine::Ptr<LevelLayer> createLevel(int levelNumber) const;
  // A new scene holding createLevel(levelNumber); null when there is no such level.
  engine::Ptr<engine::Scene> sceneWithLevel(int levelNumber) const;

  // Forgets every registration (tests).
  void clear();

 private:
  LevelRegistry() = default;

  mutable std::mutex mutex_;
  std::map<std::string, Factory> factories_;
};

}  // namespace bsk
