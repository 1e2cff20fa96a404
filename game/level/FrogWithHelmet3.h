#pragma once
// A frog under a light helmet that takes two taps: the helmet flies off (growing and fading),
// the frog pops.

#include <string>

#include "game/level/Frog.h"

namespace bsk {

class FrogWithHelmet3 : public Frog {
 public:
  static constexpr const char* kHelmetFrame = "helmet2-hd.png";
  static constexpr float kFlyOffSeconds = 0.3f;
  static constexpr float kFlyOffScale = 2.0f;

  bool init() override;
  std::string className() const override { return "FrogWithHelmet3"; }
  void onTap() override;

  const engine::Ptr<engine::Sprite>& helmetSprite() const { return helmetSprite_; }
  void setHelmetSprite(engine::Ptr<engine::Sprite> sprite);
  int tapCount() const { return tapCount_; }
  void setTapCount(int count) { tapCount_ = count; }

 private:
  engine::Ptr<engine::Sprite> helmetSprite_;
  int tapCount_ = 0;
};

}  // namespace bsk
