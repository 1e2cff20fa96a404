#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/render/RenderState.h"
#include "game/ui/SnowManager.h"

namespace {

class SnowManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::instance().reset();
    bsk::SnowManager::endManager();
  }
  void TearDown() override {
    bsk::SnowManager::endManager();
    engine::Director::instance().reset();
    engine::rendertest::resetRenderState();
  }
};

TEST_F(SnowManagerTest, TheEmitterIsConfiguredPerDevice) {
  struct Case {
    engine::DeviceProfile device;
    float startSizeVar;
  };
  for (const Case& c : {Case{engine::DeviceProfile::tablet(), 20}, Case{engine::DeviceProfile::phone(), 10},
                        Case{engine::DeviceProfile::phoneTall(), 10}}) {
    bsk::SnowManager::endManager();
    engine::Director::instance().reset(c.device);
    engine::Ptr<engine::ParticleSnow> snow = bsk::SnowManager::sharedManager()->particleSnow();
    ASSERT_NE(snow, nullptr) << c.device.name;
    EXPECT_EQ(snow->totalParticles(), 1000u);
    EXPECT_FLOAT_EQ(snow->startSizeVar(), c.startSizeVar) << c.device.name;
    EXPECT_FLOAT_EQ(snow->speed(), 25);
    EXPECT_FLOAT_EQ(snow->angleVar(), 45);
    EXPECT_FLOAT_EQ(snow->emissionRate(), 1000 / snow->life());
  }
}

TEST_F(SnowManagerTest, OneInstanceUntilEndedAndTheEmitterLeavesItsParentThen) {
  EXPECT_EQ(bsk::SnowManager::existingSnow(), nullptr) << "asking does not create it";
  engine::Ptr<bsk::SnowManager> manager = bsk::SnowManager::sharedManager();
  EXPECT_EQ(bsk::SnowManager::beginManager(), manager);
  engine::Ptr<engine::Node> screen = engine::create<engine::Node>();
  screen->addChild(manager->particleSnow());

  bsk::SnowManager::endManager();
  EXPECT_TRUE(screen->children().empty());
  EXPECT_EQ(bsk::SnowManager::existingSnow(), nullptr);
  EXPECT_NE(bsk::SnowManager::sharedManager(), manager);
  bsk::SnowManager::endManager();
  bsk::SnowManager::endManager();  // twice is harmless
}

}  // namespace
