#pragma once
// The publisher's logo splash: "publisher.png" (its tall-screen variant on the tall phone)
// centred in the window. A missing picture leaves the splash empty; its time runs all the
// same.

#include <string_view>

#include "game/app/SplashScreen.h"

namespace bsk {

class ZandrelSplashScreen : public SplashScreen {
 public:
  static constexpr std::string_view kPictureFile = "publisher.png";
  // How long the game shows it at launch, in seconds.
  static constexpr float kLaunchTime = 1.5f;

  static engine::Ptr<ZandrelSplashScreen> splashScreenWithTime(float seconds, engine::Ptr<engine::Scene> nextScene);

  bool initWithTime(float seconds, engine::Ptr<engine::Scene> nextScene) override;
  std::string className() const override { return "ZandrelSplashScreen"; }
};

}  // namespace bsk
