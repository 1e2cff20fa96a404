#include "engine/app/FrameDriver.h"

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

class RecordingDelegate : public ApplicationDelegate {
 public:
  bool didFinishLaunching(const LaunchInfo&) override { return record("launch"); }
  void willResignActive() override { record("resign"); }
  void didBecomeActive() override { record("active"); }
  void didEnterBackground() override { record("background"); }
  void willEnterForeground() override { record("foreground"); }
  void didReceiveMemoryWarning() override { record("memory"); }
  void willTerminate() override { record("terminate"); }
  bool record(const std::string& what) {
    calls += what + " ";
    return true;
  }
  std::string calls;
};

class TouchLog : public Layer {
 public:
  bool init() override {
    Layer::init();
    setTouchEnabled(true);
    return true;
  }
  void touchesBegan(const TouchSet& t) override { log("began", t); }
  void touchesMoved(const TouchSet& t) override { log("moved", t); }
  void touchesEnded(const TouchSet& t) override { log("ended", t); }
  void log(const char* phase, const TouchSet& t) {
    const Vec2 gl = Director::instance().convertToGL(t[0]->locationInView());
    calls += std::string(phase) + "@" + std::to_string(Director::instance().frameCount()) + "(" +
             std::to_string(static_cast<int>(gl.x)) + "," + std::to_string(static_cast<int>(gl.y)) + ") ";
  }
  std::string calls;
};

class FrameDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::instance().reset(DeviceProfile::phone());
    Application::instance().reset();
    Application::instance().setDelegate(&delegate);
  }
  void TearDown() override {
    Director::instance().reset();
    Application::instance().reset();
  }
  RecordingDelegate delegate;
};

TEST_F(FrameDriverTest, ScriptLinesLandBeforeTheirFrameAndCapturesAfterIt) {
  Ptr<Scene> scene = create<Scene>();
  Ptr<TouchLog> layer = create<TouchLog>();
  scene->addChild(layer);
  Director::instance().runWithScene(scene);
  Application::instance().launch({});

  LaunchOptions options;
  options.frames = 5;
  options.dumps = {{3, "three.json"}};
  options.screenshots = {{3, "three.png"}};
  std::vector<long> dumpedAt, shotAt;
  FrameHooks hooks;
  hooks.screenshot = [&](const std::filesystem::path&) {
    shotAt.push_back(static_cast<long>(Director::instance().frameCount()));
    return true;
  };
  hooks.dump = [&](const std::filesystem::path&) {
    dumpedAt.push_back(static_cast<long>(Director::instance().frameCount()));
    return true;
  };
  hooks.findFrameCentre = [](const std::string& name) -> std::optional<Vec2> {
    if (name == "play.png") return Vec2(240, 100);
    return std::nullopt;
  };
  auto script = parseInputScript("1 down 4 10 20\n2 move 4 11 21\n2 up 4 11 21\n3 tap-frame play.png\n"
                                 "3 tap-frame missing.png\n4 focus-lost\n4 background\n");
  ASSERT_TRUE(script.events);
  FrameDriver driver(options, *script.events, hooks);
  int ticks = 0;
  while (driver.tick(kFrameInterval)) ++ticks;

  EXPECT_EQ(ticks, 5);
  // A view point (origin top-left) lands in scene points (origin bottom-left) of the 320-high phone.
  EXPECT_EQ(layer->calls, "began@1(10,300) moved@2(11,299) ended@2(11,299) began@3(240,100) ended@3(240,100) ");
  EXPECT_EQ(dumpedAt, std::vector<long>{4});  // taken right after frame 3 was stepped
  EXPECT_EQ(shotAt, std::vector<long>{3});    // asked for just before frame 3 is drawn
  ASSERT_EQ(driver.errors().size(), 1u);
  EXPECT_NE(driver.errors()[0].find("missing.png"), std::string::npos);
  EXPECT_EQ(delegate.calls, "launch active resign background ");
}

class StepLog : public Node {
 public:
  void onEnter() override {
    Node::onEnter();
    scheduleUpdate();
  }
  void update(float dt) override { steps.push_back(dt); }
  std::vector<float> steps;
};

TEST_F(FrameDriverTest, AnAdvanceLineStepsItsFrameByItsSeconds) {
  Ptr<Scene> scene = create<Scene>();
  Ptr<StepLog> log = create<StepLog>();
  scene->addChild(log);
  Director::instance().runWithScene(scene);
  Application::instance().launch({});
  LaunchOptions options;
  options.frames = 4;
  auto script = parseInputScript("2 advance 600\n");
  ASSERT_TRUE(script.events);
  FrameDriver driver(options, *script.events, {});
  while (driver.tick(kFrameInterval)) {
  }
  // Frames 0 to 3, frame 2 the long one.
  EXPECT_EQ(log->steps, (std::vector<float>{kFrameInterval, kFrameInterval, 600, kFrameInterval}));
}

TEST_F(FrameDriverTest, QuitEndsTheRunAndTerminatesOnce) {
  Director::instance().runWithScene(create<Scene>());
  Application::instance().launch({});
  auto script = parseInputScript("2 quit\n");
  FrameDriver driver(LaunchOptions{}, *script.events, {});
  while (driver.tick(kFrameInterval)) {
  }
  EXPECT_EQ(driver.frame(), 2);
  Application::instance().terminate();
  EXPECT_EQ(delegate.calls, "launch active terminate ");
}

TEST_F(FrameDriverTest, LifecycleIgnoresCallsThatDoNotFitTheState) {
  Application& app = Application::instance();
  app.launch({});
  app.becomeActive();    // already active
  app.enterForeground(); // not in the background
  app.resignActive();
  app.resignActive();
  app.enterBackground();
  app.enterForeground();
  EXPECT_EQ(delegate.calls, "launch active resign background foreground active ");
}

}  // namespace
}  // namespace engine
