#include "game/minigames/BuiltInLevels.h"

#include "game/level/LevelLayer.h"
// Mini-game headers: one line each, in table order.
#include "game/minigames/Level01.h"
#include "game/minigames/Level02.h"
#include "game/minigames/Level03.h"
#include "game/minigames/Level04.h"
#include "game/minigames/Level05.h"
// The fruit conveyor.
#include "game/minigames/Level06.h"
// The tower building.
#include "game/minigames/Level07.h"
#include "game/minigames/Level21.h"
// Two-player sumo.
#include "game/minigames/Level10.h"
// Balloon duel.
#include "game/minigames/Level18.h"
#include "game/minigames/Level16.h"
#include "game/minigames/Level14.h"
#include "game/minigames/Level13.h"
#include "game/minigames/Level08.h"
#include "game/minigames/Level17.h"  // colour pairs
#include "game/minigames/Level19.h"  // toy factory
// Colour sorting.
#include "game/minigames/Level20.h"
// Window shooting gallery.
#include "game/minigames/Level23.h"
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
      // The fruit conveyor.
      {"Level06", &makeLevel<Level06>},
      // The tower building.
      {"Level07", &makeLevel<Level07>},
      {"Level21", &makeLevel<Level21>},
      // Two-player sumo.
      {"Level10", &makeLevel<Level10>},
      // Balloon duel.
      {"Level18", &makeLevel<Level18>},
      // Space jet-pack.
      {"Level16", &makeLevel<Level16>},
      // Ball keep-up.
      {"Level14", &makeLevel<Level14>},
      {"Level13", &makeLevel<Level13>},
      {"Level08", &makeLevel<Level08>},
      {"Level17", &makeLevel<Level17>},  // colour pairs
      {"Level19", &makeLevel<Level19>},  // toy factory
      // Colour sorting.
      {"Level20", &makeLevel<Level20>},
      // Window shooting gallery.
      {"Level23", &makeLevel<Level23>},
      {"Level11", &makeLevel<Level11>},
      {"Level15", &makeLevel<Level15>},
  };
  return table;
}

void registerBuiltInLevels() {
  for (const BuiltInLevel& level : builtInLevels()) LevelRegistry::instance().registerLevel(level.name, level.factory);
}

}  // namespace bsk
