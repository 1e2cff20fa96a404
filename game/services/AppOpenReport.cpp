/*
 * Sends an HTTP GET carrying a digest of the device identifier and records its acceptance as an
 * empty marker file. The report is a chain of checks, each ending it with its own outcome, and the
 * marker is written only after an accepted answer. Background runs that chain on a thread which
 * shares ownership of the report and of a small completion flag, so its owner can wait for a
 * limited time and then let go. The configuration is not changed after construction, so the thread
 * reads it without a lock.
 */
#include "game/services/AppOpenReport.h"

#include <fstream>
#include <system_error>
#include <utility>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Md5.h"
#include "engine/platform/Settings.h"

namespace bsk {

using engine::Ptr;

namespace {

constexpr long kHttpOk = 200;

// Compares explicit ranges, so the locale has no say. Characters such as '/', '?', '@' and '#'
// fail, which keeps a path, query or user name out of the host.
bool isHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.';
}

bool isDigits(std::string_view text) {
  // The empty case refuses a host that ends in a bare colon.
  if (text.empty() || text.size() > 5) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// "name" or "name:port", name made of letters, digits, '-' and '.' only.
bool isPlainAuthority(std::string_view authority) {
  // Splits at the first colon, so a second one lands in the port part and fails the digit check:
  // "a:1:2" leaves "1:2". Without a colon, substr takes the whole text as the name.
  const size_t colon = authority.find(':');
  const std::string_view name = authority.substr(0, colon);
  if (name.empty() || name.front() == '.' || name.front() == '-') return false;
  for (char c : name) {
    if (!isHostCharacter(c)) return false;
  }
  return colon == std::string_view::npos || isDigits(authority.substr(colon + 1));
}

// "scheme://authority" for a host setting, or empty when it is not a plain host.
std::string baseAddress(std::string_view host) {
  std::string_view scheme = "https://";
  for (std::string_view allowed : {std::string_view("https://"), std::string_view("http://")}) {
    if (host.starts_with(allowed)) {
      scheme = allowed;
      host.remove_prefix(allowed.size());
      break;
    }
  }
  // Drops one trailing slash at most; a second would remain and be refused as a host character.
  if (host.ends_with('/')) host.remove_suffix(1);
  if (!isPlainAuthority(host)) return {};
  return std::string(scheme) + std::string(host);
}

bool writeEmptyFile(const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  return static_cast<bool>(out);
}

}  // namespace

AppOpenReport::AppOpenReport(Ptr<engine::HttpClient> http, Config config)
    : http_(std::move(http)), config_(std::move(config)) {}

Ptr<AppOpenReport> AppOpenReport::fromSettings(Ptr<engine::HttpClient> http) {
  const engine::Settings& settings = engine::Settings::shared();
  Config config;
  config.host = settings.string(kHostSetting);
  config.storeId = settings.integer(kStoreIdSetting);
  config.marker =
      engine::Folders::shared().documentPath(kMarkerFile).value_or(std::filesystem::path());
  // Passed as a function so that the identifier is read only once the report gets as far as
  // needing it.
  config.deviceIdentifier = [] { return engine::AppInfo::deviceIdentifier(); };
  return engine::make<AppOpenReport>(std::move(http), std::move(config));
}

std::optional<std::string> AppOpenReport::hashedISU(std::string_view deviceIdentifier) {
  // Hashing nothing would still yield a digest, the same one for each device without an
  // identifier.
  if (deviceIdentifier.empty()) return std::nullopt;
  return engine::md5Hex(deviceIdentifier);
}

std::optional<std::string> AppOpenReport::requestUrl(std::string_view host, std::string_view isu,
                                                     int64_t storeId) {
  const std::string base = baseAddress(host);
  if (base.empty()) return std::nullopt;
  // The values go in unescaped, which suits hexadecimal digits and a decimal number; another
  // caller must pass an isu that is valid in a query.
  return base + std::string(kPath) + "?isu=" + std::string(isu) +
         "&md5=1&app_id=" + std::to_string(storeId);
}

bool AppOpenReport::isAccepted(const engine::HttpResponse& response) {
  return response.completed && response.status == kHttpOk && !response.body.empty();
}

AppOpenReport::Outcome AppOpenReport::reportAppOpenToAdMob() {
  if (config_.marker.empty()) return Outcome::NotConfigured;
  std::error_code ec;
  // The error_code form does not throw, which matters on a thread where an escaping exception
  // would end the process. If the check itself fails it answers false and the report is sent.
  if (std::filesystem::exists(config_.marker, ec)) return Outcome::AlreadyAccepted;

  // Checked before the identifier is read: no host, no work at all.
  if (baseAddress(config_.host).empty() || !http_) return Outcome::NotConfigured;
  const std::optional<std::string> isu =
      hashedISU(config_.deviceIdentifier ? config_.deviceIdentifier() : std::string());
  if (!isu) return Outcome::NoDeviceIdentifier;
  const std::optional<std::string> url = requestUrl(config_.host, *isu, config_.storeId);
  if (!url) return Outcome::NotConfigured;

  if (!isAccepted(http_->get(*url))) return Outcome::Rejected;
  // A marker that cannot be written means the report goes again next launch: better twice
  // than never.
  writeEmptyFile(config_.marker);
  return Outcome::Accepted;
}

// The Background shares ownership through this pointer, so the object must already be held by a
// Ptr, not live on the stack.
AppOpenReport::Background AppOpenReport::startInBackground() { return Background(Ptr<AppOpenReport>(this)); }

void AppOpenReport::cancel() {
  if (http_) http_->cancel();
}

// ---- Background ---------------------------------------------------------------------------------

AppOpenReport::Background::Background(Ptr<AppOpenReport> report)
    : report_(std::move(report)), done_(std::make_shared<Done>()) {
  // Captures the two shared owners rather than the Background, so the thread stays valid when the
  // Background is moved, or destroyed after a detach.
  thread_ = std::thread([self = report_, done = done_] {
    self->reportAppOpenToAdMob();
    std::lock_guard<std::mutex> lock(done->mutex);
    // Set under the mutex, so that a waiter cannot check the flag and then miss the notification.
    done->ended = true;
    done->changed.notify_all();
  });
}

AppOpenReport::Background& AppOpenReport::Background::operator=(Background&& other) {
  if (this != &other) {
    // Assigning over a std::thread that is still joinable terminates the process, so the old
    // report is stopped first; this can block for up to kStopLimit.
    stop();
    report_ = std::move(other.report_);
    done_ = std::move(other.done_);
    thread_ = std::move(other.thread_);
  }
  return *this;
}

AppOpenReport::Background::~Background() { stop(); }

bool AppOpenReport::Background::finish(std::chrono::milliseconds limit) {
  if (!thread_.joinable()) return true;
  bool ended = false;
  {
    std::unique_lock<std::mutex> lock(done_->mutex);
    // The predicate covers a report that ended before the wait began, as well as spurious
    // wake-ups.
    ended = done_->changed.wait_for(lock, limit, [this] { return done_->ended; });
  }
  if (ended) {
    // The flag is the thread's last real step, so this join is brief. Joined or detached, thread_
    // is no longer joinable, as its destructor requires.
    thread_.join();
  } else {
    thread_.detach();
  }
  return ended;
}

bool AppOpenReport::Background::stop(std::chrono::milliseconds limit) {
  // Also covers a default-constructed or moved-from Background, which has no report to cancel.
  if (!thread_.joinable()) return true;
  // Cancelling comes before the wait, so that a request under way can end within the limit.
  report_->cancel();
  return finish(limit);
}

}  // namespace bsk
