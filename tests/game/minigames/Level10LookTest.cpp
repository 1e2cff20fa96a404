// The sumo count-down drawn offscreen on the three devices with the game's own art and font:
// the digit stands big enough to read from across the table, and the pictures land in
// <build>/screenshots/ for a person to look at.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/BMFontCache.h"
#include "game/minigames/Level10.h"
#include "game/storage/StorageInterface.h"
#include "game/ui/LookTestSupport.h"

namespace {

using engine::Ptr;

class Level10LookTest : public looktest::LookTest {};

TEST_F(Level10LookTest, TheCountDownDigitStandsAFifthOfTheScreenHigh) {
  for (const engine::DeviceProfile& device : engine::DeviceProfile::all()) {
    SCOPED_TRACE(device.name);
    if (!start(device, "en")) GTEST_SKIP() << "no offscreen GL";
    engine::BMFontCache::instance().removeAll();  // each device reads its own font ("-hd" on a tablet)
    bsk::StorageInterface::scoreCounterWithLevel("Level10");  // entered before: no help
    Ptr<bsk::Level10> level = engine::create<bsk::Level10>();
    ASSERT_NE(level, nullptr);
    level->setTag(10);
    Ptr<engine::Scene> scene = engine::create<engine::Scene>();
    scene->addChild(level);
    save(render(scene), "sumo-count-down-" + std::string(device.name));
    ASSERT_NE(level->countDownLabel(), nullptr);
    EXPECT_EQ(level->countDownLabel()->string(), "3");
    const engine::Rect box = level->countDownLabel()->boundingBox();
    EXPECT_GE(box.size.height, device.screenPoints.height / 5) << "the digit is " << box.size.height << " points high";
    EXPECT_LE(box.size.height, device.screenPoints.height / 2);
    level->removeFromParent(true);
    engine::Director::instance().reset(device);
  }
}

TEST_F(Level10LookTest, TheGoTextFitsThePhoneInEveryLanguage) {
  for (const std::string language : {"en", "ru", "uk", "ja", "zh-Hant"}) {
    SCOPED_TRACE(language);
    if (!start(engine::DeviceProfile::phone(), language)) GTEST_SKIP() << "no offscreen GL";
    Ptr<bsk::Level10> level = engine::create<bsk::Level10>();
    ASSERT_NE(level, nullptr);
    for (int i = 0; i < bsk::Level10::kCountDownStart; ++i) level->selectorCountDown();
    ASSERT_EQ(level->countDown(), 0);
    EXPECT_LE(level->countDownLabel()->boundingBox().size.width, 480 * 0.9f);
    engine::Director::instance().reset(engine::DeviceProfile::phone());
  }
}

}  // namespace
