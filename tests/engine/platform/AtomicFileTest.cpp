/*
 * Checks that a file is either replaced as a whole or left as it was. The tests write into a
 * scratch folder, read the content back and count the entries, because a forgotten temporary
 * beside the file shows up as one more. Temporaries left by earlier processes must not block a
 * write, and clearing them must spare other files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "ScratchFolder.h"
#include "engine/platform/AtomicFile.h"

namespace engine {
namespace {

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Counts direct entries only, not what lies in subfolders, and throws when the folder does not
// exist.
size_t entriesIn(const std::filesystem::path& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                           std::filesystem::directory_iterator()));
}

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporary) {
  testing::ScratchFolder dir;
  // Longer than the new text, so writing over it without cutting it off would leave a tail.
  const auto file = dir.write("a.txt", "old content that is longer than the new");
  ASSERT_TRUE(AtomicFile::write(file, "new"));
  EXPECT_EQ(readAll(file), "new");
  EXPECT_EQ(entriesIn(dir.path()), 1u);

  struct stat info{};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);  // owner only: the store may hold tokens
}

TEST(AtomicFile, FailureLeavesTheOldFile) {
  testing::ScratchFolder dir;
  // Missing parent folders are not created; the write fails instead.
  EXPECT_FALSE(AtomicFile::write(dir / "missing-folder" / "a.txt", "x"));
  // A folder where the file should be: the rename fails, the temporary goes.
  std::filesystem::create_directories(dir / "taken" / "inner");
  EXPECT_FALSE(AtomicFile::write(dir / "taken", "x"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken" / "inner"));
  // The one entry is the folder that was in the way; a temporary left behind would make it two.
  EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(AtomicFile, SkipsTemporaryNamesAnEarlierProcessLeft) {
  testing::ScratchFolder dir;
  // Leftovers of a killed process that had this process's id.
  const std::string prefix = AtomicFile::temporaryPrefix(dir / "a.txt") + std::to_string(::getpid());
  // Takes the numbers 0 to 3 under this process's id. A write that meets one of these names must
  // move on to another instead of failing.
  for (int n = 0; n < 4; ++n) dir.write(prefix + "-" + std::to_string(n), "stale");
  for (int n = 0; n < 4; ++n) EXPECT_TRUE(AtomicFile::write(dir / "a.txt", "fresh"));
  EXPECT_EQ(readAll(dir / "a.txt"), "fresh");
}

TEST(AtomicFile, RemoveLeftoversTakesOnlyThatFilesTemporaries) {
  testing::ScratchFolder dir;
  dir.write("a.plist", "keep");
  // The removal goes by the file's own prefix, whatever process id and number follow it.
  dir.write(AtomicFile::temporaryPrefix(dir / "a.plist") + "123-0", "half");
  dir.write("b.plist.tmp-1-0", "someone else's");
  AtomicFile::removeLeftovers(dir / "a.plist");
  EXPECT_TRUE(std::filesystem::exists(dir / "a.plist"));
  EXPECT_TRUE(std::filesystem::exists(dir / "b.plist.tmp-1-0"));
  EXPECT_EQ(entriesIn(dir.path()), 2u);
}

}  // namespace
}  // namespace engine
