#pragma once
// The user-defaults store: small property-list values by key, kept for the next launch.
//
// UserDefaults holds the values in memory behind a lock (any thread may read and write) and
// hands the whole dictionary to its backend on every change:
//   FileUserDefaults   - a property-list file in the data folder, replaced atomically, so a
//                        crash or kill leaves either the old or the new file;
//   MemoryUserDefaults - no file; remembers what was last written (tests).
// Values keep their exact type (a boolean stays a boolean) and dictionaries their key order.
//
// The game reaches the store through UserDefaults::standard(), which the application sets
// at launch.

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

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
  // Sets the key (a none value removes it). With Persist::Now the whole store is written at
  // once; the answer is false when that write failed (the change stays in memory and goes
  // out with the next write).
  bool set(std::string key, plist::Value value, Persist persist = Persist::Now);
  bool remove(std::string_view key, Persist persist = Persist::Now);
  // Writes the store if anything changed since the last successful write.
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
  // Writes the whole store. Called with the store's lock held, one call at a time.
  virtual bool write(const plist::Dictionary& all) = 0;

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
  // The store of the game: kFileName in the data folder.
  static Ptr<FileUserDefaults> inFolder(const std::filesystem::path& dataFolder);

  const std::filesystem::path& file() const { return file_; }
  // Where the load put a corrupt file; empty when it found none.
  const std::filesystem::path& setAsideFile() const { return setAside_; }

 protected:
  bool write(const plist::Dictionary& all) override;

 private:
  std::filesystem::path file_;
  std::filesystem::path setAside_;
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
