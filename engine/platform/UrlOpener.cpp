#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <thread>

extern char** environ;

namespace engine {

namespace {

// Schemes that may leave the game. The store schemes have no taker on most desktops; the
// opener then reports failure through its exit status, which we do not wait for.
constexpr std::array<std::string_view, 4> kOpenableSchemes = {"http", "https", "itms", "itms-apps"};
// Schemes whose addresses must name a host ("scheme://host...").
constexpr std::array<std::string_view, 2> kHostSchemes = {"http", "https"};
constexpr size_t kMaxUrlLength = 8192;

std::string lowerCase(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool isSchemeChar(unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; }

bool contains(const auto& table, std::string_view value) {
  return std::find(table.begin(), table.end(), value) != table.end();
}

// Reaps the opener so that it does not linger as a zombie; its exit status is not needed.
void reapInBackground(pid_t pid) {
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
}

class SystemUrlOpener : public UrlOpener {
 public:
  bool open(std::string_view url) override {
    if (!isOpenableUrl(url)) return false;
    std::string program = "xdg-open";
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    reapInBackground(pid);
    return true;
  }
};

}  // namespace

bool isOpenableUrl(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7F) return false;  // spaces and control characters
  }
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  const std::string_view scheme = url.substr(0, colon);
  if (!std::isalpha(static_cast<unsigned char>(scheme.front()))) return false;
  if (!std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) { return isSchemeChar(c); })) {
    return false;
  }
  const std::string lower = lowerCase(scheme);
  if (!contains(kOpenableSchemes, lower)) return false;
  const std::string_view rest = url.substr(colon + 1);
  if (contains(kHostSchemes, lower)) {
    if (rest.substr(0, 2) != "//") return false;
    const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    const std::string_view host = authority.substr(authority.find('@') + 1);
    return !host.empty() && host.front() != ':';
  }
  return !rest.empty();
}

Ptr<UrlOpener> makeSystemUrlOpener() { return make<SystemUrlOpener>(); }

bool RecordingUrlOpener::open(std::string_view url) {
  requested.emplace_back(url);
  const bool taken = takes && takes(url);
  if (taken) opened.emplace_back(url);
  return taken;
}

}  // namespace engine
