#include "game/minigames/BuiltInLevels.h"

#include "game/level/LevelLayer.h"
// Mini-game headers: one line each, in table order.

namespace bsk {

namespace {

template <class T>
engine::Ptr<LevelLayer> makeLevel() {
  return engine::Ptr<LevelLayer>(engine::create<T>());
}

}  // namespace

const std::vector<BuiltInLevel>& builtInLevels() {
  // {"LevelNN", &makeLevel<LevelNN>}, one row per mini-game; append at the end.
  static const std::vector<BuiltInLevel> table = {
  };
  return table;
}

void registerBuiltInLevels() {
  for (const BuiltInLevel& level : builtInLevels()) LevelRegistry::instance().registerLevel(level.name, level.factory);
}

}  // namespace bsk
