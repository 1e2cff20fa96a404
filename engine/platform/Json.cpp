/*
 * Reads and writes JSON files and picks typed values out of parsed objects. An object read goes
 * through stages: is anything there, is it a regular file of bounded size, is its nesting shallow
 * enough, does it parse to an object; a failure after the first stage sets the file aside. Both
 * writers create the folder first and share one serializer, whose single-line output the line log
 * depends on.
 */
#include "engine/platform/Json.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/RegularFile.h"

namespace engine::json {

namespace {

bool makeParentFolder(const std::filesystem::path& path) {
  std::error_code error;
  // create_directories answers false for a folder that already exists, so only the error code
  // tells a failure.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  return !error;
}

// The deepest nesting of arrays and objects, counted outside strings, stopping past `limit`:
// the parser builds every level before anything could look at it.
bool nestsAtMost(std::string_view text, int limit) {
  // With a limit of 2, [{"a":"[["}] passes: depth reaches 2 and the brackets inside the string do
  // not count. A stray closer can take depth below zero, but that hides no deep nesting, since the
  // parser gives up at that closer.
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

const nlohmann::json* field(const nlohmann::json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing counts as a failure; retrying it could loop for ever.
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

std::string compact(const nlohmann::json& value) {
  // Line breaks inside strings come out escaped, so one value stays on one line.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<nlohmann::json> parseObject(std::string_view text) {
  if (!nestsAtMost(text, kMaxDepth)) return std::nullopt;
  nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!value.is_object()) return std::nullopt;
  return value;
}

nlohmann::json readObject(const std::filesystem::path& path) {
  if (!RegularFile::exists(path)) return nlohmann::json::object();
  // read() answers nothing for a missing file too, hence the test before it: only something
  // present is to be set aside.
  const std::optional<std::string> text = RegularFile::read(path, kMaxFileBytes);
  if (std::optional<nlohmann::json> value = text ? parseObject(*text) : std::nullopt) return *value;
  RegularFile::setAside(path);
  return nlohmann::json::object();
}

bool writeAtomically(const std::filesystem::path& path, const nlohmann::json& value) {
  return makeParentFolder(path) && AtomicFile::write(path, compact(value));
}

bool appendLine(const std::filesystem::path& path, const nlohmann::json& value) {
  if (!makeParentFolder(path)) return false;
  // With O_NONBLOCK, opening a FIFO that has no reader fails instead of waiting for one.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  // One write of the whole line; a line cut short (a full disk) is taken back off, so that the
  // log never holds half a line that the next one would run into.
  if (ok && !writeAll(fd, compact(value) + '\n')) {
    // Back to the size taken before the write: if 30 bytes of an 80-byte line land in a 200-byte
    // log, it is cut to 200 again.
    if (::ftruncate(fd, info.st_size) != 0) {
      // The log keeps the torn line; readers skip lines that do not parse.
    }
    ok = false;
  }
  ::close(fd);
  return ok;
}

std::vector<nlohmann::json> readLines(const std::filesystem::path& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    nlohmann::json value = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    // Any JSON value is kept, not just objects; a missing file yields no lines.
    if (!value.is_discarded()) lines.push_back(std::move(value));
  }
  return lines;
}

std::string stringField(const nlohmann::json& object, std::string_view key, std::string fallback) {
  const nlohmann::json* value = field(object, key);
  return value && value->is_string() ? value->get<std::string>() : std::move(fallback);
}

bool booleanField(const nlohmann::json& object, std::string_view key, bool fallback) {
  const nlohmann::json* value = field(object, key);
  return value && value->is_boolean() ? value->get<bool>() : fallback;
}

std::optional<int64_t> integerField(const nlohmann::json& object, std::string_view key) {
  const nlohmann::json* value = field(object, key);
  if (!value) return std::nullopt;
  // Tested first because the library counts unsigned numbers as integers too: 9223372036854775808
  // fetched as int64_t would turn negative instead of reading as missing.
  if (value->is_number_unsigned()) {
    const auto wide = value->get<uint64_t>();
    if (wide > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(wide);
  }
  if (value->is_number_integer()) return value->get<int64_t>();
  return std::nullopt;
}

std::optional<double> numberField(const nlohmann::json& object, std::string_view key) {
  const nlohmann::json* value = field(object, key);
  if (!value || !value->is_number()) return std::nullopt;
  return value->get<double>();
}

}  // namespace engine::json
