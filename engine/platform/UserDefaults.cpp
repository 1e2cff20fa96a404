#include "engine/platform/UserDefaults.h"

#include <exception>
#include <system_error>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/RegularFile.h"
#include "engine/plist/PropertyList.h"

namespace engine {

// ---- UserDefaults ----

plist::Value UserDefaults::get(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.get(key);
}

bool UserDefaults::contains(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.contains(key);
}

bool UserDefaults::set(std::string key, plist::Value value, Persist persist) {
  if (value.isNone()) return remove(key, persist);
  std::lock_guard lock(mutex_);
  values_.set(std::move(key), std::move(value));
  dirty_ = true;
  return persistLocked(persist);
}

bool UserDefaults::remove(std::string_view key, Persist persist) {
  std::lock_guard lock(mutex_);
  if (values_.erase(key)) dirty_ = true;
  return persistLocked(persist);
}

bool UserDefaults::synchronize() {
  std::lock_guard lock(mutex_);
  const bool written = persistLocked(Persist::Now);
  if (!flush(written)) return false;
  // A backend that writes later may have answered a past failure for values that are now on
  // disk after all.
  dirty_ = false;
  return true;
}

plist::Dictionary UserDefaults::snapshot() const {
  std::lock_guard lock(mutex_);
  return values_;
}

void UserDefaults::adopt(plist::Dictionary values) {
  std::lock_guard lock(mutex_);
  values_ = std::move(values);
  dirty_ = false;
}

bool UserDefaults::persistLocked(Persist persist) {
  if (persist == Persist::Later || !dirty_) return true;
  if (!write(values_)) return false;
  dirty_ = false;
  return true;
}

namespace {

std::mutex standardMutex;
Ptr<UserDefaults>& standardStore() {
  static Ptr<UserDefaults> store;
  return store;
}

}  // namespace

Ptr<UserDefaults> UserDefaults::standard() {
  std::lock_guard lock(standardMutex);
  Ptr<UserDefaults>& store = standardStore();
  if (!store) store = make<MemoryUserDefaults>();
  return store;
}

void UserDefaults::setStandard(Ptr<UserDefaults> store) {
  std::lock_guard lock(standardMutex);
  standardStore() = std::move(store);
}

// ---- FileUserDefaults ----

namespace {

// Far more than any profile the game writes (a few kilobytes); a bigger file is not ours.
constexpr size_t kMaxFileBytes = size_t{16} << 20;

}  // namespace

FileUserDefaults::FileUserDefaults(std::filesystem::path file) : file_(std::move(file)) {
  load();
  writer_ = std::thread([this] { writeInTurn(); });
}

FileUserDefaults::~FileUserDefaults() {
  {
    std::lock_guard lock(writerMutex_);
    retryFailedLocked();
    stopping_ = true;
  }
  wake_.notify_one();
  writer_.join();
}

void FileUserDefaults::load() {
  AtomicFile::removeLeftovers(file_);
  if (!RegularFile::exists(file_)) return;

  const std::optional<std::string> bytes = RegularFile::read(file_, kMaxFileBytes);
  std::optional<plist::Value> loaded = bytes ? plist::parse(*bytes) : std::nullopt;
  if (loaded && loaded->isDictionary()) {
    adopt(loaded->asDictionary());
    return;
  }
  // Whatever the bytes (or whatever is there instead of a file): keep it for inspection
  // instead of overwriting it with the first write, and start empty.
  setAside_ = RegularFile::setAside(file_);
}

Ptr<FileUserDefaults> FileUserDefaults::inFolder(const std::filesystem::path& dataFolder) {
  return make<FileUserDefaults>(dataFolder / kFileName);
}

bool FileUserDefaults::write(const plist::Dictionary& all) {
  plist::Dictionary copy = all;
  std::lock_guard lock(writerMutex_);
  waiting_ = std::move(copy);
  failed_.reset();  // the newer snapshot holds its changes too
  ++handedOver_;
  wake_.notify_one();
  return !lastFailed_;
}

bool FileUserDefaults::flush(bool /*written*/) {
  std::unique_lock lock(writerMutex_);
  retryFailedLocked();
  const uint64_t target = handedOver_;
  written_.wait(lock, [this, target] { return finished_ >= target; });
  return !lastFailed_;
}

void FileUserDefaults::retryFailedLocked() {
  if (!failed_) return;
  waiting_ = std::move(failed_);
  failed_.reset();
  ++handedOver_;
  wake_.notify_one();
}

// One snapshot at a time, always the newest handed over, so the file never goes back to an
// older one.
void FileUserDefaults::writeInTurn() {
  std::unique_lock lock(writerMutex_);
  for (;;) {
    wake_.wait(lock, [this] { return waiting_ || stopping_; });
    if (!waiting_) return;
    plist::Dictionary snapshot = std::move(*waiting_);
    waiting_.reset();
    const uint64_t ticket = handedOver_;
    lock.unlock();
    const bool ok = writeFile(snapshot);
    lock.lock();
    lastFailed_ = !ok;
    if (!ok && !waiting_) failed_ = std::move(snapshot);
    finished_ = ticket;
    written_.notify_all();
  }
}

bool FileUserDefaults::writeFile(const plist::Dictionary& all) const {
  try {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::string bytes = plist::serialize(plist::Value(all), plist::Format::Xml);
    return !bytes.empty() && AtomicFile::write(file_, bytes);
  } catch (const std::exception&) {
    // Out of memory while serializing: a failed write, answered as any other.
    return false;
  }
}

// ---- MemoryUserDefaults ----

MemoryUserDefaults::MemoryUserDefaults(plist::Dictionary initial) { adopt(std::move(initial)); }

plist::Dictionary MemoryUserDefaults::written() const {
  std::lock_guard lock(writtenMutex_);
  return written_;
}

int MemoryUserDefaults::writeCount() const {
  std::lock_guard lock(writtenMutex_);
  return writeCount_;
}

void MemoryUserDefaults::setFailWrites(bool fail) {
  std::lock_guard lock(writtenMutex_);
  failWrites_ = fail;
}

bool MemoryUserDefaults::write(const plist::Dictionary& all) {
  std::lock_guard lock(writtenMutex_);
  if (failWrites_) return false;
  written_ = all;
  ++writeCount_;
  return true;
}

}  // namespace engine
