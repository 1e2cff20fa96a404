#pragma once
// A fresh data folder per test and a clean main run loop (the stand-ins answer through it).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/RunLoop.h"
#include "engine/platform/Json.h"

namespace engine::testing {

class ServiceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RunLoop::main().reset();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder =
        std::filesystem::temp_directory_path() / ("bsk-services-" + std::string(info->test_suite_name()) +
                                                  "-" + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
  }
  void TearDown() override {
    RunLoop::main().reset();
    std::filesystem::remove_all(folder);
  }

  // Runs the answers the services have posted.
  static void deliver() { RunLoop::main().advance(0); }

  std::vector<nlohmann::json> logLines(const std::string& file) const {
    return json::readLines(folder / file);
  }
  std::string fileText(const std::string& file) const {
    std::ifstream in(folder / file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path folder;
};

}  // namespace engine::testing
