#pragma once
// A frog the player pops by tapping (the first mini-game): a picture centred on the frog's
// position, a square hit test and an enable flag that turns false when the frog is popped.
//
// The hit test is in the frog's parent's space: a square of 55 points either way on a tablet,
// 27 on a phone (55 / 2 with the fraction dropped). A disabled frog, and a frog shrunk to
// scale 0 (popping away, or not yet grown in), is never hit. Subclasses take more taps.
// Main thread.

#include <string>

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "game/level/FrogSound.h"

namespace bsk {

class Frog : public engine::Node {
 public:
  static constexpr int kHitHalfSideTablet = 55;  // points; divided by the device factor k
  static constexpr const char* kFrameName = "frog-ribbit10001.png";

  // Shows the frame "frog-ribbit10001.png" (an empty picture when the frame is missing).
  bool init() override;
  // Shows the picture file (an empty picture when the file is missing).
  bool initWithFile(const std::string& file);

  std::string className() const override { return "Frog"; }

  // (x, y) in the parent's space.
  virtual bool inBorder(float x, float y) const;
  // The reaction to a hit: a plain frog pops at once.
  virtual void onTap();

  const engine::Ptr<engine::Sprite>& frogSprite() const { return frogSprite_; }
  // Replaces the picture child.
  void setFrogSprite(engine::Ptr<engine::Sprite> sprite);
  bool enable() const { return enable_; }
  void setEnable(bool enable) { enable_ = enable; }

 protected:
  // False for a frog that cannot be hit now: disabled or collapsed to scale 0.
  bool canBeHit() const;
  // Adds `sprite` as a child over the frog picture.
  static void place(engine::Node& parent, const engine::Ptr<engine::Sprite>& sprite, int z);

  FrogSound sound_;

 private:
  engine::Ptr<engine::Sprite> frogSprite_;
  bool enable_ = true;
};

}  // namespace bsk
