/*
 * Checks reading and writing of JSON state files and line logs, mostly through damage and failure.
 * Reading answers an empty object for whatever is not a JSON object and moves the bad file aside
 * under a new name, while a good file stays. Writing replaces a file whole or leaves the old one.
 * Steps that could hang, or that lower a limit of the process, run in a forked child which reports
 * back through its exit status.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ChildProcess.h"
#include "engine/platform/Json.h"

namespace {

namespace fs = std::filesystem;

class JsonFiles : public ::testing::Test {
 protected:
  // Process ids are reused, so a folder of the same name may be left from an earlier run that was
  // cut short.
  void SetUp() override { fs::remove_all(folder); }
  void TearDown() override { fs::remove_all(folder); }
  void writeText(const fs::path& path, const char* text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  fs::path folder = fs::temp_directory_path() / ("bsk-json-" + std::to_string(::getpid()));
};

TEST_F(JsonFiles, AnythingButAnObjectReadsAsEmpty) {
  EXPECT_EQ(engine::json::readObject(folder / "missing.json"), nlohmann::json::object());
  // These cover empty, cut-off and valid but non-object texts, and an object followed by extra
  // text, which must not pass as {"a":1}.
  for (const char* text : {"", "{", "[1]", "42", "\"text\"", "{\"a\":1} trailing"}) {
    writeText(folder / "state.json", text);
    EXPECT_EQ(engine::json::readObject(folder / "state.json"), nlohmann::json::object()) << text;
  }
}

// Counts by prefix, because what follows ".corrupt-" differs between files set aside from the same
// name.
size_t setAsideCount(const fs::path& folder, const std::string& name) {
  size_t count = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    count += entry.path().filename().string().starts_with(name + ".corrupt-");
  return count;
}

// A FIFO hung start-up in the read; damaged and absurdly nested files are kept aside.
TEST_F(JsonFiles, WhatIsNotAnObjectFileIsSetAsideWithoutBlocking) {
  fs::create_directories(folder);
  const fs::path file = folder / "state.json";
  const std::string deep(100'000, '[');
  // The first text is cut off, the second is well-formed but nested 100,000 deep, which could
  // exhaust the stack of a recursive reader, and the third is valid but an array.
  for (const std::string& text : {std::string("{\"a\": [1, 2"), deep + std::string(100'000, ']'), std::string("[]")}) {
    writeText(file, text.c_str());
    EXPECT_EQ(engine::json::readObject(file), nlohmann::json::object());
    EXPECT_FALSE(fs::exists(file));
  }
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  // A hang gives nullopt after the default ten seconds, so it fails the check below and does not
  // stall the run.
  const std::optional<int> status = engine::testing::runInChild(
      [&] { return engine::json::readObject(file) == nlohmann::json::object() ? 0 : 1; });
  EXPECT_EQ(status, 0) << "reading a FIFO must neither block nor fail";
  // symlink_status looks at the name itself, without following a link.
  EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
  // Three damaged texts and the FIFO make four, so no file set aside has overwritten another.
  EXPECT_EQ(setAsideCount(folder, "state.json"), 4u);
  // A good file is read and stays.
  writeText(file, "{\"a\": 1}");
  EXPECT_EQ(engine::json::readObject(file), (nlohmann::json{{"a", 1}}));
  EXPECT_TRUE(fs::exists(file));
}

TEST(JsonFields, AWrongTypeReadsAsMissing) {
  // UINT64_MAX does not fit a signed 64-bit integer, so reading it as one must give nothing rather
  // than a wrapped -1.
  const nlohmann::json object = {{"text", "frog"}, {"yes", true}, {"count", 5}, {"huge", UINT64_MAX},
                                 {"half", 0.5}, {"five", "5"}};
  EXPECT_EQ(engine::json::stringField(object, "text"), "frog");
  EXPECT_EQ(engine::json::stringField(object, "count", "none"), "none");
  EXPECT_TRUE(engine::json::booleanField(object, "yes"));
  EXPECT_FALSE(engine::json::booleanField(object, "count"));
  EXPECT_EQ(engine::json::integerField(object, "count"), 5);
  EXPECT_EQ(engine::json::integerField(object, "huge"), std::nullopt);
  EXPECT_EQ(engine::json::integerField(object, "half"), std::nullopt);
  EXPECT_EQ(engine::json::integerField(object, "five"), std::nullopt);
  EXPECT_EQ(engine::json::numberField(object, "half"), 0.5);
  EXPECT_EQ(engine::json::numberField(object, "missing"), std::nullopt);
  // A value that is not an object at all reads like one with the field missing.
  EXPECT_EQ(engine::json::stringField(nlohmann::json::array({1}), "text"), "");
}

// A full disk, simulated by a file-size limit in a child: a failed write keeps the old state
// and leaves no temporary, and a failed log line leaves no half line.
TEST_F(JsonFiles, AFullDiskLeavesTheOldFilesWhole) {
  const fs::path state = folder / "state.json";
  const fs::path log = folder / "calls.jsonl";
  ASSERT_TRUE(engine::json::writeAtomically(state, {{"a", 1}}));
  ASSERT_TRUE(engine::json::appendLine(log, {{"n", 1}}));
  const uintmax_t logSize = fs::file_size(log);
  const std::optional<int> status = engine::testing::runInChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    // A write beyond 16 bytes now returns an error, as the ignored signal no longer kills the
    // child. The limit ends with the child, so the parent can go on writing files.
    const rlimit limit{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const nlohmann::json big = {{"text", std::string(4096, 'x')}};
    const bool wrote = engine::json::writeAtomically(state, big);
    const bool appended = engine::json::appendLine(log, big);
    // Exit status 0 needs both calls to report failure.
    return wrote || appended ? 1 : 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(engine::json::readObject(state), (nlohmann::json{{"a", 1}}));
  EXPECT_EQ(fs::file_size(log), logSize);
  size_t entries = 0;
  for (const auto& entry : fs::directory_iterator(folder)) entries += entry.is_regular_file();
  // The two are the state file and the log.
  EXPECT_EQ(entries, 2u) << "a temporary was left behind";
}

TEST_F(JsonFiles, AtomicWriteReplacesTheWholeFileAndCreatesFolders) {
  const fs::path file = folder / "deep" / "state.json";
  ASSERT_TRUE(engine::json::writeAtomically(file, {{"a", 1}, {"b", "long text"}}));
  // The second object is shorter, so bytes left over from the first would spoil the file.
  ASSERT_TRUE(engine::json::writeAtomically(file, {{"a", 2}}));
  EXPECT_EQ(engine::json::readObject(file), (nlohmann::json{{"a", 2}}));
  EXPECT_FALSE(fs::exists(folder / "deep" / "state.json.tmp"));

  writeText(folder / "plain", "a file where a folder should be");
  // The parent path is a regular file, so no folder can be made there and the write has to report
  // failure.
  EXPECT_FALSE(engine::json::writeAtomically(folder / "plain" / "state.json", {{"a", 1}}));
}

TEST_F(JsonFiles, LineLogsKeepOneObjectPerLineAndSkipDamagedLines) {
  const fs::path log = folder / "calls.jsonl";
  ASSERT_TRUE(engine::json::appendLine(log, {{"text", "two\nlines"}}));
  std::ofstream(log, std::ios::app) << "{damaged\n";
  // The byte 0xff is not valid UTF-8 and cannot be written to JSON as it is. The line must still
  // be logged and read back as a string, whose exact text is left open.
  ASSERT_TRUE(engine::json::appendLine(log, {{"bad utf8", std::string("\xff")}}));
  const auto lines = engine::json::readLines(log);
  // Three lines were written and the damaged middle one is dropped.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["text"], "two\nlines");
  EXPECT_TRUE(lines[1]["bad utf8"].is_string());
}

}  // namespace
