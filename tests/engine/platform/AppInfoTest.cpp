/*
 * Checks the version text and the identifiers the app makes: their form, that they differ, and the
 * one kept for the device. That one is read from a file in the data folder and is made and stored
 * when the file is absent or unusable, so the tests ask twice and compare.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>

#include "ChildProcess.h"
#include "ScratchFolder.h"
#include "engine/platform/AppInfo.h"

namespace engine {
namespace {

TEST(AppInfo, VersionLooksLikeAVersion) {
  const std::string_view v = AppInfo::version();
  ASSERT_FALSE(v.empty());
  // The cast is needed because isdigit is undefined for a negative char.
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(v.front()))) << v;
  EXPECT_NE(v.find('.'), std::string_view::npos) << v;
}

TEST(AppInfo, NewIdentifiersAreWellFormedRandomUuids) {
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    const std::string id = AppInfo::newIdentifier();
    EXPECT_TRUE(AppInfo::isWellFormedIdentifier(id)) << id;
    EXPECT_EQ(id[14], '4') << id;  // version 4
    // This character opens the fourth group. Its top two bits are fixed to 10, which leaves 8, 9,
    // a or b.
    EXPECT_NE(std::string_view("89ab").find(id[19]), std::string_view::npos) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 100u);
}

TEST(AppInfo, WellFormedIdentifiers) {
  // Both letter cases pass. The rejected ones are a character short, have a dash moved at the
  // right length, end in a letter past f, or are empty.
  const std::pair<std::string_view, bool> cases[] = {
      {"0f8fad5b-d9cb-469f-a165-70867728950e", true},
      {"0F8FAD5B-D9CB-469F-A165-70867728950E", true},
      {"0f8fad5b-d9cb-469f-a165-70867728950", false},
      {"0f8fad5bd-9cb-469f-a165-70867728950e", false},
      {"0f8fad5b-d9cb-469f-a165-70867728950g", false},
      {"", false},
  };
  for (const auto& [text, ok] : cases) EXPECT_EQ(AppInfo::isWellFormedIdentifier(text), ok) << text;
}

TEST(AppInfo, DeviceIdentifierIsMadeOnceAndKept) {
  testing::ScratchFolder dir;
  // Nothing here creates this folder, so the first request has to.
  const auto data = dir / "data";
  const std::string first = AppInfo::deviceIdentifier(data);
  EXPECT_TRUE(AppInfo::isWellFormedIdentifier(first));
  EXPECT_EQ(AppInfo::deviceIdentifier(data), first);

  std::ifstream in(data / AppInfo::kDeviceIdentifierFile);
  std::string stored;
  std::getline(in, stored);
  EXPECT_EQ(stored, first);
}

TEST(AppInfo, MalformedIdentifierFileIsReplaced) {
  testing::ScratchFolder dir;
  dir.write(AppInfo::kDeviceIdentifierFile.data(), "../../etc/passwd\n");
  const std::string id = AppInfo::deviceIdentifier(dir.path());
  EXPECT_TRUE(AppInfo::isWellFormedIdentifier(id));
  // Asking again must give the same value, which shows that the replacement was stored and not
  // only returned.
  EXPECT_EQ(AppInfo::deviceIdentifier(dir.path()), id);
}

// A FIFO in its place hung the report thread's read for good.
TEST(AppInfo, AFifoInPlaceOfTheIdentifierIsReplacedWithoutBlocking) {
  testing::ScratchFolder dir;
  const auto file = dir / AppInfo::kDeviceIdentifierFile;
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  // Opening a FIFO for reading normally waits for a writer, and none comes here. A child process
  // makes the call and reports 0 for a well-formed result.
  EXPECT_EQ(testing::runInChild([&] { return AppInfo::isWellFormedIdentifier(AppInfo::deviceIdentifier(dir.path())) ? 0 : 1; }), 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

}  // namespace
}  // namespace engine
