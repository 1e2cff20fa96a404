#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSnow.h"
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

// A minute of snow from the middle of the top edge, as the screens hang it, on each device.
struct Snowfall {
  bool filledUp = false;  // it reached its thousand flakes
  size_t most = 0;        // flakes alive at once, at most
  bool steep = true;      // every new flake set off downwards, at most 45 degrees off
  float slowest = 1e9f, fastest = 0;  // the new flakes' speeds, points a second
  float biggest = 0;      // the new flakes' sizes, points
  float widest = 0;       // from the emitter, points
  float deepest = 0;      // the furthest a flake fell, points
};

Snowfall snowfallOn(const engine::DeviceProfile& device) {
  bsk::SnowManager::endManager();
  engine::Director& director = engine::Director::instance();
  director.reset(device);
  engine::Ptr<engine::Scene> scene = engine::create<engine::Scene>();
  director.runWithScene(scene);
  director.step(0);
  engine::Ptr<engine::ParticleSnow> snow = bsk::SnowManager::sharedManager()->particleSnow();
  Snowfall fall;
  if (!snow) return fall;
  snow->setPosition(device.screenPoints.width / 2, device.screenPoints.height);
  scene->addChild(snow);
  size_t seen = 0;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    director.step(1.0f / 60);
    fall.filledUp = fall.filledUp || snow->isFull();
    fall.most = std::max(fall.most, snow->particleCount());
    const auto& all = snow->particles();
    for (const engine::ParticleSystem::Particle& p : all) {
      fall.widest = std::max(fall.widest, std::abs(p.pos.x));
      fall.deepest = std::max(fall.deepest, -p.pos.y);
    }
    // Before the first flake dies (half a minute in) they stay in the order they came: this
    // frame's are the last ones.
    const size_t emitted = snow->emittedCount();
    if (frame < 60 * 25) {
      for (size_t i = seen; i < emitted && i < all.size(); ++i) {
        const engine::ParticleSystem::Particle& p = all[i];
        fall.steep = fall.steep && p.direction.y < 0 && std::abs(p.direction.x) <= -p.direction.y * 1.01f;
        const float speed = std::hypot(p.direction.x, p.direction.y);
        fall.slowest = std::min(fall.slowest, speed);
        fall.fastest = std::max(fall.fastest, speed);
        fall.biggest = std::max(fall.biggest, p.size);
      }
    }
    seen = emitted;
  }
  snow->removeFromParent(true);
  return fall;
}

TEST_F(SnowManagerTest, TheSnowFallsAlikeOnEveryDeviceWithBiggerFlakesOnATablet) {
  std::vector<float> biggest;
  for (const engine::DeviceProfile& device : engine::DeviceProfile::all()) {
    SCOPED_TRACE(std::string(device.name));
    const Snowfall fall = snowfallOn(device);
    EXPECT_TRUE(fall.filledUp) << "a thousand flakes within the minute";
    EXPECT_EQ(fall.most, 1000u) << "and never more";
    EXPECT_TRUE(fall.steep);
    EXPECT_GT(fall.slowest, 20);  // a slow drift: a phone's screen in some 13 seconds
    EXPECT_LT(fall.fastest, 30);
    EXPECT_GT(fall.widest, 0.45f * device.screenPoints.width) << "from edge to edge";
    EXPECT_GT(fall.deepest, device.screenPoints.height) << "down past the bottom";
    biggest.push_back(fall.biggest);
  }
  ASSERT_EQ(biggest.size(), 3u);  // phone, phone-tall, tablet
  EXPECT_NEAR(biggest[1], biggest[0], 1);
  EXPECT_GT(biggest[2], 1.4f * biggest[0]);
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
