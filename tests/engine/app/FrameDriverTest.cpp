/*
 * Ticks a FrameDriver with parsed input scripts, frame limits and hooks, and checks the order of
 * input, stepping, dumps, screenshots and lifecycle calls. Tests of the driver put a scene on the
 * shared Director, launch the shared Application and tick until the driver returns false.
 * Recording nodes and a recording delegate turn what happened into strings or lists to compare.
 * Both singletons keep state, so the fixture resets them before and after each test. FrameTimes is
 * also tested by itself, without a driver.
 */
#include "engine/app/FrameDriver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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
  // Returns true so that didFinishLaunching can pass it on as a successful launch. The space after
  // each name is part of the strings the tests compare.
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
  // Notes the frame count at the moment of the call, which shows that input came before its frame
  // was stepped. Just the first touch of the set is written, its scene point cut to whole numbers.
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
    // The Application gets the address of a fixture member, so TearDown resets it while that
    // delegate still exists.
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
  // The hooks read frameCount() to show on which side of the step they ran: for script frame 3 it
  // is 3 before the step and 4 after it.
  hooks.screenshot = [&](const std::filesystem::path&) {
    shotAt.push_back(static_cast<long>(Director::instance().frameCount()));
    return true;
  };
  hooks.dump = [&](const std::filesystem::path&) {
    dumpedAt.push_back(static_cast<long>(Director::instance().frameCount()));
    return true;
  };
  // The centre is in scene points: the tap on play.png is logged at (240,100) unflipped, whereas
  // the script's own `down` at y 20 comes out as 320 - 20 = 300.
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
  // A tap on a frame that cannot be found is reported in errors() and the run goes on: frame 4
  // still delivers its two lifecycle lines.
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
  // The 600 s replace the frame's normal interval and arrive as a single update, neither added to
  // it nor cut into smaller steps.
  auto script = parseInputScript("2 advance 600\n");
  ASSERT_TRUE(script.events);
  FrameDriver driver(options, *script.events, {});
  while (driver.tick(kFrameInterval)) {
  }
  // Frames 0 to 3, frame 2 the long one.
  EXPECT_EQ(log->steps, (std::vector<float>{kFrameInterval, kFrameInterval, 600, kFrameInterval}));
}

class NamedLayer : public Layer {
 public:
  std::string className() const override { return "NamedLayer"; }
};

// One line per frame, written as the frame ends, naming the screen and a running fade; the
// summary is over the frames timed.
TEST_F(FrameDriverTest, FrameTimesLogOneLinePerFrameWithItsScene) {
  // The process id in the name keeps test processes running at the same time from sharing a log.
  const std::filesystem::path log = std::filesystem::temp_directory_path() /
                                    ("frame-times-" + std::to_string(::getpid()) + ".tsv");
  Ptr<Scene> first = create<Scene>();
  first->addChild(create<NamedLayer>());
  Director::instance().runWithScene(first);
  Application::instance().launch({});
  LaunchOptions options;
  options.frames = 4;
  options.frameTimes = log;
  int finished = 0;
  FrameHooks hooks;
  hooks.finishFrame = [&finished] { ++finished; };
  {
    FrameDriver driver(options, {}, hooks);
    ASSERT_TRUE(driver.tick(kFrameInterval));
    // Replaced after frame 0, so row 1 names the old scene's layer and row 2, for frame 1, is the
    // first to show the fade.
    Director::instance().replaceScene(create<Scene>(), 1.0f);
    while (driver.tick(kFrameInterval)) {
    }
    EXPECT_EQ(driver.frameTimes().count(), 4u);
    EXPECT_GT(driver.frameTimes().maximumMicros(), 0.0);
    EXPECT_LE(driver.frameTimes().medianMicros(), driver.frameTimes().maximumMicros());
  }
  EXPECT_EQ(finished, 4);
  std::ifstream in(log);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::istringstream split(line);
    // getline yields no field after a final tab, so the count of six below also fails if the scene
    // name is empty.
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    rows.push_back(fields);
  }
  std::filesystem::remove(log);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0][0], "# frame");
  for (size_t i = 1; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 6u);
    EXPECT_EQ(rows[i][0], std::to_string(i - 1));
    EXPECT_EQ(rows[i][3], "0");  // no texture was uploaded
  }
  EXPECT_GE(std::stoll(rows[2][1]), std::stoll(rows[1][1]));
  EXPECT_EQ(rows[1][5], "NamedLayer");
  EXPECT_EQ(rows[2][5], "Scene+fade");  // the incoming scene, empty, names itself
}

// The median of an even count is the mean of the two middle frames.
TEST(FrameTimesTest, MedianAndMaximum) {
  // Samples come unsorted and the median must not depend on their order: 4, 1, 8, 2 sorts to 1, 2,
  // 4, 8 and gives (2 + 4) / 2 = 3. No samples give 0 for both.
  struct Case {
    std::vector<double> micros;
    double median, maximum;
  };
  for (const Case& c : std::vector<Case>{{{}, 0, 0}, {{5}, 5, 5}, {{9, 1, 5}, 5, 9}, {{4, 1, 8, 2}, 3, 8}}) {
    FrameTimes times;
    for (double m : c.micros) times.add(FrameTime{0, {}, m, 0, 0, ""});
    EXPECT_DOUBLE_EQ(times.medianMicros(), c.median) << c.micros.size();
    EXPECT_DOUBLE_EQ(times.maximumMicros(), c.maximum) << c.micros.size();
  }
}

TEST_F(FrameDriverTest, QuitEndsTheRunAndTerminatesOnce) {
  Director::instance().runWithScene(create<Scene>());
  Application::instance().launch({});
  auto script = parseInputScript("2 quit\n");
  // Default options set no frame limit, so the quit line alone ends the loop.
  FrameDriver driver(LaunchOptions{}, *script.events, {});
  while (driver.tick(kFrameInterval)) {
  }
  EXPECT_EQ(driver.frame(), 2);
  // A terminate() after the quit must not reach the delegate a second time.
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
  // enterForeground() also makes the application active again, so the last two entries come from
  // one call.
  EXPECT_EQ(delegate.calls, "launch active resign background foreground active ");
}

}  // namespace
}  // namespace engine
