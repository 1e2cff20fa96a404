#pragma once
// What the screen tests share: the widget fixture over the game's own resources (the
// build's resource folder, names resolved there), a memory profile, game data the test
// chooses, a fresh notification centre and no snow; all put back at tear-down.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "UiTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/platform/Folders.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/UserDefaults.h"
#include "engine/plist/Value.h"
#include "engine/render/FileResolver.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/storage/DefaultProperties.h"
#include "game/storage/ProfileManager.h"
#include "game/text/LanguageManager.h"
#include "game/ui/SnowManager.h"

namespace uitest {

class ScreenTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    previousResources_ = engine::Folders::shared().resourceFolder();
    engine::Folders::shared().setResourceFolder(resourceFolder());
    engine::FileResolver::set([](const std::string& name) { return (resourceFolder() / name).string(); });
    engine::UserDefaults::setStandard(engine::make<engine::MemoryUserDefaults>());
    bsk::ProfileManager::beginProfileManager();
    beginGameData();
    engine::NotificationCenter::main().reset();
    bsk::SnowManager::endManager();
  }
  // A fixture's own tear-down clears its hooks first (after the director, where they outlive
  // the screen), then calls this.
  void TearDown() override {
    director.reset();
    engine::NotificationCenter::main().reset();
    bsk::SnowManager::endManager();
    bsk::LanguageManager::endLanguageManager();
    bsk::ProfileManager::endProfileManager();
    bsk::DefaultProperties::endProperties();
    engine::UserDefaults::setStandard(nullptr);
    engine::Folders::shared().setResourceFolder(previousResources_);
    engine::FileResolver::set(nullptr);
    UiTest::TearDown();
  }

  // The game data at set-up, after the profile: none unless the fixture says.
  virtual void beginGameData() { bsk::DefaultProperties::beginPropertiesWith(engine::plist::Value()); }

  // The texts of language `code`, as the launcher selects them.
  static void useLanguage(const std::string& code) {
    engine::Ptr<bsk::LanguageManager> manager = bsk::LanguageManager::sharedManager();
    manager->selectLanguage(code, bsk::LanguageManager::languageStorage());
    manager->setCharactersLanguages(bsk::LanguageManager::launchCharactersLanguages());
  }
  // A new scene on `device`, as a fresh run of the director.
  void useDevice(const engine::DeviceProfile& device) {
    director.reset(device);
    scene = engine::create<engine::Scene>();
    director.replaceScene(scene);
    director.step();
  }

 private:
  std::filesystem::path previousResources_;
};

}  // namespace uitest
