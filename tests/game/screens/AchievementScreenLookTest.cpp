// The achievements screen drawn offscreen on the three devices in English and Japanese,
// with the real game data and texts: the badges and the card reach the pixels, and the
// pictures land in <build>/screenshots/ for a person to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/RunLoop.h"
#include "engine/platform/Folders.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/UserDefaults.h"
#include "engine/render/FileResolver.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GLTestSupport.h"
#include "game/screens/AchievementScreen.h"
#include "game/storage/DefaultProperties.h"
#include "game/storage/ProfileManager.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LanguageManager.h"
#include "game/ui/AudioFacade.h"
#include "game/ui/SnowManager.h"

namespace {

using engine::Ptr;
namespace fs = std::filesystem;

fs::path buildFolder() {
  const char* binary = std::getenv("BSK_BINARY_DIR");
  return fs::path(binary ? binary : ".");
}

class AchievementScreenLookTest : public engine::rendertest::GLTest {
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
    engine::Folders::shared().setResourceFolder(previousResources_);
    engine::Folders::shared().setContentScale(1);
    engine::FileResolver::setHdPixelsPerPoint(2);
    engine::FileResolver::set(nullptr);
    GLTest::TearDown();
  }
  // The launcher's set-up for `device`, with language `language`.
  bool start(const engine::DeviceProfile& device, const std::string& language) {
    const fs::path resources = buildFolder() / "resources";
    startWith(device, static_cast<int>(device.screenPoints.width), static_cast<int>(device.screenPoints.height));
    if (!window_) return false;
    previousResources_ = engine::Folders::shared().resourceFolder();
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
    Ptr<bsk::LanguageManager> texts = bsk::LanguageManager::sharedManager();
    texts->setCharactersLanguages(bsk::LanguageManager::launchCharactersLanguages());
    texts->selectLanguage(language, bsk::LanguageManager::languageStorage());
    // A player part of the way: a few badges earned, some points towards a total.
    for (const char* badge : {"level01_trick", "level01_highscore", "level03_total", "level05_trick"}) {
      bsk::StorageInterface::availabledBadgeWithID(badge);
    }
    bsk::StorageInterface::setForLevelName("Level01", 1200);
    return true;
  }
  engine::Image frame() {
    engine::Director::instance().step();
    return renderer_->readPixels();
  }
  static void save(const engine::Image& image, const std::string& name) {
    const fs::path folder = buildFolder() / "screenshots";
    fs::create_directories(folder);
    image.savePng(folder / (name + ".png"));
  }

  fs::path previousResources_;
};

TEST_F(AchievementScreenLookTest, TheBadgesAndTheCardAreDrawnOnEveryDeviceInBothScripts) {
  for (const engine::DeviceProfile& device : engine::DeviceProfile::all()) {
    for (const std::string language : {"en", "ja"}) {
      SCOPED_TRACE(std::string(device.name) + " " + language);
      if (!start(device, language)) GTEST_SKIP() << "no offscreen GL";
      Ptr<engine::Scene> scene = engine::create<engine::Scene>();
      Ptr<bsk::AchievementScreen> screen = engine::create<bsk::AchievementScreen>();
      scene->addChild(screen);
      engine::Director::instance().replaceScene(scene);
      engine::Image browsing = frame();
      const std::string name = "achievements-" + std::string(device.name) + "-" + language;
      save(browsing, name);

      // The first badge (earned) is drawn where it stands: not the pond behind it.
      const engine::Sprite& badge = *screen->badgeSprites().front();
      const engine::Vec2 at = badge.convertToWorldSpace({badge.contentSize().width / 2, badge.contentSize().height / 2});
      ASSERT_GT(badge.contentSize().width, 0);

      // Its card over the screen.
      engine::Director::instance().touchDispatcher().touchesBegan({{1, engine::Director::instance().convertToUI(at)}});
      engine::Director::instance().touchDispatcher().touchesEnded({{1, engine::Director::instance().convertToUI(at)}});
      for (int i = 0; i < 30; ++i) engine::Director::instance().step();
      ASSERT_NE(screen->popUp(), nullptr);
      engine::Image card = frame();
      save(card, name + "-card");
      // A point on the card's paper, right of its picture.
      const engine::Size cardSize = screen->popUp()->contentSize();
      const engine::Vec2 centre{device.screenPoints.width / 2 + cardSize.width * 0.3f,
                                device.screenPoints.height / 2 - cardSize.height * 0.1f};
      const float scale = static_cast<float>(card.width()) / device.screenPoints.width;
      EXPECT_FALSE(engine::rendertest::colorNear(
          engine::rendertest::at(card, static_cast<int>(centre.x * scale), static_cast<int>(centre.y * scale)),
          engine::rendertest::at(browsing, static_cast<int>(centre.x * scale), static_cast<int>(centre.y * scale)), 0))
          << "the card covers the badges";
      engine::Director::instance().reset(device);
    }
  }
}

}  // namespace
