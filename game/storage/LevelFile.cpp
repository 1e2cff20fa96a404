/*
 * Reading steps and the mini-game's own checks all feed problem(), which keeps the first text and
 * a count; line() formats them and report() prints the result. A failed read therefore needs no
 * separate error path: the caller gets an empty result and reports at the end.
 */
#include "game/storage/LevelFile.h"

#include <cstdio>

#include "engine/platform/Folders.h"

namespace bsk {

bool LevelFile::exists() const { return engine::Folders::shared().resourceExists(name_); }

std::optional<std::string> LevelFile::readText() {
  const std::optional<std::filesystem::path> path = engine::Folders::shared().resourcePath(name_);
  if (!path) {
    problem("missing");
    return std::nullopt;
  }
  std::optional<std::string> text = ResourceManager::readFile(*path);
  if (!text) problem("cannot be read");
  return text;
}

std::vector<Grid> LevelFile::loadGrids() {
  const std::optional<std::string> text = readText();
  if (!text) return {};
  std::vector<Grid> grids = ResourceManager::parseGrids(*text);
  // Any text parses to one grid at least; none means the reader refused the bytes.
  if (grids.empty()) problem("is not UTF-8 text");
  return grids;
}

void LevelFile::problem(std::string what) {
  if (count_++ == 0) first_ = std::move(what);
}

std::string LevelFile::line() const {
  if (count_ == 0) return {};
  std::string text = "bsk: level file " + name_ + ": " + first_;
  // Three noted problems print the first and "(and 2 more)".
  if (count_ > 1) text += " (and " + std::to_string(count_ - 1) + " more)";
  return text;
}

void LevelFile::report() {
  // Problems noted after the line was printed still change line() but are not printed.
  if (count_ == 0 || reported_) return;
  reported_ = true;
  std::fprintf(stderr, "%s\n", line().c_str());
}

void LevelFile::reportMissing(const std::string& consequence) {
  problem("missing, " + consequence);
  report();
}

int LevelFile::lineOf(const std::vector<Grid>& grids, size_t grid, size_t row) {
  size_t line = 1;
  for (size_t g = 0; g < grid && g < grids.size(); ++g) line += grids[g].size() + 1;
  return static_cast<int>(line + row);
}

}  // namespace bsk
