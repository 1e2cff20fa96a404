#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/Json.h"

namespace {

namespace fs = std::filesystem;

class JsonFiles : public ::testing::Test {
 protected:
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
  for (const char* text : {"", "{", "[1]", "42", "\"text\"", "{\"a\":1} trailing"}) {
    writeText(folder / "state.json", text);
    EXPECT_EQ(engine::json::readObject(folder / "state.json"), nlohmann::json::object()) << text;
  }
}

TEST_F(JsonFiles, AtomicWriteReplacesTheWholeFileAndCreatesFolders) {
  const fs::path file = folder / "deep" / "state.json";
  ASSERT_TRUE(engine::json::writeAtomically(file, {{"a", 1}, {"b", "long text"}}));
  ASSERT_TRUE(engine::json::writeAtomically(file, {{"a", 2}}));
  EXPECT_EQ(engine::json::readObject(file), (nlohmann::json{{"a", 2}}));
  EXPECT_FALSE(fs::exists(folder / "deep" / "state.json.tmp"));

  writeText(folder / "plain", "a file where a folder should be");
  EXPECT_FALSE(engine::json::writeAtomically(folder / "plain" / "state.json", {{"a", 1}}));
}

TEST_F(JsonFiles, LineLogsKeepOneObjectPerLineAndSkipDamagedLines) {
  const fs::path log = folder / "calls.jsonl";
  ASSERT_TRUE(engine::json::appendLine(log, {{"text", "two\nlines"}}));
  std::ofstream(log, std::ios::app) << "{damaged\n";
  ASSERT_TRUE(engine::json::appendLine(log, {{"bad utf8", std::string("\xff")}}));
  const auto lines = engine::json::readLines(log);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["text"], "two\nlines");
  EXPECT_TRUE(lines[1]["bad utf8"].is_string());
}

}  // namespace
