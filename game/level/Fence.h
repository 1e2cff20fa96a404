#pragma once
// A fence with three pictures, broken a step further by each of the first two taps. Its hit
// test is a square of 22 points either way on every device, with no enable flag.

#include <string>

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"

namespace bsk {

class Fence : public engine::Node {
 public:
  static constexpr float kHitHalfSide = 22;  // points, every device

  bool init() override;
  std::string className() const override { return "Fence"; }

  bool inBorder(float x, float y) const;
  void onTap();

  const engine::Ptr<engine::Sprite>& sprite() const { return sprite_; }
  void setSprite(engine::Ptr<engine::Sprite> sprite) { sprite_ = std::move(sprite); }
  const engine::Ptr<engine::Sprite>& sprite2() const { return sprite2_; }
  void setSprite2(engine::Ptr<engine::Sprite> sprite) { sprite2_ = std::move(sprite); }
  const engine::Ptr<engine::Sprite>& sprite3() const { return sprite3_; }
  void setSprite3(engine::Ptr<engine::Sprite> sprite) { sprite3_ = std::move(sprite); }
  int tapCount() const { return tapCount_; }
  void setTapCount(int count) { tapCount_ = count; }

 private:
  engine::Ptr<engine::Sprite> sprite_;
  engine::Ptr<engine::Sprite> sprite2_;
  engine::Ptr<engine::Sprite> sprite3_;
  int tapCount_ = 0;
};

}  // namespace bsk
