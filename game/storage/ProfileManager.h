#pragma once
// Keeps the player's profile: the user-defaults value "ManagerProfile", a dictionary from
// profile name to that profile's dictionary (only "Default" is used).
//
// Every change copies the current profile, changes one key, puts the copy back and hands the
// whole "ManagerProfile" value to the store at once (Persist::Now), whose writer puts it on
// disk off the caller's thread: a crash of the process loses at most the changes of the last
// moments that were not yet written, and the file itself is never torn. The launcher
// synchronizes the store when the game ends. Reads answer copies.
//
// Threads: the main thread, the level-building worker and the game-service handlers all
// reach the profile. Every operation takes the manager's lock; a caller that reads, changes
// and writes back (StorageInterface's compound updates) holds lock() around the whole step so
// that no other thread's change slips in between.

#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/platform/UserDefaults.h"
#include "engine/plist/Value.h"

namespace bsk {

class ProfileManager : public engine::Ref {
 public:
  static constexpr std::string_view kManagerProfileKey = "ManagerProfile";
  static constexpr std::string_view kDefaultProfileName = "Default";

  // Reads "ManagerProfile" from `store`; when it is missing (or not a dictionary) an empty
  // one is stored at once.
  explicit ProfileManager(engine::Ptr<engine::UserDefaults> store);

  // The one manager, over engine::UserDefaults::standard(), made on first use.
  static engine::Ptr<ProfileManager> sharedManager();
  // The same, at launch.
  static engine::Ptr<ProfileManager> beginProfileManager();
  // Forgets the manager (teardown, tests); the next sharedManager() reads the store again.
  static void endProfileManager();

  // The current profile's value, or a none value.
  engine::plist::Value objectForKey(std::string_view key) const;
  // A none value removes the key.
  void setObject(const engine::plist::Value& value, std::string_view key);
  void removeObjectForKey(std::string_view key);
  // A copy of the current profile (empty when it has none yet).
  engine::plist::Dictionary currentProfile() const;

  std::string currentProfileName() const;
  void setCurrentProfileName(std::string name);

  // Held by callers that read, change and write back as one step. Recursive: the
  // operations above take it again.
  std::unique_lock<std::recursive_mutex> lock() const { return std::unique_lock(mutex_); }

 private:
  void writeThroughLocked();

  mutable std::recursive_mutex mutex_;
  engine::Ptr<engine::UserDefaults> store_;
  engine::plist::Dictionary managerDic_;
  std::string currentProfileName_{kDefaultProfileName};
};

}  // namespace bsk
