#pragma once
// A development harness over the results screen: a play of "Level01" with 9999 points that
// earned every badge of the level, stored like a real play, rebuilt from scratch every 12 s
// (the picture caches are emptied first), so the screen's whole run can be watched again and
// again. Reached only through the launcher's `--dev test-layer`. Main thread.

#include <string>
#include <string_view>

#include "game/results/ScoreScreen.h"

namespace bsk {

class TestLayer : public ScoreScreen {
 public:
  // The launcher's `--dev` name of the harness.
  static constexpr std::string_view kDeveloperScreen = "test-layer";
  static constexpr int kLevelTag = 1;
  static constexpr int kScore = 9999;
  static constexpr float kRebuildInterval = 12.0f;  // seconds

  // A scene holding a new TestLayer with node tag 1.
  static engine::Ptr<engine::Scene> scene();

  std::string className() const override { return "TestLayer"; }
  bool init() override;
  void onEnter() override;
  void runNext();
};

}  // namespace bsk
