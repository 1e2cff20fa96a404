#pragma once
// A frog under a helmet that takes three taps: the helmet cracks, the helmet falls off, the
// frog pops. Taps after the third change nothing.

#include <string>

#include "game/level/Frog.h"

namespace bsk {

class FrogWithHelmet : public Frog {
 public:
  static constexpr const char* kHelmetFrame = "helmet-hd.png";
  static constexpr const char* kCrackedFrame = "helmet-crack-hd.png";
  static constexpr const char* kCrackSound = "helmet-crack.mp3";
  static constexpr const char* kOffSound = "helmet-off.mp3";
  static constexpr const char* kOffAnimation = "helmet_animation";
  static constexpr float kOffFadeSeconds = 0.2f;

  bool init() override;
  std::string className() const override { return "FrogWithHelmet"; }
  void onTap() override;

  const engine::Ptr<engine::Sprite>& helmetSprite() const { return helmetSprite_; }
  void setHelmetSprite(engine::Ptr<engine::Sprite> sprite);
  int tapCount() const { return tapCount_; }
  void setTapCount(int count) { tapCount_ = count; }

  // The two helmet reactions, shared with the tinted helmet frog.
  static void crackHelmet(engine::Sprite& helmet, FrogSound& sound);
  static void knockHelmetOff(engine::Sprite& helmet, FrogSound& sound);

 private:
  engine::Ptr<engine::Sprite> helmetSprite_;
  int tapCount_ = 0;
};

}  // namespace bsk
