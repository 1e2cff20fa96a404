/*
 * Ties mini-game classes to names through one static table and hands its rows to the level
 * registry. Each row holds a factory made from a single template, so filling the table creates no
 * level; one is built when its factory is called.
 */
#include "game/minigames/BuiltInLevels.h"

#include "game/level/LevelLayer.h"
// Mini-game headers: one line each, in table order.
#include "game/minigames/Level01.h"
#include "game/minigames/Level02.h"
#include "game/minigames/Level03.h"
#include "game/minigames/Level04.h"
#include "game/minigames/Level05.h"
#include "game/minigames/Level06.h"
#include "game/minigames/Level07.h"
#include "game/minigames/Level08.h"
#include "game/minigames/Level09.h"
#include "game/minigames/Level10.h"
#include "game/minigames/Level11.h"
#include "game/minigames/Level12.h"
#include "game/minigames/Level13.h"
#include "game/minigames/Level14.h"
#include "game/minigames/Level15.h"
#include "game/minigames/Level16.h"
#include "game/minigames/Level17.h"
#include "game/minigames/Level18.h"
#include "game/minigames/Level19.h"
#include "game/minigames/Level20.h"
#include "game/minigames/Level21.h"
#include "game/minigames/Level22.h"
#include "game/minigames/Level23.h"
#include "game/minigames/Level24.h"

namespace bsk {

namespace {

// Every instantiation has the same signature, which lets factories for different classes share one
// field type. T must be a complete type that converts to LevelLayer, so its header has to be
// included above.
template <class T>
engine::Ptr<LevelLayer> makeLevel() {
  return engine::Ptr<LevelLayer>(engine::create<T>());
}

}  // namespace

// Built on the first call and kept for the life of the program, so callers may hold the reference.
const std::vector<BuiltInLevel>& builtInLevels() {
  // {"LevelNN", &makeLevel<LevelNN>}, one row per mini-game, in number order.
  static const std::vector<BuiltInLevel> table = {
      {"Level01", &makeLevel<Level01>},
      {"Level02", &makeLevel<Level02>},
      {"Level03", &makeLevel<Level03>},
      {"Level04", &makeLevel<Level04>},
      {"Level05", &makeLevel<Level05>},
      {"Level06", &makeLevel<Level06>},
      {"Level07", &makeLevel<Level07>},
      {"Level08", &makeLevel<Level08>},
      {"Level09", &makeLevel<Level09>},
      {"Level10", &makeLevel<Level10>},
      {"Level11", &makeLevel<Level11>},
      {"Level12", &makeLevel<Level12>},
      {"Level13", &makeLevel<Level13>},
      {"Level14", &makeLevel<Level14>},
      {"Level15", &makeLevel<Level15>},
      {"Level16", &makeLevel<Level16>},
      {"Level17", &makeLevel<Level17>},
      {"Level18", &makeLevel<Level18>},
      {"Level19", &makeLevel<Level19>},
      {"Level20", &makeLevel<Level20>},
      {"Level21", &makeLevel<Level21>},
      {"Level22", &makeLevel<Level22>},
      {"Level23", &makeLevel<Level23>},
      {"Level24", &makeLevel<Level24>},
  };
  return table;
}

// Passes each factory on without calling it. A class whose header is included but which has no row
// is not registered here.
void registerBuiltInLevels() {
  for (const BuiltInLevel& level : builtInLevels()) LevelRegistry::instance().registerLevel(level.name, level.factory);
}

}  // namespace bsk
