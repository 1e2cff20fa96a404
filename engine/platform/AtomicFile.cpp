#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

namespace engine {

namespace {

// Owner read and write only: the user defaults may hold tokens.
constexpr mode_t kFileMode = 0600;

constexpr int kNameAttempts = 16;

std::atomic<unsigned> temporaryCounter{0};

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool syncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

std::string AtomicFile::temporaryPrefix(const std::filesystem::path& path) {
  return path.filename().string() + ".tmp-";
}

bool AtomicFile::write(const std::filesystem::path& path, std::string_view bytes) {
  if (path.filename().empty()) return false;
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  // Unique per process and call, so concurrent writers never share a temporary; a name a
  // dead process with the same id left behind is skipped.
  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
    temporary = folder / (temporaryPrefix(path) + std::to_string(::getpid()) + "-" +
                          std::to_string(temporaryCounter.fetch_add(1)));
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The new content is in place; a failed folder flush only means the rename might not
  // survive a power cut, which still leaves the old whole file.
  syncFolder(folder);
  return true;
}

void AtomicFile::removeLeftovers(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  const std::string prefix = temporaryPrefix(path);
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code ignored;
    if (name.starts_with(prefix)) std::filesystem::remove(it->path(), ignored);
  }
}

}  // namespace engine
