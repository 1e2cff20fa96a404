// A mini-game's own level files: the input, cut at "\n===\n", takes the place of the files
// the build names in BSK_FUZZ_LEVEL_FILES (in order; a file the input gives no part for is
// the build's own); then the mini-game is built as the level select builds it and played a
// while with taps, a two-finger tap and a drag.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>

#include "FuzzInput.h"
#include "GameHarness.h"
#include "engine/core/Random.h"
#include "game/level/LevelLayer.h"
#include "game/level/LevelRegistry.h"
#include "game/storage/StorageInterface.h"

namespace {

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using bsk::fuzz::GameHarness;
  const GameHarness& game = GameHarness::instance();
  static const std::vector<std::string_view> files = bsk::fuzz::parts(BSK_FUZZ_LEVEL_FILES, "|");
  static std::map<std::string, std::string, std::less<>> builds = [] {
    std::map<std::string, std::string, std::less<>> original;
    for (std::string_view file : files) original[std::string(file)] = readAll(GameHarness::instance().resources() / file);
    return original;
  }();

  const std::vector<std::string_view> given = bsk::fuzz::parts(bsk::fuzz::text(data, size), "\n===\n");
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string name(files[i]);
    game.putResource(name, i < given.size() ? given[i] : std::string_view(builds.find(name)->second));
  }

  // The same draws every run, and no help picture (a played level's record exists).
  engine::rng::srand(1);
  engine::rng::srandom(1);
  uint32_t state = 1;
  engine::rng::setArc4Source([&state] { return state = state * 1664525u + 1013904223u; });
  bsk::StorageInterface::setForLevelName(BSK_FUZZ_LEVEL_NAME, 0);

  engine::Ptr<bsk::LevelLayer> level = bsk::LevelRegistry::instance().create(BSK_FUZZ_LEVEL_NAME);
  if (!level) return 0;
  level->setTag(BSK_FUZZ_LEVEL_NUMBER);
  game.show(level);
  game.playAWhile(static_cast<uint32_t>(size));
  game.frames(BSK_FUZZ_LEVEL_FRAMES);
  game.clear();
  level.reset();
  engine::rng::setArc4Source({});
  return 0;
}
