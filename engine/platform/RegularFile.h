#pragma once
// Reading the files of the data folder, which anyone with the user's rights may replace with
// anything: a FIFO, a device, a folder, a link to one of those, or a file of any size.
//
// read() opens without blocking (a FIFO or a device never stalls the caller) and answers the
// bytes only of a regular file no larger than the caller's limit. setAside() keeps a file the
// game cannot use for inspection, under a name of its own beside it, so that the next write
// starts afresh without destroying it. Any thread.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class RegularFile {
 public:
  RegularFile() = delete;

  // The whole file; nullopt when it is missing, not a regular file, larger than `maxBytes`
  // or cannot be read.
  static std::optional<std::string> read(const std::filesystem::path& path, size_t maxBytes);
  // Whether anything is at `path` (a dangling link counts).
  static bool exists(const std::filesystem::path& path);
  // Renames `path` to "<name>.corrupt-<UTC time>" ("-2", "-3", ... when several are set aside
  // in one second); answers the new path, or an empty one when the rename failed.
  static std::filesystem::path setAside(const std::filesystem::path& path);
};

}  // namespace engine
