#pragma once
// A resource folder of the test's own, made empty and set as the game's resource folder for
// the test's length; the previous folder comes back and the files go when it ends.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/platform/Folders.h"

namespace bsk::testing {

class ScratchResources {
 public:
  ScratchResources() : previous_(engine::Folders::shared().resourceFolder()) {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("bsk-storage-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    engine::Folders::shared().setResourceFolder(path_);
  }
  ~ScratchResources() {
    engine::Folders::shared().setResourceFolder(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchResources(const ScratchResources&) = delete;
  ScratchResources& operator=(const ScratchResources&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path write(std::string_view name, std::string_view contents) const {
    const auto file = path_ / name;
    std::ofstream(file, std::ios::binary) << contents;
    return file;
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

}  // namespace bsk::testing
