// Particle systems driven frame by frame through the Director: how many particles come out
// over time, when a system stops and leaves, how particles move in each mode, and what
// reaches the renderer.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSnow.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Passed to every step by hand, so the results depend on the frame count and not on the clock.
constexpr float kFrame = 1.0f / 60;

// Records the blend and the quads of every draw call.
class QuadRecorder : public NullRenderer {
 public:
  void drawQuads(Texture2D& texture, std::span<const TexturedQuad> quads, BlendFunc blend) override {
    // The base call keeps the inherited drawCalls count going, which a test below compares.
    NullRenderer::drawQuads(texture, quads, blend);
    lastBlend = blend;
    // A span owns nothing, so the quads are copied to be read after the call. Each draw replaces
    // the last, so a test sees only the final draw call of a frame.
    lastQuads.assign(quads.begin(), quads.end());
  }
  BlendFunc lastBlend;
  std::vector<TexturedQuad> lastQuads;
};

class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::instance().reset();
    Director::instance().setRenderer(&renderer_);
    // A fixed seed gives each test the same random numbers on every run.
    rng::srandom(7);
    scene_ = create<Scene>();
    Director::instance().replaceScene(scene_);
    // One frame lets the replaced scene take over before a test adds a system to it.
    Director::instance().step(kFrame);
  }
  void TearDown() override {
    // Runs while renderer_, whose address the Director was given, is still alive.
    Director::instance().reset();
    TextureCache::instance().removeAllTextures();
  }

  // A system that emits `rate` a second, particles living `life` seconds, not moving.
  Ptr<ParticleSystem> still(unsigned total, float rate, float life, float duration) {
    auto system = ParticleSystem::create(total);
    system->setEmissionRate(rate);
    system->setLife(life);
    system->setDuration(duration);
    // No frame runs here, so a test can still change settings before the first particle comes out.
    scene_->addChild(system);
    return system;
  }
  void run(float seconds) {
    // Rounds because the float quotient can fall just under a whole number, and cutting it off
    // would lose a frame. run(0.5f) makes 30 steps.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) Director::instance().step(kFrame);
  }

  QuadRecorder renderer_;
  Ptr<Scene> scene_;
};

TEST_F(ParticleTest, EmitsAtItsRateUpToItsTotal) {
  auto system = still(100, 10, 100, ParticleSystem::kDurationInfinity);
  run(1);
  EXPECT_NEAR(static_cast<double>(system->emittedCount()), 10, 1);
  run(2);
  // The count is a running total: 10 a second over 1 + 2 seconds.
  EXPECT_NEAR(static_cast<double>(system->emittedCount()), 30, 1);
  EXPECT_EQ(system->particleCount(), system->emittedCount()) << "none has died yet";

  // At 100 a second the five places fill in about 0.05 s, and a life of 10 s keeps them filled
  // through the run.
  auto capped = still(5, 100, 10, ParticleSystem::kDurationInfinity);
  run(1);
  EXPECT_EQ(capped->particleCount(), 5u);
  EXPECT_TRUE(capped->isFull());
}

TEST_F(ParticleTest, ParticlesDieAfterTheirLife) {
  auto system = still(100, 10, 0.5f, ParticleSystem::kDurationInfinity);
  // Ten lifetimes, long enough for births and deaths to balance: 10 a second × 0.5 s leaves 5
  // alive, while 10 × 5 s gives 50 emitted.
  run(5);
  // About half a second's worth is alive at any time.
  EXPECT_NEAR(static_cast<double>(system->particleCount()), 5, 1);
  EXPECT_NEAR(static_cast<double>(system->emittedCount()), 50, 1);
}

TEST_F(ParticleTest, ForeverSystemsKeepRunning) {
  auto snow = ParticleSnow::create(50);
  scene_->addChild(snow);
  snow->setAutoRemoveOnFinish(true);  // never finishes, so never leaves
  run(20);
  EXPECT_TRUE(snow->isActive());
  EXPECT_EQ(snow->parent(), scene_.get());
  EXPECT_EQ(snow->particleCount(), 50u) << "10 a second for 20 s, capped at 50";
}

TEST_F(ParticleTest, TimedSystemsStopAndMayRemoveThemselves) {
  auto leaving = still(100, 20, 0.25f, 0.5f);
  leaving->setAutoRemoveOnFinish(true);
  auto staying = still(100, 20, 0.25f, 0.5f);

  run(0.3f);
  EXPECT_TRUE(leaving->isActive());
  // Now at 0.6 s. Emission ended at 0.5 s after about 20 × 0.5 = 10 particles, but the last of
  // them live until about 0.75 s.
  run(0.3f);
  EXPECT_FALSE(leaving->isActive());
  EXPECT_GT(leaving->particleCount(), 0u) << "living particles play out";
  const size_t emitted = leaving->emittedCount();
  EXPECT_NEAR(static_cast<double>(emitted), 10, 1);

  // Now at 1.1 s, when all particles are dead. Only the system with auto-remove has left the
  // scene; the test's own Ptr keeps it alive for the checks.
  run(0.5f);
  EXPECT_EQ(leaving->parent(), nullptr);
  EXPECT_EQ(leaving->emittedCount(), emitted);
  EXPECT_EQ(staying->parent(), scene_.get());
  EXPECT_EQ(staying->particleCount(), 0u);

  // A finished system that is still in the scene can be started again.
  staying->resetSystem();
  run(0.2f);
  EXPECT_TRUE(staying->isActive());
  EXPECT_GT(staying->particleCount(), 0u);
}

struct MotionCase {
  const char* name;
  std::function<void(ParticleSystem&)> configure;
  float seconds;
  Vec2 expected;  // from the source
  float tolerance;
};

TEST_F(ParticleTest, ParticlesMoveByTheirMode) {
  const std::vector<MotionCase> cases = {
      {"speedAlongAngle", [](ParticleSystem& s) { s.setSpeed(60); }, 0.5f, {30, 0}, 1},
      {"upwards", [](ParticleSystem& s) { s.setSpeed(60); s.setAngle(90); }, 0.5f, {0, 30}, 1},
      // 61 frame steps (the emission frame moves it too), velocity first: 100 dt² × 61·62/2.
      {"gravity", [](ParticleSystem& s) { s.setGravity({0, -100}); }, 1, {0, -52.53f}, 0.1f},
      {"radialAwayFromSource",
       [](ParticleSystem& s) {
         s.setSpeed(10);
         // The pull points away from the source, along the motion, so after 1 s the distance is 10
         // × 1 + 100 / 2 = 60.
         s.setRadialAccel(100);
       },
       1, {60, 0}, 2},
      {"radiusCircles",
       [](ParticleSystem& s) {
         s.setEmitterMode(ParticleSystem::EmitterMode::Radius);
         s.setStartRadius(50);
         // A quarter turn in 1 s takes the particle from (50, 0) to (0, 50). The emission frame
         // turns it 1.5 degrees further, about 1.3 sideways, which the tolerance covers.
         s.setRotatePerSecond(90);
       },
       1, {0, 50}, 1.5f},
      {"radiusShrinks",
       [](ParticleSystem& s) {
         s.setEmitterMode(ParticleSystem::EmitterMode::Radius);
         s.setStartRadius(50);
         // The radius shrinks over the whole life of 2 s, so after 1 s it is 25, and the angle of
         // 180 puts that on the negative x side.
         s.setEndRadius(0);
         s.setAngle(180);
       },
       1, {-25, 0}, 1},
  };
  for (const MotionCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto system = ParticleSystem::create(1);
    system->setEmissionRate(1000);  // the one particle comes out on the first frame
    system->setLife(2);
    c.configure(*system);
    scene_->addChild(system);
    // The emission frame, stepped apart from run(), is why the gravity case counts 61 frames and
    // not 60.
    Director::instance().step(kFrame);
    ASSERT_EQ(system->particleCount(), 1u);
    run(c.seconds);
    const Vec2 pos = system->particles()[0].pos;
    EXPECT_NEAR(pos.x, c.expected.x, c.tolerance);
    EXPECT_NEAR(pos.y, c.expected.y, c.tolerance);
    system->removeFromParent();
  }
}

TEST_F(ParticleTest, SizeColourAndSpinGoFromStartToEnd) {
  // With a life of 1 s, the seconds lived are also the fraction of the way from start to end.
  auto system = still(1, 1000, 1, ParticleSystem::kDurationInfinity);
  system->setStartSize(10);
  system->setEndSize(30);
  system->setStartSpin(0);
  system->setEndSpin(90);
  system->setStartColor({1, 0, 0, 1});
  system->setEndColor({0, 0, 1, 0});
  Director::instance().step(kFrame);
  run(0.5f);
  const auto& p = system->particles().at(0);
  const float t = 0.5f + kFrame;  // the emission frame counts too
  // t is about 0.517, so the size is about 20.33 and the rotation about 46.5.
  EXPECT_NEAR(p.size, 10 + 20 * t, 0.01);
  EXPECT_NEAR(p.rotation, 90 * t, 0.01);
  EXPECT_NEAR(p.color.r, 1 - t, 0.001);
  EXPECT_NEAR(p.color.b, t, 0.001);
  EXPECT_NEAR(p.color.a, 1 - t, 0.001);
}

TEST_F(ParticleTest, SameSeedSameParticles) {
  auto positions = [this] {
    // Seeding inside the lambda starts both runs from the same point in the random sequence.
    rng::srandom(1234);
    auto system = still(20, 50, 3, ParticleSystem::kDurationInfinity);
    system->setSpeed(50);
    system->setSpeedVar(40);
    system->setAngleVar(180);
    system->setPosVar({10, 10});
    run(0.5f);
    std::vector<Vec2> out;
    for (const auto& p : system->particles()) out.push_back(p.pos);
    // A system left in the scene would go on drawing random numbers during the second run and
    // change its particles.
    system->removeFromParent();
    return out;
  };
  const auto first = positions();
  ASSERT_GT(first.size(), 5u);
  EXPECT_EQ(positions(), first);
  // The variances did spread them.
  EXPECT_NE(first[0], first[1]);
}

TEST_F(ParticleTest, DrawsEveryParticleInOneCall) {
  auto system = still(100, 20, 5, ParticleSystem::kDurationInfinity);
  system->setPosition(200, 100);
  system->setStartSize(10);
  run(0.5f);
  // The counter also holds the frames already run, so only the difference tells about this one.
  const int before = renderer_.drawCalls;
  Director::instance().step(kFrame);
  EXPECT_EQ(renderer_.drawCalls, before + 1);
  ASSERT_EQ(renderer_.lastQuads.size(), system->particleCount());
  // Each quad is a 10-point square around its particle.
  const TexturedQuad& q = renderer_.lastQuads[0];
  EXPECT_NEAR(q.br.position.x - q.bl.position.x, 10, 1e-3);
  EXPECT_NEAR(q.tl.position.y - q.bl.position.y, 10, 1e-3);
  // The particles have no speed, so each stays at the emitter's x of 200.
  EXPECT_NEAR((q.bl.position.x + q.tr.position.x) / 2, 200, 1e-3);
  EXPECT_EQ(renderer_.lastBlend, BlendFunc::premultiplied()) << "the soft dot is premultiplied";

  system->setBlendAdditive(true);
  Director::instance().step(kFrame);
  EXPECT_EQ(renderer_.lastBlend, (BlendFunc{blend::kOne, blend::kOne}));
}

TEST_F(ParticleTest, FreeParticlesStayWhenTheEmitterMoves) {
  for (auto type : {ParticleSystem::PositionType::Free, ParticleSystem::PositionType::Grouped}) {
    auto system = still(1, 1000, 5, ParticleSystem::kDurationInfinity);
    system->setPositionType(type);
    // Set before the first step, so the particle is born at x 100; the emitter then moves to 300,
    // and the next frame shows whether the particle came along.
    system->setPosition(100, 100);
    Director::instance().step(kFrame);
    system->setPosition(300, 100);
    Director::instance().step(kFrame);
    ASSERT_EQ(renderer_.lastQuads.size(), 1u);
    const float x = (renderer_.lastQuads[0].bl.position.x + renderer_.lastQuads[0].tr.position.x) / 2;
    EXPECT_NEAR(x, type == ParticleSystem::PositionType::Free ? 100 : 300, 1e-3);
    // Takes this system out, so that the next round's last draw call belongs to its own system.
    system->removeFromParent();
  }
}

}  // namespace
}  // namespace engine
