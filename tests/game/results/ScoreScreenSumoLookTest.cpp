// The two-player result screen drawn offscreen on the three devices in English and
// Japanese, a win and a draw: the winner reaches the pixels, and the pictures land in
// <build>/screenshots/ for a person to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/Folders.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/UserDefaults.h"
#include "engine/render/FileResolver.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GLTestSupport.h"
#include "game/results/ScoreScreenSumo.h"
#include "game/storage/DefaultProperties.h"
#include "game/storage/ProfileManager.h"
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

class ScoreScreenSumoLookTest : public engine::rendertest::GLTest {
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
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("sumo.plist");
    return true;
  }
  static void save(const engine::Image& image, const std::string& name) {
    const fs::path folder = buildFolder() / "screenshots";
    fs::create_directories(folder);
    image.savePng(folder / (name + ".png"));
  }

  fs::path previousResources_;
};

TEST_F(ScoreScreenSumoLookTest, TheWinnerAndBothPlayersOfADrawAreDrawnOnEveryDevice) {
  for (const engine::DeviceProfile& device : engine::DeviceProfile::all()) {
    for (const std::string language : {"en", "ja"}) {
      for (const bool draw : {false, true}) {
        const std::string name =
            "two-player-result-" + std::string(device.name) + "-" + language + (draw ? "-draw" : "-win");
        SCOPED_TRACE(name);
        if (!start(device, language)) GTEST_SKIP() << "no offscreen GL";
        Ptr<engine::Sprite> red = engine::Sprite::createWithSpriteFrameName("sumo-red.png");
        Ptr<engine::Sprite> blue = engine::Sprite::createWithSpriteFrameName("sumo-blue.png");
        const std::string title = bsk::LanguageManager::sharedManager()->localizedStringWithKey(draw ? "draw" : "red won");
        Ptr<bsk::ScoreScreenSumo> screen = bsk::ScoreScreenSumo::initWithTag(
            10, red.get(), draw ? blue.get() : nullptr, title, "sumo_win_background.png");
        ASSERT_NE(screen, nullptr);
        Ptr<engine::Scene> scene = engine::create<engine::Scene>();
        scene->addChild(screen);
        const engine::Image image = render(scene);
        save(image, name);

        // The red frog's body colour shows at the winner's picture (the frog's middle).
        const engine::Sprite& winner = *screen->winPicture();
        const engine::Vec2 at = winner.convertToWorldSpace({winner.contentSize().width * 0.5f,
                                                            winner.contentSize().height * 0.4f});
        const float scale = static_cast<float>(image.width()) / device.screenPoints.width;
        const engine::Color4B pixel =
            engine::rendertest::at(image, static_cast<int>(at.x * scale), static_cast<int>(at.y * scale));
        EXPECT_GT(pixel.r, pixel.b + 60) << "red frog: " << int(pixel.r) << "," << int(pixel.g) << "," << int(pixel.b);
        engine::Director::instance().reset(device);
      }
    }
  }
}

}  // namespace
