#pragma once
// A fresh temporary folder for the running test, removed afterwards; a tag tells apart several
// folders of one test.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace bsk::test {

class TempDir {
 public:
  explicit TempDir(const std::string& tag = "") {
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    path_ = std::filesystem::temp_directory_path() /
            ("bsk-assets-" + (tag.empty() ? tag : tag + "-") + std::to_string(unit.random_seed()) + "-" + unit.current_test_info()->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace bsk::test
