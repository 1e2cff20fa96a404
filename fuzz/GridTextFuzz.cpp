// Grid text files as every grid reader of the game parses them.
#include <cstdlib>

#include "FuzzInput.h"
#include "game/storage/ResourceManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t cells = 0;
  for (const bsk::Grid& grid : bsk::ResourceManager::parseGrids(bsk::fuzz::text(data, size)))
    for (const bsk::GridRow& row : grid) cells += row.size();
  if (cells > size) std::abort();  // a cell takes at least one byte
  return 0;
}
