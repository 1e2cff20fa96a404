/*
 * Runs one empty scene for a single step, resetting the shared director before and after.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

TEST(Smoke, DirectorRunsAScene) {
  engine::Director& d = engine::Director::instance();
  d.reset();
  d.runWithScene(engine::create<engine::Scene>());
  d.step();
  EXPECT_NE(d.runningScene(), nullptr);
  d.reset();
}
