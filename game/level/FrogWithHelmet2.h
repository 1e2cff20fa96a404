#pragma once
// A frog under a blue-tinted helmet that takes four taps: two cracks, the helmet falls off,
// the frog pops.

#include <string>

#include "game/level/Frog.h"

namespace bsk {

class FrogWithHelmet2 : public Frog {
 public:
  static constexpr engine::Color3B kHelmetTint{129, 129, 255};

  bool init() override;
  std::string className() const override { return "FrogWithHelmet2"; }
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
