/*
 * Maps level names to factories in one table shared by the whole process, and turns a name or
 * number into a level, or a scene holding one. sceneWithLevel builds on createLevel, which builds
 * on create, so a null from create passes up unchanged. Methods that touch the table lock a
 * non-recursive mutex, so none of them may call another while holding it.
 */
#include "game/level/LevelRegistry.h"

#include "engine/core/Scene.h"
#include "game/level/LevelLayer.h"

namespace bsk {

LevelRegistry& LevelRegistry::instance() {
  static LevelRegistry registry;
  return registry;
}

void LevelRegistry::registerLevel(const std::string& name, Factory factory) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (factory) {
    factories_[name] = std::move(factory);
  } else {
    factories_.erase(name);
  }
}

void LevelRegistry::unregisterLevel(const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  factories_.erase(name);
}

bool LevelRegistry::contains(const std::string& name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return factories_.count(name) != 0;
}

std::vector<std::string> LevelRegistry::names() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> names;
  names.reserve(factories_.size());
  for (const auto& entry : factories_) names.push_back(entry.first);
  return names;
}

engine::Ptr<LevelLayer> LevelRegistry::create(const std::string& name) const {
  // Copied under the lock and called after it, so another thread may unregister or replace this
  // entry while the factory is still running.
  Factory factory;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = factories_.find(name);
    if (found == factories_.end()) return nullptr;
    factory = found->second;
  }
  // Outside the lock: an initialiser is long and may ask the registry itself.
  engine::Ptr<LevelLayer> level = factory();
  // Pictures are loaded only for a level that initialised; a null from the factory skips both
  // calls.
  if (level) {
    LevelLayer::preloadBadgePictures(name);
    LevelLayer::preloadHelpPictures(name);
  }
  return level;
}

engine::Ptr<LevelLayer> LevelRegistry::createLevel(int levelNumber) const {
  engine::Ptr<LevelLayer> level = create(LevelLayer::levelName(levelNumber));
  if (level) level->setTag(levelNumber);
  return level;
}

engine::Ptr<engine::Scene> LevelRegistry::sceneWithLevel(int levelNumber) const {
  engine::Ptr<LevelLayer> level = createLevel(levelNumber);
  if (!level) return nullptr;
  engine::Ptr<engine::Scene> scene = engine::create<engine::Scene>();
  scene->addChild(level);
  return scene;
}

void LevelRegistry::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  factories_.clear();
}

}  // namespace bsk
