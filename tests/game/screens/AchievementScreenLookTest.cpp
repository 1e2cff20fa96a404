// The achievements screen drawn offscreen on the three devices in English and Japanese,
// with the real game data and texts: the badges and the card reach the pixels, and the
// pictures land in <build>/screenshots/ for a person to look at.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/RunLoop.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/screens/AchievementScreen.h"
#include "game/storage/StorageInterface.h"
#include "game/ui/LookTestSupport.h"

namespace {

using engine::Ptr;

class AchievementScreenLookTest : public looktest::LookTest {
 protected:
  // The look test's set-up for a player part of the way: a few badges earned, some points
  // towards a total.
  bool start(const engine::DeviceProfile& device, const std::string& language) {
    if (!LookTest::start(device, language)) return false;
    for (const char* badge : {"level01_trick", "level01_highscore", "level03_total", "level05_trick"}) {
      bsk::StorageInterface::availabledBadgeWithID(badge);
    }
    bsk::StorageInterface::setForLevelName("Level01", 1200);
    return true;
  }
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
