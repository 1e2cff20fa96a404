/*
 * Checks how a LevelFile loads its grids and gathers problems: a failed load yields no grids and a
 * line naming the file, and further problems are only counted.
 */
#include "game/storage/LevelFile.h"

#include <gtest/gtest.h>

#include <string>

#include "ScratchResources.h"

namespace {

using bsk::LevelFile;

TEST(LevelFile, AMissingUnreadableOrNonTextFileIsNamedOnceWithItsFirstProblem) {
  bsk::testing::ScratchResources resources;
  resources.write("grids.txt", "1 2\n3");
  // Byte 0xE9 opens a multi-byte UTF-8 sequence, but a space follows, so the text is invalid.
  resources.write("latin1.txt", "1 \xe9 2");
  const struct {
    const char* name;
    size_t grids;
    const char* line;
  } cases[] = {
      {"grids.txt", 1, ""},
      {"none.txt", 0, "bsk: level file none.txt: missing"},
      {"latin1.txt", 0, "bsk: level file latin1.txt: is not UTF-8 text"},
  };
  for (const auto& c : cases) {
    LevelFile file(c.name);
    EXPECT_EQ(file.loadGrids().size(), c.grids) << c.name;
    EXPECT_EQ(file.line(), c.line) << c.name;
  }

  LevelFile file("grids.txt");
  file.problem("line 2: first");
  file.problem("line 3: second");
  file.problem("line 4: third");
  ::testing::internal::CaptureStderr();
  file.report();
  // The second call must print nothing, as the captured text holds the line once.
  file.report();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "bsk: level file grids.txt: line 2: first (and 2 more)\n");
}

}  // namespace
