#pragma once
// What the offscreen look tests share: a GL window set up as the launcher sets up a device
// (content scale, "-hd" art, the build's resources and fonts), fresh profile, properties and
// texts in a chosen language, and a folder <build>/screenshots/ for a person to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Director.h"
#include "engine/platform/Folders.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/UserDefaults.h"
#include "engine/render/BMFontCache.h"
#include "engine/render/FileResolver.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GLTestSupport.h"
#include "game/storage/DefaultProperties.h"
#include "game/storage/ProfileManager.h"
#include "game/text/LanguageManager.h"
#include "game/ui/AudioFacade.h"
#include "game/ui/SnowManager.h"

namespace looktest {

inline std::filesystem::path buildFolder() {
  const char* binary = std::getenv("BSK_BINARY_DIR");
  return std::filesystem::path(binary ? binary : ".");
}

class LookTest : public engine::rendertest::GLTest {
 protected:
  void SetUp() override {}
  void TearDown() override {
    bsk::LanguageManager::endLanguageManager();
    bsk::ProfileManager::endProfileManager();
    bsk::DefaultProperties::endProperties();
    bsk::SnowManager::endManager();
    bsk::AudioFacade::end();
    engine::NotificationCenter::main().reset();
    engine::UserDefaults::setStandard(nullptr);
    if (previousResources_) engine::Folders::shared().setResourceFolder(*previousResources_);
    engine::Folders::shared().setContentScale(1);
    engine::FileResolver::setHdPixelsPerPoint(2);
    engine::FileResolver::set(nullptr);
    GLTest::TearDown();
  }

  // The launcher's set-up for `device`, with language `language`; false without offscreen GL.
  bool start(const engine::DeviceProfile& device, const std::string& language) {
    namespace fs = std::filesystem;
    const fs::path resources = buildFolder() / "resources";
    startWith(device, static_cast<int>(device.screenPoints.width), static_cast<int>(device.screenPoints.height));
    if (!window_) return false;
    // Fonts are cached by name: a device of another scale reads its own ("-hd" or not).
    engine::BMFontCache::instance().removeAll();
    // A test that starts once per device keeps the folder it found at its first start.
    if (!previousResources_) previousResources_ = engine::Folders::shared().resourceFolder();
    engine::Folders::shared().setResourceFolder(resources);
    engine::Folders::shared().setContentScale(device.isTablet() ? 2.0f : 1.0f);
    engine::FileResolver::setHdPixelsPerPoint(device.isTablet() ? 1.0f : 2.0f);
    engine::FileResolver::set([](const std::string& name) {
      // A font's page comes back as the full path the lookup gave its font.
      if (fs::path(name).is_absolute()) return fs::is_regular_file(name) ? name : std::string();
      const auto path = engine::Folders::shared().resourcePath(name);
      return path ? path->string() : std::string();
    });
    engine::FontLibrary::instance().setFontFolders({resources.string()});
    engine::UserDefaults::setStandard(engine::make<engine::MemoryUserDefaults>());
    bsk::ProfileManager::endProfileManager();
    bsk::ProfileManager::beginProfileManager();
    bsk::DefaultProperties::endProperties();
    bsk::DefaultProperties::beginProperties();
    bsk::LanguageManager::endLanguageManager();
    engine::Ptr<bsk::LanguageManager> texts = bsk::LanguageManager::sharedManager();
    texts->setCharactersLanguages(bsk::LanguageManager::launchCharactersLanguages());
    texts->selectLanguage(language, bsk::LanguageManager::languageStorage());
    return true;
  }

  // One frame of the running scene, as drawn.
  engine::Image frame() {
    engine::Director::instance().step();
    return renderer_->readPixels();
  }

  // Writes `image` as <build>/screenshots/<name>.png.
  static void save(const engine::Image& image, const std::string& name) {
    const std::filesystem::path folder = buildFolder() / "screenshots";
    std::filesystem::create_directories(folder);
    image.savePng(folder / (name + ".png"));
  }

 private:
  std::optional<std::filesystem::path> previousResources_;
};

}  // namespace looktest
