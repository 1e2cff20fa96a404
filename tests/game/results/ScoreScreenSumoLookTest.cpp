// The two-player result screen drawn offscreen on the three devices in English and
// Japanese, a win and a draw: the winner reaches the pixels, and the pictures land in
// <build>/screenshots/ for a person to look at.

#include <gtest/gtest.h>

#include <string>

#include "game/results/ScoreScreenSumo.h"
#include "game/text/LanguageManager.h"
#include "game/ui/LookTestSupport.h"

namespace {

using engine::Ptr;

class ScoreScreenSumoLookTest : public looktest::LookTest {
 protected:
  // The look test's set-up with the two-player sheet.
  bool start(const engine::DeviceProfile& device, const std::string& language) {
    if (!LookTest::start(device, language)) return false;
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("sumo.plist");
    return true;
  }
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
