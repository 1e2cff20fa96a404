#include "game/minigames/BuiltInLevels.h"

#include "game/level/LevelLayer.h"
// Mini-game headers: one line each, in table order.
#include "game/minigames/Level01.h"
#include "game/minigames/Level02.h"
#include "game/minigames/Level03.h"
#include "game/minigames/Level04.h"
#include "game/minigames/Level05.h"
// Colour sorting.
#include "game/minigames/Level20.h"
// Window shooting gallery.
#include "game/minigames/Level23.h"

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
      // Colour sorting.
      {"Level20", &makeLevel<Level20>},
      // Window shooting gallery.
      {"Level23", &makeLevel<Level23>},
  };
  return table;
}

void registerBuiltInLevels() {
  for (const BuiltInLevel& level : builtInLevels()) LevelRegistry::instance().registerLevel(level.name, level.factory);
}

}  // namespace bsk
