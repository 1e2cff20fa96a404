// `--dev play:LevelNN`: the registered mini-game replaces the first scene, built on the main
// thread with its number as the tag; an unknown name leaves the normal first scene.

#include <gtest/gtest.h>

#include "game/app/AppTestSupport.h"
#include "game/level/LevelLayer.h"
#include "game/level/LevelRegistry.h"
#include "game/minigames/BuiltInLevels.h"

namespace bsk {
namespace {

using testing::AppTest;

class DevLevel : public LevelLayer {
 public:
  bool init() override {
    tagAtInit = tag();
    return LevelLayer::init();
  }
  std::string className() const override { return "DevLevel"; }
  int tagAtInit = 0;
};

class AppDeveloperPlayTest : public AppTest {
 protected:
  void TearDown() override {
    LevelRegistry::instance().unregisterLevel("Level97");
    // "play:" registers the built-in table; the registry is one per process, and later tests
    // expect only what they register themselves.
    for (const BuiltInLevel& row : builtInLevels()) LevelRegistry::instance().unregisterLevel(row.name);
    AppTest::TearDown();
  }
};

TEST_F(AppDeveloperPlayTest, PlayOpensTheRegisteredMiniGameWithItsTag) {
  LevelRegistry::instance().registerLevel<DevLevel>("Level97");
  hooks_.developerScreens = {"play:Level97"};
  launch();
  frames(1);
  ASSERT_EQ(runningScreen(), "DevLevel");
  DevLevel* level = runningScreenAs<DevLevel>();
  EXPECT_EQ(level->tag(), 97);
  EXPECT_EQ(level->tagAtInit, engine::kNodeTagInvalid);  // the tag comes after init
  pastSplash();
  EXPECT_EQ(runningScreen(), "DevLevel");  // the splash that was dropped leads nowhere
}

TEST_F(AppDeveloperPlayTest, AnUnknownOrMalformedNameKeepsTheFirstScene) {
  for (const char* screen : {"play:Level96", "play:Lev97", "play:"}) {
    SCOPED_TRACE(screen);
    LevelRegistry::instance().registerLevel<DevLevel>("Level97");
    hooks_.developerScreens = {screen};
    launch();
    frames(1);
    EXPECT_EQ(runningScreen(), "ZandrelSplashScreen");
    delegate_.reset();
    engine::Director::instance().reset();
    engine::Application::instance().reset();
  }
}

}  // namespace
}  // namespace bsk
