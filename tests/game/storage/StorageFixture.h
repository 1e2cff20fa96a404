#pragma once
// A fresh profile store and small game data for each storage test: a MemoryUserDefaults as
// the standard store, a new ProfileManager over it, and game data given in code.

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/platform/UserDefaults.h"
#include "engine/plist/Value.h"
#include "game/storage/DefaultProperties.h"
#include "game/storage/ProfileManager.h"
#include "game/storage/StorageInterface.h"

namespace bsk::testing {

using engine::plist::Array;
using engine::plist::Dictionary;
using engine::plist::Value;

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::instance().reset();
    useStore(engine::make<engine::MemoryUserDefaults>());
    DefaultProperties::beginPropertiesWith(Value());
    StorageInterface::overrideBuildVersion("1.0");
  }
  void TearDown() override {
    StorageInterface::setProgressResetHandler({});
    StorageInterface::overrideBuildVersion("");
    ProfileManager::endProfileManager();
    DefaultProperties::endProperties();
    engine::UserDefaults::setStandard(nullptr);
    engine::Director::instance().reset();
  }

  // Starts the profile over `store`, as a new launch would.
  void useStore(engine::Ptr<engine::MemoryUserDefaults> store) {
    ProfileManager::endProfileManager();
    store_ = store;
    engine::UserDefaults::setStandard(store);
    ProfileManager::beginProfileManager();
  }

  // The "Default" profile as last written to the store.
  Dictionary writtenProfile() const {
    return store_->written().get(ProfileManager::kManagerProfileKey)["Default"].asDictionary();
  }

  engine::Ptr<engine::MemoryUserDefaults> store_;
};

}  // namespace bsk::testing
