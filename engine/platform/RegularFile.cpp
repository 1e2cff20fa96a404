/*
 * Reads files with a bound on their size and renames unusable ones out of the way. While reading,
 * kind and size are checked on the open descriptor, so the answers hold for the very file being
 * read even if the path is replaced meanwhile.
 */
#include "engine/platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <system_error>

namespace engine {

namespace {

// Closes the descriptor on each of read()'s ways out; copying is barred because two owners would
// close it twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

}  // namespace

std::optional<std::string> RegularFile::read(const std::filesystem::path& path, size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > maxBytes) return std::nullopt;

  std::string bytes;
  // The size has passed the limit test above, so this reservation cannot exceed the caller's
  // limit.
  bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    // The file may grow while it is read.
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) return std::nullopt;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  return bytes;
}

bool RegularFile::exists(const std::filesystem::path& path) {
  std::error_code ec;
  // symlink_status looks at the link itself, not its target; a path that cannot be examined
  // answers false.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::filesystem::path RegularFile::setAside(const std::filesystem::path& path) {
  const std::string base = path.filename().string() + ".corrupt-" + utcStamp();
  std::filesystem::path aside = path.parent_path() / base;
  // rename() replaces an existing file on POSIX, so a free name is sought first to keep files set
  // aside earlier.
  for (int n = 2; exists(aside); ++n) aside = path.parent_path() / (base + "-" + std::to_string(n));
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  return ec ? std::filesystem::path() : aside;
}

}  // namespace engine
