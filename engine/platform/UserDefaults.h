#pragma once
// The user-defaults store: small property-list values by key, kept for the next launch.
//
// UserDefaults holds the values in memory behind a lock (any thread may read and write) and
// hands the whole dictionary to its backend on every change:
//   FileUserDefaults   - a property-list file in the data folder, replaced atomically, so a
//                        crash or kill leaves either the old or the new file. A writer thread
//                        of its own writes it: a change costs its caller a copy of the values,
//                        not a disk write, and a crash loses at most the changes of the last
//                        moments that had not reached the disk yet;
//   MemoryUserDefaults - no file; written at once; remembers what was last written (tests).
// Values keep their exact type (a boolean stays a boolean) and dictionaries their key order.
//
// The game reaches the store through UserDefaults::standard(), which the application sets
// at launch.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/Ref.h"
#include "engine/plist/Value.h"

namespace engine {

// When a change reaches the backend: at once, or with the next write or synchronize().
enum class Persist { Now, Later };

class UserDefaults : public Ref {
 public:
  // The value, or a none value when the key is missing.
  plist::Value get(std::string_view key) const;
  bool contains(std::string_view key) const;
  // Sets the key (a none value removes it). With Persist::Now the whole store goes to the
  // backend at once; the answer is false when that write failed, or, for a backend that writes
  // later, when its last write failed (the change stays in memory and goes out with the next
  // write). True from a backend that writes later means handed over, not yet on disk.
  bool set(std::string key, plist::Value value, Persist persist = Persist::Now);
  bool remove(std::string_view key, Persist persist = Persist::Now);
  // Writes the store if anything changed since the last successful write, and waits until
  // every write handed over is on disk: true when the values are there, false when the last
  // write failed (it is tried again with the next write or synchronize).
  bool synchronize();
  // A copy of every key and value, in key order.
  plist::Dictionary snapshot() const;

  // The process-wide store; a MemoryUserDefaults until the application sets the real one.
  static Ptr<UserDefaults> standard();
  static void setStandard(Ptr<UserDefaults> store);

 protected:
  UserDefaults() = default;
  // Replaces the values without writing (a backend's initial load).
  void adopt(plist::Dictionary values);
  // Writes the whole store, or hands it to a writer that does. Called with the store's lock
  // held, one call at a time. False when the values are not safe: this write failed, or the
  // writer's last one did.
  virtual bool write(const plist::Dictionary& all) = 0;
  // Waits until everything write() handed over is on disk; called by synchronize() with the
  // store's lock held. `written` is write()'s answer for the newest values (true when nothing
  // was left to write): a backend that writes at once has nothing to wait for and answers it
  // as it stands.
  virtual bool flush(bool written) { return written; }

 private:
  bool persistLocked(Persist persist);

  mutable std::mutex mutex_;
  plist::Dictionary values_;
  bool dirty_ = false;
};

class FileUserDefaults final : public UserDefaults {
 public:
  static constexpr std::string_view kFileName = "UserDefaults.plist";

  // Reads `file` now. A file that cannot be read as a dictionary is renamed aside (to
  // "<name>.corrupt-<UTC time>") and the store starts empty. Temporaries a killed writer
  // left beside the file are removed.
  explicit FileUserDefaults(std::filesystem::path file);
  // Writes what is waiting (and retries a failed write once), then ends the writer. The last
  // holder may release the store on any thread, a write under way or not.
  ~FileUserDefaults() override;
  // The store of the game: kFileName in the data folder.
  static Ptr<FileUserDefaults> inFolder(const std::filesystem::path& dataFolder);

  const std::filesystem::path& file() const { return file_; }
  // Where the load put a corrupt file; empty when it found none.
  const std::filesystem::path& setAsideFile() const { return setAside_; }

 protected:
  // Hands a copy to the writer and returns at once. Snapshots coalesce: one waiting is
  // replaced by the next, and the file only ever moves to a newer one.
  bool write(const plist::Dictionary& all) override;
  bool flush(bool written) override;

 private:
  void load();
  void writeInTurn();
  bool writeFile(const plist::Dictionary& all) const;
  // Puts a failed snapshot back in line when nothing newer is waiting to replace it.
  void retryFailedLocked();

  std::filesystem::path file_;
  std::filesystem::path setAside_;

  // The writer's state, behind its own lock (never taken around a disk write).
  std::mutex writerMutex_;
  std::condition_variable wake_;
  std::condition_variable written_;
  std::optional<plist::Dictionary> waiting_;
  std::optional<plist::Dictionary> failed_;
  uint64_t handedOver_ = 0;  // snapshots handed over so far
  uint64_t finished_ = 0;    // the newest of them whose write has ended
  bool lastFailed_ = false;
  bool stopping_ = false;
  std::thread writer_;
};

class MemoryUserDefaults final : public UserDefaults {
 public:
  MemoryUserDefaults() = default;
  explicit MemoryUserDefaults(plist::Dictionary initial);

  // What the last write handed over, and how many writes there were: a test can tell a
  // value written through from one only held in memory.
  plist::Dictionary written() const;
  int writeCount() const;
  // Makes the following writes fail (a full disk).
  void setFailWrites(bool fail);

 protected:
  bool write(const plist::Dictionary& all) override;

 private:
  mutable std::mutex writtenMutex_;
  plist::Dictionary written_;
  int writeCount_ = 0;
  bool failWrites_ = false;
};

}  // namespace engine
