// The settings and credits screens drawn offscreen on the three devices, in a bitmap-font
// language and in a character language: the flag shows only above its clip line, and the
// credits start at the middle of the screen. With BSK_SCREENSHOT_DIR set, every picture is
// also written there ("settings-<device>-<language>.png", "credits-<device>-<language>.png")
// for a look.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "BuildFolder.h"
#include "engine/audio/recording/RecordingAudioEngine.h"
#include "engine/platform/Folders.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/UserDefaults.h"
#include "engine/render/BMFontCache.h"
#include "engine/render/FileResolver.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GLTestSupport.h"
#include "engine/ui/AlertQueue.h"
#include "engine/ui/ModalStack.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/SettingsScreen.h"
#include "game/storage/DefaultProperties.h"
#include "game/storage/ProfileManager.h"
#include "game/text/LanguageManager.h"
#include "game/ui/AudioFacade.h"
#include "game/ui/SnowManager.h"

namespace bsk {
namespace {

using engine::Image;
using engine::Ptr;

std::filesystem::path resourceFolder() { return bsk::test::builtResources(); }

// An absolute name passes through untouched. Any other name is looked up in the shared resource
// folder, and one that is not found becomes an empty string, not an error.
std::string resolve(const std::string& name) {
  if (std::filesystem::path(name).is_absolute()) return name;
  const std::optional<std::filesystem::path> path = engine::Folders::shared().resourcePath(name);
  return path ? path->string() : std::string();
}

// Pixels of `a` and `b` (same size) that differ in the rows [fromBottom, toBottom) of the
// columns [left, right).
int differingPixels(const Image& a, const Image& b, int left, int right, int fromBottom, int toBottom) {
  // An empty or inverted range runs no pass of the loops and returns 0. That would satisfy an
  // "equals 0" check without looking at a pixel, so the bounds handed in matter as much as the
  // result.
  int count = 0;
  for (int y = fromBottom; y < toBottom; ++y) {
    for (int x = left; x < right; ++x) {
      const engine::Color4B p = engine::rendertest::at(a, x, y), q = engine::rendertest::at(b, x, y);
      // Alpha is left out: a pixel counts once if its red, green or blue differs, by however
      // little.
      if (p.r != q.r || p.g != q.g || p.b != q.b) ++count;
    }
  }
  return count;
}

// The screens read process-wide singletons, so the fixture swaps in recording or in-memory ones
// before a test and takes them away after it. Whatever SetUp or useDevice sets has to be undone in
// TearDown, or it reaches the next test in the same process.
class SettingsScreenPicturesTest : public engine::rendertest::GLTest {
 protected:
  void SetUp() override {
    // Saved before the next line overwrites it; TearDown puts this folder back.
    previousResources_ = engine::Folders::shared().resourceFolder();
    engine::Folders::shared().setResourceFolder(resourceFolder());
    engine::FontLibrary::instance().setFontFolders({resourceFolder().string()});
    audio_ = engine::make<engine::RecordingAudioEngine>();
    engine::AudioEngine::setShared(audio_);
    AudioFacade::end();
    engine::UserDefaults::setStandard(engine::make<engine::MemoryUserDefaults>());
    ProfileManager::beginProfileManager();
    DefaultProperties::beginPropertiesWith(engine::plist::Value());
    SnowManager::endManager();
  }
  void TearDown() override {
    // Alerts and modals are cleared before the base class tears down, and the managers are ended
    // only after that.
    engine::AlertQueue::instance().reset();
    engine::ModalStack::instance().reset();
    GLTest::TearDown();
    LanguageManager::endLanguageManager();
    SnowManager::endManager();
    engine::NotificationCenter::main().reset();
    ProfileManager::endProfileManager();
    DefaultProperties::endProperties();
    engine::UserDefaults::setStandard(nullptr);
    AudioFacade::end();
    engine::AudioEngine::setShared(nullptr);
    engine::BMFontCache::instance().removeAll();
    engine::FileResolver::set(nullptr);
    // A scale of 2 here and 1 below are the values useDevice gives a phone, so the tablet, which
    // comes last in the table, does not leave its own behind.
    engine::FileResolver::setHdPixelsPerPoint(2);
    engine::Folders::shared().setContentScale(1);
    engine::Folders::shared().setResourceFolder(previousResources_);
  }

  // The device as the launcher sets it up: a tablet draws the "-hd" art at a pixel a point.
  bool useDevice(const engine::DeviceProfile& device, int width, int height) {
    // False means that startWith left no renderer. The caller must then stop, as there is nothing
    // to draw with.
    startWith(device, width, height);
    if (!renderer_) return false;
    // Fonts are cached by name: a tablet must not draw the phone's.
    engine::BMFontCache::instance().removeAll();
    // The two scales go in opposite directions: a tablet gets content scale 2 with 1 pixel a
    // point, a phone content scale 1 with 2 pixels a point. Change them together.
    engine::Folders::shared().setContentScale(device.isTablet() ? 2.0f : 1.0f);
    engine::FileResolver::setHdPixelsPerPoint(device.isTablet() ? 1.0f : 2.0f);
    engine::FileResolver::set(resolve);
    return true;
  }
  // Both tests call this before they create the screen, so that the screen is built in the chosen
  // language from the start.
  static void useLanguage(const std::string& code) {
    Ptr<LanguageManager> manager = LanguageManager::sharedManager();
    manager->selectLanguage(code, LanguageManager::languageStorage());
    manager->setCharactersLanguages(LanguageManager::launchCharactersLanguages());
  }
  static void keep(const Image& image, const std::string& name) {
    // Without the variable this does nothing, so an ordinary run writes no files. The name comes
    // without its extension.
    const char* folder = std::getenv("BSK_SCREENSHOT_DIR");
    if (folder) image.savePng(std::filesystem::path(folder) / (name + ".png"));
  }
  template <class Screen>
  Image draw(const Ptr<Screen>& screen) {
    // The scene is only a local here, yet the tests reach it again through screen->parent() for
    // their second picture. It therefore has to outlive this call.
    Ptr<engine::Scene> scene = engine::create<engine::Scene>();
    scene->addChild(screen);
    return render(scene);
  }

  Ptr<engine::RecordingAudioEngine> audio_;
  std::filesystem::path previousResources_;
};

struct Device {
  engine::DeviceProfile profile;
  int width, height;
};
const Device kDevices[] = {
    {engine::DeviceProfile::phone(), 480, 320},
    {engine::DeviceProfile::phoneTall(), 568, 320},
    {engine::DeviceProfile::tablet(), 1024, 768},
};

TEST_F(SettingsScreenPicturesTest, TheFlagShowsOnlyAboveItsClipLine) {
  for (const Device& device : kDevices) {
    for (const char* language : {"en", "ja"}) {
      SCOPED_TRACE(std::string(device.profile.name) + " " + language);
      // This leaves the whole test, not just this pass: without a renderer the remaining devices
      // and languages could not be drawn either.
      if (!useDevice(device.profile, device.width, device.height)) return;
      useLanguage(language);
      Ptr<SettingsScreen> screen = engine::create<SettingsScreen>();
      const Image shown = draw(screen);
      keep(shown, "settings-" + std::string(device.profile.name) + "-" + language);

      // The same scene is drawn again with only the flag hidden, so a pixel that differs between
      // the two pictures belongs to the flag. No reference picture is needed.
      screen->flagSprite()->setVisible(false);
      const Image hidden = render(engine::Ptr<engine::Scene>(static_cast<engine::Scene*>(screen->parent())));
      const engine::Rect flag = screen->flagSprite()->boundingBox();
      const int left = static_cast<int>(flag.origin.x), right = static_cast<int>(flag.origin.x + flag.size.width);
      // For a height of 320 this is 278.4, cut to 278. The flag must then show somewhere from row
      // 279 up and nowhere up to row 276; rows 277 and 278 are left unchecked, as the edge may
      // fall on either side there.
      const int clip = static_cast<int>(device.height * 0.87f);
      EXPECT_GT(differingPixels(shown, hidden, left, right, clip + 1, static_cast<int>(flag.origin.y + flag.size.height)),
                0)
          << "no flag above the clip line";
      EXPECT_EQ(differingPixels(shown, hidden, left, right, static_cast<int>(flag.origin.y), clip - 1), 0)
          << "flag drawn below the clip line";
      // TearDown runs only after the last pass, so whatever a screen has put up is cleared here
      // before the next one is built.
      engine::AlertQueue::instance().reset();
      engine::ModalStack::instance().reset();
    }
  }
}

TEST_F(SettingsScreenPicturesTest, TheCreditsStartAtTheMiddleOfTheScreen) {
  for (const Device& device : kDevices) {
    for (const char* language : {"en", "ja"}) {
      SCOPED_TRACE(std::string(device.profile.name) + " " + language);
      if (!useDevice(device.profile, device.width, device.height)) return;
      useLanguage(language);
      Ptr<CreditsScreen> screen = engine::create<CreditsScreen>();
      const Image shown = draw(screen);
      keep(shown, "credits-" + std::string(device.profile.name) + "-" + language);

      // As with the flag, hiding just the scroll makes the credits text the only difference
      // between the pictures.
      screen->scroll()->setVisible(false);
      const Image hidden = render(engine::Ptr<engine::Scene>(static_cast<engine::Scene*>(screen->parent())));
      // With a height of 320 the middle is 160: text must appear in rows 0 to 159 and be absent
      // from row 162 up.
      const int middle = device.height / 2;
      EXPECT_GT(differingPixels(shown, hidden, 0, device.width, 0, middle), 0) << "no credits in the lower half";
      // The auto scroll has moved the content up by a frame's step at most.
      EXPECT_EQ(differingPixels(shown, hidden, 0, device.width, middle + 2, device.height), 0)
          << "credits above the middle at the start";

      // Further down the text, for a look (the automatic scrolling would pull it back).
      screen->scroll()->setVisible(true);
      // Has to come before the offset is set, or the step below would scroll from there.
      screen->unscheduleUpdate();
      screen->scroll()->scrollView()->setContentOffset({0, 1500 * CreditsScreen::kScrollStep});
      // One step draws the moved text and the pixels are read straight after it. This picture is
      // only kept; no expectation looks at it.
      engine::Director::instance().step(1.0f / 60);
      keep(renderer_->readPixels(), "credits-" + std::string(device.profile.name) + "-" + language + "-later");
    }
  }
}

}  // namespace
}  // namespace bsk
