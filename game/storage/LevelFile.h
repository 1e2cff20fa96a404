#pragma once
// One level file of a mini-game (a grid text file among the resources) as the mini-game reads
// it, and the one word the mini-game gives about a file it cannot use in full: a line on the
// log naming the file and its first problem, with a count of the others. The mini-game plays
// on with what it could use, an empty play at worst; without the line a missing or broken file
// would show only as a play with nothing in it.
//
//   LevelFile file("level17_grids.txt");
//   grids = file.loadGrids();                      // notes a missing, unreadable or non-UTF-8 file
//   file.problem("line 3: 9 is no frog colour");   // the mini-game's own checks
//   file.report();                                 // the one line, when anything was noted
//
// Problems name lines of the file counted from 1, as an editor shows them.
// Threads: any (the level-building worker reads the files); one object is one thread's.

#include <optional>
#include <string>
#include <vector>

#include "game/storage/ResourceManager.h"

namespace bsk {

class LevelFile {
 public:
  explicit LevelFile(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  // Whether the resource folder holds the file.
  bool exists() const;
  // The file's bytes; none, noted, when it is missing or cannot be read.
  std::optional<std::string> readText();
  // Its grids as ResourceManager::parseGrids reads them; none, noted, when the file is
  // missing, unreadable or not UTF-8 text.
  std::vector<Grid> loadGrids();

  // Notes a problem; the first one noted is the one the line names.
  void problem(std::string what);
  int problemCount() const { return count_; }
  // "bsk: level file NAME: FIRST PROBLEM", with " (and N more)" after several; "" with none.
  std::string line() const;
  // Writes line() to the standard error when a problem was noted, once.
  void report();
  // Notes "missing, " and what that means for the play, and reports it.
  void reportMissing(const std::string& consequence);

  // The line of the file where row `row` of grid `grid` of `grids` stands (both from 0):
  // every row is a line and one separator line stands between two grids.
  static int lineOf(const std::vector<Grid>& grids, size_t grid, size_t row);

 private:
  std::string name_;
  std::string first_;
  int count_ = 0;
  bool reported_ = false;
};

}  // namespace bsk
