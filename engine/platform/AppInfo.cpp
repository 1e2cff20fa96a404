#include "engine/platform/AppInfo.h"

#include <sys/random.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <random>
#include <system_error>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Folders.h"
#include "engine/platform/RegularFile.h"

namespace engine {

namespace {

#ifdef BSK_VERSION
constexpr std::string_view kVersion = BSK_VERSION;
#else
// Until the build passes the project version as BSK_VERSION.
constexpr std::string_view kVersion = "1.0.0";
#endif

constexpr size_t kIdentifierLength = 36;
constexpr std::array<size_t, 4> kDashPositions = {8, 13, 18, 23};
// The identifier and its line break, with room to spare; a bigger file is not ours.
constexpr size_t kIdentifierFileBytes = 4096;

std::array<uint8_t, 16> randomBytes() {
  std::array<uint8_t, 16> bytes{};
  size_t filled = 0;
  while (filled < bytes.size()) {
    ssize_t n = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (n <= 0) break;
    filled += static_cast<size_t>(n);
  }
  if (filled < bytes.size()) {
    std::random_device device;
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(device());
  }
  return bytes;
}

// Two threads asking at once must not both make an identifier for one folder.
std::mutex identifierMutex;

}  // namespace

std::string_view AppInfo::version() { return kVersion; }

std::string AppInfo::newIdentifier() {
  std::array<uint8_t, 16> bytes = randomBytes();
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4: random
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // the RFC 4122 variant
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string out;
  out.reserve(kIdentifierLength);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 0x0f];
  }
  return out;
}

bool AppInfo::isWellFormedIdentifier(std::string_view text) {
  if (text.size() != kIdentifierLength) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool dashHere =
        std::find(kDashPositions.begin(), kDashPositions.end(), i) != kDashPositions.end();
    const bool isDash = text[i] == '-';
    if (dashHere != isDash) return false;
    if (!isDash && !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

std::string AppInfo::deviceIdentifier(const std::filesystem::path& dataFolder) {
  std::lock_guard lock(identifierMutex);
  const std::filesystem::path file = dataFolder / kDeviceIdentifierFile;
  // Read without blocking: whatever stands there (a FIFO too) that is not a well-formed
  // identifier is replaced by a new one.
  if (const std::optional<std::string> text = RegularFile::read(file, kIdentifierFileBytes)) {
    const std::string stored = text->substr(0, text->find('\n'));
    if (isWellFormedIdentifier(stored)) return stored;
  }
  std::string identifier = newIdentifier();
  std::error_code ec;
  std::filesystem::create_directories(dataFolder, ec);
  AtomicFile::write(file, identifier + "\n");
  return identifier;
}

std::string AppInfo::deviceIdentifier() { return deviceIdentifier(Folders::shared().dataFolder()); }

}  // namespace engine
