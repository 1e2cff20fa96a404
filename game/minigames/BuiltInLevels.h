#pragma once
// The table of the game's mini-games: registerBuiltInLevels() puts every "LevelNN" with its
// factory into the LevelRegistry. The application calls it once at launch; calling it
// again registers the same rows again (harmless). Add one row per mini-game at the end of
// the table in BuiltInLevels.cpp.

#include <string>
#include <vector>

#include "game/level/LevelRegistry.h"

namespace bsk {

struct BuiltInLevel {
  const char* name;  // the class name, "Level%.2i" of the level number
  LevelRegistry::Factory factory;
};

const std::vector<BuiltInLevel>& builtInLevels();
void registerBuiltInLevels();

}  // namespace bsk
