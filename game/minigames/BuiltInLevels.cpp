#include "game/minigames/BuiltInLevels.h"

#include "game/level/LevelLayer.h"
// Mini-game headers: one line each, in table order.
#include "game/minigames/Level01.h"
#include "game/minigames/Level02.h"
#include "game/minigames/Level03.h"
#include "game/minigames/Level04.h"
#include "game/minigames/Level05.h"
#include "game/minigames/Level11.h"
#include "game/minigames/Level15.h"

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
      {"Level01", &makeLevel<Level01>},
      {"Level02", &makeLevel<Level02>},
      {"Level03", &makeLevel<Level03>},
      {"Level04", &makeLevel<Level04>},
      {"Level05", &makeLevel<Level05>},
      {"Level11", &makeLevel<Level11>},
      {"Level15", &makeLevel<Level15>},
  };
  return table;
}

void registerBuiltInLevels() {
  for (const BuiltInLevel& level : builtInLevels()) LevelRegistry::instance().registerLevel(level.name, level.factory);
}

}  // namespace bsk
