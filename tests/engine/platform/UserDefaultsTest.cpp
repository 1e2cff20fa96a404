#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "../plist/HostilePropertyLists.h"
#include "ScratchFolder.h"
#include "engine/platform/UserDefaults.h"
#include "engine/plist/PropertyList.h"

namespace engine {
namespace {

using plist::Array;
using plist::Dictionary;
using plist::Value;

// A profile shaped like the game's, with types that must survive exactly.
Value profile() {
  return Value(Dictionary{
      {"Default", Dictionary{{"FirstLaunch", false},
                             {"RankStatus", 12.5},
                             {"SelectedLevelNumber", 3},
                             {"Language", "ru"},
                             {"Levels", Dictionary{{"Level02", Dictionary{{"Stars", 2}}},
                                                   {"Level01", Dictionary{{"BestScore", 10}}}}}}},
  });
}

// The writer below stores its counter either bare or inside a padded dictionary.
int64_t counterIn(const Value& counter) {
  return counter.isDictionary() ? counter["n"].asInt(-1) : counter.asInt(-1);
}

class FileStore : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return dir_ / FileUserDefaults::kFileName; }
  testing::ScratchFolder dir_;
};

TEST_F(FileStore, SetsAreOnDiskWithTheirTypesOnceSynchronized) {
  {
    auto store = make<FileUserDefaults>(file());
    EXPECT_TRUE(store->snapshot().empty());
    ASSERT_TRUE(store->set("ManagerProfile", profile()));
    ASSERT_TRUE(store->set("Flag", true));
    ASSERT_TRUE(store->synchronize());
    // Read back the file itself, not the store's memory.
    std::optional<Value> onDisk = plist::readFile(file());
    ASSERT_TRUE(onDisk);
    EXPECT_EQ((*onDisk)["ManagerProfile"], profile());
    EXPECT_TRUE((*onDisk)["Flag"].isBoolean());
  }
  auto reopened = make<FileUserDefaults>(file());
  EXPECT_EQ(reopened->get("ManagerProfile"), profile());
  EXPECT_EQ(reopened->snapshot().keys(), (std::vector<std::string>{"ManagerProfile", "Flag"}));
  EXPECT_TRUE(reopened->setAsideFile().empty());
}

TEST_F(FileStore, LaterChangesWaitForTheNextWrite) {
  auto store = make<FileUserDefaults>(file());
  store->set("a", 1);
  ASSERT_TRUE(store->synchronize());
  store->set("b", 2, Persist::Later);
  store->remove("a", Persist::Later);
  EXPECT_EQ(make<FileUserDefaults>(file())->snapshot(), (Dictionary{{"a", 1}}));
  EXPECT_TRUE(store->synchronize());
  EXPECT_EQ(make<FileUserDefaults>(file())->snapshot(), (Dictionary{{"b", 2}}));
}

TEST_F(FileStore, SettingNoneRemovesTheKey) {
  auto store = make<FileUserDefaults>(file());
  store->set("a", 1);
  store->set("a", Value());
  EXPECT_FALSE(store->contains("a"));
  ASSERT_TRUE(store->synchronize());
  EXPECT_TRUE(make<FileUserDefaults>(file())->snapshot().empty());
}

TEST_F(FileStore, CorruptOrWrongFilesAreSetAsideAndTheStoreStartsEmpty) {
  const std::string cases[] = {
      "<?xml version=\"1.0\"?><plist><dict><key>torn",  // cut short
      "",                                               // empty
      serialize(Value(Array{1, 2})),                    // a list, not a dictionary
      plist::hostile::binaryNulKey(),                   // aborted inside libplist
      plist::hostile::xmlNested(200'000),               // overflowed the stack
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes);
    dir_.write(FileUserDefaults::kFileName.data(), bytes);
    auto store = make<FileUserDefaults>(file());
    EXPECT_TRUE(store->snapshot().empty());
    ASSERT_FALSE(store->setAsideFile().empty());
    EXPECT_EQ(store->setAsideFile().parent_path(), dir_.path());
    EXPECT_TRUE(store->setAsideFile().filename().string().starts_with("UserDefaults.plist.corrupt-"));
    std::ifstream kept(store->setAsideFile(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), bytes);
    EXPECT_FALSE(std::filesystem::exists(file()));
    // The store works afterwards.
    EXPECT_TRUE(store->set("a", 1));
    EXPECT_TRUE(store->synchronize());
    EXPECT_EQ(make<FileUserDefaults>(file())->get("a"), Value(1));
    std::filesystem::remove(file());
  }
  // Every file set aside, none overwritten by another.
  size_t setAside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    setAside += entry.path().filename().string().find(".corrupt-") != std::string::npos;
  }
  EXPECT_EQ(setAside, std::size(cases));
}

TEST_F(FileStore, MakesTheDataFolderOnFirstWrite) {
  auto store = make<FileUserDefaults>(dir_ / "not" / "yet" / FileUserDefaults::kFileName);
  EXPECT_TRUE(store->set("a", 1));
  EXPECT_TRUE(store->synchronize());
  EXPECT_TRUE(std::filesystem::exists(dir_ / "not" / "yet" / FileUserDefaults::kFileName));
}

// The writer thread: a set returns before the disk write, later snapshots replace waiting ones,
// and whatever was handed over reaches the file.
TEST_F(FileStore, QuickSetsEndWithTheLastValuesOnDisk) {
  auto store = make<FileUserDefaults>(file());
  for (int n = 0; n < 300; ++n) {
    ASSERT_TRUE(store->set("counter", n));
    ASSERT_TRUE(store->set("key" + std::to_string(n % 7), n));
  }
  ASSERT_TRUE(store->synchronize());
  std::optional<Value> onDisk = plist::readFile(file());
  ASSERT_TRUE(onDisk);
  EXPECT_EQ(onDisk->asDictionary(), store->snapshot());
  EXPECT_EQ((*onDisk)["counter"], Value(299));
}

TEST_F(FileStore, TheLastStoreWritesWhatIsWaitingAsItGoes) {
  {
    auto store = make<FileUserDefaults>(file());
    for (int n = 0; n < 300; ++n) store->set("counter", n);
  }
  EXPECT_EQ(make<FileUserDefaults>(file())->get("counter"), Value(299));
}

// The file's place taken by a folder: every write fails until it is gone.
TEST_F(FileStore, AFailedWriteIsAnsweredAndItsChangesGoOutOnceWritingWorks) {
  auto store = make<FileUserDefaults>(file());
  std::filesystem::create_directory(file());
  EXPECT_TRUE(store->set("a", 1));  // handed over; the failure is not known yet
  EXPECT_FALSE(store->synchronize());
  std::filesystem::remove(file());
  // Nothing new since: the failed write itself is tried again.
  EXPECT_TRUE(store->synchronize());
  EXPECT_EQ(make<FileUserDefaults>(file())->snapshot(), (Dictionary{{"a", 1}}));

  std::filesystem::remove(file());
  std::filesystem::create_directory(file());
  store->set("b", 2);
  EXPECT_FALSE(store->synchronize());
  EXPECT_FALSE(store->set("c", 3));  // the last write failed
  EXPECT_FALSE(store->synchronize());
  std::filesystem::remove(file());
  store = nullptr;  // the last write goes out as the store goes
  EXPECT_EQ(make<FileUserDefaults>(file())->snapshot(), (Dictionary{{"a", 1}, {"b", 2}, {"c", 3}}));
}

// The level builder and a service handler setting at once, while the writer writes: the file
// ends as the last snapshot, which holds every key of both.
TEST_F(FileStore, SetsFromTwoThreadsAllReachTheFile) {
  constexpr int kKeys = 200;
  auto store = make<FileUserDefaults>(file());
  auto setAll = [&store](const std::string& prefix) {
    for (int n = 0; n < kKeys; ++n) store->set(prefix + std::to_string(n), n);
  };
  std::thread builder(setAll, "builder");
  std::thread service(setAll, "service");
  builder.join();
  service.join();
  ASSERT_TRUE(store->synchronize());
  std::optional<Value> onDisk = plist::readFile(file());
  ASSERT_TRUE(onDisk);
  EXPECT_EQ(onDisk->asDictionary().size(), size_t{2 * kKeys});
  EXPECT_EQ(onDisk->asDictionary(), store->snapshot());
}

// A writer killed at random moments never leaves a torn file: each time the file reads back
// as one whole value the writer set. The padding makes each file larger than one write call
// at a time, as a torn write would show.
TEST_F(FileStore, KillingAWriterLeavesTheOldOrTheNewFile) {
  constexpr int kRounds = 40;
  const std::string padding(256 * 1024, 'p');
  // Ended before the first fork, with its writer thread: the children start from one thread.
  ASSERT_TRUE(make<FileUserDefaults>(file())->set("counter", 0));

  std::mt19937 random(20261219);
  std::uniform_int_distribution<int> delayMicros(0, 20000);
  int64_t lastSeen = 0;
  for (int round = 0; round < kRounds; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto writer = make<FileUserDefaults>(file());
      for (int64_t n = counterIn(writer->get("counter")) + 1;; ++n) {
        writer->set("counter", Value(Dictionary{{"n", n}, {"padding", padding}}));
        writer->set("counter", n);
      }
    }
    ::usleep(static_cast<useconds_t>(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    std::optional<Value> onDisk = plist::readFile(file());
    ASSERT_TRUE(onDisk) << "round " << round;
    const Value& counter = (*onDisk)["counter"];
    const int64_t n = counterIn(counter);
    if (counter.isDictionary()) {
      EXPECT_EQ(counter["padding"].asString().size(), padding.size());
    }
    EXPECT_GE(n, lastSeen) << "round " << round;
    lastSeen = n;
  }
  // The next start finds a whole file and clears the temporaries the kills left behind.
  auto reopened = make<FileUserDefaults>(file());
  EXPECT_TRUE(reopened->setAsideFile().empty());
  size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 1u);
}

TEST(MemoryStore, TellsWrittenValuesFromHeldOnes) {
  auto store = make<MemoryUserDefaults>(Dictionary{{"a", 1}});
  EXPECT_EQ(store->get("a"), Value(1));
  EXPECT_EQ(store->writeCount(), 0);
  store->set("b", 2, Persist::Later);
  EXPECT_TRUE(store->written().empty());
  store->set("c", 3);
  EXPECT_EQ(store->writeCount(), 1);
  EXPECT_EQ(store->written(), (Dictionary{{"a", 1}, {"b", 2}, {"c", 3}}));
}

TEST(MemoryStore, AFailedWriteKeepsTheChangeForTheNextOne) {
  auto store = make<MemoryUserDefaults>();
  store->setFailWrites(true);
  EXPECT_FALSE(store->set("a", 1));
  EXPECT_EQ(store->get("a"), Value(1));
  store->setFailWrites(false);
  EXPECT_TRUE(store->synchronize());
  EXPECT_EQ(store->written(), (Dictionary{{"a", 1}}));
}

TEST(StandardStore, IsInMemoryUntilTheApplicationSetsOne) {
  UserDefaults::setStandard(nullptr);
  Ptr<UserDefaults> first = UserDefaults::standard();
  ASSERT_TRUE(first);
  EXPECT_EQ(first.get(), UserDefaults::standard().get());
  auto mine = make<MemoryUserDefaults>();
  UserDefaults::setStandard(mine);
  EXPECT_EQ(UserDefaults::standard().get(), mine.get());
  UserDefaults::setStandard(nullptr);
}

}  // namespace
}  // namespace engine
