/*
 * Profiles live in memory as one dictionary keyed by profile name, read from the user defaults at
 * construction. Reads and writes go to the entry of the current name, and each write hands the
 * whole dictionary back to the store. One mutex guards the shared instance, another the data and
 * the current name.
 */
#include "game/storage/ProfileManager.h"

#include <utility>

namespace bsk {

using engine::plist::Dictionary;
using engine::plist::Value;

namespace {

std::mutex& sharedMutex() {
  static std::mutex mutex;
  return mutex;
}

engine::Ptr<ProfileManager>& sharedInstance() {
  static engine::Ptr<ProfileManager> instance;
  return instance;
}

}  // namespace

ProfileManager::ProfileManager(engine::Ptr<engine::UserDefaults> store) : store_(std::move(store)) {
  const Value stored = store_->get(kManagerProfileKey);
  if (stored.isDictionary()) {
    managerDic_ = stored.asDictionary();
  } else {
    // On disk before the first screen, once per new profile: a first launch that crashes
    // still leaves the next one a profile to read.
    store_->set(std::string(kManagerProfileKey), Value(Dictionary{}));
    store_->synchronize();
  }
}

engine::Ptr<ProfileManager> ProfileManager::sharedManager() {
  std::lock_guard guard(sharedMutex());
  auto& instance = sharedInstance();
  if (!instance) instance = engine::make<ProfileManager>(engine::UserDefaults::standard());
  return instance;
}

engine::Ptr<ProfileManager> ProfileManager::beginProfileManager() { return sharedManager(); }

void ProfileManager::endProfileManager() {
  // Outlives the inner scope, so the manager's last reference, if this is it, goes after the lock
  // is released.
  engine::Ptr<ProfileManager> gone;
  {
    std::lock_guard guard(sharedMutex());
    gone = std::exchange(sharedInstance(), nullptr);
  }
}

Value ProfileManager::objectForKey(std::string_view key) const {
  std::lock_guard guard(mutex_);
  return managerDic_.get(currentProfileName_).asDictionary().get(key);
}

// A none value erases the key, which is what removeObjectForKey relies on.
void ProfileManager::setObject(const Value& value, std::string_view key) {
  std::lock_guard guard(mutex_);
  // This is a copy, so the change is lost unless it is set back into managerDic_ below.
  Dictionary profile = managerDic_.get(currentProfileName_).asDictionary();
  if (value.isNone()) {
    profile.erase(key);
  } else {
    profile.set(std::string(key), value);
  }
  managerDic_.set(currentProfileName_, Value(std::move(profile)));
  writeThroughLocked();
}

void ProfileManager::removeObjectForKey(std::string_view key) { setObject(Value(), key); }

Dictionary ProfileManager::currentProfile() const {
  std::lock_guard guard(mutex_);
  return managerDic_.get(currentProfileName_).asDictionary();
}

std::string ProfileManager::currentProfileName() const {
  std::lock_guard guard(mutex_);
  return currentProfileName_;
}

void ProfileManager::setCurrentProfileName(std::string name) {
  std::lock_guard guard(mutex_);
  // Nothing is stored here; a new name gets its entry with the first setObject.
  currentProfileName_ = std::move(name);
}

// The caller must hold mutex_, as managerDic_ is read here without locking. Unlike the
// constructor, this does not call synchronize, so the time of the disk write is left to the store.
void ProfileManager::writeThroughLocked() {
  store_->set(std::string(kManagerProfileKey), Value(managerDic_));
}

}  // namespace bsk
